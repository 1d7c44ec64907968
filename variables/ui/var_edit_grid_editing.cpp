/*
 * Adapts a grid widget and the row editor inside it to the interface the dialogs work with.
 * Queries go straight to the editor, while row commands, selection and name changes go through the
 * grid so that its cells and in-place editors follow the change. Row numbers are shifted by one on
 * the way in and out. The grid starts without a parent and may later be owned by a dialog, so the
 * methods that use it need it still alive.
 */
#include "variables/ui/var_edit_grid_editing.h"

#include <QLineEdit>
#include <QPushButton>

#include <algorithm>

#include "variables/struct_var.h"
#include "variables/ui/var_edit_grid.h"
#include "variables/var_edit.h"

TVarEditGridEditing::TVarEditGridEditing(const TVarListEditingSetup& setup)
    : grid_(new TVarEditGrid) {
  grid_->Setup(setup.Structure, setup.Options, setup.MaxLevels, setup.BlockMode,
               setup.AutoConns, setup.Renames);
  // Setup has loaded the rows by now, so these checks first apply to what happens afterwards.
  grid_->Editor().VarNameCheckU8 = setup.NameCheckU8;
  grid_->Editor().VarNameCheckW = setup.NameCheckW;
}

TVarEditGridEditing::~TVarEditGridEditing() {
  // A parent deletes its child widgets itself, so deleting here too would free the grid twice. The
  // QPointer turns null if the parent has already gone and taken the grid along.
  if (grid_ && !grid_->parent()) delete grid_.data();
}

bool TVarEditGridEditing::HasNoVariables() const { return grid_->Editor().HasNoVariables(); }

std::unique_ptr<TStructVar> TVarEditGridEditing::BuildStruct() {
  // The editor hands over a raw pointer; wrapping it makes the caller the owner.
  return std::unique_ptr<TStructVar>(grid_->Editor().BuildStruct());
}

std::vector<TVarEditAutoConn> TVarEditGridEditing::AutoConnList() const {
  return grid_->Editor().AutoConnList();
}

std::string TVarEditGridEditing::InfoText() const { return grid_->Editor().InfoText(); }

std::string TVarEditGridEditing::ListTypeString() { return grid_->Editor().ListTypeString(); }

std::string TVarEditGridEditing::PointerDeclarations() {
  return grid_->Editor().PointerDeclarations();
}

std::string TVarEditGridEditing::DefineList(bool data, bool numbers) {
  // The flag is passed on negated, as in StructDefineList: data true reaches the editor as false.
  return grid_->Editor().DefineList(!data, numbers);
}

std::string TVarEditGridEditing::StructDefineList(bool data) {
  return grid_->Editor().StructDefineList(!data);
}

int32_t TVarEditGridEditing::CurrentRow() const {
  // The editor counts the header as row 0, so its row 1 is 0 here. Both 0 and -1 come out as -1,
  // because the lower bound stops -1 from becoming -2.
  return std::max(grid_->Editor().CurrentRow() - 1, -1);
}

void TVarEditGridEditing::SetCurrentRow(int32_t row) { grid_->SelectCell(row + 1, -1); }

int32_t TVarEditGridEditing::RowCount() const { return grid_->Editor().Count(); }

bool TVarEditGridEditing::CanMoveUp() const { return grid_->Editor().Buttons().Up; }

bool TVarEditGridEditing::CanMoveDown() const { return grid_->Editor().Buttons().Down; }

// The commands run only where the editor's buttons allow them, as a click
// would: the locked rows of a block stay where they are.
void TVarEditGridEditing::MoveCurrentUp() {
  // ButtonOperation runs the given member function and then refreshes the grid; calling the editor
  // directly would leave the old rows on screen.
  if (CanMoveUp()) grid_->ButtonOperation(&TVarEdit::MoveCurrentUp);
}

void TVarEditGridEditing::MoveCurrentDown() {
  if (CanMoveDown()) grid_->ButtonOperation(&TVarEdit::MoveCurrentDown);
}

void TVarEditGridEditing::InsertAtCurrent() {
  if (grid_->Editor().Buttons().Add) grid_->ButtonOperation(&TVarEdit::InsertAtCurrent);
}

void TVarEditGridEditing::DeleteCurrent() {
  if (grid_->Editor().Buttons().Delete) grid_->ButtonOperation(&TVarEdit::DeleteCurrent);
}

void TVarEditGridEditing::CommitName(const std::string& name) {
  // The commit reads its text from the edit, so the text has to be set first. A refused name is
  // not reported to the caller; the edit just shows the old one again.
  grid_->Edit1->setText(QString::fromStdString(name));
  grid_->CommitNameEdit();
}

QWidget* TVarEditGridEditing::Widget() { return grid_; }

void TVarEditGridEditing::SetCancelButton(QWidget* button) { grid_->SetCancelButton(button); }

void InstallVarEditGridFactory() {
  // Each call of the factory builds a new adapter with its own grid.
  InstallVarListEditingFactory([](const TVarListEditingSetup& setup) {
    return std::make_unique<TVarEditGridEditing>(setup);
  });
}
