#pragma once
// TFr_BlockSimpleDisp: the part of a block's property dialog (and of the
// group editing dialog) that edits the block's simple appearance: a framed,
// filled rectangle with an aligned multi-line text. It fills its controls
// from an appearance, builds a new one from them, paints a preview into its
// host's paint box, asks before a picture is replaced, turns the appearance
// into a vector picture before the picture editor opens, and can lock
// itself behind a warning while the block's model manages the appearance.
// After every change it posts kFrameChangedEvent to its window.

#include <QEvent>
#include <QFrame>

#include <cstdint>
#include <string>

#include "foundation/font_params.h"

class QCheckBox;
class QColorDialog;
class QPainter;
class QRect;
class QSize;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QToolButton;
class TBlock;
class TBlockSimpleDispParams;
class TGraphContainer;

// The frame-change message to the host form (the classic WM_USER + 6).
inline constexpr QEvent::Type kFrameChangedEvent = static_cast<QEvent::Type>(QEvent::User + 6);

class TFr_BlockSimpleDisp : public QFrame {
 public:
  explicit TFr_BlockSimpleDisp(QWidget* owner);

  QLabel* L_Text;
  QPlainTextEdit* Memo1;
  QLabel* L_Width;
  QLineEdit* Edit1;
  QLabel* L_Height;
  QLineEdit* Edit2;
  QCheckBox* CB_Frame;
  QPushButton* BitBtn5;  // frame colour in its "Tag"
  QLabel* L_LineWidth;
  QLineEdit* Edit3;
  QSpinBox* UpDown1;  // 0..100, the thickness
  QToolButton* SB_NoLineScale;
  QToolButton* SB_LineScale;
  QCheckBox* CB_Fill;
  QPushButton* BitBtn1;  // fill colour in its "Tag"
  QToolButton* SpeedButton1;  // alignment code 0..8 in its "Tag"
  QPushButton* B_Font;
  QCheckBox* CB_Translate;
  QLabel* WarningLabel;
  QToolButton* WarningButton;
  QColorDialog* ColorDialog1;

  TFontParams Font;  // the font record of the font dialog
  bool AskPictureReplace = true;

  // Fills the controls from `params` (may be null: the defaults of a new
  // appearance, with the block's name as text); an appearance without a
  // pooled value changes nothing.
  void LoadParams(TBlockSimpleDispParams* params, TBlock* block);
  // A new appearance from the controls, owned by the caller.
  TBlockSimpleDispParams* CreateParams();
  void ReadParams(TBlockSimpleDispParams* params);
  // True when the simple appearance may replace `picture` (may be null).
  bool ConfirmPictureReplace(TGraphContainer* picture);
  // Before the picture editor opens: 0 cancelled, 1 go on (`picture` is
  // set when a conversion took place).
  int32_t ConvertToPicture(TGraphContainer*& picture);
  // Paints the controls' appearance centred into the host's paint box of
  // that size (from the box's paint event).
  void PaintPreview(QPainter& painter, const QSize& box);
  // The zoom of the preview of a width × height appearance in the box: 1,
  // or fitted with 5 pixels to spare when it does not fit.
  static double PreviewZoom(int32_t width, int32_t height, const QSize& box);
  // The preview of an appearance, centred in `box` as the frame paints its
  // own (nothing without a pooled value).
  static void PaintPreviewOf(QPainter& painter, const QRect& box, TBlockSimpleDispParams& params);
  // The memo text as UTF-8: CRs removed, trailing blanks and control
  // characters trimmed; SetText puts a text in with CR LF line breaks.
  std::string GetText() const;
  void SetText(const std::string& text);
  void ShowEditLockedWarning();
  void HideEditLockedWarning();
  void SetControlsEnabled(bool enabled);
  void RedrawColorButtons();

  void GeneralChange();
  void BitBtn5Click();
  void BitBtn1Click();
  void B_FontClick();
  void SpeedButton1Click();
  // The alignment menu's choice.
  void AlignmentChosen(int32_t code);
  void WarningButtonClick() { HideEditLockedWarning(); }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void UpdateAlignButton();
  void PlaceWarning();
  QList<QWidget*> EditingControls() const;
};
