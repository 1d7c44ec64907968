#pragma once
// TGroupDrawPar ("Установить параметры"): sets chosen drawing parameters on
// all selected items of the edited picture at once (inside selected nested
// pictures on every item). Each parameter has its own check box; OK stays
// disabled until one is checked and applies only the checked ones.

#include "pictures/ui/picture_dialog.h"

#include "foundation/font_params.h"
#include "pictures/group_draw_params.h"

class QCheckBox;
class QColorDialog;
class QComboBox;
class QKeyEvent;
class QLineEdit;
class QLabel;
class QPushButton;
class QSpinBox;
class QTabWidget;
class TGraphContainer;
struct TPicEditDrawDefaults;

class TGroupDrawPar : public TPictureDialog {
 public:
  TGroupDrawPar(QWidget* owner, const TPicEditDrawDefaults& editor, TGraphContainer* picture);

  QTabWidget* PageControl1;
  QWidget* Tab_General;
  QWidget* Tab_Special;
  QCheckBox* CB_Font;
  QComboBox* ComboBox3;
  QCheckBox* CB_Height;
  QLineEdit* Edit2;
  QSpinBox* UpDown1;  // 1..100
  QLabel* L_pixels;
  QCheckBox* CB_FontColor;
  QPushButton* BitBtn3;
  QCheckBox* CB_Bold;
  QComboBox* CB_OnOff;
  QCheckBox* CB_Italic;
  QComboBox* ComboBox5;
  QCheckBox* CB_Underline;
  QComboBox* ComboBox6;
  QCheckBox* CB_StrikeOut;
  QComboBox* ComboBox7;
  QPushButton* B_SelectFont;
  QCheckBox* CB_LineStyle;
  QComboBox* ComboBox1;  // styles 0..5
  QCheckBox* CB_Thickness;
  QLineEdit* Edit1;
  QSpinBox* UpDown2;  // 0..100
  QCheckBox* CB_LineColor;
  QPushButton* BitBtn1;
  QCheckBox* CB_FillType;
  QComboBox* CB_FillOnOff;  // "Сплошное", "Нет"
  QCheckBox* CB_FillColor;
  QPushButton* BitBtn2;
  QCheckBox* CB_DisableLineScaling;
  QCheckBox* CB_EnableLineScaling;
  QCheckBox* CB_RemoveArrows;
  QColorDialog* ColorDialog1;

  uint32_t FontColor;
  uint32_t LineColor;
  uint32_t FillColor;
  TFontParams Font;  // the font record of the font dialog

  // What the checked boxes ask for.
  TGroupDrawChoice Choice() const;

  void Button2Click() override;
  void CB_FontClick();
  void CB_FillColorClick();
  void CB_DisableLineScalingClick();
  void CB_EnableLineScalingClick();
  void ComboBox1Change();
  void Edit1Exit();
  void BitBtn1Click();
  void BitBtn2Click();
  void BitBtn3Click();
  void B_SelectFontClick();

 private:
  TGraphContainer* picture_;
  uint8_t defaultCharset_;
};

// What the editor's "Параметры" command calls; true on OK (the items have
// changed).
bool ShowGroupDrawParDialog(QWidget* owner, const TPicEditDrawDefaults& defaults,
                            TGraphContainer* picture);
