#pragma once
// The program's own font dialog, used wherever a font is chosen: a typeface
// typed or picked, the size in points or in pixels, the four styles, an
// optional colour and a live sample. The font's classic sign rules are
// kept: a negative height is a character height in pixels, and the size or
// height keeps the sign the font came with.

#include <QDialog>
#include <QString>

#include <cstdint>

#include "foundation/font_params.h"

class QCheckBox;
class QColorDialog;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSpinBox;

// What ExecuteExtendedFontDialog works on.
struct TExtendedFontDialogParams {
  TFontParams Font;
  // On entry the unit the dialog starts with; on OK the unit left selected.
  bool SizeInPoints = false;
  // Without colour the colour controls are hidden and the colour is kept.
  bool WithColor = true;
  bool SampleBackgroundGiven = false;
  uint32_t SampleBackground = 0;  // COLORREF
};

// Runs the dialog modally; true on OK, the record then holding the result.
// Cancel leaves the record as it was.
bool ExecuteExtendedFontDialog(TExtendedFontDialogParams& params, QWidget* owner = nullptr);

class TExtendedFontDialogForm : public QDialog {
 public:
  explicit TExtendedFontDialogForm(QWidget* owner = nullptr);

  QLabel* L_Font;
  QListWidget* LB_Typefaces;
  QLineEdit* E_Typeface;
  QLabel* L_Size;
  QComboBox* CB_SizeUnits;  // 0 "в точках" (pixels), 1 "в пунктах" (points)
  QSpinBox* E_Size;         // the edit with its up-down
  QCheckBox* CB_Bold;
  QCheckBox* CB_Italic;
  QCheckBox* CB_Underlined;
  QCheckBox* CB_StrikeOut;
  QLabel* L_Color;
  QPushButton* BitBtn_Color;
  QGroupBox* GB_Sample;
  QLabel* Sample;
  QPushButton* Button2;  // OK
  QPushButton* Button1;  // Cancel
  QColorDialog* ColorDialog1;

  QString SampleText;
  bool Updating = true;
  int32_t SizeSign = 1;
  uint32_t EntryColor = 0;
  // The font the sample shows.
  TFontParams SampleFont;

  void LoadFont(const TFontParams* font, bool sizeInPoints);
  void StoreFont(TFontParams& font, bool& sizeInPoints) const;
  // Hides the colour controls and moves the lower part up by the gap.
  void HideColor();
  void SetSampleBackground(uint32_t color);

  void E_TypefaceChange();
  void LB_TypefacesClick();
  void E_SizeChange();
  void CB_SizeUnitsChange();
  void CB_ItalicClick();
  void BitBtn_ColorClick();

 private:
  bool colorShown_ = true;
  void ShowSampleFont();
  void SelectTypeface(const QString& name);
};
