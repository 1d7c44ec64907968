#pragma once
// Loading a translation into the scheme and saving the scheme's texts as a
// translation file: what the load and save dialogs run when their button
// is pressed, without the dialogs. Each builds one table, runs one pass of
// the main window over the scheme and updates the scheme's languages.

#include <QString>

#include <cstdint>
#include <functional>
#include <string>

class TSchemeTranslationHost;
class TTextLines;
class TTranslLanguages;

enum : int32_t {
  kTranslPassDone = 0,
  kTranslPassNothing = 1,       // nothing to do; nothing shown
  kTranslPassFileError = 2,     // the file's error message was shown
  kTranslPassRefused = 3,       // a refusal or a No was shown
  kTranslPassBadExtension = 4,  // the service extension was refused
};

struct TTranslationLoadInput {
  QString FileName;      // full name
  std::string Language;  // the language to load (UTF-8)
  bool EmptyIsError = true;
  TTextLines* Problems = nullptr;  // null: problems are not reported
  std::function<void()> Progress;  // one step of the pass
  // Called once the checks have passed, just before the pass begins.
  std::function<void()> PassStarts;
  std::u16string Caption;          // of the message boxes
};

// Translates the scheme from its current language into the file's
// `Language`, which becomes current (the file's languages the scheme lacks
// are added to it). The scheme is marked modified.
int32_t LoadSchemeTranslation(TSchemeTranslationHost& host, TTranslLanguages& languages,
                              const TTranslationLoadInput& input);

struct TTranslationSaveInput {
  QString StoredFileName;  // as the dialog shows it (may be relative)
  QString FileName;        // full name
  bool Sync = false;       // keep the translations of the existing file
  bool UseServiceFile = false;
  QString ServiceExtension;
  char Separator = ',';
  // The existing file keeps its owners in a service file with another
  // extension: true keeps the dialog's extension, false takes the file's.
  std::function<bool(const QString& fileExtension, const QString& dialogExtension)>
      KeepDialogExtension;
  std::function<void()> Progress;
  // Called once the checks and questions are over, just before the pass.
  std::function<void()> PassStarts;
  std::u16string Caption;
};

// The nine characters a file extension may not hold.
bool TranslationExtensionValid(const QString& extension);

// Collects the scheme's texts into a new file or into the existing file
// (synchronising: texts still in the scheme keep their translations, new
// ones get rows, texts no longer used are dropped) and saves the scheme when
// the pass changed it. `serviceExtension` receives the extension used.
int32_t SaveSchemeTranslation(TSchemeTranslationHost& host, TTranslLanguages& languages,
                              const TTranslationSaveInput& input, QString* serviceExtension);
