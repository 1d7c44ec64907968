#pragma once
// Loading the installation parameters at start-up from the installation's
// settings files (UTF-8 ini files):
//   <install>/Install/ZpxInst.dat   how the installation was made
//   <user>/Language.ini             the interface language (shared with the
//                                   main program)
//   <user>/ZpxGet.ini               the outside updater's settings
//   <user>/Install/*.platform       the installation's platforms
// and the path constants named in ZpxInst.dat. Numbers and flags are read
// by the atoi rule; a present key without a number reads 0, only a missing
// key gives the default.
//
// The first start asks for the interface language when there is a choice;
// the dialog is installed by the window (TInitialLanguageChooser).

#include <QString>
#include <QStringList>

#include "tools/uninstaller/global_params.h"

namespace uninstaller {

// The built-in language's entry of the choice.
inline constexpr char16_t kDefaultLanguageName[] = u"По умолчанию (русский)";
// The platform of an installation without platform files.
QString DefaultInstallPlatform();

// Language folders below "Interface/Language" of the installation folder,
// then of the user folder (a name present in both once, as spelled below
// the installation folder; "Default" in any case never), sorted ignoring
// case; with `builtInEntry` the built-in entry first.
void ListInterfaceLanguages(const TGlobalParams& params, QStringList* target, bool builtInEntry);

// Shows the first-start choice. Installed by the window.
class TInitialLanguageChooser {
 public:
  virtual ~TInitialLanguageChooser();
  // `entries` as ListInterfaceLanguages gives them with the built-in entry.
  // False when the user closed the choice without taking one; `language`
  // gets the folder name, empty for the built-in entry.
  virtual bool Choose(const QStringList& entries, QString* language) = 0;
};
// Not owned; null: no dialog (the built-in language is taken).
TInitialLanguageChooser* InstallInitialLanguageChooser(TInitialLanguageChooser* chooser);

// The whole first-start choice on GlobalParams: without a choice (only the
// built-in entry) true and an empty language, without asking.
bool SelectInitialLanguage(QString* language);

// Fills GlobalParams and GlobalSettings; `programFile` is the uninstaller's
// own executable. False when start-up must end: the language choice was
// closed, or installing and removing modules is not allowed (after a
// message box "Operation not allowed"; every field is filled then).
bool LoadGlobalParams(const QString& programFile);
// Writes the updater's settings back into <user>/ZpxGet.ini, keeping every
// other line ("InstallUpdates" included).
void SaveUpdaterSettings();

}  // namespace uninstaller
