/*
 * Edits a bitmap item through a working copy of its picture, held in WorkBitmap or WorkPng, so
 * cancelling needs no undo. The constructor builds the controls, copies the picture and the fields
 * out of the item and starts the clipboard timer. Loading, pasting and the transparency controls
 * change the working copy, then refresh the preview, the caption and the enabled state from it.
 * Button2Click moves the result into the item, either as a picture for SharedPicture or as a file
 * name. Code that changes the working picture has to run UpdatePicture and UpdateEnabling
 * afterwards, since neither notices a change by itself.
 */
#include "pictures/ui/bmp_properties.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include "foundation/path_macros.h"
#include "foundation/placeholders.h"
#include "foundation/program_folders.h"
#include "foundation/shell_services.h"
#include "foundation/ui/custom_cursors.h"
#include "foundation/utf_codec.h"
#include "interface_texts/general_words.h"
#include "interface_texts/interface_group_holder.h"
#include "interface_texts/message_boxes.h"
#include "interface_texts/ui/modal_dialogs.h"
#include "pictures/graph_bitmap.h"
#include "pictures/item_dialog_rules.h"
#include "pictures/ui/dialog_paint_box.h"
#include "pictures/ui/picture_form_hooks.h"
#include "platform/ui/form_conventions.h"
#include "foundation/image_decoding.h"
#include "platform/native_file_names.h"
#include "platform/ui/native_file_dialog.h"

namespace {

// mimeData() can be null, so it is tested before use. Only image data counts: a file copied in a
// file manager, offered as a URL alone, leaves pasting off.
bool BmpDialogClipboardHasBitmap() {
  const QMimeData* data = QApplication::clipboard()->mimeData();
  return data && data->hasImage();
}

// Base folder for both directions of the file name: the constructor expands the item's name
// against it, and LoadFile collapses a chosen path against it. The two have to use the same base
// for a name to lead back to its file.
QString BmpDialogSchemeFolder() { return SchemeFilePath.Folder.GetUnicode(); }

}  // namespace

