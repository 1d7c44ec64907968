/*
 * Renders a picture into a 32-bit bitmap with the bounds, scale and background chosen in the
 * dialog, previews it and passes it to the save dialog. The edit texts are the source of the
 * bounds and the scale: leaving a field normalises them, RenderBitmap rebuilds Bitmap from them
 * and LayoutPreview sizes the paint box to match. Bitmap is the shared result that both painting
 * and saving read. A new scale replaces the bounds with the picture's own rectangle at that scale.
 */
#include "pictures/ui/save_as_bmp.h"

#include <QColorDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <cmath>
#include <string>

#include "foundation/double_text.h"
#include "foundation/help_topics.h"
#include "foundation/shell_services.h"
#include "foundation/ui/form_fonts.h"
#include "foundation/ui/form_helpers.h"
#include "interface_texts/interface_group_holder.h"
#include "interface_texts/ui/form_translation.h"
#include "foundation/gdi_canvas.h"
#include "foundation/system_colors.h"
#include "foundation/ui/color_buttons.h"
#include "interface_texts/message_boxes.h"
#include "interface_texts/ui/bitmap_save_dialog.h"
#include "pictures/graph_container.h"
#include "pictures/graph_view.h"

namespace {

// Pictures larger than this are refused like a bitmap the system cannot give.
constexpr int64_t kMaxRasterExportBytes = int64_t(512) << 20;

// The paint box of the preview.
class TSaveAsBmpPreview : public QWidget {
 public:
  // Created without a parent; the scroll area takes ownership in setWidget.
  explicit TSaveAsBmpPreview(TSaveAsBmp* form) : form_(form) {
    setObjectName(QStringLiteral("PaintBox1"));
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter canvas(this);
    form_->PaintBox1Paint(canvas);
  }

 private:
  TSaveAsBmp* form_;
};

// The C library's leading integer (0 when there is none).
int32_t RasterExportLeadingInt(const QString& text, bool* valid = nullptr) {
  const QString t = text.trimmed();
  int32_t end = 0;
  if (end < t.size() && (t[end] == u'-' || t[end] == u'+')) ++end;
  while (end < t.size() && t[end] >= u'0' && t[end] <= u'9') ++end;
  bool ok = false;
  // "12.5" stops at the point and gives 12 with `valid` false, as text remains. An empty text, or
  // digits too large for 32 bits, give 0 and false.
  const int32_t value = t.left(end).toInt(&ok);
  if (valid) *valid = ok && end == t.size();
  return ok ? value : 0;
}

template <class TControl>
TControl* RasterExportNamed(TControl* control, const char* name) {
  control->setObjectName(QString::fromLatin1(name));
  return control;
}

QLineEdit* RasterExportEdit(QWidget* parent, const char* name) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(QString::fromLatin1(name));
  return edit;
}

}  // namespace

