#pragma once
// TContainerProp: the property dialog of a nested picture (caption
// "Система координат"): its main point, angle and scale and whether the
// owner's angle and scale apply; its bindings (displacement with
// multipliers, angle with unit and direction, scale, visibility condition)
// and its object id.

#include "pictures/ui/item_prop_dialog.h"

class QCheckBox;
class QLabel;
class QSpinBox;
class QTabWidget;
class TGraphContainer;

class TContainerProp : public TItemPropDialog {
 public:
  TContainerProp(QWidget* owner, TBlock* varSource, TGraphContainer* item);

  QTabWidget* PageControl1;
  QWidget* Tab_Params;
  QWidget* Tab_Links;
  QLineEdit* Edit1;  // MainX
  QLineEdit* Edit2;  // MainY
  QLineEdit* Edit3;  // angle
  QComboBox* CB_AngleUnits;  // "радиан", "градусов"
  QSpinBox* UpDown1;         // steps only; its position is not used
  QCheckBox* CB_DisableRotation;
  QLabel* L_ScaleFactor;
  QLineEdit* Edit4;  // scale factor
  QCheckBox* CB_DisableScaling;
  QComboBox* ComboBox2;  // x variable
  QComboBox* ComboBox3;  // y variable
  QCheckBox* CB_LinksOriginFactor;
  QLineEdit* Edit5;  // XMul
  QCheckBox* CheckBox4;
  QLineEdit* Edit6;  // YMul
  QComboBox* ComboBox4;  // angle variable
  QComboBox* CB_LinksAngleUnits;      // "рад.", "град."
  QComboBox* CB_LinksAngleDirection;  // "против ч.с.", "по ч.с."
  QLabel* Image4;  // counter-clockwise picture
  QLabel* Image5;  // clockwise picture
  QLabel* Label3;
  QComboBox* ComboBox5;  // scale variable
  QComboBox* ComboBox6;  // visibility variable
  QComboBox* CB_VisibilityOperation;
  QComboBox* Edit7;  // visibility operand
  QToolButton* SpeedButton3;
  QToolButton* SpeedButton4;
  QToolButton* SpeedButton8;

  TGraphContainer* Item;

  void EnableControls();
  // A click on the direction picture switches the direction.
  void Image4Click();
  // One step of the angle's up-down.
  void UpDown1Click(bool up);
  void Button2Click() override;
};

bool ShowContainerPropDialog(TGraphItem* item, QWidget* owner);
