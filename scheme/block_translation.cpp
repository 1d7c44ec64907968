// A block's part in the translation of scheme texts, and its object classes.

#include <string>
#include <vector>

#include "foundation/block_names.h"
#include "foundation/line_breaks.h"
#include "foundation/long_uid.h"
#include "foundation/unique_names.h"
#include "interface_texts/translated_texts.h"
#include "interface_texts/translation_problems.h"
#include "scheme/block.h"
#include "scheme/class_edits.h"
#include "scheme/connection.h"
#include "scheme/layer_config.h"
#include "scheme/macro_block.h"
#include "scheme/picture_hooks.h"
#include "scheme/scheme_text_hooks.h"
#include "scheme/translation_table.h"
#include "variables/struct_var.h"
#include "variables/var_translation.h"

TTranslTextList::~TTranslTextList() = default;
TTranslationUndo::~TTranslationUndo() = default;

namespace {

// Drops each carriage return, so "a\r\nb" becomes "a\nb"; texts are kept in this form in the
// block, while the table works with the other one.
std::string TextWithoutCr(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text)
    if (c != '\r') out += c;
  return out;
}

// The variables' remarks of one block go to the table under the block's
// translation id.
class TBlockVarTranslation : public TVarTranslation {
 public:
  // Holds references to the caller's `changed` and `begun`, so the object must not outlive the
  // TranslateTexts call that makes it.
  TBlockVarTranslation(TBlock& block, TTranslTextList& table, bool collect,
                       TBlockTranslation* record, bool& changed, bool& begun)
      : block_(block), table_(table), collect_(collect), record_(record), changed_(changed),
        begun_(begun) {}
  bool Collecting() const override { return collect_; }
  bool ProcessText(int32_t kind, const std::string& text, const std::string& ownerPath,
                   std::string& translation, int32_t& row) override {
    // The row starts at -1, which ReportTranslationError takes as nothing to report. While
    // collecting, false is returned, so no remark is replaced.
    row = -1;
    if (collect_) {
      table_.CollectText(false, text, &block_.TransId, kind, ownerPath);
      return false;
    }
    return table_.TranslateText(false, text, &block_.TransId, kind, ownerPath, translation, row);
  }
  // `begun_` is the same flag that the begin step of TranslateTexts uses, so BeginBlock is called
  // at most once for a block, whichever text changes first.
  void BeginOwnerChange() override {
    if (record_ && record_->Undo && !begun_) {
      record_->Undo->BeginBlock(&block_);
      begun_ = true;
    }
  }
  void SetChanged() override { changed_ = true; }
  bool CollectsProblems() const override { return record_ && record_->Errors; }
  void ReportMissingTranslation(int32_t kind, const std::string& text, int32_t row,
                                const std::string&) override {
    if (record_)
      block_.ReportTranslationError(record_->Errors, 0, row, table_.EmptyIsError(), kind, text);
  }

 private:
  TBlock& block_;
  TTranslTextList& table_;
  bool collect_;
  TBlockTranslation* record_;
  bool& changed_;
  bool& begun_;
};

}  // namespace

// Serves both passes over one text: collecting hands it to the table, translating looks it up. A
// null result means the text stays as it is. Otherwise the result points to `out`, which the next
// call with the same `out` may overwrite, so the caller must use it before that.
const std::string* TBlock::TranslateText(TTranslTextList* table, bool collect,
                                         TBlockTranslation* record, bool& changed,
                                         const std::string& ownerData, int32_t kind,
                                         const std::string* text, bool useId, int32_t lineMode,
                                         std::string& out) {
  if (!table || !text || text->empty() || !ScanNumberText(text->c_str())) return nullptr;
  const bool multiLine = lineMode != 0;
  // Multi-line texts are brought to one form of line break before both collecting and lookup, so
  // the two passes give the table the same key.
  const std::string normal = multiLine ? ToCrLfText(1, text->c_str()) : *text;
  if (collect) {
    // Only collecting may give the block a translation id; a lookup uses the id as it stands.
    // EnsureLongUID gets `changed` because a new id alters the block.
    if (useId) EnsureLongUID(TransId, &changed);
    table->CollectText(multiLine, normal, useId ? &TransId : nullptr, kind, ownerData);
    return nullptr;
  }
  int32_t row = -1;
  if (table->TranslateText(multiLine, normal, useId ? &TransId : nullptr, kind, ownerData, out,
                           row))
    return &out;
  if (record && record->Errors)
    ReportTranslationError(record->Errors, lineMode, row, table->EmptyIsError(), kind, normal);
  return nullptr;
}

