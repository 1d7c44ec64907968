#pragma once
// THelperFormGridFrame: how a dialog window shows a table input. A grid
// (Qt's model/view: no widget per cell, so long tables open and scroll
// quickly) with a column of small buttons on its right (add, up, down,
// properties, show, delete), or a centred text while the table has no
// lines. It tells the model about row clicks, button operations and
// changes of the lines through the dialog's service function, asks it which
// buttons may be enabled, and lets it draw the cells it asked to draw.

#include <QFont>
#include <QFrame>

#include <cstdint>
#include <vector>

#include "model_api/zpx_form_records.h"

class QLabel;
class QTableView;
class QToolButton;
class THelperGrid;
class THelperGridModel;
class THelperObjectForm;

class THelperFormGridFrame : public QFrame {
 public:
  THelperFormGridFrame(THelperObjectForm* owner, QWidget* parent, void* form,
                       ZPX_FORMSERVFUNC windowService, THelperGrid* table);
  ~THelperFormGridFrame() override;

  QFrame* Panel2;
  QLabel* Label1;
  QFrame* Panel1;
  QToolButton* AddButton;
  QToolButton* UpButton;
  QToolButton* DownButton;
  QToolButton* PropButton;
  QToolButton* ShowButton;
  QToolButton* DelButton;
  QTableView* DrawGrid1;

  // The input's effective enabled state, set by the window.
  bool FrameEnabled = true;

  void RefreshTable(bool keepCurrentLine);
  void ArrangeColumns();
  void UpdateButtons();
  void SelectLine(int32_t line);
  // The current line, -1 while the grid is hidden or without a table.
  int32_t CurrentLine() const;
  bool IsUpdateHeld() const;
  THelperGrid* Table() const { return table_; }
  void RepaintGrid();

  // Handlers.
  void DrawGrid1Click();
  void AddButtonClick();
  void UpButtonClick();
  void DownButtonClick();
  void PropButtonClick();
  void DelButtonClick();
  void DrawGrid1RowMoved(int32_t from, int32_t to);

  // The record of a table event (CtrlId, ButtonResult 1, TableRow preset).
  ZPX_FORMSERVFUNCDATA TableEventData(int32_t event) const;
  // Event 1 for one cell (row -1: the caption); true when the model asks
  // for the default text as well.
  bool RaiseDrawCell(QPainter* painter, const QRect& rect, int32_t row, int32_t column,
                     const QString& text, bool selected);

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  // Event 6 with Button `button`, and the refresh it asks for.
  int32_t RaiseTableButton(int32_t button);
  void RaiseTableChanged();
  bool AskButtonEnabled(int32_t button);
  void RaiseTableEvent(ZPX_FORMSERVFUNCDATA& data);
  void ArrangeButtonColumn();
  // Places the empty-table panel, the grid and the button column.
  void PlaceParts();
  void MoveCurrentLineBy(int32_t delta);

  THelperObjectForm* window_;
  void* form_;
  THelperGrid* table_;
  ZPX_FORMSERVFUNC service_;
  THelperGridModel* model_;
  bool busy_ = false;
  // Fitted column widths measured at the table's revision in the grid's font.
  std::vector<int32_t> fittedWidths_;
  uint64_t fittedRevision_ = ~uint64_t(0);
  QFont fittedFont_;
};