// Order matters here: the controls and the layout come first, then FinishConstruction with the
// interface texts, then the captions read back from the controls, and the item's values last. The
// null second argument is the variable source, which this dialog does without because it has no
// variable lists.
TBmpProperties::TBmpProperties(QWidget* owner, TGraphBmp* item)
    : TItemPropDialog(owner, nullptr, "BmpProperties", "Растровый рисунок", "m_GraphBmpProp"),
      Item(item) {
  GB_Picture = Named(new QGroupBox(QStringLiteral(" Рисунок "), this), "GB_Picture");
  ScrollBox1 = Named(new QScrollArea(GB_Picture), "ScrollBox1");
  ScrollBox1->setFixedSize(220, 220);
  // Created without a parent because setWidget below hands it to the scroll area, which then owns
  // it.
  auto* scrolled = new QWidget;
  PaintBox1 =
      Named(new TDialogPaintBox(scrolled, [this](QPainter& p) { PaintPreview(p); }), "PaintBox1");
  // Both filters end in eventFilter: PaintBox1 is watched for mouse presses, the viewport for size
  // changes.
  PaintBox1->installEventFilter(this);
  ScrollBox1->viewport()->installEventFilter(this);
  ScrollBox1->setWidget(scrolled);
  CB_Storage = Named(new QComboBox(GB_Picture), "CB_Storage");
  CB_Storage->addItems({QStringLiteral("Хранить в схеме"), QStringLiteral("Связать с файлом")});
  B_Load = Named(new QPushButton(QStringLiteral("Загрузить"), GB_Picture), "B_Load");
  B_Paste = Named(new QPushButton(QStringLiteral("Вставить"), GB_Picture), "B_Paste");
  B_Paste->setEnabled(false);
  Edit5 = Named(new QLineEdit(GB_Picture), "Edit5");
  // Read only, so the text comes from the item or from LoadFile and not from typing.
  Edit5->setReadOnly(true);
  B_Browse = Named(new QPushButton(QStringLiteral("..."), GB_Picture), "B_Browse");
  auto* pictureLayout = new QGridLayout(GB_Picture);
  pictureLayout->addWidget(ScrollBox1, 0, 0, 1, 4);
  pictureLayout->addWidget(CB_Storage, 1, 0, 1, 4);
  // Edit5 and B_Browse share the row of B_Load and B_Paste.
  pictureLayout->addWidget(B_Load, 2, 0);
  pictureLayout->addWidget(B_Paste, 2, 1);
  pictureLayout->addWidget(Edit5, 2, 2);
  pictureLayout->addWidget(B_Browse, 2, 3);

  auto* leftTop = Named(new QGroupBox(QStringLiteral(" Левый верхний угол "), this), "GB_LeftTop");
  Edit2 = Named(new QLineEdit(leftTop), "Edit2");
  Edit3 = Named(new QLineEdit(leftTop), "Edit3");
  auto* leftTopLayout = new QGridLayout(leftTop);
  leftTopLayout->addWidget(Named(new QLabel(QStringLiteral("⌜"), leftTop), "Image1"), 0, 0, 2, 1);
  leftTopLayout->addWidget(new QLabel(QStringLiteral("X"), leftTop), 0, 1);
  leftTopLayout->addWidget(Edit2, 0, 2);
  leftTopLayout->addWidget(new QLabel(QStringLiteral("Y"), leftTop), 1, 1);
  leftTopLayout->addWidget(Edit3, 1, 2);

  auto* size = Named(new QGroupBox(QStringLiteral(" Размеры "), this), "GB_Size");
  CB_OriginalSize =
      Named(new QCheckBox(QStringLiteral("Исходный размер"), size), "CB_OriginalSize");
  Edit1 = Named(new QLineEdit(size), "Edit1");
  Edit4 = Named(new QLineEdit(size), "Edit4");
  L_pixels = Named(new QLabel(QStringLiteral("точек"), size), "L_pixels");
  Label10 = Named(new QLabel(QStringLiteral("точек"), size), "Label10");
  auto* sizeLayout = new QGridLayout(size);
  sizeLayout->addWidget(CB_OriginalSize, 0, 0, 1, 3);
  sizeLayout->addWidget(new QLabel(QStringLiteral("Ширина"), size), 1, 0);
  sizeLayout->addWidget(Edit1, 1, 1);
  sizeLayout->addWidget(L_pixels, 1, 2);
  sizeLayout->addWidget(new QLabel(QStringLiteral("Высота"), size), 2, 0);
  sizeLayout->addWidget(Edit4, 2, 1);
  sizeLayout->addWidget(Label10, 2, 2);

  auto* transparency =
      Named(new QGroupBox(QStringLiteral(" Прозрачность "), this), "GB_Transparency");
  RB_Solid = Named(new QRadioButton(QStringLiteral("Непрозрачный фон"), transparency), "RB_Solid");
  RB_ByLeftBottom = Named(
      new QRadioButton(QStringLiteral("По левому нижнему углу"), transparency), "RB_ByLeftBottom");
  RB_ByColor = Named(new QRadioButton(QStringLiteral("Задать цвет:"), transparency), "RB_ByColor");
  BitBtn1 = MakeColorButton(transparency, "BitBtn1", 0xFFFFFF);
  SB_PickColor = Named(new QPushButton(QStringLiteral("⌖"), transparency), "SB_PickColor");
  // The checked state is the colour picking mode itself; PaintBox1MouseDown tests it and keeps no
  // other flag.
  SB_PickColor->setCheckable(true);
  SB_PickColor->setToolTip(QStringLiteral("Выбрать цвет на рисунке"));
  auto* transparencyLayout = new QGridLayout(transparency);
  transparencyLayout->addWidget(RB_Solid, 0, 0, 1, 3);
  transparencyLayout->addWidget(RB_ByLeftBottom, 1, 0, 1, 3);
  transparencyLayout->addWidget(RB_ByColor, 2, 0);
  transparencyLayout->addWidget(BitBtn1, 2, 1);
  transparencyLayout->addWidget(SB_PickColor, 2, 2);

  auto* mouse = Named(new QGroupBox(QStringLiteral(" Идентификатор "), this), "GB_MouseId");
  // E_MouseConst belongs to the base dialog and is only moved into this group.
  E_MouseConst->setParent(mouse);
  (new QVBoxLayout(mouse))->addWidget(E_MouseConst);

  // One dialog object serves both B_Load and B_Browse and lives as long as the form.
  OpenDialog1 = Named(new TFileDialog(this), "OpenDialog1");
  OpenDialog1->setDefaultSuffix(QStringLiteral("bmp"));
  OpenDialog1->setFileMode(QFileDialog::ExistingFile);
  OpenDialog1->setOption(QFileDialog::DontUseNativeDialog);
  Timer1 = Named(new QTimer(this), "Timer1");
  Timer1->setInterval(1000);
  // Kept as a replaceable function; the constructor only assigns it, so a caller can put in
  // another before the first click.
  RunOpenDialog = [](QFileDialog* dialog) { return ExecuteCommonDialog(dialog); };

  auto* right = new QVBoxLayout;
  right->addWidget(leftTop);
  right->addWidget(size);
  right->addWidget(transparency);
  right->addWidget(mouse);
  auto* top = new QHBoxLayout;
  top->addWidget(GB_Picture);
  top->addLayout(right);
  LayOutWithButtons(top);

  OnExit(Edit1, [this] { CleanSizeEdit(Edit1); });
  OnExit(Edit4, [this] { CleanSizeEdit(Edit4); });
  OnExit(Edit2, [this] { CleanCoordEdit(Edit2); });
  OnExit(Edit3, [this] { CleanCoordEdit(Edit3); });
  // clicked is emitted for the user's clicks and not by setChecked, so filling the box in below
  // does not run the handler.
  connect(CB_OriginalSize, &QCheckBox::clicked, this, [this] { UpdateEnabling(); });
  // Unlike clicked, currentIndexChanged also fires when code sets the index, hence the signal
  // blocker further down.
  connect(CB_Storage, qOverload<int>(&QComboBox::currentIndexChanged), this,
          [this] { UpdateEnabling(); });
  connect(B_Load, &QPushButton::clicked, this, [this] { B_LoadClick(); });
  connect(B_Browse, &QPushButton::clicked, this, [this] { B_LoadClick(); });
  connect(B_Paste, &QPushButton::clicked, this, [this] { B_PasteClick(); });
  // Since only clicked is connected, LoadFile and B_PasteClick can check RB_Solid without entering
  // RB_ByColorClick. For the same reason they have to clear the Transparent flag themselves.
  for (QRadioButton* radio : {RB_Solid, RB_ByLeftBottom, RB_ByColor})
    connect(radio, &QRadioButton::clicked, this, [this] { RB_ByColorClick(); });
  connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
  connect(SB_PickColor, &QPushButton::clicked, this, [this] { SB_PickColorClick(); });
  connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });

  TInterfaceGroupHolder holder;
  FinishConstruction(holder);
  // Saved because UpdatePicture overwrites the title with the sized caption and needs the plain
  // one back when there is no picture.
  pictureCaption_ = GB_Picture->title();
  // Template for the title of a loaded picture. With the default text, a 32 by 16 bitmap gives
  // "Рисунок 32x16 (BMP)".
  sizedCaption_ = Utf8ToUStr(InterfaceText(holder, QStringLiteral("GB_Picture_Sized"), kTextOther,
                                           u"Рисунок %Wx%H (%F)"));
  Label10->setText(L_pixels->text());
  OpenDialog1->setNameFilters({GeneralWord(gwBMPFiles) + QStringLiteral(" (*.bmp)"),
                               GeneralWord(gwPNGFiles) + QStringLiteral(" (*.png)"),
                               GeneralWord(gwAllFiles) + QStringLiteral(" (*.*)")});
  E_MouseConst->setText(QString::number(item->ObjectId));
  Edit5->setText(item->FileName);
  // The stored name may be relative to the scheme's folder, so it is expanded before the open
  // dialog is pointed at it. An empty name leaves the dialog at its default folder.
  if (!item->FileName.isEmpty()) {
    const QFileInfo file(ExpandFileNameRelative(item->FileName, BmpDialogSchemeFolder()));
    OpenDialog1->setDirectory(file.absolutePath());
    OpenDialog1->selectFile(file.fileName());
  }
  // The item's pictures are only borrowed here and copied at once, so later edits do not reach
  // them. If GetPicture sets neither pointer, both working pictures stay null and the preview is
  // empty.
  const TBitmapPicture* bitmap = nullptr;
  const QImage* png = nullptr;
  item->GetPicture(&bitmap, &png);
  if (bitmap)
    WorkBitmap = std::make_unique<TBitmapPicture>(*bitmap);
  else if (png)
    WorkPng = std::make_unique<QImage>(*png);
  Edit2->setText(QString::number(item->Pos.x));
  Edit3->setText(QString::number(item->Pos.y));
  // The box has the opposite sense of Sized; Button2Click inverts it back.
  CB_OriginalSize->setChecked(!item->Sized);
  {
    // Without the blocker, index 1 would run UpdateEnabling while the sizes and the radio buttons
    // are still unset. The call near the end does that work once.
    const QSignalBlocker quiet(CB_Storage);
    CB_Storage->setCurrentIndex(item->FromFile ? 1 : 0);
  }
  // With the original size chosen, the fields show the picture's own size and not the stored one.
  // An unsized item with Width 50 and a picture 120 wide shows 120, and OK then stores 120.
  if (CB_OriginalSize->isChecked()) {
    ShowWorkSize();
  } else {
    Edit1->setText(QString::number(item->Width));
    Edit4->setText(QString::number(item->Height));
  }
  // Two flags encode three choices: not Transparent is solid, Transparent alone takes the corner
  // pixel, and Transparent with FixedTransparentColor uses the set colour. A PNG or a missing
  // picture shows as solid.
  if (WorkBitmap && WorkBitmap->Transparent)
    (WorkBitmap->FixedTransparentColor ? RB_ByColor : RB_ByLeftBottom)->setChecked(true);
  else
    RB_Solid->setChecked(true);
  ShowColor(BitBtn1, WorkBitmap ? WorkBitmap->TransparentColor : 0xFFFFFF);
  B_Paste->setEnabled(BmpDialogClipboardHasBitmap());
  UpdatePicture();
  // Has to follow the filling above, because it reads the radio buttons, the file name and the
  // working picture.
  UpdateEnabling();
  PaintBox1->update();
  Timer1->start();
}

