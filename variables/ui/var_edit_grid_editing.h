#pragma once
// The variable list grid as the editor the block variable and structure
// type dialogs host: every row command and name goes through the grid, so
// the dialog's list and what the user sees stay one. Installing its factory
// makes it the editor MakeVarListEditing gives.

#include <QPointer>

#include <memory>

#include "variables/var_list_editing.h"

class TVarEditGrid;

class TVarEditGridEditing : public TVarListEditing {
 public:
  // Loads the setup into a new grid, selects the first row and sets the
  // model's name checks.
  explicit TVarEditGridEditing(const TVarListEditingSetup& setup);
  // Deletes the grid unless a dialog took it over as a child.
  ~TVarEditGridEditing() override;

  TVarEditGrid* Grid() const { return grid_; }

  bool HasNoVariables() const override;
  std::unique_ptr<TStructVar> BuildStruct() override;
  std::vector<TVarEditAutoConn> AutoConnList() const override;
  std::string InfoText() const override;
  std::string ListTypeString() override;
  std::string PointerDeclarations() override;
  std::string DefineList(bool data, bool numbers) override;
  std::string StructDefineList(bool data) override;
  // Rows count from 0; -1 while none is selected, RowCount() for the
  // new-variable row.
  int32_t CurrentRow() const override;
  void SetCurrentRow(int32_t row) override;
  int32_t RowCount() const override;
  bool CanMoveUp() const override;
  bool CanMoveDown() const override;
  void MoveCurrentUp() override;
  void MoveCurrentDown() override;
  void InsertAtCurrent() override;
  void DeleteCurrent() override;
  void CommitName(const std::string& name) override;
  QWidget* Widget() override;
  void SetCancelButton(QWidget* button) override;

 private:
  QPointer<TVarEditGrid> grid_;
};

// Makes the grid the dialogs' editor.
void InstallVarEditGridFactory();
