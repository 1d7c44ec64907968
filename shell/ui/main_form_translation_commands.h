#pragma once
// TMainFormTranslationCommands, the "Перевод" commands of the System menu:
// the scheme's languages, saving a translation file and loading a
// translation, and the walk over every translatable part of the scheme that
// the translation service runs. The window's handlers of those items forward
// here.

#include <cstdint>

class TMainForm;
class TTextLines;
class TTranslTextList;

class TMainFormTranslationCommands {
 public:
  explicit TMainFormTranslationCommands(TMainForm& form) : form_(form) {}
  TMainFormTranslationCommands(const TMainFormTranslationCommands&) = delete;
  TMainFormTranslationCommands& operator=(const TMainFormTranslationCommands&) = delete;

  // The scheme's translation commands.
  bool EditSchemeLanguages();
  int32_t TranslationStepCount() const;
  // The walk over every translatable part of the scheme (`collect`: the
  // texts are collected for a translation file; otherwise a loaded
  // translation is applied, problems going to `errors`).
  void CollectSchemeTranslations(TTranslTextList* table, bool collect, bool* changed,
                                 TTextLines* errors);

  // The "Перевод" menu's items.
  void M_TranslLanguagesClick();
  void M_SaveTranslClick();
  void M_LoadTranslationsClick();

 private:
  TMainForm& form_;
};
