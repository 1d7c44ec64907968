#pragma once
// TVarEdit: the engine behind the editors of variable lists (a block's
// variables, in block mode, or a structure type's fields). It copies a
// structure variable into editable rows, names, types, inserts, deletes and
// moves them, sets directions, flags, defaults and automatic connections,
// keeps sizes and offsets current, and finally builds a new structure and
// the list of automatic connections. Nothing outside changes until the host
// takes those results. It also decides what the grid shows (columns, row
// lines, which in-place editors are visible) so that the grid widget only
// draws and forwards; and it writes the C declarations of the rows.
//
// Rows are addressed as the grid numbers them: row 0 is the header, rows
// 1..Count the variables, Count + 1 the empty new-variable row.

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "variables/var_edit_row.h"

class TStringPairs;
class TStructVar;

// Whether the editors scroll to their last row after loading. One byte for
// the whole run, default off; the main window sets it from the program
// settings ("ScrollVarEditorToEnd", section "MainWindow") when it starts.
extern uint8_t ScrollVarEditorToEnd;

// Option bits of TVarEdit::Setup (the type-offer bits are those of
// FillVarTypeList).
enum : int32_t {
  VarEditNestedStructs = 0x10,
  VarEditNoOffset = 0x4000,
  VarEditNoRemarks = 0x8000,
  VarEditNoInternals = 0x10000,
  VarEditNoAutoConns = 0x20000,
  VarEditCompact = 0x40000,
};

// Grid columns in grid order.
enum TVarEditColumn : int32_t {
  VecOffset = 0,
  VecName,
  VecType,
  VecSize,
  VecInOut,
  VecMenu,
  VecRun,
  VecShowName,
  VecMulti,
  VecDefault,
  VecColumnKinds
};
constexpr int32_t VarEditAbsentColumn = -10;
constexpr int32_t VarEditMaxLevelCombos = 5;

// The editor's interface texts (group "VarEditGeneral"), in this order.
enum TVarEditText : int32_t {
  VetHdrOffset = 0,
  VetHdrName,
  VetHdrType,
  VetHdrDef,
  VetHdrInOut,
  VetHdrMenu,
  VetHdrRun,
  VetTypeInput,
  VetTypeOutput,
  VetTypeInternal,
  VetTypeInputNotify,
  VetTypeOutputNotify,
  VetInfoTextStruct,
  VetInfoTextVars,
  VetCTextRemark,
  VetTextCount
};

// What CommitName did with the typed text.
enum class TVarEditNameResult {
  Ignored,        // no row, or an empty name on the new-variable row
  RemarkStored,   // the row's own name again: only the remark changed
  Refused,        // a message was shown (or the callback refused); restore the edit
  Renamed,        // a named row got a new name
  RowNamed,       // an unnamed row got its first name
  RowAppended,    // the new-variable row became a variable
};

struct TVarEditButtons {
  bool Up = false;
  bool Down = false;
  bool Add = true;
  bool Delete = false;
};

// Which in-place editors the selected row shows.
struct TVarEditEditors {
  bool Name = false;      // with the "?" button and the focus traps
  bool Type = false;
  bool Default = false;
  bool Direction = false;
  bool Target = false;
  bool Menu = false;
  bool Run = false;
  bool ShowName = false;
  bool Multi = false;
  int32_t LevelCombos = 0;
};

// In block mode the first rows are the block's start and ready signals.
inline constexpr int32_t kVarEditLockedRows = 2;

class TVarEdit {
 public:
  using TNameCheckU8 = int (*)(const char* text);
  using TNameCheckW = int (*)(const char16_t* text);

  TVarEdit();
  virtual ~TVarEdit();
  TVarEdit(const TVarEdit&) = delete;
  TVarEdit& operator=(const TVarEdit&) = delete;

  // Clears everything and loads the fields of `source` (may be null: an
  // empty list). `autoConns` (may be null; ignored with VarEditNoAutoConns)
  // marks the rows that carry an automatic connection; `renames` (may be
  // null, borrowed) collects the renames done here. The callbacks are
  // cleared; nothing is selected.
  void Setup(TStructVar* source, int32_t options, int32_t maxLevels, bool blockMode,
             const std::vector<TVarEditAutoConn>* autoConns, TStringPairs* renames);
  void Clear();

  // --- State ---
  int32_t Count() const { return static_cast<int32_t>(rows_.size()); }
  // Row by grid row (1..Count); null otherwise.
  TVarEditData* RowAt(int32_t gridRow);
  const TVarEditData* RowAt(int32_t gridRow) const;
  bool BlockMode() const { return blockMode_; }
  int32_t Options() const { return options_; }
  int32_t MaxLevels() const { return maxLevels_; }
  const std::string& TypeName() const { return typeName_; }
  bool ShowOffset() const { return showOffset_; }
  bool ShowDefault() const { return showDefault_; }
  bool ShowFlags() const { return showFlags_; }
  bool ShowSize() const { return showSize_; }
  int32_t CurrentRow() const { return currentRow_; }
  // The interface text (UTF-8), loaded once by the constructor.
  const std::string& Text(TVarEditText which) const { return texts_[static_cast<size_t>(which)]; }

