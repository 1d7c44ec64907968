#pragma once
// TBmpProperties ("Растровый рисунок"): the property dialog of the bitmap
// item. It works on its own copy of the picture: a BMP or PNG file loaded,
// or a bitmap pasted from the clipboard; stored in the scheme (through the
// bitmap pool) or linked to its file; the transparency of a bitmap (none,
// by the bottom-left pixel, or a colour typed or picked on the picture);
// position, size and object id. Only OK writes the item and the pool.

#include <QString>

#include <functional>
#include <memory>
#include <optional>

#include "foundation/picture_streams.h"
#include "pictures/ui/item_prop_dialog.h"

class QCheckBox;
class QComboBox;
class QFileDialog;
class QGroupBox;
class QImage;
class QLabel;
class QMouseEvent;
class QRadioButton;
class QScrollArea;
class QTimer;
class TDialogPaintBox;
class TGraphBmp;

class TBmpProperties : public TItemPropDialog {
 public:
  TBmpProperties(QWidget* owner, TGraphBmp* item);

  QGroupBox* GB_Picture;
  QScrollArea* ScrollBox1;
  TDialogPaintBox* PaintBox1;
  QComboBox* CB_Storage;  // 0 stored in the scheme, 1 linked to a file
  QPushButton* B_Load;
  QPushButton* B_Paste;
  QLineEdit* Edit5;  // the linked file's name (read only)
  QPushButton* B_Browse;
  QLineEdit* Edit2;  // x
  QLineEdit* Edit3;  // y
  QCheckBox* CB_OriginalSize;
  QLineEdit* Edit1;  // width
  QLineEdit* Edit4;  // height
  QLabel* L_pixels;
  QLabel* Label10;
  QRadioButton* RB_Solid;
  QRadioButton* RB_ByLeftBottom;
  QRadioButton* RB_ByColor;
  QPushButton* BitBtn1;  // the fixed transparent colour
  QPushButton* SB_PickColor;  // checkable
  QFileDialog* OpenDialog1;
  QTimer* Timer1;

  TGraphBmp* Item = nullptr;
  // The working picture: at most one of the two.
  std::unique_ptr<TBitmapPicture> WorkBitmap;
  std::unique_ptr<QImage> WorkPng;
  // How the open dialog is run (tests choose the file themselves).
  std::function<bool(QFileDialog*)> RunOpenDialog;

  void Button2Click() override;
  void UpdatePicture();
  // Centres the preview in the box's client area (top left when larger).
  void PlacePreview();
  void UpdateEnabling();
  void B_LoadClick();
  // Loading steps 2..5 for a chosen file.
  void LoadFile(const QString& path);
  void B_PasteClick();
  void RB_ByColorClick();
  void BitBtn1Click();
  void SB_PickColorClick();
  // A press on the preview at that pixel.
  void PaintBox1MouseDown(int x, int y);
  void Timer1Timer();
  // The working picture (null without one).
  const QImage* WorkImage() const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QString pictureCaption_;
  QString sizedCaption_;
  void PaintPreview(QPainter& painter);
  void ShowWorkSize();
};

// The opener of kind code 5.
bool ShowBmpPropertiesDialog(TGraphItem* item, QWidget* owner);
