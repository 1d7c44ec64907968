#pragma once
// The font group (" Шрифт ") and the sample (" Образец ") of the text and
// text block dialogs: face from the screen's fonts, height in pixels, colour
// and the four style boxes, collected in a private font until OK; the
// sample shows a text in that font.

#include <QString>

#include <functional>

#include "foundation/font_params.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPainter;
class QPushButton;
class QSpinBox;
class QWidget;
class TDialogPaintBox;
class TItemPropDialog;

class TTextFontGroup {
 public:
  // `pixelsLabelName`: the unit label of the height in this dialog;
  // `sampleText` gives the text the sample shows.
  TTextFontGroup(TItemPropDialog* dialog, QWidget* page, const char* pixelsLabelName,
                 std::function<QString()> sampleText);

  QGroupBox* GB_Font;
  QComboBox* ComboBox1;  // face
  QLineEdit* Edit4;      // height in pixels
  QSpinBox* UpDown1;     // 1 to 1000
  QLabel* PixelsLabel;
  QPushButton* BitBtn1;  // colour
  QCheckBox* CB_Bold;
  QCheckBox* CB_Italic;
  QCheckBox* CB_Underlined;
  QCheckBox* CB_StrikeOut;
  QGroupBox* GB_Sample;
  TDialogPaintBox* PaintBox1;
  TFontParams Font;  // the font being edited

  void Show(const TFontParams& font);
  // The height field cleaned, the style bits from the boxes; the whole
  // private font into `font` (its character set unchanged).
  void Apply(TFontParams& font);
  // Leaving the height: a positive integer, "1" for 0 or less.
  void Edit4Exit();
  void Repaint();

 private:
  TItemPropDialog* dialog_;
  std::function<QString()> sampleText_;
  void PaintSample(QPainter& painter);
};