// The pointer is borrowed and dies when LoadFile or B_PasteClick replaces the picture. After a
// failed load it is not null but points to a null QImage, so callers that need pixels also test
// isNull().
const QImage* TBmpProperties::WorkImage() const {
  if (WorkBitmap) return &WorkBitmap->Image;
  if (WorkPng) return WorkPng.get();
  return nullptr;
}

// Writes 0 by 0 both when there is no picture and when the image is null.
void TBmpProperties::ShowWorkSize() {
  const QImage* image = WorkImage();
  Edit1->setText(QString::number(image ? image->width() : 0));
  Edit4->setText(QString::number(image ? image->height() : 0));
}

// Works on each axis separately. With a client width of 200, a bitmap 100 wide gives an area of
// max(200, 101) = 200 and a paint box 101 wide at x = 50. A bitmap 300 wide gives an area of 301
// and a box at x = 0, and the area scrolls.
void TBmpProperties::PlacePreview() {
  const QImage* image = WorkImage();
  const int w = image ? image->width() : 0;
  const int h = image ? image->height() : 0;
  const QSize client = ScrollBox1->viewport()->size();
  QWidget* area = ScrollBox1->widget();
  // The scroll area does not resize its widget by default, so the size is set by hand. Taking at
  // least the client size is what leaves room for centring.
  area->resize(std::max(client.width(), w + 1), std::max(client.height(), h + 1));
  PaintBox1->setGeometry(w < client.width() ? (client.width() - w) / 2 : 0,
                         h < client.height() ? (client.height() - h) / 2 : 0, w + 1, h + 1);
}

