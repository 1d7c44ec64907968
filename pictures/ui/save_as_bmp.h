#pragma once
// "Преобразование в растровый рисунок": a vector picture drawn at a chosen
// zoom, cut to chosen boundaries on a chosen background, previewed at real
// size or shrunk to fit, and saved as a BMP or PNG file (the format follows
// the chosen filter, not the extension typed).

#include <QDialog>
#include <QImage>

#include <cstdint>

class QColorDialog;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPainter;
class QPushButton;
class QRadioButton;
class QScrollArea;
class TGraphContainer;

class TSaveAsBmp : public QDialog {
 public:
  TSaveAsBmp(QWidget* owner, TGraphContainer* picture);

  QScrollArea* ScrollBox1 = nullptr;
  QWidget* PaintBox1 = nullptr;
  QRadioButton* RB_WholePicture = nullptr;
  QRadioButton* RB_RealSize = nullptr;
  QLabel* Label6 = nullptr;  // the picture's size at the zoom
  QLineEdit* Edit4 = nullptr;  // X
  QLineEdit* Edit5 = nullptr;  // Y
  QLineEdit* Edit1 = nullptr;  // width
  QLineEdit* Edit2 = nullptr;  // height
  QLineEdit* Edit3 = nullptr;  // zoom factor
  QPushButton* BitBtn1 = nullptr;  // background colour
  QPushButton* B_Save = nullptr;
  QPushButton* Button1 = nullptr;  // cancel
  QPushButton* Button5 = nullptr;  // help: only while help is available
  QLabel* L_pixels = nullptr;
  QLabel* Label5 = nullptr;  // repeats L_pixels beside X and Y

  uint32_t BackgroundColor = 0xFF000005u;  // the system window colour
  QImage Bitmap;
  double AppliedZoom = 1.0;

  void NormaliseFields();
  void UpdateOriginalSize();
  void RenderBitmap();
  void LayoutPreview();
  void EditExit();  // X, Y, width, height
  void Edit3Exit();
  void BitBtn1Click();
  void RB_WholePictureClick();
  void B_SaveClick();
  void Button5Click();
  void PaintBox1Paint(QPainter& canvas);
  // True while the preview is shrunk onto the paint box.
  bool PreviewShrunk() const;


 private:
  void FillBoundaries(double zoom);
  double ZoomOfEdit3() const;
  TGraphContainer* picture_;
};
