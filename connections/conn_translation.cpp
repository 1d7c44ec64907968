// A connection's and a bus's part in the translation of scheme texts: the
// label, the text parameters, a bus's name and its channels' remarks, each
// registered (collect) or replaced by its translation under the
// connection's translation id.

#include <string>

#include "connections/bus.h"
#include "connections/conn_external_params.h"
#include "connections/conn_user_text.h"
#include "connections/plain_connection.h"
#include "foundation/line_breaks.h"
#include "foundation/long_uid.h"
#include "foundation/unique_names.h"
#include "interface_texts/translated_texts.h"
#include "interface_texts/translation_problems.h"
#include "scheme/macro_block.h"
#include "scheme/translation_table.h"
#include "variables/var.h"
#include "variables/var_translation.h"

namespace {

// Text kinds of connection texts in the translation table.
constexpr int32_t kConnLabelTextKind = -7;
// A bus's label and name are both looked up under its TransId, so the kind has to tell them apart.
constexpr int32_t kBusNameTextKind = -8;
constexpr int32_t kConnParamTextKind = -11;

// Lookups use CR LF text, so a translation can come back with carriage returns. They are removed
// before the comparison with the label, or an unchanged label could look changed.
std::string ConnTextWithoutCr(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text)
    if (c != '\r') out += c;
  return out;
}

// One translation pass over one connection: the undo record is begun once,
// before the first text changes.
class TConnTranslationPass {
 public:
  // The pass keeps references to the connection, the table and `changed`, so all three must
  // outlive it.
  TConnTranslationPass(TPlainConnection& connection, TTranslTextList& table, bool collect,
                       TBlockTranslation* record, bool& changed)
      : connection_(connection), table_(table), collect_(collect), record_(record),
        changed_(changed) {}

  bool Collecting() const { return collect_; }
  TTranslTextList& Table() { return table_; }
  TBlockTranslation* Record() { return record_; }

  // Collect: registers the text (giving the connection its translation id
  // first) and gives false. Apply: true with the translation.
  bool Text(const std::string& text, int32_t kind, const std::string& extra, bool multiLine,
            std::string& translation) {
    if (text.empty() || !ScanNumberText(text.c_str())) return false;
    // Both modes bring the text to the same line breaks, so that a text collected earlier is found
    // again when translations are applied.
    const std::string normal = ToCrLfText(1, text.c_str());
    if (collect_) {
      // The id has to exist before the text is registered under it. `changed_` is passed along
      // because giving out an id alters the connection even though no text changes.
      EnsureLongUID(connection_.TransId, &changed_);
      table_.CollectText(multiLine, normal, &connection_.TransId, kind, extra);
      return false;
    }
    // Row stays -1 unless the lookup sets it, and ReportMissing says nothing for -1.
    int32_t row = -1;
    if (table_.TranslateText(multiLine, normal, &connection_.TransId, kind, extra, translation,
                             row))
      return true;
    if (record_ && record_->Errors) ReportMissing(row, kind, normal, multiLine);
    return false;
  }

  void ReportMissing(int32_t row, int32_t kind, const std::string& text, bool multiLine) {
    // Tested here again although Text has checked the record, because channel remarks reach this
    // method by another path, through ReportMissingTranslation.
    if (!record_ || !record_->Errors || row == -1) return;
    const std::string parentName =
        connection_.Parent ? connection_.Parent->GetFullNameOrRoot() : std::string();
    // A plain connection has no name to show, so its message gives only the subsystem; a bus is
    // named as well.
    const std::string owner =
        connection_.GetKind() == cnkBus
            ? TranslatedMessage("TextTranslation", "Error_Bus", 0,
                                u"Шина \"%NAME\" в подсистеме %BLOCKNAME", "%NAME",
                                connection_.BusName().c_str(), "%BLOCKNAME", parentName.c_str())
            : TranslatedMessage("TextTranslation", "Error_Connection", 0,
                                u"Связь в подсистеме %BLOCKNAME", "%BLOCKNAME",
                                parentName.c_str());
    ReportTranslationProblem(record_->Errors, multiLine, text.c_str(), table_.EmptyIsError(), row,
                             kind, owner.c_str());
  }

  // Call this before each change; only the first call in a pass opens the undo entry. A label and
  // two parameters changed together thus share one entry, which must be opened while the old texts
  // are still in place.
  void BeginChange() {
    if (record_ && record_->Undo && !begun_) {
      record_->Undo->BeginConnection(&connection_);
      begun_ = true;
    }
  }
  void SetChanged() { changed_ = true; }
  // Call this once, after the last text of the pass. EndConnection is called even when no text
  // changed and BeginConnection never ran.
  void Finish() {
    if (record_ && record_->Undo) record_->Undo->EndConnection(&connection_);
  }

 private:
  TPlainConnection& connection_;
  TTranslTextList& table_;
  bool collect_;
  TBlockTranslation* record_;
  bool& changed_;
  bool begun_ = false;
};

