#pragma once
// TBlockVarPages: the variables and connections pages of the model block
// properties dialog, without widgets. They work on the dialog's working
// copies of the block's variable structure and auto-connection
// descriptions: the grid's filter and rows, the value box, the
// variable tree with the status of each variable after the editor, and the
// connections of the chosen variable with the object each one leads to.

#include <QStringList>

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/string_pairs.h"
#include "scheme/chooser_lists.h"

class TBlock;
class TNotifyHolder;
class TStructVar;
class TVar;

// Grid columns.
enum : int32_t {
  vcIcon = 0,
  vcName = 1,
  vcType = 2,
  vcStart = 3,
  vcLogic = 4,
  vcMenu = 5,
  vcValue = 6,
  vcCount = 7,
};

// What one variable row of the grid shows; images -1 for none.
struct TBlockVarRow {
  int32_t Icon = -1;    // 20 input, 21 output
  std::string Name;     // name joined with the remark
  std::string Type;
  bool StartMark = false;
  std::string Logic;    // the auto-connection description
  bool MenuMark = false;
  std::string Value;    // escaped as in the text format
};

// Tree node images: the variable is still there, was renamed, was deleted.
enum : int32_t { vtsPresent = 0, vtsRenamed = 1, vtsDeleted = 2 };

class TBlockVarPages {
 public:
  // Copies the block's variable structure and auto-connections.
  explicit TBlockVarPages(TBlock* block);
  ~TBlockVarPages();
  TBlockVarPages(const TBlockVarPages&) = delete;
  TBlockVarPages& operator=(const TBlockVarPages&) = delete;

  TBlock* Block;
  TStructVar* WorkVars = nullptr;          // owned until OK
  TNotifyHolder* WorkAutoConnections = nullptr;
  bool VarsChanged = false;
  TStringPairs VarRenames;   // old path -> new name
  TStringPairs ValueEdits;   // path -> value text
  std::string EditStartText;
  std::string EditVarPath;

  // --- Grid ---
  // Filter buttons SB_Inputs, SB_Outputs, SB_Internals.
  bool Inputs = true;
  bool Outputs = true;
  bool Internals = true;
  // A click toggles the button; when none is down then, the other two go
  // down again.
  void InputsClick() { ToggleFilter(Inputs, Outputs, Internals); }
  void OutputsClick() { ToggleFilter(Outputs, Inputs, Internals); }
  void InternalsClick() { ToggleFilter(Internals, Inputs, Outputs); }
  bool Passes(const TVar* var) const;
  // The variables the filter lets through.
  int32_t VisibleCount() const;
  // Grid rows: the count plus the title row, 0 without any variable shown.
  int32_t RowCount() const;
  int32_t FixedRows() const { return VisibleCount() > 0 ? 1 : 0; }
  // Row n >= 1 of the grid; null outside.
  TVar* RowVar(int32_t row) const;
  TBlockVarRow Row(int32_t row) const;
  // The value text of a variable (not escaped).
  std::string ValueText(TVar* var) const;

  // --- Value box ---
  // A click on the value column of a variable row opens the box: the
  // escaped value text, remembered with the variable's name. Any other
  // click closes it (empty result).
  std::string OpenValueBox(int32_t row, int32_t column);
  // The box closes: a changed text is recorded (unescaped) for the path.
  // A plain variable takes only a text that reads whole as a value of its
  // type, and the value's own text is recorded, as the grid will show it;
  // false: the text is no such value and the variable keeps what it had.
  bool CloseValueBox(const std::string& boxText);
  // OK: the recorded values go into the block's variables.
  void ApplyValueEdits();
  // A recorded value is the variable's present value only: a reset brings
  // back the default, and the scheme's file stores the default alone. The
  // variables whose recorded value differs from their working default, in
  // the order they were typed.
  std::vector<std::string> ValuesUntilReset() const;
  // The lasting way: the recorded values become the working defaults of
  // their variables as well (the block takes them on OK with the values).
  void TypedValuesAsDefaults();
  bool DefaultsFromValues = false;

  // --- Variable editor ---
  // After the editor (accepted or not): all filters down, values recorded
  // forgotten, tree images anew; `accepted` marks the structure changed.
  void EditorClosed(bool accepted);
  // OK: the block takes the working structure, auto-connections and
  // renames when they changed, in the editor or by TypedValuesAsDefaults
  // (the pointers here are cleared). A structure
  // of the same layout keeps the block's values; those whose default the
  // editor changed take the new default at once when `neverStarted` (no
  // run since the last reset), else they keep their values until the next
  // reset and are listed in DefaultsAwaitingReset (not those whose value
  // was typed: ApplyValueEdits sets it now).
  void ApplyStructure(bool neverStarted = true);
  std::vector<std::string> DefaultsAwaitingReset;

  // --- Tree and connections ---
  TVarTree Tree;
  void FillTree();
  void SetTreeImages();
  int32_t NodeImage(int32_t node) const;
  // TreeView1Change: the status line, the connection lines and their
  // targets; the show buttons go disabled.
  void SelectNode(int32_t node);
  std::string Status;          // Label3
  QStringList ConnLines;       // ListBox1
  // Each line's object reference (id texts of the connection and of the far
  // object), as the scheme window's show command takes it.
  std::vector<std::string> ConnTargets;
  bool ShowButtonsEnabled = false;
  // ListBox1Click.
  void SelectLine(int32_t line);
  int32_t SelectedLine = -1;
  // A show button: the selected line's target, or empty.
  std::string SelectedTarget() const;

 private:
  static void ToggleFilter(bool& button, bool& other1, bool& other2);
};