TSaveAsBmp::TSaveAsBmp(QWidget* owner, TGraphContainer* picture)
    : QDialog(owner), picture_(picture) {
  setObjectName(QStringLiteral("SaveAsBmp"));
  setWindowTitle(QStringLiteral("Преобразование в растровый рисунок"));
  auto* layout = new QHBoxLayout(this);
  auto* previewBox = RasterExportNamed(new QGroupBox(QStringLiteral(" Просмотр "), this), "GB_Preview");
  auto* previewLayout = new QVBoxLayout(previewBox);
  ScrollBox1 = new QScrollArea(previewBox);
  ScrollBox1->setObjectName(QStringLiteral("ScrollBox1"));
  ScrollBox1->setFixedSize(281, 281);
  ScrollBox1->setAlignment(Qt::AlignCenter);
  PaintBox1 = new TSaveAsBmpPreview(this);
  ScrollBox1->setWidget(PaintBox1);
  RB_WholePicture = new QRadioButton(QStringLiteral("Весь рисунок"), previewBox);
  RB_WholePicture->setObjectName(QStringLiteral("RB_WholePicture"));
  RB_RealSize = new QRadioButton(QStringLiteral("Реальный размер"), previewBox);
  RB_RealSize->setObjectName(QStringLiteral("RB_RealSize"));
  previewLayout->addWidget(ScrollBox1);
  previewLayout->addWidget(RB_WholePicture);
  previewLayout->addWidget(RB_RealSize);
  layout->addWidget(previewBox);

  auto* right = new QVBoxLayout;
  auto* sizeBox =
      RasterExportNamed(new QGroupBox(QStringLiteral(" Исходный размер "), this), "GB_OriginalSize");
  Label6 = new QLabel(sizeBox);
  Label6->setObjectName(QStringLiteral("Label6"));
  (new QVBoxLayout(sizeBox))->addWidget(Label6);
  right->addWidget(sizeBox);
  auto* boundsBox = RasterExportNamed(
      new QGroupBox(QStringLiteral(" Границы изображения "), this), "GB_Boundaries");
  auto* bounds = new QGridLayout(boundsBox);
  Edit4 = RasterExportEdit(boundsBox, "Edit4");
  Edit5 = RasterExportEdit(boundsBox, "Edit5");
  Edit1 = RasterExportEdit(boundsBox, "Edit1");
  Edit2 = RasterExportEdit(boundsBox, "Edit2");
  bounds->addWidget(new QLabel(QStringLiteral("X"), boundsBox), 0, 0);
  bounds->addWidget(Edit4, 0, 1);
  bounds->addWidget(new QLabel(QStringLiteral("Y"), boundsBox), 0, 2);
  bounds->addWidget(Edit5, 0, 3);
  L_pixels = RasterExportNamed(new QLabel(QStringLiteral("точек"), boundsBox), "L_pixels");
  Label5 = RasterExportNamed(new QLabel(boundsBox), "Label5");
  bounds->addWidget(Label5, 0, 4);
  bounds->addWidget(RasterExportNamed(new QLabel(QStringLiteral("Ширина"), boundsBox), "L_Width"), 1, 0);
  bounds->addWidget(Edit1, 1, 1);
  bounds->addWidget(RasterExportNamed(new QLabel(QStringLiteral("Высота"), boundsBox), "L_Height"), 1, 2);
  bounds->addWidget(Edit2, 1, 3);
  bounds->addWidget(L_pixels, 1, 4);
  right->addWidget(boundsBox);
  auto* scaleBox = RasterExportNamed(new QGroupBox(QStringLiteral(" Масштаб "), this), "GB_Scale");
  auto* scale = new QHBoxLayout(scaleBox);
  Edit3 = RasterExportEdit(scaleBox, "Edit3");
  scale->addWidget(RasterExportNamed(new QLabel(QStringLiteral("К-т"), scaleBox), "L_Scale"));
  scale->addWidget(Edit3);
  right->addWidget(scaleBox);
  auto* colorBox =
      RasterExportNamed(new QGroupBox(QStringLiteral(" Цвет фона "), this), "GB_BackgroundColor");
  BitBtn1 = new QPushButton(colorBox);
  BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
  (new QVBoxLayout(colorBox))->addWidget(BitBtn1);
  right->addWidget(colorBox);
  B_Save = new QPushButton(QStringLiteral("Сохранить"), this);
  B_Save->setObjectName(QStringLiteral("B_Save"));
  B_Save->setDefault(true);
  Button1 = new QPushButton(QStringLiteral("Отмена"), this);
  Button1->setObjectName(QStringLiteral("Button1"));
  Button5 = RasterExportNamed(new QPushButton(QStringLiteral("Справка"), this), "Button5");
  right->addWidget(B_Save);
  right->addWidget(Button1);
  right->addWidget(Button5);
  right->addStretch();
  layout->addLayout(right);

  {
    TInterfaceGroupHolder holder;
    TranslateForm(holder, this, nullptr, Button5, Button1);
  }
  ApplyFormFonts(this, false);
  // Copied only after TranslateForm, so that both unit labels show the same final word.
  Label5->setText(L_pixels->text());
  Button5->setVisible(HelpTopicAvailable != 0);

  // The edits must hold their starting values before UpdateOriginalSize and RenderBitmap run,
  // since both read the texts back.
  FillBoundaries(1.0);
  Edit3->setText(FilterNumericTextW(QString::number(1.0, 'f', 4), false, true));
  RB_RealSize->setChecked(true);
  SetColorButtonGlyph(BitBtn1, 30, 12, BackgroundColor);
  UpdateOriginalSize();
  RenderBitmap();

  for (QLineEdit* edit : {Edit1, Edit2, Edit4, Edit5})
    connect(edit, &QLineEdit::editingFinished, this, [this] { EditExit(); });
  connect(Edit3, &QLineEdit::editingFinished, this, [this] { Edit3Exit(); });
  connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
  connect(RB_WholePicture, &QRadioButton::clicked, this, [this] { RB_WholePictureClick(); });
  connect(RB_RealSize, &QRadioButton::clicked, this, [this] { RB_WholePictureClick(); });
  connect(B_Save, &QPushButton::clicked, this, [this] { B_SaveClick(); });
  connect(Button1, &QPushButton::clicked, this, [this] { done(2); });
  connect(Button5, &QPushButton::clicked, this, [this] { Button5Click(); });
  // The dialog's shortcut keys come before those of its controls.
  HandleShortCutsBeforeControls(this, [this](int32_t key, int32_t shift, bool& handled) {
    FormKeyHelpButton(this, Button5, key, handled, shift);
  });
}

