/*
 * Backs a property dialog for input, output and bus port blocks. The constructor copies the
 * block's names, remark and variable type into editable fields, and the Leave methods check a
 * field when the user leaves it. Apply then works in three steps: Prepare validates everything and
 * builds the new variable without touching the block, ApplyNames writes the result into it, and
 * NotifyRename tells the parent. The order matters, since oldName_ and newPort_ are set by Prepare
 * and used by the later steps.
 */
#include "scheme/port_block_props.h"

#include <QString>

#include <array>

#include "foundation/block_names.h"
#include "foundation/c_identifiers.h"
#include "foundation/string_pairs.h"
#include "foundation/text_helpers.h"
#include "interface_texts/message_boxes.h"
#include "interface_texts/translated_texts.h"
#include "scheme/block.h"
#include "scheme/macro_block.h"
#include "scheme/port_block.h"
#include "variables/array_var.h"
#include "variables/name_and_remark.h"
#include "variables/var.h"

namespace {

TVar* PortPropsPortVar(TBlock* block) {
  auto* port = dynamic_cast<TPortBlock*>(block);
  return port ? port->PortVar() : nullptr;
}

std::string PortPropsPortName(TBlock* block) {
  auto* port = dynamic_cast<TPortBlock*>(block);
  return port ? port->PortName.GetUtf8() : std::string();
}

std::string PortPropsPortRem(TBlock* block) {
  auto* port = dynamic_cast<TPortBlock*>(block);
  return port ? port->PortRem : std::string();
}

// The type of the port variable as the type lists show it: a structure by
// its type name, a one-index matrix as the array entry, an absent variable
// as int.
void ShowPortVarType(TVarTypeChain& types, TVar* var) {
  std::string letters;
  std::string structName;
  bool firstIsArray = false;
  // Collects one letter per nesting level, outermost first, and stops at ListCount levels because
  // the type lists show no more.
  for (TVar* v = var; v && letters.size() < static_cast<size_t>(TVarTypeChain::ListCount);) {
    const char letter = v->TypeLetter();
    letters.push_back(letter);
    if (letter == 'M') {
      auto* m = static_cast<TArrayVar*>(v);
      // Only the outermost matrix can be shown as the array entry; one-index matrices further in
      // count as ordinary levels.
      if (letters.size() == 1 && m->OneIndex) firstIsArray = true;
      v = m->Element;
      continue;
    }
    if (letter == '{') structName = v->StructTypeName();
    break;
  }
  if (letters.empty()) letters = "I";
  if (letters.back() == 'M') {  // a matrix without element shows int below it
    if (letters.size() < static_cast<size_t>(TVarTypeChain::ListCount)) letters.push_back('I');
  }
  // The last letter is the base type and those before it are matrix levels: a one-index matrix of
  // int gives "MI", so one level over 'I' with firstIsArray set.
  const int32_t levels = static_cast<int32_t>(letters.size()) - 1;
  types.SetTypeByLevels(letters.back(), levels, firstIsArray, structName);
}

}  // namespace

TPortBlockProps::TPortBlockProps(TBlock* block, bool existingBlock)
    : block_(block), existing_(existingBlock), kind_(block ? block->GetKind() : 0) {
  switch (kind_) {
    case bkInput:
      caption_ = TranslatedText("TInputBlockPropForm", "InputBlockProperties", 2,
                                u"Параметры входа:");
      break;
    case bkOutput:
      caption_ = TranslatedText("TInputBlockPropForm", "OutputBlockProperties", 2,
                                u"Параметры выхода:");
      break;
    case bkBusPort:
      caption_ = TranslatedText("TInputBlockPropForm", "BusPortProperties", 2,
                                u"Параметры ввода шины:");
      break;
    default:
      caption_ = "#ERROR";
      // Prepare refuses to run for a kind that is not handled here.
      kindOk_ = false;
      break;
  }
  if (!block_) return;
  caption_ += " " + block_->NameUtf8();
  BlockName = block_->NameUtf8();
  Remark = block_->Remark.Utf8();
  showsVariable_ = kind_ != bkBusPort;
  Types.Init(true, true, 0, -1, "", true, true);
  Types.Reset();
  if (!showsVariable_) return;
  portName_ = PortPropsPortName(block_);
  TVar* port = PortPropsPortVar(block_);
  // The variable's own remark takes precedence; PortRem serves only when the block has no
  // variable.
  const std::string portRem = port ? port->GetRem() : PortPropsPortRem(block_);
  const bool quoted = port && port->ShowRemMark == 1;
  VarText = portName_;
  if (!portRem.empty())
    VarText += " " + (quoted ? QuoteText(QString::fromStdString(portRem)).toStdString() : portRem);
  // The last text known to be good, which LeaveVarText restores when it rejects an edit.
  acceptedVarText_ = VarText;
  ShowPortVarType(Types, port);
}

bool TPortBlockProps::LeaveBlockName() {
  if (!block_) return false;
  const std::string cleaned = SanitizeBlockName(QString::fromStdString(BlockName).trimmed().toStdString(), true);
  BlockName = cleaned;
  // The block's present name passes before the uniqueness test, which might otherwise count the
  // block itself as the holder.
  if (cleaned == block_->NameUtf8() || !block_->Parent) return true;
  // MakeUniqueBlockName serves as the test: a name that comes back unchanged is free, a different
  // one means a clash.
  if (block_->Parent->MakeUniqueBlockName(cleaned) != cleaned) {
    MessageBoxByKeyFmt(48, "BlockAlreadyExysts", u"Блок \"%NAME\" уже есть в подсистеме",
                       std::array<const char*, 3>{"%NAME", cleaned.c_str(), nullptr}.data());
    BlockName = block_->NameUtf8();
    return false;
  }
  return true;
}

