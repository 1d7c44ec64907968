#pragma once
// TEllipseProp: the property dialog of the ellipse (caption "Эллипс"):
// frame and fill, position by the centre or the left-top corner, size or
// diameter, the shape (ellipse, sector, segment, arc) with its angles and a
// preview, the size and fill-colour bindings and the object id.
//
// The centre shown is the centre of the box's pixels, corner + (size - 1)
// / 2, with one decimal that is 0 or 5.

#include <memory>
#include <string>

#include "pictures/ui/item_dialog_groups.h"
#include "pictures/ui/item_prop_dialog.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QRadioButton;
class QTabWidget;
class TDialogPaintBox;
class TGraphEllipse;

class TEllipseProp : public TItemPropDialog {
 public:
  TEllipseProp(QWidget* owner, TBlock* varSource, TGraphEllipse* item);

  QTabWidget* PageControl1;
  QWidget* Tab_Position;
  QWidget* Tab_Shape;
  QWidget* Tab_Links;
  std::unique_ptr<TLineFillGroup> LineFill;  // ComboBox2, Edit5, UpDown1, BitBtn1, BitBtn2
  QGroupBox* GB_Position;
  QComboBox* CB_Origin;  // "Центр", "Левый верхний угол"
  QLineEdit* Edit1;
  QLineEdit* Edit2;
  QGroupBox* GB_Size;
  QCheckBox* CB_Circle;
  QLabel* L_Width;
  QLineEdit* Edit3;
  QLabel* L_Height;
  QLineEdit* Edit4;
  QLabel* L_pixels;
  QLabel* Label10;
  QGroupBox* GB_Shape;
  QRadioButton* RB_FullEllipse;
  QRadioButton* RB_Sector;
  QRadioButton* RB_Segment;
  QRadioButton* RB_Arc;
  QGroupBox* GB_Angles;
  QLineEdit* Edit6;
  QComboBox* CB_AngleUnit;  // "радиан", "градусов"
  QLineEdit* Edit7;
  QComboBox* ComboBox4;
  TDialogPaintBox* PaintBox1;
  std::unique_ptr<TSizeBindingGroups> Scale;      // ComboBox5, ComboBox7
  std::unique_ptr<TFillColorLinkGroup> FillLink;  // ComboBox9, ComboBox10

  TGraphEllipse* Item;
  int32_t OriginIndex = 1;  // what Edit1 and Edit2 show: 0 centre, 1 corner
  QString AnglesCaption;
  QString WidthCaption;
  QString DiameterCaption;

  // Converts the coordinates when the origin combo changed.
  void ConvertOrigin();
  void UpdateCircle();
  void UpdateEnabling();
  void Button2Click() override;

 private:
  void ShapeClicked(QRadioButton* button);
  void CleanPositionEdit(QLineEdit* edit);
  // The width and height the coordinates refer to (the diameter for both
  // while a circle is edited).
  int32_t BoxWidth() const;
  int32_t BoxHeight() const;
  void PaintPreview(QPainter& painter);
};

bool ShowEllipsePropDialog(TGraphItem* item, QWidget* owner);
