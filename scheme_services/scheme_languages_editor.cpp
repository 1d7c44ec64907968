/*
 * Edits a copy of the scheme's language names and its current language, asking the user before
 * steps that can make translation files unusable; Apply writes the copy back. Selected is a
 * 0-based position in Names, while Choice is 1-based with 0 for no current language. Because
 * Choice is a position, edits that rename, remove or reorder names note the chosen name first and
 * call KeepChoice afterwards. Current keeps the name the scheme started with, and Confirmed
 * records that the user agreed to give it up, which ends the questions about it.
 */
#include "scheme_services/scheme_languages_editor.h"

#include <cstdlib>
#include <utility>

#include "foundation/input_string_dialog.h"
#include "interface_texts/language_choice.h"
#include "interface_texts/message_boxes.h"
#include "platform/message_box_flags.h"
#include "scheme_files/scheme_languages.h"

namespace {

constexpr int32_t kLanguageNameMaxLength = 300;

// The text the input dialog gave (null after Cancel).
bool AskLanguageName(const std::u16string& title, const std::u16string& label,
                     const std::string& initial, std::string& name) {
  // The dialog's answer is a buffer this function must release with std::free, so it is copied
  // first. After Cancel `name` is left as it was.
  char* answer = InputStringDialogW(title.c_str(), label.c_str(), initial.c_str(),
                                    kLanguageNameMaxLength);
  if (!answer) return false;
  name = answer;
  std::free(answer);
  return true;
}

}  // namespace

TSchemeLanguagesEditor::TSchemeLanguagesEditor(const TTranslLanguages& scheme)
    : Names(scheme.Names), original_(scheme.Names) {
  // An index outside the list counts as no current language. Index 1 of three names gives Choice 2
  // and the second name as Current.
  if (scheme.Current >= 0 && scheme.Current < static_cast<int32_t>(scheme.Names.size())) {
    Choice = scheme.Current + 1;
    Current = scheme.Names[static_cast<size_t>(scheme.Current)];
  }
  if (!Names.empty()) Selected = 0;
}

int32_t TSchemeLanguagesEditor::IndexOf(const std::string& name, int32_t except) const {
  for (int32_t i = 0; i < Count(); ++i)
    if (i != except && SameLanguageName(Names[static_cast<size_t>(i)], name)) return i;
  return -1;
}

// Compares with the language the scheme started with, not with Choice, so that language stays
// guarded after another one has been chosen.
bool TSchemeLanguagesEditor::IsCurrent(int32_t index) const {
  return !Current.empty() && index >= 0 && index < Count() &&
         SameLanguageName(Names[static_cast<size_t>(index)], Current);
}

// Looks in the names the editor started with, so a language added here can be deleted without the
// question about translation files.
bool TSchemeLanguagesEditor::WasInScheme(const std::string& name) const {
  for (const std::string& kept : original_)
    if (SameLanguageName(kept, name)) return true;
  return false;
}

bool TSchemeLanguagesEditor::ValidateName(const std::string& name) const {
  const char16_t* caption = Caption.empty() ? nullptr : Caption.c_str();
  if (name.empty()) {
    MessageBoxByKeyFmtCaption(kMbIconWarning, "Language_CantBeBlank",
                              u"Название языка не может быть пустым", caption, nullptr);
    return false;
  }
  if (name.find('$') != std::string::npos) {
    MessageBoxByKeyFmtCaption(kMbIconWarning, "Language_CantContainDollar",
                              u"Название языка не может содержать символ \"$\"", caption,
                              nullptr);
    return false;
  }
  // No entry is excepted, so a new spelling of the selected name would clash with itself; RenameTo
  // therefore skips this check for such names.
  if (IndexOf(name, -1) >= 0) {
    const char* list[] = {"%NAME", name.c_str(), nullptr};
    MessageBoxByKeyFmtCaption(kMbIconWarning, "Language_AlreadyExists",
                              u"Язык \"%NAME\" уже есть в списке", caption, list);
    return false;
  }
  return true;
}