bool TPortBlockProps::LeaveVarText() {
  if (!showsVariable_ || !block_) return true;
  std::string name;
  std::string remark;
  SplitNameAndRem(VarText, name, remark);
  // An unchanged port name needs no check, so editing only the remark is accepted at once and
  // leaves BlockName alone.
  if (name == portName_ || !block_->Parent) {
    acceptedVarText_ = VarText;
    return true;
  }
  if (!IsCIdentifier(name.c_str())) {
    NameRulesMsg(name, 0);
    VarText = acceptedVarText_;
    return false;
  }
  if (block_->Parent->UniquePortVarName(name) != name) {
    MessageBoxByKeyFmt(48, "VariableAlreadyExistsInSystem",
                       u"Переменная-вход или выход с именем \"%NAME\" уже есть в подсистеме",
                       std::array<const char*, 3>{"%NAME", name.c_str(), nullptr}.data());
    VarText = acceptedVarText_;
    return false;
  }
  // Prepare calls this method again, and this test keeps that second pass from overwriting a block
  // name typed after the variable text was accepted.
  if (VarText != acceptedVarText_) {
    // The block follows its variable's name.
    BlockName = name == block_->NameUtf8() ? name : block_->Parent->MakeUniqueBlockName(name);
    acceptedVarText_ = VarText;
  }
  return true;
}

// Returns a new variable the caller owns, or null when the chosen types give none. A mark of 1
// stands for a quoted remark, which is how the constructor reads it back.
TVar* TPortBlockProps::BuildPortVar(const std::string& name, const std::string& remark,
                                    bool quoted) const {
  TVar* var = Types.BuildVar();
  if (!var) return nullptr;
  if (!remark.empty()) var->SetRem(remark);
  var->Name.SetUtf8(name);
  var->ShowRemMark = quoted ? 1 : 2;
  return var;
}

// Non-null only when Prepare succeeded and ApplyNames did not follow.
TPortBlockProps::~TPortBlockProps() { delete newPort_; }

void TPortBlockProps::ShowBlockId() {
  if (!block_) return;
  // The block may have no id yet, so one is ensured before it is shown.
  block_->EnsureId();
  caption_ += " (# " + std::to_string(block_->Id) + ")";
}

bool TPortBlockProps::Prepare() {
  if (!kindOk_ || !block_) return false;
  // A variable left from an earlier Prepare that was never applied is freed first.
  delete newPort_;
  newPort_ = nullptr;
  oldName_ = block_->NameUtf8();
  std::string name;
  std::string remark;
  const bool quoted = SplitNameAndRem(VarText, name, remark);
  if (showsVariable_) {
    if (!LeaveVarText()) return false;
    SplitNameAndRem(VarText, name, remark);
    newPort_ = BuildPortVar(name, remark, quoted);
    if (!newPort_) return false;
  }
  // Checked after the variable text, because LeaveVarText may have set BlockName from the port's
  // name. On failure the variable just built is dropped again.
  if (!LeaveBlockName()) {
    delete newPort_;
    newPort_ = nullptr;
    return false;
  }
  newPortName_ = name;
  newRemark_ = remark;
  return true;
}

void TPortBlockProps::ApplyNames() {
  if (!block_) return;
  if (Remark != block_->Remark.Utf8()) block_->Remark.SetUtf8(Remark);
  TVar* port = newPort_;
  // SetPortVar takes ownership, so the field is emptied first to keep the destructor from deleting
  // the variable a second time.
  newPort_ = nullptr;
  if (auto* portBlock = dynamic_cast<TPortBlock*>(block_)) {
    // The port keeps its old name until the new variable takes its place,
    // so that the parent's variable is renamed where it stands.
    portBlock->SetPortVar(port);
    portBlock->PortRem = newRemark_;
  } else {
    delete port;
  }
  if (showsVariable_) portName_ = newPortName_;
  // The name is set after the port, and only if it differs from the one Prepare recorded.
  if (BlockName != oldName_) block_->SetName(BlockName);
}

bool TPortBlockProps::NameChanged() const { return block_ && block_->NameUtf8() != oldName_; }

void TPortBlockProps::NotifyRename() {
  if (!block_ || !block_->Parent) return;
  TStringPairs pairs;
  // Only a bus port passes an old and new name pair to the parent; for inputs and outputs the
  // pointer is null.
  const bool busRename = kind_ == bkBusPort && NameChanged();
  if (busRename) pairs.AddRename(oldName_, block_->NameUtf8());
  // The parent is told even if the block's name stayed the same.
  block_->Parent->NotifyChildRenamed(oldName_, block_, nullptr, busRename ? &pairs : nullptr);
}

bool TPortBlockProps::Apply() {
  // If validation fails, the block has not been changed and the user can correct the fields.
  if (!Prepare()) return false;
  ApplyNames();
  NotifyRename();
  (void)existing_;
  return true;
}