// The label and the text parameters of any connection.
void TranslateConnOwnTexts(TPlainConnection& c, TConnTranslationPass& pass) {
  pass.Table().NotifyChanged();
  std::string translation;
  if (c.Label && !(c.Flags & cfLabelNoTranslate)) {
    const std::string current = c.Label->Text.GetUtf8();
    if (pass.Text(current, kConnLabelTextKind, std::string(), true, translation)) {
      const std::string text = ConnTextWithoutCr(translation);
      // A translation equal to the present text opens no undo entry and does not mark the scheme
      // as changed.
      if (text != current) {
        pass.BeginChange();
        c.SetUserText(text, c.Label->Alignment);
        pass.SetChanged();
      }
    }
  }
  if (c.ExtParams && c.ExtParams->HasTranslatableText()) {
    for (TConnectionExternalParam& param : c.ExtParams->Items) {
      // Only parameters of type 'A' take part, and either of the two flags keeps one out. The
      // parameter's name goes along with its text, since all parameters of a connection share one
      // id and one kind.
      if (param.Type != 'A' || (param.Flags & (cepNoTranslate | cepTemporary))) continue;
      if (!pass.Text(param.Text, kConnParamTextKind, param.Name, false, translation)) continue;
      if (translation == param.Text) continue;
      pass.BeginChange();
      param.SetString(translation);
      pass.SetChanged();
    }
  }
}

// The remarks of a bus's channels, under the bus's id and the channel name.
class TBusChannelTranslation : public TVarTranslation {
 public:
  // Lets a channel's variable translate its own remark while the undo entry, the change mark and
  // the problem list stay those of the bus's pass. Both references must outlive this object.
  TBusChannelTranslation(TBus& bus, TConnTranslationPass& pass) : bus_(bus), pass_(pass) {}
  bool Collecting() const override { return pass_.Collecting(); }
  // Collecting registers the remark and gives false, leaving `translation` as it was. Applying
  // hands the row back, so that the variable can pass it to ReportMissingTranslation when no
  // translation is found. Unlike the pass's Text, this neither converts line breaks nor creates
  // the bus's id, so TransId must be set before.
  bool ProcessText(int32_t kind, const std::string& text, const std::string& ownerPath,
                   std::string& translation, int32_t& row) override {
    row = -1;
    if (pass_.Collecting()) {
      pass_.Table().CollectText(false, text, &bus_.TransId, kind, ownerPath);
      return false;
    }
    return pass_.Table().TranslateText(false, text, &bus_.TransId, kind, ownerPath, translation,
                                       row);
  }
  void BeginOwnerChange() override { pass_.BeginChange(); }
  void SetChanged() override { pass_.SetChanged(); }
  bool CollectsProblems() const override {
    return pass_.Record() && pass_.Record()->Errors;
  }
  void ReportMissingTranslation(int32_t kind, const std::string& text, int32_t row,
                                const std::string&) override {
    pass_.ReportMissing(row, kind, text, false);
  }

 private:
  TBus& bus_;
  TConnTranslationPass& pass_;
};

}  // namespace

void TPlainConnection::TranslateTexts(TTranslTextList* table, bool collect,
                                      TBlockTranslation* record, bool& changed) {
  if (!table) return;
  TConnTranslationPass pass(*this, *table, collect, record, changed);
  TranslateConnOwnTexts(*this, pass);
  pass.Finish();
}

// The label and parameters, the name and the channel remarks go through one pass, so that all
// their changes fall into a single undo entry.
void TBus::TranslateTexts(TTranslTextList* table, bool collect, TBlockTranslation* record,
                          bool& changed) {
  if (!table) return;
  TConnTranslationPass pass(*this, *table, collect, record, changed);
  TranslateConnOwnTexts(*this, pass);
  std::string translation;
  if ((Flags & cfBusNameTranslate) &&
      pass.Text(Name, kBusNameTextKind, std::string(), false, translation)) {
    // A translation may match a name already used in the subsystem, so it is made unique before it
    // is compared and stored. A bus without a parent takes it as it is.
    const std::string unique = Parent ? Parent->MakeUniqueBusName(translation, RuntimeId)
                                      : translation;
    if (unique != Name) {
      pass.BeginChange();
      Name = unique;
      pass.SetChanged();
    }
  }
  // Looks for a remark first, so that collecting does not give an id to a bus whose channels have
  // none.
  bool remarks = false;
  for (const auto& channel : Channels) remarks = remarks || (channel->Var && channel->Var->HasRemarkText());
  if (remarks) {
    if (collect) EnsureLongUID(TransId, &changed);
    // When applying, a bus without an id has nothing registered under it, so its channels are
    // passed over.
    if (LongUidLength(TransId) > 0) {
      TBusChannelTranslation context(*this, pass);
      for (const auto& channel : Channels)
        if (channel->Var) channel->Var->Translate(context, channel->Name());
    }
  }
  // Comes after the remarks because they may still open or add to the undo entry.
  pass.Finish();
}