void TBmpProperties::UpdatePicture() {
  // A new picture starts at its top left corner, not at the scroll offset of the one before.
  ScrollBox1->horizontalScrollBar()->setValue(0);
  ScrollBox1->verticalScrollBar()->setValue(0);
  const QImage* image = WorkImage();
  const int w = image ? image->width() : 0;
  const int h = image ? image->height() : 0;
  PlacePreview();
  // A failed load leaves a null image, which gets the plain caption just as a missing picture
  // does.
  if (!image || image->isNull()) {
    GB_Picture->setTitle(pictureCaption_);
  } else {
    // Named strings keep the c_str() pointers valid during the call. The format shown follows the
    // holder in use, not the file name, so a pasted picture reads as BMP.
    const std::string width = std::to_string(w);
    const std::string height = std::to_string(h);
    GB_Picture->setTitle(Utf8ToUStr(ReplacePlaceholdersUtf8(
        UStrToUtf8(sizedCaption_).c_str(), "%W", width.c_str(), "%H", height.c_str(), "%F",
        WorkBitmap ? "BMP" : "PNG")));
  }
  ScrollBox1->horizontalScrollBar()->setValue(0);
  ScrollBox1->verticalScrollBar()->setValue(0);
}

// Derives the whole enabled and visible state from the controls and the working picture, so it can
// be called repeatedly and in any state. The storage mode swaps two pairs of controls: the file
// name with B_Browse, or B_Load with B_Paste.
void TBmpProperties::UpdateEnabling() {
  Edit1->setEnabled(!CB_OriginalSize->isChecked());
  Edit4->setEnabled(!CB_OriginalSize->isChecked());
  const bool linked = CB_Storage->currentIndex() == 1;
  Edit5->setVisible(linked);
  B_Browse->setVisible(linked);
  B_Load->setVisible(!linked);
  B_Paste->setVisible(!linked);
  // Transparency can be edited only for a stored bitmap. In linked mode Button2Click saves the
  // file name and not WorkBitmap, so a change made here would be lost.
  const bool transparency = !linked && WorkBitmap != nullptr;
  for (QRadioButton* radio : {RB_Solid, RB_ByLeftBottom, RB_ByColor})
    radio->setEnabled(transparency);
  // Depends on the loop above having set the radio buttons' enabled state first.
  BitBtn1->setEnabled(RB_ByColor->isEnabled() && RB_ByColor->isChecked());
  SB_PickColor->setEnabled(BitBtn1->isEnabled());
  const QImage* image = WorkImage();
  // OK needs something to save: a file name when linked, even if the file could not be read, or a
  // picture with pixels when stored.
  Button2->setEnabled(linked ? !Edit5->text().isEmpty() : image && !image->isNull());
}

