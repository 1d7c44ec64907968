/*
 * Holds the state of the variable grid, the value box and the variable tree while the dialog is
 * open, working on copies taken from the block in the constructor. Typed values collect in
 * ValueEdits as path and text, and renames are looked up in VarRenames; the block takes them in
 * ApplyStructure and ApplyValueEdits. ApplyStructure belongs first, because ApplyValueEdits writes
 * by path into whatever structure the block then has. The tree is filled from the block's own
 * variables and marked by comparing their names with the working copy.
 */
#include "execution/block_var_pages.h"

#include <QString>

#include <cstddef>
#include <vector>

#include "foundation/text_keywords.h"
#include "interface_texts/translated_texts.h"
#include "scheme/block.h"
#include "scheme/connection.h"
#include "scheme/connection_block_end.h"
#include "scheme/notify_holder.h"
#include "scheme/subsystem_conn_page.h"
#include "variables/struct_var.h"
#include "variables/var.h"

namespace {

constexpr int32_t kVarTreeOptionMask = 135;

// The top-level name of a variable path (up to ".", "[" or "(").
std::string VarPagesHeadName(const std::string& path) {
  // "a.b[2]" gives "a"; a path without any of these marks is returned whole.
  const size_t end = path.find_first_of(".[(");
  return end == std::string::npos ? path : path.substr(0, end);
}

// A value cell of `var` of the dialog's own, holding the default at first
// and released with it.
class TVarPagesScratchValue {
 public:
  // Cells of the strictest standard alignment suit any ordinary value type. The extra one covers
  // the remainder of the division and a size of zero: with 16-byte cells, a 40-byte value gets 2 +
  // 1 = 3 cells, or 48 bytes.
  explicit TVarPagesScratchValue(TVar* var)
      : var_(var), cells_(static_cast<size_t>(var->ValueSize()) / sizeof(std::max_align_t) + 1) {
    var_->InitValue(cells_.data());
  }
  // The variable releases what the value holds before the vector frees the raw cells. Copying is
  // disabled so that this happens once per value.
  ~TVarPagesScratchValue() { var_->ReleaseValue(cells_.data()); }
  TVarPagesScratchValue(const TVarPagesScratchValue&) = delete;
  TVarPagesScratchValue& operator=(const TVarPagesScratchValue&) = delete;
  // Parsed as the block parses a value typed for it.
  void Parse(const std::string& text) { var_->ParseValueFull(cells_.data(), text, false); }
  // Unlike Parse, this reports a text that the variable does not accept.
  bool ParseTyped(const std::string& text) { return var_->ParseTypedValue(cells_.data(), text); }
  std::string Text() { return var_->FormatValue(cells_.data(), false); }
  void TakeAsDefault() { var_->TakeValueAsDefault(cells_.data()); }

 private:
  TVar* var_;
  std::vector<std::max_align_t> cells_;
};

// The default value of `var` as its value text.
std::string VarPagesDefaultValueText(TVar* var) { return TVarPagesScratchValue(var).Text(); }

// A value text as the variable reads and writes it back: typed texts and
// defaults compare by the values they stand for.
std::string VarPagesParsedValueText(TVar* var, const std::string& text) {
  TVarPagesScratchValue value(var);
  value.Parse(text);
  return value.Text();
}

}  // namespace

TBlockVarPages::TBlockVarPages(TBlock* block) : Block(block) {
  // A null block leaves both working copies null, which the methods using them check for.
  if (!block) return;
  WorkVars = block->CloneVarStruct();
  WorkAutoConnections = block->CopyAutoConnections();
}

TBlockVarPages::~TBlockVarPages() {
  // After ApplyStructure both pointers are null and nothing is deleted here; without it the copies
  // still belong to this object.
  delete WorkVars;
  delete WorkAutoConnections;
}

void TBlockVarPages::ToggleFilter(bool& button, bool& other1, bool& other2) {
  button = !button;
  // With only Inputs down, a click on it would leave an empty grid, so Outputs and Internals go
  // down instead.
  if (!button && !other1 && !other2) other1 = other2 = true;
}

bool TBlockVarPages::Passes(const TVar* var) const {
  if (!var) return false;
  // A variable that is neither input nor output counts as internal.
  if (var->IsInput()) return Inputs;
  if (var->IsOutput()) return Outputs;
  return Internals;
}

