#pragma once
// The stored choice of the interface language and the rules that tie it to
// the language dialog: the file "Language.ini" in the settings folder,
// section [Language], keys "Language" (the language's folder name; empty or
// "Default" in any letter case: the built-in texts), "Selected" ("1" once a
// language was chosen; until then the dialog is offered at start-up) and
// "ChangeTime" (16 hex digits of a file time; unreadable counts as zero).
// Main thread only.

#include <QString>

#include <string>

#include "platform/file_time.h"

struct TLanguageIniChoice {
  std::string Language;  // empty: the built-in texts
  bool Selected = false;
  FILETIME ChangeTime;
};

// The settings folder's "Language.ini".
QString LanguageIniPath();
// What "Language.ini" holds; a missing file gives no language, not selected.
TLanguageIniChoice ReadLanguageIni();
// Writes "ChangeTime" (now), "Language" and "Selected" = "1"; false when
// the file could not be written.
bool StoreLanguageChoice(const std::string& language);

// Language names compared without regard to letter case.
bool SameLanguageName(const std::string& a, const std::string& b);

// What asks the user for the language: the language dialog, or a stand-in.
class TLanguageChooser {
 public:
  virtual ~TLanguageChooser() = default;
  // Whether asking needs a display and a user (the dialog does).
  virtual bool NeedsUser() const { return true; }
  // Asks; true with `chosen` set (empty: the built-in texts) after OK,
  // false when there was nothing to choose or the user did not confirm.
  virtual bool Choose(std::string& chosen) = 0;
};

// Whether a dialog can be put before a user now: message boxes are on and
// the application runs on a real display (not "offscreen" or "minimal").
bool LanguageDialogPossible();

// Start-up: makes the stored language current. While "Selected" is not set
// the chooser is asked; after OK a changed language is switched to (the
// main window's language-dependent files recomputed, without a refresh) and
// the choice is stored. Without OK nothing is stored, so the question comes
// back at the next start. When the chooser needs a user and none can be
// asked (no display, message boxes off) the stored or built-in language is
// taken without asking and the choice is logged. Gives the language now
// current.
std::string StartUpInterfaceLanguage(TLanguageChooser& chooser);

// The main window's language change: false when `chosen` names the current
// language. Otherwise the variant switch refreshes the program while the
// old language is still current, `chosen` becomes current and is stored,
// the language-dependent folders and files are recomputed, and `notice` is
// shown as an information box under `caption`; true.
bool ChangeInterfaceLanguage(const std::string& chosen, const QString& notice,
                             const QString& caption);
