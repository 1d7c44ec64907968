/*
 * Hands out the variable list editor a dialog hosts and implements the plain one that works
 * without a grid. MakeVarListEditing asks the installed factory first and otherwise builds a
 * TPlainVarListEditing. That editor clones the structure's fields into its own rows, changes the
 * rows around one current index, and clones the named ones again for BuildStruct, so edits do not
 * reach the source structure or an earlier result.
 */
#include "variables/var_list_editing.h"

#include <algorithm>
#include <cstddef>
#include <utility>

#include "foundation/installed_slot.h"
#include "variables/plain_vars.h"
#include "variables/struct_var.h"

TVarListEditing::~TVarListEditing() = default;

namespace {

// The slot is a function-local static, created on the first call, so a factory can be installed
// during static initialization of another source file.
TInstalledSlot<TVarListEditingFactory>& InstalledVarListEditingFactory() {
  static TInstalledSlot<TVarListEditingFactory> factory;
  return factory;
}

}  // namespace

TVarListEditingFactory InstallVarListEditingFactory(TVarListEditingFactory factory) {
  return InstalledVarListEditingFactory().Install(std::move(factory));
}

bool VarListEditingFactoryInstalled() { return static_cast<bool>(InstalledVarListEditingFactory()); }

std::unique_ptr<TVarListEditing> MakeVarListEditing(const TVarListEditingSetup& setup) {
  if (const TVarListEditingFactory& factory = InstalledVarListEditingFactory().Current())
    if (std::unique_ptr<TVarListEditing> editor = factory(setup)) return editor;
  return std::make_unique<TPlainVarListEditing>(setup.Structure);
}

TPlainVarListEditing::TPlainVarListEditing(TStructVar* structure) {
  if (!structure) return;
  typeName_ = structure->TypeName.GetUtf8();
  // Null fields are skipped, so a row number can be lower than the field's index in the structure.
  for (int32_t i = 0; i < structure->FieldCount(); ++i)
    if (TVar* field = structure->GetField(i)) rows_.emplace_back(field->Clone());
}

TPlainVarListEditing::~TPlainVarListEditing() = default;

bool TPlainVarListEditing::HasNoVariables() const {
  for (const auto& row : rows_)
    if (!row->NameUtf8().empty()) return false;
  return true;
}

std::unique_ptr<TStructVar> TPlainVarListEditing::BuildStruct() {
  auto built = std::make_unique<TStructVar>(std::string(), typeName_, 0);
  for (const auto& row : rows_)
    if (!row->NameUtf8().empty()) built->AppendField(row->Clone());
  return built;
}

std::string TPlainVarListEditing::InfoText() const {
  // Counts unnamed rows too, so the number can exceed the fields BuildStruct returns.
  return "Переменных: " + std::to_string(rows_.size());
}

std::string TPlainVarListEditing::ListTypeString() {
  std::string text;
  for (const auto& row : rows_)
    if (!row->NameUtf8().empty()) text += row->TypeText();
  return text;
}

void TPlainVarListEditing::SetCurrentRow(int32_t row) {
  // The row count itself is accepted as the position behind the last row: with 3 rows, 3 is taken
  // and 4 is ignored. InsertAtCurrent appends there.
  if (row >= 0 && row <= RowCount()) current_ = row;
}

void TPlainVarListEditing::MoveCurrentUp() {
  if (!CanMoveUp()) return;
  std::swap(rows_[static_cast<size_t>(current_)], rows_[static_cast<size_t>(current_ - 1)]);
  --current_;
}

void TPlainVarListEditing::MoveCurrentDown() {
  if (!CanMoveDown()) return;
  std::swap(rows_[static_cast<size_t>(current_)], rows_[static_cast<size_t>(current_ + 1)]);
  ++current_;
}

void TPlainVarListEditing::InsertAtCurrent() {
  auto row = std::make_unique<TDoubleVar>();
  const size_t at = static_cast<size_t>(std::min<int32_t>(current_, RowCount()));
  // current_ keeps its value, so the new row becomes the current one and the old current row moves
  // down by one.
  rows_.insert(rows_.begin() + static_cast<std::ptrdiff_t>(at), std::move(row));
}

void TPlainVarListEditing::DeleteCurrent() {
  if (current_ < 0 || current_ >= RowCount()) return;
  rows_.erase(rows_.begin() + current_);
  // Deleting the last of 3 rows (current_ 2) leaves 2 rows and steps back to 1; an emptied list
  // keeps 0.
  if (current_ > 0 && current_ >= RowCount()) --current_;
}

void TPlainVarListEditing::CommitName(const std::string& name) {
  if (current_ >= 0 && current_ < RowCount())
    rows_[static_cast<size_t>(current_)]->Name.SetUtf8(name);
}