// Finds the chosen language again after the list changed, by its exact text. With A, B, C and B
// chosen (Choice 2), moving B up gives B, A, C and Choice 1. A chosen name that was deleted leaves
// Choice at 0.
void TSchemeLanguagesEditor::KeepChoice(const std::string& chosen, int32_t renamed,
                                        const std::string& newName) {
  Choice = 0;
  if (chosen.empty()) return;
  for (int32_t i = 0; i < Count(); ++i) {
    if (Names[static_cast<size_t>(i)] == chosen) {
      Choice = i + 1;
      return;
    }
  }
  // Reached when the chosen entry itself was renamed: its old text is no longer found, so its
  // position is used instead.
  if (renamed >= 0 && renamed < Count() && Names[static_cast<size_t>(renamed)] == newName)
    Choice = renamed + 1;
}

bool TSchemeLanguagesEditor::AddName(const std::string& name) {
  if (!ValidateName(name)) return false;
  Names.push_back(name);
  // Appending leaves the earlier positions alone, so Choice needs no KeepChoice here.
  Selected = Count() - 1;
  Modified = true;
  return true;
}

bool TSchemeLanguagesEditor::Add() {
  std::string name;
  if (!AskLanguageName(NewLanguageTitle, LanguageLabel, std::string(), name)) return false;
  return AddName(name);
}

bool TSchemeLanguagesEditor::AskAboutCurrent(const char* key, const char16_t* text,
                                             const std::string& name,
                                             const std::string& newName) {
  const char* list[] = {"%NAME", name.c_str(), "%NEWNAME", newName.c_str(), nullptr};
  const int answer = MessageBoxByKeyFmtCaption(kMbYesNo | kMbIconWarning, key, text,
                                               Caption.empty() ? nullptr : Caption.c_str(), list);
  return answer == kIdYes;
}

bool TSchemeLanguagesEditor::Rename() {
  if (!HasSelection()) return false;
  const std::string old = Names[static_cast<size_t>(Selected)];
  if (IsCurrent(Selected) && !Confirmed) {
    if (!AskAboutCurrent("Language_RenameCurrent",
                         u"Язык \"%NAME\" сейчас установлен в схеме как текущий. Его "
                         u"переименование приведет к невозможности использования старых файлов "
                         u"перевода, если они существуют. Переименовать язык?",
                         old, std::string()))
      return false;
    // From here on Delete and ChooseCurrent do not ask about the current language either, even if
    // the name dialog below is cancelled.
    Confirmed = true;
  }
  std::string name;
  if (!AskLanguageName(RenameTitle, LanguageLabel, old, name)) return false;
  return RenameTo(name);
}

bool TSchemeLanguagesEditor::RenameTo(const std::string& name) {
  if (!HasSelection()) return false;
  const std::string old = Names[static_cast<size_t>(Selected)];
  if (name == old) return false;
  // Another spelling of the same name needs no checks.
  if (!SameLanguageName(name, old) && !ValidateName(name)) return false;
  // Taken before the name is overwritten, as KeepChoice needs the old text. With Choice 3 and
  // Selected 2 the chosen entry is the one being renamed, so `renamed` is 2 and Choice ends up as
  // 3 again.
  const std::string chosen = Choice > 0 ? Names[static_cast<size_t>(Choice - 1)] : std::string();
  const int32_t renamed = Choice - 1 == Selected ? Selected : -1;
  Names[static_cast<size_t>(Selected)] = name;
  Modified = true;
  KeepChoice(chosen, renamed, name);
  return true;
}