void TBmpProperties::B_LoadClick() {
  // A cancelled dialog returns before anything is touched, so the present working picture
  // survives.
  if (!RunOpenDialog || !RunOpenDialog(OpenDialog1)) return;
  const QStringList chosen = ChosenFileNames(*OpenDialog1);
  if (!chosen.isEmpty()) LoadFile(chosen.first());
}

// Drops the old picture before reading, so a failed read ends with an empty preview and not with
// the previous image under a new name.
void TBmpProperties::LoadFile(const QString& path) {
  WorkBitmap.reset();
  WorkPng.reset();
  const QFileInfo file(path);
  // Only a regular file is read: a device or a pipe would block or never end.
  const bool readable = IsRegularFilePath(path);
  bool read = false;
  // The suffix alone picks the holder, in either letter case: "a.png" and "A.PNG" go to WorkPng,
  // and other files go to WorkBitmap.
  if (file.suffix().toUpper() == QStringLiteral("PNG")) {
    WorkPng = std::make_unique<QImage>();
    read = readable && ReadImageFile(path, *WorkPng);
    // Resets whatever a failed read left in the image, so isNull() reliably marks the failure for
    // UpdatePicture and UpdateEnabling.
    if (!read) *WorkPng = QImage();
  } else {
    WorkBitmap = std::make_unique<TBitmapPicture>();
    read = readable && ReadImageFile(path, WorkBitmap->Image);
    if (!read) WorkBitmap->Image = QImage();
    // A newly read bitmap starts opaque; the flag and the radio button are set together because
    // setChecked does not run the click handler.
    WorkBitmap->Transparent = false;
    RB_Solid->setChecked(true);
  }
  // Done even after a failed read, so Edit5 names the file that was chosen.
  Edit5->setText(CollapsePathMacros(path, true, BmpDialogSchemeFolder(), false));
  if (!read) {
    const std::string name = UStrToUtf8(path);
    // Pairs of placeholder and value, ended by a null pointer. The pointer into name needs that
    // string alive until the message call returns.
    const char* list[] = {"%s", name.c_str(), nullptr};
    MessageBoxByKeyFmt(0x10, "FileBadFormatMsg", u"Неверный формат файла:\n%s", list);
  }
  UpdatePicture();
  // Replaces the size fields even when a custom size was typed, so they start from the new
  // picture.
  ShowWorkSize();
  PaintBox1->update();
  UpdateEnabling();
}