void TSaveAsBmp::Button5Click() {
  OpenHelpTopic(HelpTopicFile.GetUnicode(), "m_SaveBmpDialog", 0);
  FocusButtonFallback(Button5, Button1);
}

void TSaveAsBmp::FillBoundaries(double zoom) {
  TGraphView view;
  view.Zoom = zoom;
  const TERect r = picture_ ? picture_->GetRect(view) : TERect(0, 0, 0, 0);
  // The rectangle's width and height are one less than the pixels covered: 99 gives 100. The sum
  // is made in 64 bits so that the largest 32-bit width does not overflow. Without a picture the
  // bounds are 1 x 1 at (0, 0).
  Edit1->setText(QString::number(int64_t(r.Width) + 1));
  Edit2->setText(QString::number(int64_t(r.Height) + 1));
  Edit4->setText(QString::number(r.Left));
  Edit5->setText(QString::number(r.Top));
}

double TSaveAsBmp::ZoomOfEdit3() const {
  const QByteArray text = Edit3->text().toUtf8();
  return CTextToDouble(text.constData());
}

void TSaveAsBmp::NormaliseFields() {
  Edit4->setText(FilterNumericTextW(Edit4->text(), true, false));
  Edit5->setText(FilterNumericTextW(Edit5->text(), true, false));
  for (QLineEdit* edit : {Edit1, Edit2}) {
    edit->setText(FilterNumericTextW(edit->text(), false, false));
    // A bitmap needs at least one pixel each way, so an empty or zero size becomes 1.
    if (RasterExportLeadingInt(edit->text()) <= 0) edit->setText(QStringLiteral("1"));
  }
  Edit3->setText(FilterNumericTextW(Edit3->text(), false, true));
  const double zoom = ZoomOfEdit3();
  // Only a scale that differs from the one last applied resets the bounds. With the same scale,
  // bounds typed by the user survive every later call.
  if (zoom != AppliedZoom) {
    FillBoundaries(zoom);
    AppliedZoom = zoom;
  }
}

// Shows the whole picture's size at the current scale, computed as in FillBoundaries but
// independent of any bounds the user has typed.
void TSaveAsBmp::UpdateOriginalSize() {
  TGraphView view;
  view.Zoom = ZoomOfEdit3();
  const TERect r = picture_ ? picture_->GetRect(view) : TERect(0, 0, 0, 0);
  Label6->setText(QString::number(int64_t(r.Width) + 1) + QStringLiteral(" x ") +
                  QString::number(int64_t(r.Height) + 1));
}