int32_t TBlockVarPages::VisibleCount() const {
  if (!WorkVars) return 0;
  int32_t count = 0;
  for (int32_t i = 0; i < WorkVars->FieldCount(); ++i)
    if (Passes(WorkVars->GetField(i))) ++count;
  return count;
}

int32_t TBlockVarPages::RowCount() const {
  const int32_t count = VisibleCount();
  return count > 0 ? count + 1 : 0;
}

TVar* TBlockVarPages::RowVar(int32_t row) const {
  if (!WorkVars || row < 1) return nullptr;
  int32_t seen = 0;
  for (int32_t i = 0; i < WorkVars->FieldCount(); ++i) {
    TVar* var = WorkVars->GetField(i);
    // The counter moves only for variables that pass the filter. For the fields input, output,
    // input with Outputs off, row 2 is the third field. Row 0 is the title and has no variable.
    if (Passes(var) && ++seen == row) return var;
  }
  return nullptr;
}

std::string TBlockVarPages::ValueText(TVar* var) const {
  if (!var) return std::string();
  const std::string path = var->NameUtf8();
  // A typed text wins over everything. After an accepted edit the working default is shown, since
  // the block may not know the variable yet; otherwise the block's present value is.
  const int32_t edited = ValueEdits.IndexOfKey(path);
  if (edited >= 0) return ValueEdits.ValueList[edited].toStdString();
  if (VarsChanged) return var->DefaultText();
  return Block ? Block->GetVarValueTextByPath(path) : std::string();
}

TBlockVarRow TBlockVarPages::Row(int32_t row) const {
  TBlockVarRow out;
  TVar* var = RowVar(row);
  // A row without a variable comes back blank, with no icon.
  if (!var) return out;
  if (var->IsInput()) out.Icon = 20;
  else if (var->IsOutput()) out.Icon = 21;
  out.Name = var->DisplayName();
  out.Type = var->TypeDisplayText().toStdString();
  out.StartMark = var->RunMark != 2;
  if (WorkAutoConnections) out.Logic = WorkAutoConnections->ControlForVar(var->NameUtf8());
  out.MenuMark = var->DirLetter == 'I' || var->DirLetter == 'O';
  const std::string value = ValueText(var);
  if (!value.empty()) out.Value = EscapeTextValue(value, false);
  return out;
}

std::string TBlockVarPages::OpenValueBox(int32_t row, int32_t column) {
  // Forgotten first, so that a click elsewhere leaves an empty path, which CloseValueBox takes as
  // nothing to record.
  EditStartText.clear();
  EditVarPath.clear();
  TVar* var = column == vcValue ? RowVar(row) : nullptr;
  if (!var) return std::string();
  // Remembered in escaped form, because CloseValueBox compares it with the box text before
  // unescaping.
  EditStartText = EscapeTextValue(ValueText(var), false);
  EditVarPath = var->NameUtf8();
  return EditStartText;
}

bool TBlockVarPages::CloseValueBox(const std::string& boxText) {
  // Path and change are taken before the box state is cleared, which happens even when the text is
  // then rejected.
  const std::string path = EditVarPath;
  const bool changed = boxText != EditStartText;
  EditStartText.clear();
  EditVarPath.clear();
  // An untouched text makes no entry, so merely opening and closing the box does not turn the
  // present value into a typed one.
  if (path.empty() || !changed) return true;
  std::string text = UnescapeTextValue(boxText);
  TVar* var = WorkVars ? WorkVars->FindFieldByChars(path.c_str()) : nullptr;
  // For a variable that is not plain, or not found, the unescaped text is recorded as typed,
  // without a check.
  if (var && var->IsPlain()) {
    TVarPagesScratchValue value(var);
    if (!value.ParseTyped(text)) return false;
    text = value.Text();
  }
  ValueEdits.Set(path, text);
  return true;
}

void TBlockVarPages::ApplyValueEdits() {
  if (!Block) return;
  for (int32_t i = 0; i < ValueEdits.Count(); ++i)
    Block->SetVarValueTextByPath(ValueEdits.KeyList[i].toStdString(),
                                 ValueEdits.ValueList[i].toStdString());
}

