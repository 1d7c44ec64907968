// The bitmap's property dialog, driven through its controls.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTemporaryDir>

#include "pictures/graph_bitmap.h"
#include "pictures/graph_container.h"
#include "pictures/ui/bmp_properties.h"
#include "pictures/ui/dialog_paint_box.h"
#include "scheme/bitmap_pool.h"
#include "tests/pictures/picture_form_support.h"
#include "tests/pictures_ui/picture_dialog_events.h"

namespace {

// A small picture file: left half red, right half blue.
QString BmpTestFile(const QTemporaryDir& dir, const char* name, const char* format) {
  // The halves differ so that a test can tell by colour which column it hit: columns 0 and 1 are
  // red, 2 and 3 blue. The bottom-left pixel is therefore red, which the transparency tests rely
  // on. Width and height differ too, so swapped axes would show up as 3x4.
  QImage image(4, 3, QImage::Format_RGB32);
  image.fill(qRgb(255, 0, 0));
  for (int y = 0; y < 3; ++y)
    for (int x = 2; x < 4; ++x) image.setPixel(x, y, qRgb(0, 0, 255));
  const QString path = dir.filePath(QString::fromUtf8(name));
  // A non-fatal check, because a fatal ASSERT_ returns without a value and so cannot stand in a
  // function that returns a QString.
  EXPECT_TRUE(image.save(path, format));
  return path;
}

// Makes the dialog's open dialog choose `path`.
void ChooseFile(TBmpProperties& form, const QString& path) {
  // The lambda keeps its own copy of the path, as it runs later, when a button is clicked.
  // Returning true stands for a file having been chosen, so the dialog goes on to load it without
  // a window waiting for input.
  form.RunOpenDialog = [path](QFileDialog* dialog) {
    dialog->selectFile(path);
    return true;
  };
}

// The odd letter case in the extension is deliberate: the file must load as a PNG with the name
// spelled "x.PnG".
TEST(BmpPropertiesTest, LoadingAPngMakesAPngWorkingPicture) {
  QTemporaryDir dir;
  const QString png = BmpTestFile(dir, "x.PnG", "PNG");
  TGraphContainer picture;
  // Passing the container to the constructor is enough to put the item into the picture; other
  // tests here write the container out and find this item as First when it is read back.
  auto* bmp = new TGraphBmp(&picture);
  TPicDlgMessageBoxes boxes(1);
  TBmpProperties form(nullptr, bmp);
  form.show();
  EXPECT_FALSE(form.Button2->isEnabled());  // nothing to store yet
  ChooseFile(form, png);
  PicDlgClick(form.B_Load);
  // A load fills one of two working pictures, WorkPng or WorkBitmap, and the choice decides which
  // controls apply. The check is fatal because the ones after it make sense only for a PNG.
  ASSERT_TRUE(form.WorkPng);
  EXPECT_FALSE(form.WorkBitmap);
  EXPECT_TRUE(TPicDlgMessageBoxes::Shown().empty());
  // The transparency choices are for plain bitmaps, so a PNG turns them off. Loading a BMP leaves
  // them on, as the cancel test shows.
  EXPECT_FALSE(form.RB_Solid->isEnabled());
  EXPECT_FALSE(form.RB_ByColor->isEnabled());
  EXPECT_EQ(form.GB_Picture->title(), "Рисунок 4x3 (PNG)");
  // Edit1 is the width and Edit4 the height, both filled from the loaded picture.
  EXPECT_EQ(form.Edit1->text(), "4");
  EXPECT_EQ(form.Edit4->text(), "3");
  EXPECT_TRUE(form.Button2->isEnabled());
}

// One dialog stores the picture and a second one opens on it, so the preview is laid out from the
// item's stored picture and not by a load.
TEST(BmpPropertiesTest, TheStoredPictureOpensCentredInThePreview) {
  QTemporaryDir dir;
  const QString path = BmpTestFile(dir, "centre.bmp", "BMP");
  TGraphContainer picture;
  auto* bmp = new TGraphBmp(&picture);
  {
    // The block destroys the first dialog before the second is built, so that nothing but the item
    // carries the picture over.
    TBmpProperties first(nullptr, bmp);
    first.show();
    ChooseFile(first, path);
    PicDlgClick(first.B_Load);
    PicDlgClick(first.Button2);
  }
  ASSERT_FALSE(bmp->SharedPicture.IsEmpty());
  TBmpProperties form(nullptr, bmp);
  form.show();
  ASSERT_TRUE(form.WorkBitmap);
  // The viewport is measured after show(), when the layout has given the scroll area its real
  // size.
  const QSize client = form.ScrollBox1->viewport()->size();
  // Guards the arithmetic below: centring means something only when the view is much larger than
  // the 4x3 picture.
  ASSERT_GT(client.width(), 100);
  // The box is 5x4, one pixel larger than the bitmap each way, but is centred by the bitmap's own
  // size. In a view 200 wide the left edge is (200 - 4) / 2 = 98, whereas the box's width would
  // give 97.
  EXPECT_EQ(form.PaintBox1->geometry(),
            QRect((client.width() - 4) / 2, (client.height() - 3) / 2, 5, 4));
}

// A loaded picture stays in the dialog's working copy until OK. Cancelling must leave both the
// item and the shared pool as they were.
TEST(BmpPropertiesTest, CancelAfterLoadingLeavesItemAndPool) {
  QTemporaryDir dir;
  const QString path = BmpTestFile(dir, "a.bmp", "BMP");
  TGraphContainer picture;
  auto* bmp = new TGraphBmp(&picture);
  // The pool is reached through a global function and may hold entries from elsewhere, so the test
  // compares with the count at the start and not with zero.
  const int32_t pooled = BitmapPool().Count();
  TBmpProperties form(nullptr, bmp);
  form.show();
  ChooseFile(form, path);
  PicDlgClick(form.B_Load);
  ASSERT_TRUE(form.WorkBitmap);
  EXPECT_EQ(form.GB_Picture->title(), "Рисунок 4x3 (BMP)");
  EXPECT_TRUE(form.RB_Solid->isChecked());
  EXPECT_TRUE(form.RB_ByColor->isEnabled());
  PicDlgClick(form.Button1);
  EXPECT_TRUE(bmp->SharedPicture.IsEmpty());
  EXPECT_EQ(BitmapPool().Count(), pooled);
}

// Follows one bitmap through the whole dialog: load, pick a colour, type position and size, press
// OK, then check the item, its binary form and a reopened dialog.
TEST(BmpPropertiesTest, AStoredBitmapWithAPickedTransparentColour) {
  QTemporaryDir dir;
  const QString path = BmpTestFile(dir, "b.bmp", "BMP");
  TGraphContainer picture;
  auto* bmp = new TGraphBmp(&picture);
  TBmpProperties form(nullptr, bmp);
  form.show();
  ChooseFile(form, path);
  PicDlgClick(form.B_Load);
  PicDlgClick(form.RB_ByColor);
  EXPECT_TRUE(form.BitBtn1->isEnabled());
  EXPECT_TRUE(form.SB_PickColor->isEnabled());
  // The swatch shows the colour taken (red) at once.
  EXPECT_EQ(form.BitBtn1->icon().pixmap(30, 12).toImage().pixelColor(15, 6), QColor(255, 0, 0));
  PicDlgClick(form.SB_PickColor);
  EXPECT_TRUE(form.SB_PickColor->isChecked());
  // The preview is one pixel wider and higher than the bitmap: a press
  // there takes no colour and keeps the button down.
  PicDlgClickAt(form.PaintBox1, QPoint(4, 1));
  EXPECT_TRUE(form.SB_PickColor->isChecked());
  // Still the colour "Задать цвет:" took: the bottom-left red's.
  EXPECT_EQ(form.WorkBitmap->TransparentColor, 0x0000FFu);
  // Column 3 lies in the blue half. A press inside the bitmap takes the colour under it and
  // releases the pick button, so one click picks one colour.
  PicDlgClickAt(form.PaintBox1, QPoint(3, 1));
  EXPECT_FALSE(form.SB_PickColor->isChecked());
  EXPECT_EQ(form.WorkBitmap->TransparentColor, 0xFF0000u);  // blue as COLORREF

  // A position may be negative, so the sign is kept.
  PicDlgType(form.Edit2, "-7");
  // Positions are whole numbers: the text is cut at the comma and 8 is stored.
  PicDlgType(form.Edit3, "8,5");
  // Clearing this box is what makes the item Sized, so that the width and height typed next are
  // stored with it.
  PicDlgClick(form.CB_OriginalSize);
  EXPECT_FALSE(form.CB_OriginalSize->isChecked());
  PicDlgType(form.Edit1, "40");
  // A height of 0 is raised to 1, the value checked below.
  PicDlgType(form.Edit4, "0");
  PicDlgType(form.E_MouseConst, "9");
  PicDlgClick(form.Button2);
  EXPECT_EQ(form.result(), 1);
  const TBitmapPicture* stored = bmp->SharedPicture.Bitmap();
  ASSERT_NE(stored, nullptr);
  EXPECT_TRUE(stored->Transparent);
  EXPECT_TRUE(stored->FixedTransparentColor);
  EXPECT_EQ(stored->TransparentColor, 0xFF0000u);
  // The typed size belongs to the item alone: the stored image keeps its own 4x3 pixels though the
  // item is 40x1.
  EXPECT_EQ(stored->Image.size(), QSize(4, 3));
  EXPECT_FALSE(bmp->FromFile);
  EXPECT_TRUE(bmp->Sized);
  EXPECT_EQ(bmp->Pos, (TPoint{-7, 8}));
  EXPECT_EQ(bmp->Width, 40);
  EXPECT_EQ(bmp->Height, 1);
  EXPECT_EQ(bmp->ObjectId, 9u);

  // The stored picture survives the binary picture form.
  TGraphContainer copy;
  ASSERT_TRUE(ReadPictureBin(PictureBinOf(picture), copy));
  ASSERT_NE(copy.First, nullptr);
  EXPECT_TRUE(copy.First->SameAs(bmp));

  // Reopened, the dialog shows the fixed transparent colour.
  TBmpProperties again(nullptr, bmp);
  EXPECT_TRUE(again.RB_ByColor->isChecked());
  EXPECT_FALSE(again.CB_OriginalSize->isChecked());
  EXPECT_EQ(again.Edit1->text(), "40");
}

// The preview shows the bitmap as it will be drawn: the pixels of its
// transparent colour show the preview's background, which the pixel past
// the bitmap's corner shows too.
TEST(BmpPropertiesTest, ThePreviewShowsTheTransparency) {
  QTemporaryDir dir;
  const QString path = BmpTestFile(dir, "t.bmp", "BMP");  // red left, blue right
  TGraphContainer picture;
  auto* bmp = new TGraphBmp(&picture);
  TBmpProperties form(nullptr, bmp);
  form.show();
  ChooseFile(form, path);
  PicDlgClick(form.B_Load);
  // Tells which halves of the bitmap were visible in one grab of the preview.
  struct TShown {
    bool RedSeen, BlueSeen;
  };
  // Grabs the preview as painted now and samples three pixels. Point (4, 3) lies just past the 4x3
  // bitmap, in the box's extra column and row, so it gives the background to compare with.
  const auto shown = [&form] {
    const QImage preview = form.PaintBox1->grab().toImage();
    const QRgb background = preview.pixel(4, 3);
    // The masks drop the alpha byte and compare colour alone. Were the background itself red or
    // blue, a transparent half could not be told from a painted one.
    EXPECT_NE(background & 0xFFFFFF, qRgb(255, 0, 0) & 0xFFFFFF);
    EXPECT_NE(background & 0xFFFFFF, qRgb(0, 0, 255) & 0xFFFFFF);
    // The samples are opposite corners, bottom-left in the red half and top-right in the blue.
    // Either must be its pure colour or the background, so a blended or wrong colour fails here
    // and is not just reported as unseen.
    const QRgb red = preview.pixel(0, 2);
    const QRgb blue = preview.pixel(3, 0);
    EXPECT_TRUE(red == background || red == qRgb(255, 0, 0)) << std::hex << red;
    EXPECT_TRUE(blue == background || blue == qRgb(0, 0, 255)) << std::hex << blue;
    return TShown{red == qRgb(255, 0, 0), blue == qRgb(0, 0, 255)};
  };
  {
    // The lambda's checks sit on the same lines for all five steps, so the trace text is what
    // tells which step failed.
    SCOPED_TRACE("opaque");
    const TShown s = shown();
    EXPECT_TRUE(s.RedSeen);
    EXPECT_TRUE(s.BlueSeen);
  }
  {
    SCOPED_TRACE("by the bottom-left corner");
    // The bottom-left pixel is red, so the red half gives way to the background.
    PicDlgClick(form.RB_ByLeftBottom);
    const TShown s = shown();
    EXPECT_FALSE(s.RedSeen);
    EXPECT_TRUE(s.BlueSeen);
  }
  {
    SCOPED_TRACE("a fixed colour: the one it was transparent in");
    // Changing to a fixed colour starts from the current transparent colour, red, so the preview
    // must look the same as in the step before.
    PicDlgClick(form.RB_ByColor);
    const TShown s = shown();
    EXPECT_FALSE(s.RedSeen);
    EXPECT_TRUE(s.BlueSeen);
  }
  {
    SCOPED_TRACE("a colour picked on the preview");
    PicDlgClick(form.SB_PickColor);
    // The pick replaces red with blue as the transparent colour, so red must come back as blue
    // goes.
    PicDlgClickAt(form.PaintBox1, QPoint(3, 1));
    const TShown s = shown();
    EXPECT_TRUE(s.RedSeen);
    EXPECT_FALSE(s.BlueSeen);
  }
  {
    SCOPED_TRACE("opaque again");
    // Both halves return, which shows that making a colour transparent leaves the bitmap's pixels
    // unharmed.
    PicDlgClick(form.RB_Solid);
    const TShown s = shown();
    EXPECT_TRUE(s.RedSeen);
    EXPECT_TRUE(s.BlueSeen);
  }
}

TEST(BmpPropertiesTest, ALinkedFileNeedsANameAndSurvivesTheTextForm) {
  QTemporaryDir dir;
  const QString path = BmpTestFile(dir, "c.bmp", "BMP");
  TGraphContainer picture;
  auto* bmp = new TGraphBmp(&picture);
  TBmpProperties form(nullptr, bmp);
  form.show();
  // The second storage choice keeps a file name in place of the pixels: the name field and its
  // browse button take the place of the load button, and OK waits for a name.
  form.CB_Storage->setCurrentIndex(1);
  EXPECT_FALSE(form.Edit5->isHidden());
  EXPECT_FALSE(form.B_Browse->isHidden());
  EXPECT_TRUE(form.B_Load->isHidden());
  EXPECT_FALSE(form.Button2->isEnabled());
  ChooseFile(form, path);
  PicDlgClick(form.B_Browse);
  EXPECT_FALSE(form.Edit5->text().isEmpty());
  EXPECT_TRUE(form.Button2->isEnabled());
  EXPECT_FALSE(form.RB_Solid->isEnabled());  // no transparency for a linked file
  PicDlgClick(form.Button2);
  EXPECT_TRUE(bmp->FromFile);
  // Compared with the field and not with the path, so the test does not depend on how the dialog
  // writes the chosen name.
  EXPECT_EQ(bmp->FileName, form.Edit5->text());
  EXPECT_FALSE(bmp->Sized);  // "Исходный размер" stays checked
  TGraphContainer copy;
  TTextFileStack reader;
  ASSERT_TRUE(ReadPictureText(PictureTextOf(picture), copy, reader));
  ASSERT_NE(copy.First, nullptr);
  EXPECT_TRUE(copy.First->SameAs(bmp)) << PictureTextOf(picture);
}

TEST(BmpPropertiesTest, AnUnreadableFileIsReportedAndKeepsOkDisabled) {
  QTemporaryDir dir;
  const QString path = dir.filePath("bad.bmp");
  {
    // The block closes the file before the dialog reads it, so the text is really on disk by then.
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a picture");
  }
  TGraphContainer picture;
  auto* bmp = new TGraphBmp(&picture);
  // Set up before the click so that the error box is recorded in Shown(), where the test can read
  // it, and does not stop the test.
  TPicDlgMessageBoxes boxes(1);
  TBmpProperties form(nullptr, bmp);
  form.show();
  ChooseFile(form, path);
  PicDlgClick(form.B_Load);
  ASSERT_EQ(TPicDlgMessageBoxes::Shown().size(), 1u);
  EXPECT_EQ(TPicDlgMessageBoxes::Shown()[0].Flags, 0x10);
  EXPECT_TRUE(TPicDlgMessageBoxes::Shown()[0].Text.contains("bad.bmp"));
  // A failed load leaves nothing to store, so OK stays off as in a newly opened dialog.
  EXPECT_FALSE(form.Button2->isEnabled());
}

// The clipboard is shared by the whole program, so the test fills it before opening the dialog and
// empties it itself at the end.
TEST(BmpPropertiesTest, PastingTakesTheClipboardBitmap) {
  QImage image(5, 2, QImage::Format_RGB32);
  image.fill(qRgb(0, 255, 0));
  QApplication::clipboard()->setImage(image);
  TGraphContainer picture;
  auto* bmp = new TGraphBmp(&picture);
  TBmpProperties form(nullptr, bmp);
  form.show();
  EXPECT_TRUE(form.B_Paste->isEnabled());
  PicDlgClick(form.B_Paste);
  ASSERT_TRUE(form.WorkBitmap);
  EXPECT_EQ(form.WorkBitmap->Image.size(), QSize(5, 2));
  EXPECT_EQ(form.Edit1->text(), "5");
  QApplication::clipboard()->clear();
  // The timer's handler is called directly, so the test need not wait for the timer to notice that
  // the clipboard is empty.
  form.Timer1Timer();
  EXPECT_FALSE(form.B_Paste->isEnabled());
}

}  // namespace
