// The "Перевод" commands of the System menu: the scheme's languages, saving
// a translation file and loading a translation, and the walk over every
// translatable part of the scheme that the translation service runs.
#include <memory>

#include "editor/translation_data_undo.h"
#include "interface_texts/message_boxes.h"
#include "platform/message_box_flags.h"
#include "scheme/files/scheme_languages.h"
#include "scheme/global_scheme_params.h"
#include "scheme/macro_block.h"
#include "scheme/translation_table.h"
#include "shell/ui/main_form.h"
#include "shell/ui/main_form_scheme.h"

namespace {

// The translation service's dialogs and the sources it owns; until they
// are connected, nothing is shown and nothing changes.
bool ShowSchemeLanguagesDialog() { return false; }
void ShowTranslationSaveDialog() {}
void RunTranslationLoading() {}
void TranslateLineStyles(TTranslTextList*, bool, TTranslationDataUndo*, bool*) {}
void TranslateObjectClasses(TTranslTextList*, bool, TTranslationDataUndo*, bool*) {}
void TranslateClassFilters(TTranslTextList*, bool, TTranslationDataUndo*, bool*) {}
void TranslateStructureTypes(TTranslTextList*, bool, TTranslationDataUndo*, bool*) {}

}  // namespace

bool TMainForm::EditSchemeLanguages() {
  if (!SchemeRoot || scheme_->Modes.CalcModeOn) return false;
  return ShowSchemeLanguagesDialog();
}

void TMainForm::M_TranslLanguagesClick() { EditSchemeLanguages(); }

void TMainForm::M_SaveTranslClick() {
  if (!SchemeRoot || scheme_->Modes.CalcModeOn) return;
  const TTranslLanguages& languages = SchemeLanguages();
  if (languages.Empty()) {
    MessageBoxByKey("SchTranslNoLang",
                    u"Для сохранения файла перевода необходимо добавить в схему хотя бы один язык",
                    nullptr, kMbIconWarning);
    EditSchemeLanguages();
  } else if (languages.Current < 0) {
    MessageBoxByKey("SchTranslNoCurLang",
                    u"Для сохранения файла перевода необходимо установить текущий язык схемы",
                    nullptr, kMbIconWarning);
    EditSchemeLanguages();
  } else if (IsModified()) {
    MessageBoxByKey(
        "SchTranslSaveScheme",
        u"В схеме есть изменения, перед созданием файла перевода необходимо сохранить их",
        nullptr, kMbIconWarning);
  } else {
    ShowTranslationSaveDialog();
  }
}

void TMainForm::M_LoadTranslationsClick() {
  if (!SchemeRoot || scheme_->Modes.CalcModeOn) return;
  RunTranslationLoading();
}

int32_t TMainForm::TranslationStepCount() const {
  if (!SchemeRoot) return 0;
  return SchemeRoot->CountBlocks(0, true) + 6;
}

void TMainForm::CollectSchemeTranslations(TTranslTextList* table, bool collect, bool* changed,
                                          TTextLines* errors) {
  if (!SchemeRoot || !table) return;
  auto undo = std::make_unique<TTranslationDataUndo>();
  TBlockTranslation record;
  record.Errors = errors;
  record.Undo = undo.get();
  bool anyChanged = false;
  try {
    bool rootChanged = false;
    SchemeRoot->TranslateTexts(table, collect, &record, rootChanged);
    anyChanged |= rootChanged;
    table->NotifyChanged();
    TranslateLineStyles(table, collect, undo.get(), &anyChanged);
    table->NotifyChanged();
    anyChanged |= scheme_->TranslateWindowConfigs(table, collect, undo.get(), errors);
    table->NotifyChanged();
    TranslateObjectClasses(table, collect, undo.get(), &anyChanged);
    table->NotifyChanged();
    TranslateClassFilters(table, collect, undo.get(), &anyChanged);
    table->NotifyChanged();
    TranslateStructureTypes(table, collect, undo.get(), &anyChanged);
    table->NotifyChanged();
    SchemeGlobalParams().TranslateTexts(table, collect, &record, &anyChanged);
  } catch (...) {
    // Nothing of a broken walk reaches the undo history.
    undo->Release();
    throw;
  }
  undo->Commit();
  if (changed && anyChanged) *changed = true;
}