std::vector<std::string> TBlockVarPages::ValuesUntilReset() const {
  std::vector<std::string> names;
  if (!WorkVars) return names;
  for (int32_t i = 0; i < ValueEdits.Count(); ++i) {
    const std::string path = ValueEdits.KeyList[i].toStdString();
    TVar* var = WorkVars->FindFieldByChars(path.c_str());
    // A typed path that the working structure does not have is passed over.
    if (!var) continue;
    // Both sides are formatted from a scratch value, so a mere difference in spelling does not
    // count.
    if (VarPagesParsedValueText(var, ValueEdits.ValueList[i].toStdString()) !=
        VarPagesDefaultValueText(var))
      names.push_back(path);
  }
  return names;
}

void TBlockVarPages::TypedValuesAsDefaults() {
  if (!WorkVars) return;
  for (int32_t i = 0; i < ValueEdits.Count(); ++i) {
    const std::string path = ValueEdits.KeyList[i].toStdString();
    TVar* var = WorkVars->FindFieldByChars(path.c_str());
    if (!var) continue;
    TVarPagesScratchValue value(var);
    value.Parse(ValueEdits.ValueList[i].toStdString());
    value.TakeAsDefault();
    // Set only when a default was really taken. It makes ApplyStructure go ahead even if the
    // variable editor was never accepted.
    DefaultsFromValues = true;
  }
}

void TBlockVarPages::EditorClosed(bool accepted) {
  if (accepted) VarsChanged = true;
  Inputs = Outputs = Internals = true;
  // The typed paths may no longer fit the edited structure. Without them ValueText falls back to
  // the default or the block's value.
  ValueEdits.Clear();
  SetTreeImages();
}

void TBlockVarPages::ApplyStructure(bool neverStarted) {
  DefaultsAwaitingReset.clear();
  if (!Block || (!VarsChanged && !DefaultsFromValues)) return;
  TStructVar* vars = WorkVars;
  TNotifyHolder* holder = WorkAutoConnections;
  // Cleared before the hand-over, so the destructor does not delete what the block now owns.
  WorkVars = nullptr;
  WorkAutoConnections = nullptr;
  // The top-level variables whose default the editor changed, by their new
  // names; only a structure of the same layout keeps the values (another
  // one starts from its defaults anyway).
  std::vector<std::string> changed;
  // The comparison has to be done before SetVarStruct replaces this structure; the pointer is not
  // used after that.
  TStructVar* old = Block->VarStruct;
  if (old && vars && old->TypeText() == vars->TypeText()) {
    for (int32_t i = 0; i < vars->FieldCount(); ++i) {
      TVar* field = vars->GetField(i);
      if (!field) continue;
      const std::string name = field->NameUtf8();
      std::string oldName = name;
      // Renames are stored from old to new, so they are searched by value: after "a" became "b",
      // field "b" is compared with the old "a". Otherwise a renamed variable would find no
      // counterpart.
      for (int32_t r = 0; r < VarRenames.Count(); ++r)
        if (VarRenames.ValueList[r].toStdString() == name) oldName = VarRenames.KeyList[r].toStdString();
      TVar* before = old->FindFieldByChars(oldName.c_str());
      // A variable that is new or has another type is not listed, as there is no earlier default
      // to compare with.
      if (before && before->TypeText() == field->TypeText() &&
          before->DefaultText() != field->DefaultText())
        changed.push_back(name);
    }
  }
  Block->SetVarStruct(vars, holder, &VarRenames, false);
  if (!Block->VarStruct) return;
  // Read only after the new structure is in place, since the values may have moved.
  uint8_t* values = Block->VarValues();
  for (const std::string& name : changed) {
    const int32_t index = Block->VarStruct->IndexOfField(name);
    if (index < 0) continue;
    if (neverStarted) {
      // Never started: the value has no run behind it and takes the new default now.
      Block->VarStruct->ResetFieldToDefault(index, &values);
    } else if (ValueEdits.IndexOfKey(name) < 0 &&
               (Block->GetVarValueTextByPath(name) !=
                VarPagesDefaultValueText(Block->VarStruct->GetField(index)))) {
      // Listed only if nothing was typed for it and its value differs from the new default. With a
      // new default of 5, a present value of 3 is listed and a present value of 5 is not.
      DefaultsAwaitingReset.push_back(name);
    }
  }
}

