#pragma once
// TSubsystemVarRows: the rows of the variables page of the subsystem
// properties dialog, without widgets. It shows the inputs and outputs of
// the dialog's copy of the variable structure (internal variables never),
// filtered by the two toggle buttons, switches the menu and start marks,
// moves a variable past its shown neighbour and deletes the variables no
// port block inside the subsystem serves.

#include <cstdint>
#include <string>

class TMacroBlock;
class TStructVar;
class TVar;

class TSubsystemVarRows {
 public:
  // Grid columns.
  enum : int32_t {
    ColDirection = 0,
    ColName = 1,
    ColType = 2,
    ColMenu = 3,
    ColStart = 4,
    ColBlock = 5,
    ColumnCount = 6,
  };
  // Images of the main window's variable image list the cells draw.
  enum : int32_t {
    ImageMarkOff = 17,
    ImageMarkOnSelected = 18,
    ImageMarkBox = 19,
    ImageInput = 20,
    ImageOutput = 21,
    ImageStartTitle = 64,
  };

  // The structure is not owned; null shows nothing.
  explicit TSubsystemVarRows(TStructVar* vars = nullptr) : vars_(vars) { Fill(); }
  void SetStruct(TStructVar* vars) {
    vars_ = vars;
    Fill();
  }
  TStructVar* Struct() const { return vars_; }

  // The two toggle buttons; at least one stays down: putting one up while
  // the other is up puts the other down again. Both refill the rows.
  bool ShowInputs() const { return showInputs_; }
  bool ShowOutputs() const { return showOutputs_; }
  void SetShowInputs(bool down);
  void SetShowOutputs(bool down);

  // The field shown in grid row `row` (1 is the first data row), null when
  // there is none.
  TVar* VarAtRow(int32_t row) const;
  // Counts the shown fields again. Without any field the grid is hidden and
  // disabled with 2 rows, without a shown field hidden with 2 rows, else
  // shown with a title row and one row per shown field. The current row is
  // kept inside the data rows.
  void Fill();
  int32_t RowCount() const { return rowCount_; }
  bool GridShown() const { return gridShown_; }
  bool GridEnabled() const { return gridEnabled_; }

  int32_t CurrentRow() const { return currentRow_; }
  void SetCurrentRow(int32_t row);
  bool CanMoveUp() const { return gridShown_ && currentRow_ > 1; }
  bool CanMoveDown() const { return gridShown_ && currentRow_ > 0 && currentRow_ < rowCount_ - 1; }

  // A mouse press on a data cell: the direction column selects the row,
  // the menu column switches the menu mark, the start column switches the
  // start mark of an input. True when the variables changed.
  bool ClickCell(int32_t column, int32_t row);
  // Swaps the current row's variable with the shown variable above (below);
  // the variables hidden between them shift with it. The current row
  // follows. True when the variables changed.
  bool MoveUp();
  bool MoveDown();

  // What a data cell shows: the image (-1 none) drawn over the empty box of
  // the mark columns, and the text (already with its leading blank).
  // `selected` draws the marks of the current row.
  int32_t CellImage(int32_t column, int32_t row, bool selected) const;
  bool CellHasBox(int32_t column, int32_t row) const;
  // `subsystem` names the port blocks of the last column (may be null).
  std::string CellText(TMacroBlock* subsystem, int32_t column, int32_t row) const;

  // Deletes every input and output field that no input or output port
  // block inside `subsystem` serves (internal fields stay: no port block
  // can serve them); the number deleted. The rows are refilled.
  int32_t DeleteUnserved(TMacroBlock* subsystem);

 private:
  bool Shown(const TVar* field) const;
  bool MoveTo(int32_t neighbourRow, bool up);

  TStructVar* vars_;
  bool showInputs_ = true;
  bool showOutputs_ = true;
  int32_t rowCount_ = 2;
  bool gridShown_ = false;
  bool gridEnabled_ = false;
  int32_t currentRow_ = 1;
};

// Whether some input or output port block among the children of
// `subsystem` serves the variable named `name`.
bool SubsystemPortServes(TMacroBlock* subsystem, const std::string& name);
