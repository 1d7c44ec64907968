#pragma once
// THelperGrid: the table of a dialog's table input. Columns are described by
// headers (found by the id the model gives them), lines hold text cells by
// column position plus hidden cells addressed by negative column numbers,
// and line -1 is an extra line that is kept with the table but never shown.
// Plain data: the dialog window shows it through its table frame.

#include <QString>

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/dual_string.h"
#include "model_api/zpx_form_records.h"

class TFormHelperControl;

// Alignment of a column's cells or caption as the table keeps it.
enum : int32_t { hgaLeft = -1, hgaCentre = 0, hgaRight = 1 };

class THelperGridLine {
 public:
  // Cells by column position; deques keep the cells in place when more are
  // appended, so a cell's text stays where a model was given it.
  std::deque<TDualString> Cells;
  std::deque<TDualString> HiddenCells;

  // The cell at column `column` (negative: hidden cell -column - 1), or
  // null when it does not exist; `create` appends missing cells first.
  TDualString* Cell(int32_t column, bool create);
  void CopyFrom(const THelperGridLine& source);
};

class THelperGridHeader {
 public:
  int32_t Id = -1;
  TDualString Caption;
  int32_t CellAlignment = hgaCentre;
  int32_t HeaderAlignment = hgaCentre;
  bool CellsDrawnByModel = false;
  bool HeaderDrawnByModel = false;
  int32_t Width = -1;  // > 0 pixels, 0 fitted to the texts, < 0 a share of the rest
  std::unique_ptr<std::vector<QString>> TextList;
  QString DefaultValue;

  // The text a cell shows: with a text list, the item its leading decimal
  // digits name (no digits count as 0), empty when there is no such item.
  QString ShownText(const QString& cellText) const;
};

class THelperGrid {
 public:
  enum : int32_t { ExtraLine = -1 };

  std::vector<std::unique_ptr<THelperGridLine>> Lines;
  std::vector<std::unique_ptr<THelperGridHeader>> Headers;
  TFormHelperControl* Owner = nullptr;
  THelperGridLine Extra;
  int32_t HeaderRowHeight = 18;
  int32_t RowHeight = 18;
  bool FirstColumnFixed = false;
  bool HeaderRowShown = true;
  bool UpdatesHeld = false;
  bool AddButtonShown = true, UpDownButtonsShown = true, PropButtonShown = true,
       DelButtonShown = true, ShowButtonShown = false;
  QString AddHint, UpHint, DownHint, DelHint, PropHint, ShowHint;
  TDualString EmptyText;
  int32_t AddMode = 0;  // 0 the model adds, 1 append, 2 insert at the current line
  int32_t MinLines = 0;
  ZPX_FORMSERVFUNC ServiceFunc = nullptr;

  THelperGrid();

  int32_t LineCount() const { return int32_t(Lines.size()); }
  bool IsLine(int32_t index) const { return index >= 0 && index < LineCount(); }
  // Line `index`, the extra line for -1, null otherwise.
  THelperGridLine* Line(int32_t index);

  THelperGridLine& AddLine();
  void InsertLine(int32_t index, bool appendAllowed);
  bool DeleteLine(int32_t index);
  bool ExchangeLines(int32_t a, int32_t b);
  bool MoveLine(int32_t from, int32_t to);
  // Sorts by the columns `ids` (their order is the key order); gives the
  // current line's new index.
  int32_t SortLines(bool ascending, const int32_t* ids, int32_t count, int32_t currentLine);
  void ClearLines();
  void Clear();
  void Assign(const THelperGrid& source);

  THelperGridHeader& AddHeader();
  THelperGridHeader* FindHeader(int32_t id);
  int32_t HeaderIndex(int32_t id) const;

  // Cell (line, column position; negative columns are hidden cells). The
  // texts point into the cell, or to an empty text when it does not exist.
  const char* GetCellTextUtf8(int32_t line, int32_t column, bool* exists);
  const char16_t* GetCellTextWide(int32_t line, int32_t column, bool* exists);
  void SetCellText(int32_t line, int32_t column, const QString& text);
  void SetCellTextUtf8(int32_t line, int32_t column, const std::string& text);

  // Counts the changes made through the operations above, so that what is
  // measured from the cells can be kept until they change.
  uint64_t Revision() const { return revision_; }

 private:
  uint64_t revision_ = 0;
};

// The header's alignments from a model's flag word: cells from bits 0-1
// (0 left, 1 centre, 2 right, 3 centre), the caption from bits 2-3.
int32_t GridAlignmentFromFlags(int32_t twoBits);
// The alignment a model is told in a drawing event, in its own encoding:
// 0 left, 1 centre, 2 right.
int32_t GridAlignmentForModel(int32_t alignment);

// The width a column fitted to its texts takes: the widest of its cells'
// raw texts + 10 (`textWidth` measures); 0 when no line has the cell.
int32_t FittedGridColumnWidth(THelperGrid& grid, size_t column,
                              const std::function<int32_t(const QString&)>& textWidth);

// Column widths for a grid of `clientWidth`: fixed widths as given, fitted
// columns `fittedWidth` of their position, sharing columns an equal part of
// what is left; columns of width 0 in a table without lines keep their
// current widths.
std::vector<int32_t> ArrangeGridColumnWidths(THelperGrid& grid, int32_t clientWidth,
                                             const std::vector<int32_t>& currentWidths,
                                             const std::function<int32_t(size_t)>& fittedWidth);
