#pragma once
// TLineProperties ("Линия"): the property dialog of the line item: straight
// line or curve and the coordinates of its points, the pen, the arrowheads
// with a live preview, the size binding (straight lines only), the colour
// binding with its alternative colour and condition, and the object id.

#include <QString>

#include <memory>

#include "pictures/ui/item_dialog_groups.h"
#include "pictures/ui/item_prop_dialog.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QPainter;
class QRadioButton;
class QSpinBox;
class QTableWidget;
class QTabWidget;
class TDialogPaintBox;
class TGraphLine;

class TLineProperties : public TItemPropDialog {
 public:
  TLineProperties(QWidget* owner, TBlock* varSource, TGraphLine* item);

  QTabWidget* PageControl1;
  QWidget* Tab_Appearance;
  QWidget* Tab_Links;
  QRadioButton* RB_Line;
  QRadioButton* RB_Curve;
  // Row 0 holds the column titles, column 0 the row titles; rows 1.. are
  // the points (start, end; or start, two control points, end).
  QTableWidget* StringGrid1;
  QComboBox* ComboBox1;  // line style 0..4
  QLineEdit* Edit5;      // thickness
  QSpinBox* UpDown1;     // 0..1000
  QCheckBox* CB_Scaled;
  QPushButton* BitBtn1;  // line colour
  QCheckBox* CB_StartArrow;
  QCheckBox* CB_EndArrow;
  QLineEdit* Edit6;  // arrow length
  QSpinBox* UpDown2;
  QLineEdit* Edit7;  // arrow half-width
  QSpinBox* UpDown3;
  QFrame* Panel1;
  TDialogPaintBox* PaintBox1;
  std::unique_ptr<TSizeBindingGroups> Scale;     // ComboBox2, ComboBox4
  std::unique_ptr<TFillColorLinkGroup> ColorLink;  // ComboBox6, ComboBox7, Edit8, BitBtn3

  TGraphLine* Item = nullptr;
  uint32_t LineColor = 0;
  QString RowTitles[4];  // start, first control, second control, end

  void Button2Click() override;
  void UpdateEnabling();
  void UpdateGrid();
  void RB_LineClick();
  void RB_CurveClick();
  void StringGrid1Exit();
  void Edit6Exit();
  void Edit7Exit();
  void PaintBox1Paint(QPainter& painter);
  // The text of a grid cell ("" for an empty one).
  QString Cell(int row, int column) const;
  void SetCell(int row, int column, const QString& text);
  // Columns X and Y share what the title column leaves of the grid's width.
  void SizeGridColumns();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};

// The opener of kind code 6.
bool ShowLinePropertiesDialog(TGraphItem* item, QWidget* owner);