void TBmpProperties::B_PasteClick() {
  // Tested again because the button's state comes from the last timer tick and the clipboard may
  // have changed since.
  if (!BmpDialogClipboardHasBitmap()) return;
  WorkBitmap.reset();
  WorkPng.reset();
  WorkBitmap = std::make_unique<TBitmapPicture>();
  // RGB32 carries no alpha, so a pasted picture starts fully opaque and its see-through parts come
  // only from the transparent colour.
  WorkBitmap->Image = QApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32);
  WorkBitmap->Transparent = false;
  RB_Solid->setChecked(true);
  UpdatePicture();
  ShowWorkSize();
  PaintBox1->update();
  UpdateEnabling();
}

// Shared by the three radio buttons: it looks at which one is checked now, not at which one sent
// the click.
void TBmpProperties::RB_ByColorClick() {
  if (!WorkBitmap) return;
  if (RB_Solid->isChecked()) {
    WorkBitmap->Transparent = false;
  } else if (RB_ByLeftBottom->isChecked()) {
    WorkBitmap->Transparent = true;
    WorkBitmap->FixedTransparentColor = false;
  } else if (RB_ByColor->isChecked()) {
    // The colour it is transparent in now (the bottom-left pixel's while
    // automatic) becomes the fixed one.
    WorkBitmap->TransparentColor = WorkBitmap->CurrentTransparentColor();
    WorkBitmap->Transparent = true;
    // Has to stay below the CurrentTransparentColor call, which needs the automatic mode still in
    // force to return the corner pixel's colour.
    WorkBitmap->FixedTransparentColor = true;
    ShowColor(BitBtn1, WorkBitmap->TransparentColor);
  }
  UpdateEnabling();
  PaintBox1->update();
}

// ChooseColor edits a local copy, so a cancelled choice leaves the bitmap alone.
// FixedTransparentColor needs no change, as the button is enabled only while RB_ByColor is
// checked.
void TBmpProperties::BitBtn1Click() {
  if (!WorkBitmap) return;
  uint32_t color = WorkBitmap->TransparentColor;
  if (ChooseColor(BitBtn1, color)) {
    WorkBitmap->TransparentColor = color;
    PaintBox1->update();
  }
}

void TBmpProperties::SB_PickColorClick() {
  // The hook can restrict the dialogs to standard cursors; the arrow then stands in for the
  // eyedropper.
  const bool standard = PictureFormHooks().StdCursorsOnly();
  PaintBox1->setCursor(standard ? QCursor(Qt::ArrowCursor) : CustomCursor(kEyedropperCursor));
}

