// One picture of a library object in the properties dialog.

#include "library/ui/icon_select_frame.h"

#include <QClipboard>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QMimeData>
#include <QPainter>
#include <QPushButton>

#include "foundation/picture_streams.h"
#include "foundation/utf_codec.h"
#include "interface_texts/general_words.h"
#include "interface_texts/interface_group_holder.h"
#include "interface_texts/message_boxes.h"
#include "interface_texts/ui/form_translation.h"
#include "interface_texts/ui/modal_dialogs.h"
#include "library/library_object_pictures.h"

namespace {

// Decides which loader LoadChosenFile tries first; the other one still follows if that fails. The
// suffix is lowered before it is compared, so "PUMP.ICO" counts as an icon, while "pump.b32" does
// not.
bool IsIconFileName(const QString& path) {
  const QString suffix = QFileInfo(path).suffix().toLower();
  return suffix == u"ico" || suffix == u"i16" || suffix == u"i32";
}

bool ClipboardHoldsBitmap() {
  const QClipboard* clipboard = QGuiApplication::clipboard();
  const QMimeData* data = clipboard ? clipboard->mimeData() : nullptr;
  return data && data->hasImage();
}

// A bitmap is shown transparent, by the colour of its bottom-left pixel
// (as the library list shows it); an icon brings its own mask.
QImage ShownPicture(const TObjectPicture& picture) {
  if (picture.IsIcon) return picture.Image;
  TBitmapPicture bitmap;
  bitmap.Image = picture.Image;
  bitmap.Transparent = true;
  return bitmap.AsDrawn();
}

}  // namespace

TIconSelectFrame::TIconSelectFrame(QWidget* parent) : QFrame(parent) {
  setObjectName(QStringLiteral("IconSelectFrame"));
  PaintBox1 = new QLabel(this);
  PaintBox1->setObjectName(QStringLiteral("PaintBox1"));
  PaintBox1->setFixedSize(77, 77);
  PaintBox1->setFrameShape(QFrame::Panel);
  PaintBox1->setFrameShadow(QFrame::Sunken);
  PaintBox1->setAlignment(Qt::AlignCenter);
  PaintBox1->installEventFilter(this);
  B_Load = new QPushButton(QStringLiteral("Загрузить..."), this);
  B_Load->setObjectName(QStringLiteral("B_Load"));
  B_Paste = new QPushButton(QStringLiteral("Вставить"), this);
  B_Paste->setObjectName(QStringLiteral("B_Paste"));
  B_Clear = new QPushButton(QStringLiteral("Очистить"), this);
  B_Clear->setObjectName(QStringLiteral("B_Clear"));
  auto* layout = new QGridLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(PaintBox1, 0, 0, 3, 1);
  layout->addWidget(B_Load, 0, 1);
  layout->addWidget(B_Paste, 1, 1);
  layout->addWidget(B_Clear, 2, 1);
  connect(B_Load, &QPushButton::clicked, this, [this] { B_LoadClick(); });
  connect(B_Paste, &QPushButton::clicked, this, [this] { B_PasteClick(); });
  connect(B_Clear, &QPushButton::clicked, this, [this] { B_ClearClick(); });
  TInterfaceGroupHolder holder;
  TranslateForm(holder, this, nullptr, nullptr, nullptr);
  AllIconsTitle = Utf8ToUStr(
      InterfaceText(holder, QStringLiteral("Filter_AllIcons"), kTextOther, u"Все типы значков"));
  WinIconsTitle =
      Utf8ToUStr(InterfaceText(holder, QStringLiteral("Filter_WinIcons"), kTextOther, u"Иконки"));
  Redraw();
  UpdateButtons();
}

// Picture and SourceFile are replaced after a successful read, so a failed load leaves the shown
// picture as it was. The buttons are not refreshed here; LoadChosenFile does that after its
// attempts.
bool TIconSelectFrame::LoadIcon(const QString& path) {
  const std::optional<QImage> image = LoadIconFile(path, IconSize, IconSize);
  if (!image || image->isNull()) return false;
  Picture = TObjectPicture{*image, true, path};
  SourceFile = path;
  Redraw();
  return true;
}

bool TIconSelectFrame::LoadBitmap(const QString& path) {
  const std::optional<QImage> image = LoadBitmapFile(path);
  if (!image || image->isNull()) return false;
  // The false marks a bitmap: Redraw scales it to IconSize, ShownPicture makes it transparent, and
  // a double click may copy it. None of this applies to an icon.
  Picture = TObjectPicture{*image, false, path};
  SourceFile = path;
  Redraw();
  return true;
}

bool TIconSelectFrame::SaveImage(const QString& objectPath, const QString& iconExtension,
                                 const QString& bitmapExtension) {
  return SaveObjectPicture(Picture, objectPath, iconExtension, bitmapExtension);
}