  // --- Columns ---
  // Grid index of the column kind, VarEditAbsentColumn when absent.
  int32_t ColumnIndex(TVarEditColumn kind) const { return columns_[static_cast<size_t>(kind)]; }
  // The kind at a grid column, VecColumnKinds for none.
  TVarEditColumn ColumnKind(int32_t column) const;
  int32_t ColumnCount() const;
  int32_t FixedColumns() const { return showOffset_ ? 1 : 0; }
  // Lines a row takes beyond the first: Levels, or 1 for an automatic
  // connection without matrix; 0 for the header and the new-variable row.
  int32_t ExtraLines(int32_t gridRow) const;
  int32_t RowHeight(int32_t gridRow, int32_t defaultHeight, int32_t lineWidth) const;
  // The texts of a Type cell, one per line.
  QStringList TypeCellLines(int32_t gridRow) const;
  // The direction texts of an InOut cell: the kind, then the target for an
  // automatic connection.
  QStringList InOutCellLines(int32_t gridRow) const;
  // The name cell: the name, with the remark after it (quoted with ShowRem 1).
  std::string RowDisplayText(int32_t gridRow) const;

  // --- Selection and buttons ---
  // Selects a grid row: 1..Count + 1 becomes current and its editors are
  // shown; anything else selects nothing.
  void SelectRow(int32_t gridRow);
  // Whether the in-place editors are shown (the grid hides them while the
  // selected row is scrolled out of view).
  bool EditorsShown() const { return currentRow_ > 0 && editorsShown_; }
  void SetEditorsShown(bool shown) { editorsShown_ = shown; }
  // Whether the selected row lies in the scrolled view: from `topRow` to
  // `topRow` plus `visibleRows` (the rows the grid shows whole), both ends
  // included; false while no row is selected.
  bool RowVisible(int32_t topRow, int32_t visibleRows) const {
    return currentRow_ > 0 && currentRow_ >= topRow && currentRow_ <= topRow + visibleRows;
  }
  TVarEditButtons Buttons() const;
  TVarEditEditors VisibleEditors() const;
  int32_t LevelCombosShown() const;
  // The entries of the type combo (level 0) or of level combo 1..5.
  QStringList TypeList(int32_t level) const;
  // What the type combo and level combos of the current row show.
  QString TypeComboText() const;
  QString LevelComboText(int32_t level) const;
  // The direction combo's entries and the text it shows for the current row.
  QStringList DirectionList() const;
  QString DirectionText() const;

  // --- Operations on the current row ---
  TVarEditNameResult CommitName(const std::string& text);
  // `tag` 0: the type combo, 1..5: a level combo. True when the level count
  // changed (the row's height changes).
  bool TypeChanged(int32_t tag, const QString& text);
  void CommitDefault(const std::string& text);
  // True when the direction or the automatic connection changed.
  bool DirectionChanged(const QString& text);
  void MenuClicked(bool checked);
  void RunClicked(bool checked);
  void ShowNameClicked(bool checked);
  void MultiConnClicked(bool checked);
  // The "?" beside the name edit: shows the rule for variable names.
  void NameHelpClicked() const;
  void AutoConnTargetChanged(const std::string& text);
  // A click on a flag cell flips the flag where allowed, then selects the
  // row. True when a flag changed.
  bool ClickCell(int32_t gridRow, int32_t column);
  void InsertAtCurrent();
  void DeleteCurrent();
  void MoveCurrentUp();
  void MoveCurrentDown();

  // --- Automatic connections ---
  // Whether the row at index `row` may take the row at `candidate` as its
  // partner (indexes from 0).
  bool AutoConnTargetAllowed(int32_t row, int32_t candidate) const;
  // The target combo's entries for a grid row.
  QStringList AutoConnTargets(int32_t gridRow) const;
  // Clears targets no other row can serve; true when one was cleared.
  bool CheckAutoConnTargets();
  // The connections left, in row order (empty: none).
  std::vector<TVarEditAutoConn> AutoConnList() const;

  // --- Row primitives (indexes from 0) ---
  void InsertRow(int32_t index);
  void DeleteRow(int32_t index);
  void MoveRow(int32_t from, int32_t to);
  void Recalc();

  // --- Queries and results ---
  bool HasNoVariables() const;
  std::string ListTypeString() const;
  std::string InfoText() const;
  bool IsValidTypeName(const std::string& text, bool& builtInRule) const;
  // A new structure of the named rows (owned by the caller); null when a
  // row's variable could not be made.
  TStructVar* BuildStruct() const;
  static std::string AdjustDefaultText(const std::string& oldText, int32_t levels,
                                       bool typeChanged, char letter,
                                       const std::string& typeLabel);

  // --- C declarations of the rows ---
  std::string DefineList(bool pointersOnly, bool numbers) const;
  std::string StructDefineList(bool pointersOnly) const;
  std::string PointerDeclarations() const;

  // Host callbacks, cleared by Setup. A nonzero variable-name check refuses
  // the name; a nonzero type-name check accepts it. The UTF-8 one wins.
  TNameCheckU8 VarNameCheckU8 = nullptr;
  TNameCheckW VarNameCheckW = nullptr;
  TNameCheckU8 TypeNameCheckU8 = nullptr;
  TNameCheckW TypeNameCheckW = nullptr;

 private:
  bool IsLocked(int32_t index) const { return blockMode_ && index < kVarEditLockedRows; }
  bool NameTaken(const std::string& name, int32_t exceptIndex) const;
  bool NameAccepted(const std::string& name) const;
  void FillNewRow(TVarEditData& row) const;

  std::vector<std::unique_ptr<TVarEditData>> rows_;
  std::array<std::string, VetTextCount> texts_;
  std::array<int32_t, VecColumnKinds> columns_{};
  std::string typeName_;
  TStringPairs* renames_ = nullptr;
  int32_t options_ = 0;
  int32_t maxLevels_ = 0;
  int32_t currentRow_ = -1;
  bool blockMode_ = false;
  bool showOffset_ = true;
  bool showDefault_ = true;
  bool showFlags_ = true;
  bool showSize_ = true;
  bool editorsShown_ = true;
};