// Coordinates are relative to PaintBox1. PaintPreview draws the bitmap unscaled at (0, 0), so they
// are also pixel positions in the image.
void TBmpProperties::PaintBox1MouseDown(int x, int y) {
  if (!SB_PickColor->isChecked() || !WorkBitmap) return;
  // The preview is one pixel larger than the bitmap: a press outside the
  // bitmap has no colour to take.
  if (!WorkBitmap->Image.valid(x, y)) return;
  const QRgb pixel = WorkBitmap->Image.pixel(x, y);
  // Packs the colour with red in the low byte: red 255, green 128, blue 0 gives 255 + 128 * 256 =
  // 0x0080FF.
  WorkBitmap->TransparentColor = static_cast<uint32_t>(qRed(pixel)) |
                                 (static_cast<uint32_t>(qGreen(pixel)) << 8) |
                                 (static_cast<uint32_t>(qBlue(pixel)) << 16);
  ShowColor(BitBtn1, WorkBitmap->TransparentColor);
  // One press ends the picking. setChecked does not emit clicked, so the cursor is restored
  // separately.
  SB_PickColor->setChecked(false);
  PaintBox1->unsetCursor();
  PaintBox1->update();
}

// Polls once a second so that the button follows copies made in other programs while the dialog is
// open.
void TBmpProperties::Timer1Timer() { B_Paste->setEnabled(BmpDialogClipboardHasBitmap()); }

// Drawing at the origin without scaling is what lets PaintBox1MouseDown use the press position as
// a pixel index.
void TBmpProperties::PaintPreview(QPainter& painter) {
  // The bitmap is shown as it will be drawn, its transparent colour see-through.
  if (WorkBitmap)
    painter.drawImage(0, 0, WorkBitmap->AsDrawn());
  else if (WorkPng)
    painter.drawImage(0, 0, *WorkPng);
}

bool TBmpProperties::eventFilter(QObject* watched, QEvent* event) {
  // The box's client size is known only once the dialog is laid out.
  if (watched == ScrollBox1->viewport() && event->type() == QEvent::Resize) PlacePreview();
  // The event type is tested first, which makes the cast to QMouseEvent valid. Any mouse button
  // counts, and the event still goes on to the base class.
  if (watched == PaintBox1 && event->type() == QEvent::MouseButtonPress) {
    const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
    PaintBox1MouseDown(at.x(), at.y());
  }
  return TItemPropDialog::eventFilter(watched, event);
}

void TBmpProperties::Button2Click() {
  if (!Item) return;
  // Cleans the fields again before they are converted, so the result does not depend on the focus
  // having left the last one edited.
  CleanSizeEdit(Edit1);
  CleanCoordEdit(Edit2);
  CleanCoordEdit(Edit3);
  CleanSizeEdit(Edit4);
  // The cached drawing was made from the old picture and settings, so it is dropped before they
  // change.
  Item->ClearDrawCache();
  if (CB_Storage->currentIndex() == 1) {
    // A linked item keeps no stored picture. Its FileBitmap and FilePng are reset too, since they
    // may hold the image of the previously linked file.
    Item->SharedPicture.Release();
    Item->FromFile = true;
    Item->FileName = Edit5->text();
    Item->FileBitmap.reset();
    Item->FilePng.reset();
  } else {
    // get() leaves ownership of the working picture with the dialog. With neither picture set, the
    // item's stored one is released.
    if (WorkBitmap)
      Item->SharedPicture.SetBitmap(WorkBitmap.get());
    else if (WorkPng)
      Item->SharedPicture.SetPng(WorkPng.get());
    else
      Item->SharedPicture.Release();
    Item->FromFile = false;
  }
  Item->Sized = !CB_OriginalSize->isChecked();
  Item->Pos = TPoint{DialogTextToInt(Edit2->text()), DialogTextToInt(Edit3->text())};
  Item->Width = DialogTextToInt(Edit1->text());
  Item->Height = DialogTextToInt(Edit4->text());
  Item->ObjectId = static_cast<uint32_t>(DialogTextToInt(E_MouseConst->text()));
}

bool ShowBmpPropertiesDialog(TGraphItem* item, QWidget* owner) {
  return RunItemPropDialog<TBmpProperties, TGraphBmp>(item, owner);
}