void TBlock::ReportTranslationError(TTextLines* errors, int32_t lineMode, int32_t row,
                                    bool tableFlag, int32_t kind, const std::string& text) {
  // Row -1 is the value the lookups start from, so a miss for which the table named no row is
  // passed over silently.
  if (!errors || row == -1) return;
  const std::string fullName = GetFullNameOrRoot();
  const std::string owner = TranslatedMessage("TextTranslation", "Error_Block", 0,
                                              u"Блок: \"%NAME\"", "%NAME", fullName.c_str());
  ReportTranslationProblem(errors, lineMode != 0, text.c_str(), tableFlag, row, kind,
                           owner.c_str());
}

// Takes the block's texts in a fixed order, collecting them or replacing them by their
// translations. The name comes before the appearance because the appearance may follow it. Undo
// gets BeginBlock before the first change made here to a name, text or remark, and EndBlock at the
// end even if BeginBlock was never called.
void TBlock::TranslateTexts(TTranslTextList* table, bool collect, TBlockTranslation* record,
                            bool& changed) {
  if (!table) return;
  // Kept from before any change: the link test, the name lookup and the BlockRenamed hook all need
  // the name as it was.
  const std::string oldName = NameUtf8();
  table->NotifyChanged();
  TBlockPictureHooks* look = BlockPictureHooks();
  bool begun = false;
  auto begin = [&] {
    if (record && record->Undo && !begun) {
      record->Undo->BeginBlock(this);
      begun = true;
    }
  };

  // 2. The simple appearance's text, and whether it follows the name.
  std::string simpleText;
  bool simpleTranslatable = false;
  const bool hasSimple = GetLookKind() == 1 && look && SimpleDisp &&
                         look->SimpleDispText(SimpleDisp, simpleText, simpleTranslatable);
  const bool modelOwnsLook = (BlockData.Flags & 0x4000) != 0;
  const bool nameTranslated = Parent && (Options & boNameTranslated);
  // An appearance that merely repeats the name is not translated on its own. With name "Pump" and
  // text "Pump", a new name goes into both, and step 4 leaves the text alone.
  const bool linked = nameTranslated && hasSimple && !modelOwnsLook && simpleTranslatable &&
                      simpleText == oldName;

  // Replaces the appearance by a copy with another text, keeping the x and
  // y bindings.
  auto setSimpleText = [&](const std::string& text) {
    TBlockSimpleDispParams* copy = look->SimpleDispWithText(SimpleDisp, text);
    if (!copy) return;
    std::string x;
    std::string y;
    // The bindings are read before the appearance is exchanged and set again after it. Only the
    // flags for x and y are true, so the three empty strings are not applied.
    GetPictureBindings(&x, &y, nullptr, nullptr, nullptr);
    if (BlockPictureHooks()) BlockPictureHooks()->DeleteSimpleDisp(SimpleDisp);
    SimpleDisp = copy;
    SetPictureBindings(x, y, std::string(), std::string(), std::string(), true, true, false,
                       false, false);
  };

  bool renamed = false;
  std::string out;
  // 3. The name.
  if (nameTranslated) {
    const std::string* t = TranslateText(table, collect, record, changed, std::string(),
                                         tkBlockName, &oldName, true, 0, out);
    if (!collect && t && *t != oldName) {
      // Cleaning may turn the translation back into the old name, hence the second comparison. A
      // name that another block of the parent already has is not taken, and the block keeps its
      // old one.
      const std::string name = SanitizeBlockName(*t, false);
      const bool taken = name != oldName && Parent->FindBlockByName(name) != nullptr;
      if (!taken && name != oldName) {
        // Must precede the appearance and the name, so that the undo record is opened while both
        // are still old.
        begin();
        if (linked) setSimpleText(name);
        SetName(name);
        if (TBlockModelTextHooks* hooks = BlockModelTextHooks()) hooks->BlockRenamed(this, oldName);
        renamed = true;
        changed = true;
      }
    }
  }
  // 4. The appearance's own text.
  if (hasSimple && simpleTranslatable && !linked && !modelOwnsLook) {
    const std::string* t = TranslateText(table, collect, record, changed, std::string(),
                                         tkSimpleDispText, &simpleText, true, 1, out);
    if (!collect && t) {
      const std::string text = TextWithoutCr(*t);
      if (text != simpleText) {
        begin();
        setSimpleText(text);
        changed = true;
      }
    }
  }
  // 5. The picture.
  if (Picture && look) look->TranslatePicture(this, Picture, table, collect, record, changed);
  // 6. The variables' remarks.
  if (VarStruct && VarStruct->HasRemarkText()) {
    // TBlockVarTranslation passes the address of TransId without making an id, so it has to exist
    // before the remarks are collected.
    if (collect) EnsureLongUID(TransId, &changed);
    TBlockVarTranslation context(*this, *table, collect, record, changed, begun);
    if (VarStruct->Translate(context, std::string())) renamed = true;
  }
  // 7. The parent learns of the change.
  if (renamed && Parent) {
    // The block's data is filled again first, so that the parent, when told, finds it up to date.
    FillBlockData();
    Parent->ChildRenamed();
  }
  // 8. The setup text.
  if ((ModelFlags & bmSetup) && !SetupText.empty()) {
    const std::string current = SetupText;
    const std::string* t = TranslateText(table, collect, record, changed, std::string(),
                                         tkSetupText, &current, true, 0, out);
    if (!collect && t && *t != current) {
      begin();
      SetupText = *t;
      changed = true;
    }
  }
  // 9. The remark.
  if (!Remark.IsEmpty()) {
    const std::string current = Remark.Utf8();
    const std::string* t = TranslateText(table, collect, record, changed, std::string(),
                                         tkBlockRemark, &current, true, 2, out);
    // The translation is compared with the remark in the form used for the lookup; a difference in
    // line breaks alone does not count as a change.
    if (!collect && t && *t != ToCrLfText(1, current.c_str())) {
      begin();
      Remark.SetUtf8(TextWithoutCr(*t));
      changed = true;
    }
  }
  // 10. The model's texts.
  if (TBlockModelTextHooks* hooks = BlockModelTextHooks()) {
    // Installed hooks replace the call to the model; the model itself is asked only when there are
    // none.
    if (hooks->TranslateModelTexts(this, table, collect, record)) changed = true;
  } else if (CanCallModel()) {
    ZPX_TRANSLATEDATA data;
    data.Save = collect ? 1 : 0;
    int32_t answer = 0;
    // The block counts as changed only if the call succeeded and the model also gave an answer
    // other than 0.
    if (CallModelInMode(ZPX_BFM_TRANSLATE, &data, 0, nullptr, &answer) && answer != 0)
      changed = true;
  }
  // 11.
  if (record && record->Undo) record->Undo->EndBlock(this);
}

void TBlock::ObjectClasses(TClassEditApplier& edits, TClassEditUndo* undo) {
  TObjectClassList before;
  // The list is edited in place, so the old state must be copied beforehand; without an undo
  // object the copy is spared.
  if (undo) before.Assign(&Classes);
  const bool listChanged = edits.ApplyClassEdits(Classes);
  if (undo && listChanged) undo->RecordBlock(this, before, Classes);
}

bool TBlock::PassesClassFilter(const TObjectClassList& shown, const TConfig& config) const {
  // A block without classes cannot match any list, so the configuration decides for it. For the
  // others one class in common with `shown` is enough.
  if (Classes.IsEmpty()) return config.NoClassShown;
  return shown.ContainsAny(Classes);
}
