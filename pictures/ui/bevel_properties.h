#pragma once
// TBevelProperties: the property dialog of the bevel (caption "Рельеф"):
// thickness, light and dark colours, raised or lowered, fill, corner and
// size, object id. It offers no block variables.

#include <memory>

#include "pictures/ui/item_dialog_groups.h"
#include "pictures/ui/item_prop_dialog.h"

class QCheckBox;
class QGroupBox;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class TGraphBevel;

class TBevelProperties : public TItemPropDialog {
 public:
  TBevelProperties(QWidget* owner, TGraphBevel* item);

  QTabWidget* PageControl1;
  QWidget* Tab_Appearance;
  QWidget* Tab_Coords;
  QWidget* Tab_Links;
  QGroupBox* GB_Frame;
  QLineEdit* Edit5;   // thickness
  QSpinBox* UpDown1;  // 1 to 1000
  QCheckBox* CB_Scaled;
  QPushButton* BitBtn1;  // light colour
  QPushButton* BitBtn3;  // dark colour
  QRadioButton* RB_Raised;
  QRadioButton* RB_Lowered;
  QGroupBox* GB_Fill;
  QCheckBox* CB_Fill;
  QPushButton* BitBtn2;  // fill colour
  std::unique_ptr<TRectGroups> Coords;

  TGraphBevel* Item;
  uint32_t LightColor;
  uint32_t DarkColor;
  uint32_t FillColor;

  void Button2Click() override;
};

bool ShowBevelPropertiesDialog(TGraphItem* item, QWidget* owner);
