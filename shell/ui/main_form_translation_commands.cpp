// The "Перевод" commands of the System menu: the scheme's languages, saving
// a translation file and loading a translation, and the walk over every
// translatable part of the scheme that the translation service runs.
#include <QFileInfo>

#include <memory>

#include "editor/translation_data_undo.h"
#include "interface_texts/message_boxes.h"
#include "interface_texts/ui/modal_dialogs.h"
#include "platform/message_box_flags.h"
#include "scheme_files/scheme_languages.h"
#include "scheme/global_scheme_params.h"
#include "scheme/macro_block.h"
#include "scheme/translation_table.h"
#include "scheme_services/class_translation.h"
#include "scheme_services/scheme_translation_host.h"
#include "scheme_services/style_and_type_translation.h"
#include "scheme_services/ui/transl_languages_form.h"
#include "scheme_services/ui/transl_load_form.h"
#include "scheme_services/ui/transl_save_form.h"
#include "shell/ui/main_form.h"
#include "shell/ui/main_form_translation_commands.h"
#include "shell/ui/main_form_scheme.h"
#include "shell/ui/text_message_form.h"

// What the translation dialogs ask of the main window.
class TMainFormTranslationHost : public TSchemeTranslationHost {
 public:
  explicit TMainFormTranslationHost(TMainForm* form, TMainFormScheme* scheme)
      : form_(form), scheme_(scheme) {}
  bool CalcModeOn() const override { return scheme_->Modes.CalcModeOn; }
  QString SchemeFileName() const override {
    if (!form_->SchemeRoot || scheme_->Document.Untitled()) return QString();
    return scheme_->Document.FileName();
  }
  int32_t TranslationStepCount() const override {
    return form_->TranslationCommands().TranslationStepCount();
  }
  void ProcessSchemeTexts(TTranslTextList* table, bool collect, bool* changed,
                          TTextLines* errors) override {
    form_->TranslationCommands().CollectSchemeTranslations(table, collect, changed, errors);
  }
  void ResetCalc() override { form_->CalcCommands().ResetCalc(); }
  void SetModified() override { form_->SetModified(true); }
  void UpdateControls() override { form_->UpdateControls(); }
  void SaveScheme() override { form_->M_SaveSystemClick(); }
  void RefreshAfterTranslation() override {
    scheme_->RebuildWinConfigMenu();
    form_->RefreshAllWindows(true, 0);
  }
  bool EditSchemeLanguages() override { return form_->TranslationCommands().EditSchemeLanguages(); }
  void ShowTranslationProblems(const QStringList& lines, const QString& caption) override {
    ShowRichTextMessage(true, caption, nullptr, &lines);
  }

 private:
  TMainForm* form_;
  TMainFormScheme* scheme_;
};

bool TMainFormTranslationCommands::EditSchemeLanguages() {
  if (!form_.SchemeRoot || form_.scheme_->Modes.CalcModeOn) return false;
  TMainFormTranslationHost host(&form_, &form_.Scheme());
  return ShowLanguagesDialog(&form_, SchemeLanguages(), &host);
}

void TMainFormTranslationCommands::M_TranslLanguagesClick() { EditSchemeLanguages(); }

void TMainFormTranslationCommands::M_SaveTranslClick() {
  if (!form_.SchemeRoot || form_.scheme_->Modes.CalcModeOn) return;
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
  } else if (form_.IsModified()) {
    MessageBoxByKey(
        "SchTranslSaveScheme",
        u"В схеме есть изменения, перед созданием файла перевода необходимо сохранить их",
        nullptr, kMbIconWarning);
  } else {
    TMainFormTranslationHost host(&form_, &form_.Scheme());
    auto form = std::make_unique<TTranslSaveForm>(&form_, SchemeLanguages(), host);
    ShowModalForm(form.get());
  }
}

void TMainFormTranslationCommands::M_LoadTranslationsClick() {
  if (!form_.SchemeRoot || form_.scheme_->Modes.CalcModeOn) return;
  TMainFormTranslationHost host(&form_, &form_.Scheme());
  LoadTranslationCommand(&form_, SchemeLanguages(), host);
}

int32_t TMainFormTranslationCommands::TranslationStepCount() const {
  if (!form_.SchemeRoot) return 0;
  return form_.SchemeRoot->CountBlocks(0, true) + 6;
}

void TMainFormTranslationCommands::CollectSchemeTranslations(TTranslTextList* table, bool collect,
                                                             bool* changed, TTextLines* errors) {
  if (!form_.SchemeRoot || !table) return;
  auto undo = std::make_unique<TTranslationDataUndo>();
  TBlockTranslation record;
  record.Errors = errors;
  record.Undo = undo.get();
  bool anyChanged = false;
  try {
    bool rootChanged = false;
    form_.SchemeRoot->TranslateTexts(table, collect, &record, rootChanged);
    anyChanged |= rootChanged;
    table->NotifyChanged();
    anyChanged |= TranslateSchemeLineStyles(table, collect, undo.get(), errors);
    table->NotifyChanged();
    anyChanged |= form_.scheme_->TranslateWindowConfigs(table, collect, undo.get(), errors);
    table->NotifyChanged();
    anyChanged |= TranslateSchemeObjectClasses(table, collect, undo.get(), errors);
    table->NotifyChanged();
    anyChanged |= TranslateSchemeClassFilters(table, collect, undo.get(), errors);
    table->NotifyChanged();
    anyChanged |= TranslateSchemeStructTypes(table, collect, undo.get(), errors);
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
