#pragma once
// TDefDrawParam ("По умолчанию"): the picture editor's default line, fill
// and font, which every item drawn afterwards receives. OK writes them into
// the editor's TPicEditDrawDefaults; existing items never change.

#include "pictures/ui/picture_dialog.h"

#include "foundation/font_params.h"
#include "foundation/pen_fill_params.h"

class QCheckBox;
class QColorDialog;
class QComboBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

// The editor's defaults: a solid black line of width 1 that follows the
// scale, no fill (white), "Tahoma" of 10 points.
struct TPicEditDrawDefaults {
  TPenParams DefaultPen = [] {
    TPenParams pen;
    pen.ScaleWidth = true;
    return pen;
  }();
  TFillParams DefaultBrush;
  TFontParams DefaultFont = [] {
    TFontParams font;
    font.SetSizePoints(10);
    return font;
  }();
};

class TDefDrawParam : public TPictureDialog {
 public:
  TDefDrawParam(QWidget* owner, TPicEditDrawDefaults& editor);

  QCheckBox* CB_Line;
  QLabel* L_LineType;
  QComboBox* ComboBox1;  // styles 0..4
  QLabel* L_LineWidth;
  QLineEdit* Edit5;
  QSpinBox* UpDown1;  // 0..1000
  QLabel* L_LineColor;
  QPushButton* BitBtn1;
  QCheckBox* CB_LineScale;
  QCheckBox* CB_Fill;
  QLabel* L_FillColor;
  QPushButton* BitBtn2;
  QLabel* Label3;  // the face name
  QLabel* L_FontColor;
  QPushButton* BitBtn3;
  QPushButton* B_ChangeFont;
  QColorDialog* ColorDialog1;

  uint32_t LineColor;
  uint32_t FillColor;
  TFontParams Font;  // the font record of the font dialog

  void Button2Click() override;
  void CB_LineClick();
  void CB_FillClick();
  void ComboBox1Change();
  void Edit5Change();
  void Edit5Exit();
  void BitBtn1Click();
  void BitBtn2Click();
  void BitBtn3Click();
  void B_ChangeFontClick();

 private:
  TPicEditDrawDefaults& editor_;
};

// What the editor's "Параметры по умолчанию" command calls.
bool ShowDefDrawParamDialog(QWidget* owner, TPicEditDrawDefaults& defaults);
