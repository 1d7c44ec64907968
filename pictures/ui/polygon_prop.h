#pragma once
// TPolygonProp ("Многоугольник"): the property dialog of the polygon and
// the polyline: outline and fill, closed or open, the points in a grid
// (row 0 titles, column 0 numbers, one empty row at the end where typing
// adds a point), the fill colour binding and the object id.

#include <QString>

#include <memory>

#include "pictures/ui/item_dialog_groups.h"
#include "pictures/ui/item_prop_dialog.h"

class QCheckBox;
class QLabel;
class QTableWidget;
class QTabWidget;
class QTimer;
class TGraphPoly;

class TPolygonProp : public TItemPropDialog {
 public:
  TPolygonProp(QWidget* owner, TBlock* varSource, TGraphPoly* item);

  QTabWidget* PageControl1;
  QWidget* Tab_Appearance;
  QWidget* Tab_Points;
  QWidget* Tab_Links;
  std::unique_ptr<TLineFillGroup> LineFill;  // ComboBox2, Edit5, UpDown1, BitBtn1, BitBtn2
  QCheckBox* CB_Closed;
  QTableWidget* StringGrid1;
  QPushButton* B_Up;
  QPushButton* B_Down;
  QPushButton* B_Add;
  QPushButton* B_Del;
  QLabel* Image1;  // double click: points from the clipboard
  QTimer* Timer1;
  std::unique_ptr<TFillColorLinkGroup> FillLink;  // ComboBox6, ComboBox7, Edit8, BitBtn7
  QLabel* L_AltColor;  // beside BitBtn7, enabled with it

  TGraphPoly* Item = nullptr;

  void Button2Click() override;
  void UpdateControls();
  void UpdateGridButtons();
  static QString RowLabel(int number);
  void SwapRows(int a, int b);
  void RenumberRows();
  void B_UpClick();
  void B_DownClick();
  void B_AddClick();
  void B_DelClick();
  // A row dragged from `from` to `to` (grid rows): the points move, the
  // empty row stays last and the rows are numbered again.
  void StringGrid1RowMoved(int from, int to);
  // Points from a text: numbers separated by commas and blanks, x and y
  // in turn (an odd last number is dropped).
  void PastePoints(const QString& text);
  void Image1DblClick();
  QString Cell(int row, int column) const;
  void SetCell(int row, int column, const QString& text);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool settingCells_ = false;
  void CellEdited(int row, int column);
};

// The opener of kind codes 7 and 9.
bool ShowPolygonPropDialog(TGraphItem* item, QWidget* owner);