// Picture is kept while the frame is unavailable; Redraw merely shows the empty word instead, so
// making the frame available again brings the same picture back.
void TIconSelectFrame::SetAvailable(bool available) {
  Available = available;
  Redraw();
  UpdateButtons();
}

// Leaves the display, SourceFile and Changed alone. The handlers that call it follow with Redraw
// and UpdateButtons, without which the old picture would stay on screen and "Очистить" would stay
// enabled.
void TIconSelectFrame::FreeImage() { Picture.Clear(); }

void TIconSelectFrame::UpdateButtons() {
  B_Load->setEnabled(Available);
  B_Clear->setEnabled(Available && Picture.Present());
  // The clipboard can change after this test, so B_PasteClick repeats it before it drops the
  // current picture.
  B_Paste->setEnabled(Available && ClipboardHoldsBitmap());
}

void TIconSelectFrame::B_LoadClick() {
  const QString size = QString::number(IconSize);
  // The single arg call fills both %1 markers: with IconSize 16 the first group reads "*.bmp *.ico
  // *.i16 *.b16".
  const QString filter = AllIconsTitle + QStringLiteral(" (*.bmp *.ico *.i%1 *.b%1);;").arg(size) +
                         GeneralWord(gwBMPFiles) + QStringLiteral(" (*.bmp);;") + WinIconsTitle +
                         QStringLiteral(" (*.ico);;") + GeneralWord(gwAllFiles) +
                         QStringLiteral(" (*)");
  const QString chosen = ChooseFile ? ChooseFile(SourceFile, filter)
                                    : AskOpenFileName(this, QString(), SourceFile, filter);
  if (chosen.isEmpty()) return;
  LoadChosenFile(chosen);
}

bool TIconSelectFrame::LoadChosenFile(const QString& path) {
  // The old picture is given up before the load is tried. When neither loader succeeds the frame
  // is left empty and marked changed, and SourceFile still names the chosen file, so the next
  // dialog starts from it.
  Changed = true;
  SourceFile = path;
  FreeImage();
  const bool loaded = IsIconFileName(path) ? (LoadIcon(path) || LoadBitmap(path))
                                           : (LoadBitmap(path) || LoadIcon(path));
  if (!loaded) {
    const std::string name = path.toUtf8().toStdString();
    const char* const placeholders[] = {"%s", name.c_str(), nullptr};
    MessageBoxByKeyFmt(16, "FileGraphReadErrorMsg", u"Ошибка загрузки графического файла:\n%s", placeholders);
  }
  Redraw();
  UpdateButtons();
  return loaded;
}

void TIconSelectFrame::B_PasteClick() {
  if (!ClipboardHoldsBitmap()) return;
  FreeImage();
  // The image can still come back null although the clipboard announced one; the picture then
  // stays empty. Format_RGB32 has no alpha channel, so a pasted picture gets its transparency from
  // ShownPicture like other bitmaps.
  const QImage image = QGuiApplication::clipboard()->image();
  if (!image.isNull()) Picture = TObjectPicture{image.convertToFormat(QImage::Format_RGB32), false};
  Changed = true;
  Redraw();
  UpdateButtons();
}

void TIconSelectFrame::B_ClearClick() {
  Changed = true;
  FreeImage();
  Redraw();
  UpdateButtons();
}

void TIconSelectFrame::PaintBox1DblClick() {
  if (!Available || !Picture.Present() || Picture.IsIcon) return;
  // The copy gets a white border one pixel wide: a 32x32 bitmap goes to the clipboard as 34x34.
  // Transparent pixels turn white as well, because the picture is drawn over the white fill.
  QImage framed(Picture.Image.width() + 2, Picture.Image.height() + 2, QImage::Format_RGB32);
  framed.fill(Qt::white);
  {
    // The painter lives in its own block so that it has finished with the image before the
    // clipboard receives it.
    QPainter painter(&framed);
    painter.drawImage(1, 1, ShownPicture(Picture));
  }
  if (QClipboard* clipboard = QGuiApplication::clipboard()) clipboard->setImage(framed);
}

void TIconSelectFrame::Redraw() {
  if (!Available || !Picture.Present()) {
    PaintBox1->setPixmap(QPixmap());
    PaintBox1->setText(GeneralWord(gwEmptyListsWord));
    return;
  }
  QImage shown = ShownPicture(Picture);
  if (!Picture.IsIcon && (shown.width() != IconSize || shown.height() != IconSize))
    shown = shown.scaled(IconSize, IconSize);
  // A QLabel shows either text or a pixmap, and setting one replaces the other, so the pixmap is
  // set last.
  PaintBox1->setText(QString());
  PaintBox1->setPixmap(QPixmap::fromImage(shown));
}

bool TIconSelectFrame::eventFilter(QObject* watched, QEvent* event) {
  // The double click is acted on here and still passed on, as the label itself has no signal for
  // it.
  if (watched == PaintBox1 && event->type() == QEvent::MouseButtonDblClick) PaintBox1DblClick();
  return QFrame::eventFilter(watched, event);
}