bool TSchemeLanguagesEditor::Delete() {
  if (!HasSelection()) return false;
  const std::string name = Names[static_cast<size_t>(Selected)];
  // Confirmed covers the current language alone. Deleting another language the scheme started with
  // asks each time.
  if (IsCurrent(Selected)) {
    if (!Confirmed) {
      if (!AskAboutCurrent("Language_DeleteCurrent",
                           u"Язык \"%NAME\" сейчас установлен в схеме как текущий. Его удаление "
                           u"приведет к невозможности использования старых файлов перевода, если "
                           u"они существуют. Удалить язык из схемы?",
                           name, std::string()))
        return false;
      Confirmed = true;
    }
  } else if (WasInScheme(name)) {
    if (!AskAboutCurrent("Language_DeleteUsed",
                         u"Удаление языка \"%NAME\" может привести к невозможности загрузки файлов "
                         u"перевода, использующих этот язык. Удалить его из схемы?",
                         name, std::string()))
      return false;
  }
  const std::string chosen = Choice > 0 ? Names[static_cast<size_t>(Choice - 1)] : std::string();
  Names.erase(Names.begin() + Selected);
  // The selection stays at the same position, now on the next name. Deleting the last row selects
  // the one before it, and deleting the sole name gives -1.
  if (Selected >= Count()) Selected = Count() - 1;
  Modified = true;
  KeepChoice(chosen, -1, std::string());
  return true;
}

bool TSchemeLanguagesEditor::MoveUp() {
  if (!CanMoveUp()) return false;
  const std::string chosen = Choice > 0 ? Names[static_cast<size_t>(Choice - 1)] : std::string();
  // CanMoveUp above is what keeps Selected - 1 inside the list. The selection follows the moved
  // name.
  std::swap(Names[static_cast<size_t>(Selected)], Names[static_cast<size_t>(Selected - 1)]);
  --Selected;
  Modified = true;
  KeepChoice(chosen, -1, std::string());
  return true;
}

bool TSchemeLanguagesEditor::MoveDown() {
  if (!CanMoveDown()) return false;
  const std::string chosen = Choice > 0 ? Names[static_cast<size_t>(Choice - 1)] : std::string();
  std::swap(Names[static_cast<size_t>(Selected)], Names[static_cast<size_t>(Selected + 1)]);
  ++Selected;
  Modified = true;
  KeepChoice(chosen, -1, std::string());
  return true;
}

// Takes 0 for no current language or n for Names[n - 1]. Values out of range and the choice
// already in force are ignored without marking a change.
void TSchemeLanguagesEditor::ChooseCurrent(int32_t choice) {
  if (choice < 0 || choice > Count() || choice == Choice) return;
  // Once the user agreed to give up the current language, later choices
  // are taken without asking again (and still count as changes).
  if (!Confirmed && !Current.empty()) {
    const bool reset = choice == 0;
    // Position 0 has no name, so the list is read for a real choice only; with 0 the index would
    // be -1.
    const std::string newName = reset ? std::string() : Names[static_cast<size_t>(choice - 1)];
    if (reset || newName != Current) {
      const bool agreed =
          reset ? AskAboutCurrent("Language_ResetCurrent",
                                  u"Сейчас в схеме установлен в качестве текущего язык \"%NAME\". "
                                  u"Сброс текущего языка приведет к невозможности использования "
                                  u"старых файлов перевода, если они существуют. Изменить текущий "
                                  u"язык?",
                                  Current, newName)
                : AskAboutCurrent("Language_ChangeCurrent",
                                  u"Сейчас в схеме установлен в качестве текущего язык \"%NAME\". "
                                  u"Установка для схемы языка \"%NEWNAME\" не приведет к "
                                  u"автоматическому переводу схемы на этот язык, вместо этого все "
                                  u"существующие сейчас тексты схемы будут считаться написанными "
                                  u"на языке \"%NEWNAME\". Изменение текущего языка приведет к "
                                  u"невозможности использования старых файлов перевода, если они "
                                  u"существуют. Изменить текущий язык?",
                                  Current, newName);
      if (!agreed) {
        // After a refusal Choice is set back to the entry named Current, and Modified is not
        // touched.
        KeepChoice(Current, -1, std::string());
        return;
      }
      Confirmed = true;
    }
  }
  Choice = choice;
  Modified = true;
}

// Without a change the scheme is left untouched and the result is false.
bool TSchemeLanguagesEditor::Apply(TTranslLanguages& scheme) const {
  if (!Modified) return false;
  scheme.Names = Names;
  // Back to a 0-based index: Choice 2 gives 1, and Choice 0 gives -1 for no current language.
  scheme.Current = Choice - 1;
  return true;
}
