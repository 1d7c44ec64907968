/*
 * Enters the names of the line styles and the field texts of the structure types in a translation
 * table, or replaces them with the translations found there. The style names are walked here one
 * by one; the structure types are walked by their holder, which is handed a pass object for the
 * texts and an undo object for the states before and after. Both routes file their texts under a
 * fixed owner plus a key for the single text, so collecting and applying must build that key the
 * same way.
 */
#include "scheme_services/style_and_type_translation.h"

#include <memory>
#include <string>

#include "connections/line_styles.h"
#include "editor/translation_data_undo.h"
#include "editor/undo_operation.h"
#include "editor/undo_operation_set.h"
#include "editor/undo_scheme_wide_records.h"
#include "editor/undo_store_hosts.h"
#include "foundation/long_uid.h"
#include "interface_texts/translated_texts.h"
#include "interface_texts/translation_problems.h"
#include "scheme/translation_table.h"
#include "scheme_services/fixed_translation_owner.h"
#include "variables/struct_edit_undo.h"
#include "variables/struct_holder.h"
#include "variables/var_translation.h"

namespace {

// The problem report names no kind of text for a style name.
constexpr int32_t kStyleNameNoKindLine = -100000;

// The structure types' field texts in the table under the owner "Struct".
class TStructTypesTextPass : public TVarTranslation {
 public:
  // The table is kept by reference and the error lines as a plain pointer, so both must outlive
  // the pass.
  TStructTypesTextPass(TTranslTextList& table, bool collect, TTextLines* errors)
      : table_(table), collect_(collect), errors_(errors) {
    SetFixedTranslationOwner(owner_, "Struct");
  }
  bool Collecting() const override { return collect_; }
  bool ProcessText(int32_t kind, const std::string& text, const std::string& ownerPath,
                   std::string& translation, int32_t& row) override {
    // Reset first, because a collecting pass returns false without the table ever setting a row.
    row = -1;
    if (collect_) {
      table_.CollectText(false, text, &owner_, kind, ownerPath);
      return false;
    }
    return table_.TranslateText(false, text, &owner_, kind, ownerPath, translation, row);
  }
  // The holder records the types as a whole.
  void BeginOwnerChange() override {}
  void SetChanged() override { Changed = true; }
  bool CollectsProblems() const override { return errors_ != nullptr; }
  void ReportMissingTranslation(int32_t kind, const std::string& text, int32_t row,
                                const std::string& ownerPath) override {
    if (!errors_) return;
    // The path fills %NAME, so the report says which type the text belongs to.
    const std::string owner =
        TranslatedMessage("TextTranslation", "Error_StructType", 0, u"Тип структуры: \"%NAME\"",
                          "%NAME", ownerPath.c_str());
    ReportTranslationProblem(errors_, false, text.c_str(), table_.EmptyIsError(), row, kind,
                             owner.c_str());
  }

  // Set through SetChanged while the holder runs, and read after Translate has returned.
  bool Changed = false;

 private:
  TTranslTextList& table_;
  bool collect_;
  TTextLines* errors_;
  TLongUID owner_;
};

// The types before and after a translating pass as one record of the set.
class TStructTypesTranslationUndo : public TStructTypesUndo {
 public:
  explicit TStructTypesTranslationUndo(TUndoOperationSet& set) : set_(set) {}
  // Copies the whole holder rather than single fields, so it has to run before the first text is
  // replaced.
  void TakeStateBefore(const TStructHolder& holder) override {
    edit_ = std::make_unique<TUndoStructEdit>(std::string(), std::string(), false, false);
    edit_->Before.CopyFrom(&holder);
  }
  void TakeStateAfterAndAdd(const TStructHolder& holder) override {
    // Without a state before there is nothing to go back to, so no record is added.
    if (!edit_) return;
    edit_->After.CopyFrom(&holder);
    set_.Add(StructEditUndoRecord(std::move(edit_)));
  }
  void Drop() override { edit_.reset(); }

 private:
  TUndoOperationSet& set_;
  std::unique_ptr<TUndoStructEdit> edit_;
};

}  // namespace

bool TranslateSchemeLineStyles(TTranslTextList* table, bool collect, TTranslationDataUndo* undo,
                               TTextLines* errors) {
  if (!table) return false;
  TLineStyleHolder& styles = SchemeLineStyles();
  TLongUID owner;
  SetFixedTranslationOwner(owner, "LineStyles");
  bool changed = false;
  std::unique_ptr<TUndoLineStylesEdit> rename;
  for (int32_t i = 0; i < styles.Count(); ++i) {
    TLineStyleItem* style = styles.Item(i);
    if (!style || !ScanNumberText(style->Name.c_str())) continue;
    // The id is the style's key in the table; styles left at 0 would share one key there. It is
    // handed out in either pass and counts as a change even if the name stays.
    if (style->Id == 0) {
      style->Id = styles.NewId();
      changed = true;
    }
    const auto type = static_cast<int32_t>(style->Id);
    if (collect) {
      table->CollectText(false, style->Name, &owner, type, std::string());
      continue;
    }
    std::string translation;
    int32_t row = -1;
    if (table->TranslateText(false, style->Name, &owner, type, std::string(), translation, row)) {
      // A translation equal to the name neither starts an undo record nor counts as a change.
      if (translation == style->Name) continue;
      // The state before is saved once, just ahead of the first rename; saving it again later
      // would take in names already replaced.
      if (undo && undo->Set && !rename) {
        rename = std::make_unique<TUndoLineStylesEdit>(&styles);
        rename->SaveBefore();
      }
      style->Name = translation;
      changed = true;
    } else if (errors && row != -1) {
      const std::string label = TranslatedText("TextTranslation", "Error_ConnStyleName", 2,
                                               u"Стили связей и шин - название стиля");
      ReportTranslationProblem(errors, false, style->Name.c_str(), table->EmptyIsError(), row,
                               kStyleNameNoKindLine, label.c_str());
    }
  }
  // A record exists only if undo and its set were there when it was made, so neither is tested
  // again.
  if (rename) {
    rename->SaveAfter();
    undo->Set->Add(std::move(rename));
  }
  return changed;
}

bool TranslateSchemeStructTypes(TTranslTextList* table, bool collect, TTranslationDataUndo* undo,
                                TTextLines* errors) {
  if (!table) return false;
  TStructTypesTextPass pass(*table, collect, errors);
  std::unique_ptr<TStructTypesTranslationUndo> record;
  // Only an applying pass with a set to write to gets a recorder; otherwise Translate receives
  // null.
  if (!collect && undo && undo->Set)
    record = std::make_unique<TStructTypesTranslationUndo>(*undo->Set);
  bool changed = false;
  SchemeStructTypes.Translate(pass, record.get(), &changed);
  return changed || pass.Changed;
}
