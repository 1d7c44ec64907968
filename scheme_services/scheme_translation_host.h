#pragma once
// What the translation dialogs need of the main window: the scheme's state,
// the walk over every translatable part of the scheme, and the steps that
// follow a changed scheme. The main window implements it; tests use fakes.

#include <QString>
#include <QStringList>

#include <cstdint>

class TTextLines;
class TTranslTextList;

class TSchemeTranslationHost {
 public:
  virtual ~TSchemeTranslationHost();
  virtual bool CalcModeOn() const = 0;
  // The scheme file's full name; empty for a scheme not saved yet.
  virtual QString SchemeFileName() const = 0;
  // The progress total of one pass.
  virtual int32_t TranslationStepCount() const = 0;
  // Hands every text of the scheme to the table: `collect` true gathers
  // them (`changed` set when an object had to get an id), false replaces
  // them as one undoable edit, reporting texts without translation.
  virtual void ProcessSchemeTexts(TTranslTextList* table, bool collect, bool* changed,
                                  TTextLines* errors) = 0;
  virtual void ResetCalc() = 0;
  virtual void SetModified() = 0;
  virtual void UpdateControls() = 0;
  virtual void SaveScheme() = 0;
  // After a translation was loaded: the window-configuration menu is built
  // again and every window redrawn.
  virtual void RefreshAfterTranslation() = 0;
  // The scheme's languages dialog; true when it closed with OK.
  virtual bool EditSchemeLanguages() = 0;
  // The problems of a loaded translation in the text message window.
  virtual void ShowTranslationProblems(const QStringList& lines, const QString& caption) = 0;
};
