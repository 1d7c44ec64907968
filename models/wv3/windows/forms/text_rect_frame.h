#pragma once
// The frame in which the user sets up a block's text rectangle: general
// appearance or a rectangle with a text, its font, alignment, fill and
// border, and whether the titles or programs of the block's functions join
// the text. Sits on the appearance tab of the setup windows.

#include <QFont>
#include <QFrame>
#include <cstdint>
#include <string>

class QCheckBox;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QToolButton;

namespace wv3 {

class TTextRectFrame : public QFrame {
 public:
  explicit TTextRectFrame(QWidget* owner);

  // Fills the controls from the block's rectangle, the mode and the fixed
  // text kept with the block.
  void LoadFromBlock(void* block, int32_t mode, const std::string& fixedText);
  // The mode and fixed text the controls show; unless the mode is 0 the
  // block's rectangle is set from the controls.
  void SaveToBlock(void* block, int32_t* mode, std::string* fixedText, const std::string& titles,
                   const std::string& programs);
  void EnableControls();
  // Runs the font dialog on the rectangle's font.
  void B_FontClick();

  // The two items of whole programs are offered (cleared before loading by
  // blocks whose functions have no program to show).
  bool AllowProgramText = true;
  bool ProgramItemsPresent = true;

  QRadioButton* RB_AppearanceGeneral;
  QRadioButton* RB_AppearanceRect;
  QLabel* L_Text;
  QPushButton* B_Font;
  QPlainTextEdit* Memo1;
  QLabel* L_HorzAlign;
  QComboBox* CB_HorzAlign;
  QLabel* L_VertAlign;
  QComboBox* CB_VertAlign;
  QCheckBox* CB_AddToText;
  QComboBox* CB_AddToTextItems;
  QCheckBox* CB_Fill;
  QToolButton* BitBtn3;
  QCheckBox* CB_Frame;
  QToolButton* BitBtn1;
  QLabel* L_FrameWidth;
  QSpinBox* Edit1;  // with its up-down: the border width
  // The font dialog's font: the rectangle's font, shown and chosen there.
  QFont FontDialog1;
  uint32_t FontColor = 0;
  int32_t FontCharSet = 1;
};

}  // namespace wv3