void TBlockVarPages::FillTree() {
  Tree.Nodes.clear();
  // Filled from the block and not from the working copy, so variables deleted or renamed in the
  // editor still appear and can be marked.
  if (Block) Block->FillVarTree(Tree, std::string(), kVarTreeOptionMask);
  SetTreeImages();
  Status.clear();
}

void TBlockVarPages::SetTreeImages() {
  for (TVarTreeNode& node : Tree.Nodes) {
    // Members and elements take the image of their top-level variable.
    const std::string head = VarPagesHeadName(node.Path);
    // Presence is tested before renaming: if "a" became "b" and a new "a" was added, the node "a"
    // shows as present.
    if (WorkVars && WorkVars->IndexOfField(head) >= 0) node.Image = vtsPresent;
    else if (VarRenames.IndexOfKey(head) >= 0) node.Image = vtsRenamed;
    else node.Image = vtsDeleted;
  }
}

int32_t TBlockVarPages::NodeImage(int32_t node) const {
  if (node < 0 || node >= static_cast<int32_t>(Tree.Nodes.size())) return -1;
  return Tree.Nodes[static_cast<size_t>(node)].Image;
}

void TBlockVarPages::SelectNode(int32_t node) {
  // The old selection is dropped before the range check, so an invalid node simply empties the
  // page.
  ShowButtonsEnabled = false;
  SelectedLine = -1;
  ConnLines.clear();
  ConnTargets.clear();
  Status.clear();
  if (node < 0 || node >= static_cast<int32_t>(Tree.Nodes.size())) return;
  const TVarTreeNode& entry = Tree.Nodes[static_cast<size_t>(node)];
  const std::string head = VarPagesHeadName(entry.Path);
  if (entry.Image == vtsDeleted) {
    Status = TranslatedText("TDllBlockPropForm", "VarStatus_Deleted", 2, u"Удалена");
  } else if (entry.Image == vtsRenamed) {
    const int32_t index = VarRenames.IndexOfKey(head);
    // The image was set earlier, so the rename list may no longer hold the name.
    if (index < 0) {
      Status = "???";
    } else {
      // The rest of the path is joined to the new name. With "a" renamed to "c", "a.b" loses its
      // dot and gets it back for a '{' variable, giving "c.b", while "a[2]" becomes "c[2]".
      std::string rest = entry.Path.substr(head.size());
      if (!rest.empty() && rest[0] == '.') rest.erase(0, 1);
      TVar* old = Block && Block->VarStruct ? Block->VarStruct->FindFieldByChars(head.c_str())
                                            : nullptr;
      std::string name = VarRenames.ValueList[index].toStdString();
      if (old && old->TypeLetter() == '{' && !rest.empty()) name += ".";
      name += rest;
      Status = TranslatedText("TDllBlockPropForm", "VarStatus_Renamed", 2,
                              u"Переименована в %NAME");
      // A translation without the mark is shown as it is.
      const size_t at = Status.find("%NAME");
      if (at != std::string::npos) Status.replace(at, 5, name);
    }
  }
  // One line per link, each with the object reference the show buttons
  // hand to the scheme window.
  VisitBlockConnectionsOnce(Block, [&](TConnection* connection) {
    const qsizetype before = ConnLines.size();
    std::vector<std::string> references;
    connection->DescribeVarAtBlock(&ConnLines, Block->NameUtf8(), entry.Path, 0, &references);
    for (qsizetype n = before; n < ConnLines.size(); ++n) {
      // The references start afresh for each connection while the lines accumulate, hence the
      // offset. A line without a reference gets an empty target, which keeps both lists the same
      // length.
      const size_t k = static_cast<size_t>(n - before);
      ConnTargets.push_back(k < references.size() ? references[k] : std::string());
    }
  });
}

void TBlockVarPages::SelectLine(int32_t line) {
  SelectedLine = line;
  // A line outside the list, or one with an empty target, leaves the show buttons disabled.
  ShowButtonsEnabled = !SelectedTarget().empty();
}

std::string TBlockVarPages::SelectedTarget() const {
  if (SelectedLine < 0 || SelectedLine >= static_cast<int32_t>(ConnTargets.size()))
    return std::string();
  return ConnTargets[static_cast<size_t>(SelectedLine)];
}