void TSaveAsBmp::RenderBitmap() {
  bool valid = false;
  int32_t w = RasterExportLeadingInt(Edit1->text(), &valid);
  // A text that is not wholly a number counts as 1 here, even where its leading digits could be
  // read.
  if (!valid) w = 1;
  int32_t h = RasterExportLeadingInt(Edit2->text(), &valid);
  if (!valid) h = 1;
  const double k = ZoomOfEdit3();
  QImage image;
  // The size is checked before allocating, at 4 bytes a pixel: 10000 x 10000 needs 400,000,000
  // bytes and passes, 12000 x 12000 needs 576,000,000 and exceeds the 536,870,912 allowed. A
  // refused size and a failed allocation both leave a null image and end in the same message.
  if (w > 0 && h > 0 && int64_t(w) * h * 4 <= kMaxRasterExportBytes)
    image = QImage(w, h, QImage::Format_RGB32);
  if (image.isNull()) {
    // Named strings, because the placeholder array keeps only pointers into them and they must
    // live until the message box returns.
    const std::string width = std::to_string(w), height = std::to_string(h);
    const char* const placeholders[] = {"%WIDTH", width.c_str(), "%HEIGHT", height.c_str(),
                                        nullptr};
    MessageBoxByKeyFmt(16, "InsufficientResourcesBMP",
                       u"Не хватает ресурсов Windows для создания\nрастрового рисунка %WIDTH x "
                       u"%HEIGHT",
                       placeholders);
    B_Save->setEnabled(false);
    // Drops the previous bitmap, so the preview does not go on showing an image that no longer
    // fits the fields.
    Bitmap = QImage();
    LayoutPreview();
    return;
  }
  // A new QImage holds undefined pixels; the fill also gives the background wherever the picture
  // draws nothing.
  image.fill(ResolveColorRef(BackgroundColor));
  if (picture_) {
    QPainter painter(&image);
    TCanvas canvas(&painter);
    TGraphView view;
    // Negated so that the point (X, Y) of the bounds falls on the bitmap's top left pixel: with X
    // = -20 the picture is shifted 20 to the right.
    view.Origin = TPoint{-RasterExportLeadingInt(Edit4->text()),
                         -RasterExportLeadingInt(Edit5->text())};
    view.Zoom = k;
    picture_->Draw(canvas, view, nullptr);
  }
  // The painter has ended with the block above, so the finished pixels can be shared with Bitmap.
  Bitmap = image;
  LayoutPreview();
}

bool TSaveAsBmp::PreviewShrunk() const {
  // The viewport size as it would be without scroll bars, so the answer does not change when the
  // bars appear or vanish.
  const QSize client = ScrollBox1->maximumViewportSize();
  // The whole-picture mode only ever reduces; a bitmap that fits is shown at its real size.
  return RB_WholePicture->isChecked() && !Bitmap.isNull() &&
         (Bitmap.width() > client.width() || Bitmap.height() > client.height());
}

void TSaveAsBmp::LayoutPreview() {
  ScrollBox1->horizontalScrollBar()->setValue(0);
  ScrollBox1->verticalScrollBar()->setValue(0);
  const QSize client = ScrollBox1->maximumViewportSize();
  if (Bitmap.isNull()) {
    PaintBox1->resize(1, 1);
  } else if (!PreviewShrunk()) {
    PaintBox1->resize(Bitmap.width() + 1, Bitmap.height() + 1);
  } else {
    // The longer side decides the factor and keeps 10 pixels free. For a 280 x 280 viewport, a 540
    // x 270 bitmap gives f = 270 / 540 = 0.5 and a box of 271 x 136.
    const double f = Bitmap.width() < Bitmap.height()
                         ? double(client.height() - 10) / Bitmap.height()
                         : double(client.width() - 10) / Bitmap.width();
    PaintBox1->resize(int(Bitmap.width() * f + 1), int(Bitmap.height() * f + 1));
  }
  PaintBox1->update();
}

void TSaveAsBmp::PaintBox1Paint(QPainter& canvas) {
  if (Bitmap.isNull()) return;
  // Must use the same test as LayoutPreview, which sized the box: either the bitmap is stretched
  // over that box or it is drawn pixel for pixel.
  if (PreviewShrunk())
    canvas.drawImage(PaintBox1->rect(), Bitmap);
  else
    canvas.drawImage(0, 0, Bitmap);
}

void TSaveAsBmp::EditExit() {
  NormaliseFields();
  RenderBitmap();
}

void TSaveAsBmp::Edit3Exit() {
  NormaliseFields();
  // The original size depends on the scale alone, so it is refreshed here after the scale text has
  // been normalised.
  UpdateOriginalSize();
  RenderBitmap();
}

void TSaveAsBmp::BitBtn1Click() {
  QColorDialog dialog(this);
  ExecColorDialogForButton(&dialog, BitBtn1, BackgroundColor);
  // The background is part of the bitmap's pixels, so a new colour needs a full render, not just a
  // repaint.
  RenderBitmap();
}

// The two modes differ only in the preview, so the bitmap is kept and just laid out again.
void TSaveAsBmp::RB_WholePictureClick() { LayoutPreview(); }

void TSaveAsBmp::B_SaveClick() {
  // Normalises and renders once more so that the bitmap handed over matches the fields as they now
  // stand. It is saved at its full size, even while the preview is shrunk.
  NormaliseFields();
  RenderBitmap();
  SaveBitmapThroughDialog(this, Bitmap, QString());
  done(1);
}
