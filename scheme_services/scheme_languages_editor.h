#pragma once
// The working copy behind the scheme languages dialog: the list of language
// names, the choice of the current language (0: not set, i + 1: the list's
// language i) and the rules for adding, renaming, deleting and reordering
// languages and for changing the current one. Questions and refusals are
// message boxes with the dialog's caption; names are asked for with the
// program's input dialog. Nothing reaches the scheme before Apply.
//
// Language names are compared without regard to letter case.

#include <cstdint>
#include <string>
#include <vector>

class TTranslLanguages;

class TSchemeLanguagesEditor {
 public:
  explicit TSchemeLanguagesEditor(const TTranslLanguages& scheme);

  std::vector<std::string> Names;  // UTF-8, in column order
  int32_t Selected = -1;           // the list's selection
  int32_t Choice = 0;              // the current-language choice
  bool Modified = false;
  // The user agreed to give up the current language; the question is not
  // asked again.
  bool Confirmed = false;
  std::string Current;  // the scheme's current language when opened
  std::u16string Caption;
  // Texts of the prompts and of the not-set choice.
  std::u16string NotSetText = u"(не задан)";
  std::u16string NewLanguageTitle = u"Новый язык";
  std::u16string LanguageLabel = u"Название языка:";
  std::u16string RenameTitle = u"Переименование языка";

  // False (after a message) for an empty name, one holding '$' or one the
  // list already holds.
  bool ValidateName(const std::string& name) const;
  // Each asks what it needs; false when nothing changed.
  bool Add();
  bool AddName(const std::string& name);
  bool Rename();
  bool RenameTo(const std::string& name);
  bool Delete();
  bool MoveUp();
  bool MoveDown();
  // The user chose another entry of the current-language choices.
  void ChooseCurrent(int32_t choice);

  bool CanMoveUp() const { return Selected > 0; }
  bool CanMoveDown() const { return Selected >= 0 && Selected + 1 < Count(); }
  bool HasSelection() const { return Selected >= 0 && Selected < Count(); }
  int32_t Count() const { return static_cast<int32_t>(Names.size()); }

  // With changes, the scheme takes the list and the choice; true then.
  bool Apply(TTranslLanguages& scheme) const;

 private:
  bool IsCurrent(int32_t index) const;
  bool WasInScheme(const std::string& name) const;
  int32_t IndexOf(const std::string& name, int32_t except) const;
  // The choice after a change of the list: the same name when it is still
  // there (or its new name after a rename), else not set.
  void KeepChoice(const std::string& chosen, int32_t renamed, const std::string& newName);
  bool AskAboutCurrent(const char* key, const char16_t* text, const std::string& name,
                       const std::string& newName);
  std::vector<std::string> original_;
};
