#pragma once
// The structure types window over TStructTypesList: the grid of types with
// their block counts, the move, edit, add and delete buttons, and saving
// the set as the default set.

#include <QDialog>

#include "variables/struct_types_list.h"

class QFrame;
class QGroupBox;
class QPushButton;
class QTableWidget;
class QToolButton;

class TGlobalStructForm : public QDialog {
 public:
  // `serviceFunctions` false hides B_Save and centres OK.
  TGlobalStructForm(QWidget* owner, bool serviceFunctions, const QString& defaultTypesPath);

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
  // Opens the structure type editor on the selected type (the main
  // window's loop calls it after the window closed with 6).
  void EditSelected();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void ShowRows();
  void PlaceButtons();
  void FitColumns();
  QString headType_;
  QString headCount_;
};

// Shows the window until it closes with anything but 6, opening the
// editor on the selected type each time it closes with 6.
void ShowGlobalStructForm(QWidget* owner, bool serviceFunctions, const QString& defaultTypesPath);
