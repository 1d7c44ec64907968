#pragma once
// What the block variable and structure type dialogs need of the variable
// list editor they host: the state of the list, building the results, the
// copy texts and the row commands their buttons run. The editor with its
// grid implements it (its widget then goes into the dialog);
// TPlainVarListEditing stands in where none is installed, keeping the list
// as rows of fields without in-place editing.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "variables/var_edit_row.h"

class QWidget;
class TStringPairs;
class TStructVar;
class TVar;

// What the dialog hands its editor: the list (null: an empty one), the
// option bits and level limit of TVarEdit::Setup, block mode, the block's
// automatic connections and the rename list (both may be null), and the
// model's variable-name checks (non-zero refuses a name; the UTF-8 one wins).
struct TVarListEditingSetup {
  TStructVar* Structure = nullptr;
  int32_t Options = 0x1FFF;
  int32_t MaxLevels = 5;
  bool BlockMode = false;
  const std::vector<TVarEditAutoConn>* AutoConns = nullptr;
  TStringPairs* Renames = nullptr;
  int (*NameCheckU8)(const char* name) = nullptr;
  int (*NameCheckW)(const char16_t* name) = nullptr;
};

class TVarListEditing {
 public:
  virtual ~TVarListEditing();
  // No row has a name.
  virtual bool HasNoVariables() const = 0;
  // The list as a new structure, rows without a name left out; null when a
  // row's type cannot be made.
  virtual std::unique_ptr<TStructVar> BuildStruct() = 0;
  // The automatic connections left, in row order.
  virtual std::vector<TVarEditAutoConn> AutoConnList() const = 0;
  virtual std::string InfoText() const = 0;
  virtual std::string ListTypeString() = 0;
  virtual std::string PointerDeclarations() = 0;
  // The "#define" list: `data` the data itself where possible, `numbers`
  // with the numbers of the variables.
  virtual std::string DefineList(bool data, bool numbers) = 0;
  // The structure editor's "#define" list: macros of the fields taking the
  // structure's address.
  virtual std::string StructDefineList(bool data) = 0;
  virtual int32_t CurrentRow() const = 0;
  virtual void SetCurrentRow(int32_t row) = 0;
  virtual int32_t RowCount() const = 0;
  virtual bool CanMoveUp() const = 0;
  virtual bool CanMoveDown() const = 0;
  virtual void MoveCurrentUp() = 0;
  virtual void MoveCurrentDown() = 0;
  virtual void InsertAtCurrent() = 0;
  virtual void DeleteCurrent() = 0;
  // Renames the current row (the name edit left).
  virtual void CommitName(const std::string& name) = 0;
  // The editor's own widget (its grid with the in-place editors and row
  // buttons) for the dialog to lay out; null for an editor without one.
  virtual QWidget* Widget() { return nullptr; }
  // Where the focus goes when it leaves the grid (the dialog's cancel).
  virtual void SetCancelButton(QWidget*) {}
};

// Makes the editor the dialogs host, over a copy of the setup's structure.
// The variable list grid installs its own; without one the plain stand-in
// is made. The stand-in's structure keeps the type name of the one it was
// made from.
using TVarListEditingFactory =
    std::function<std::unique_ptr<TVarListEditing>(const TVarListEditingSetup& setup)>;
TVarListEditingFactory InstallVarListEditingFactory(TVarListEditingFactory factory);
bool VarListEditingFactoryInstalled();
std::unique_ptr<TVarListEditing> MakeVarListEditing(const TVarListEditingSetup& setup);

class TPlainVarListEditing : public TVarListEditing {
 public:
  explicit TPlainVarListEditing(TStructVar* structure);
  ~TPlainVarListEditing() override;
  bool HasNoVariables() const override;
  std::unique_ptr<TStructVar> BuildStruct() override;
  std::vector<TVarEditAutoConn> AutoConnList() const override { return {}; }
  std::string InfoText() const override;
  std::string ListTypeString() override;
  std::string PointerDeclarations() override { return std::string(); }
  std::string DefineList(bool, bool) override { return std::string(); }
  std::string StructDefineList(bool) override { return std::string(); }
  int32_t CurrentRow() const override { return current_; }
  void SetCurrentRow(int32_t row) override;
  int32_t RowCount() const override { return static_cast<int32_t>(rows_.size()); }
  bool CanMoveUp() const override { return current_ > 0 && current_ < RowCount(); }
  bool CanMoveDown() const override { return current_ >= 0 && current_ + 1 < RowCount(); }
  void MoveCurrentUp() override;
  void MoveCurrentDown() override;
  void InsertAtCurrent() override;
  void DeleteCurrent() override;
  void CommitName(const std::string& name) override;

 private:
  std::vector<std::unique_ptr<TVar>> rows_;
  std::string typeName_;
  int32_t current_ = 0;
};
