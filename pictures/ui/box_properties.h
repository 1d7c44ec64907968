#pragma once
// TBoxProperties: the property dialog of the rectangle and the rounded
// rectangle (caption "Прямоугольник", or "Скругленный прямоугольник" with
// the page of corner sizes): frame and fill, corner and size, the size
// and fill-colour bindings and the object id.

#include <memory>

#include "pictures/ui/item_dialog_groups.h"
#include "pictures/ui/item_prop_dialog.h"

class QTabWidget;
class TGraphBox;
class TGraphRoundRect;

class TBoxProperties : public TItemPropDialog {
 public:
  TBoxProperties(QWidget* owner, TBlock* varSource, TGraphBox* item);

  QTabWidget* PageControl1;
  QWidget* Tab_Position;
  QWidget* Tab_Corners;
  QWidget* Tab_Links;
  std::unique_ptr<TLineFillGroup> LineFill;  // ComboBox1, Edit5, UpDown1, BitBtn1, BitBtn2
  std::unique_ptr<TRectGroups> Coords;       // Edit1 to Edit4
  QLineEdit* Edit6;                           // corner width
  QLineEdit* Edit7;                           // corner height
  std::unique_ptr<TSizeBindingGroups> Scale;  // ComboBox2, ComboBox4
  std::unique_ptr<TFillColorLinkGroup> FillLink;  // ComboBox6, ComboBox7, Edit8, BitBtn3

  TGraphBox* Item = nullptr;
  TGraphRoundRect* Rounded = nullptr;

  void Button2Click() override;
  void UpdateEnabling();
};

// The opener of kind codes 2 and 12.
bool ShowBoxPropertiesDialog(TGraphItem* item, QWidget* owner);
