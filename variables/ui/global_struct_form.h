#pragma once
// The structure types window over TStructTypesList: the grid of types with
// their block counts, the move, edit, add and delete buttons, and saving
// the set as the default set.

#include <QDialog>
#include <QPoint>

#include <memory>

#include "variables/struct_types_list.h"

class QFrame;
class QMouseEvent;
class TWaitCursor;
class QGroupBox;
class QPushButton;
class QTableWidget;
class QToolButton;

class TGlobalStructForm : public QDialog {
 public:
  // `serviceFunctions` false hides B_Save and centres OK.
  TGlobalStructForm(QWidget* owner, bool serviceFunctions, const QString& defaultTypesPath);
  ~TGlobalStructForm() override;

  QGroupBox* GroupBox1;
  QTableWidget* StringGrid1;
  QFrame* Bevel1;
  QToolButton* B_Up;
  QToolButton* B_Down;
  QToolButton* B_Edit;
  QToolButton* B_Add;
  QToolButton* B_Del;
  QPushButton* Button2;
  QPushButton* B_Save;
  QPushButton* Button5;

  TStructTypesList List;

  void FillGrid();
  void UpdateButtons();
  void B_UpClick();
  void B_DownClick();
  void B_EditClick();
  void B_AddClick();
  void B_DelClick();
  void Button2Click();
  // Drop of the selected row on grid row `row` (0 the heading).
  void StringGrid1DragDrop(int row);
  // Mouse over the grid's cells (viewport coordinates): a press on a type
  // row arms a drag, a move past the system's threshold with the left
  // button held starts it, the release drops the row there.
  bool StringGrid1MouseEvent(QMouseEvent* event);
  void StringGrid1EndDrag();
  bool Dragging() const { return dragging_; }
  // Opens the structure type editor on the selected type (the main
  // window's loop calls it after the window closed with 6).
  void EditSelected();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void ShowRows();
  void PlaceButtons();
  void FitColumns();
  // The grid row (0 the heading) under a viewport point: above the cells
  // the heading, below the last row the last row.
  int DropRowAt(const QPoint& at) const;
  QString headType_;
  QString headCount_;
  bool armed_ = false;     // the left button went down on a type row
  bool dragging_ = false;
  QPoint pressAt_;
  std::unique_ptr<TWaitCursor> busy_;
};
