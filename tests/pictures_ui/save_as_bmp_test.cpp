// Export of a vector picture to a bitmap file: the boundary and zoom fields
// and their corrections, the image drawn from them, the shrunk preview and
// the file dialog whose filter decides the format.

#include "pictures/ui/save_as_bmp.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QTimer>

#include "foundation/font_options.h"
#include "foundation/help_topics.h"
#include "interface_texts/interface_group_holder.h"
#include "pictures/graph_container.h"
#include "pictures/graph_view.h"
#include "tests/interface_texts/language_fixture.h"
#include "tests/pictures/picture_form_support.h"

namespace {

// Checks the bitmap export form from typed fields to written files, on a picture holding one
// filled rectangle. Text is typed key by key, and the exit handlers are then called by hand to
// correct the fields and redraw Bitmap, whose size and pixels are compared. The save test steers
// the modal file dialog from a timer, and the language test changes global settings and restores
// them.
void RasterKey(QWidget* w, int key, const QString& text = QString()) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
  QApplication::sendEvent(w, &press);
  QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
  QApplication::sendEvent(w, &release);
}

// Replaces the field's text by key events, so it passes through the same input path as a user's
// typing. For digits, Latin letters and common signs the upper-case character code is also Qt's
// key code. The focus stays in the field, so callers run the exit handler themselves.
void RasterType(QLineEdit* edit, const QString& text) {
  edit->selectAll();
  RasterKey(edit, Qt::Key_Delete);
  for (QChar ch : text) RasterKey(edit, ch.toUpper().unicode(), QString(ch));
}

class SaveAsBmpTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TTextFileStack reader;
    // A fatal failure in SetUp makes googletest skip the test body, so no test runs on an unread
    // picture. Fill 255 is red, the low byte of the colour number.
    ASSERT_TRUE(ReadPictureText(
        PictureOfLines("  rect from 10 20 size 40 30 solid color 0 fill 255\r\n"), picture_,
        reader));
  }
  // Takes the expected rectangle from the picture itself at the given zoom, so the tests need no
  // fixed sizes.
  TERect Bounds(double zoom) {
    TGraphView view;
    view.Zoom = zoom;
    return picture_.GetRect(view);
  }
  TGraphContainer picture_;
};

TEST_F(SaveAsBmpTest, OpensWithTheBoundariesAtZoomOne) {
  TSaveAsBmp form(nullptr, &picture_);
  const TERect r = Bounds(1.0);
  EXPECT_EQ(form.Edit3->text(), QStringLiteral("1.0000"));
  // The bitmap is one pixel larger each way than the bounding rectangle's width and height.
  EXPECT_EQ(form.Edit1->text(), QString::number(r.Width + 1));
  EXPECT_EQ(form.Edit2->text(), QString::number(r.Height + 1));
  EXPECT_EQ(form.Edit4->text(), QString::number(r.Left));
  EXPECT_EQ(form.Edit5->text(), QString::number(r.Top));
  EXPECT_EQ(form.Label6->text(), QString("%1 x %2").arg(r.Width + 1).arg(r.Height + 1));
  EXPECT_TRUE(form.RB_RealSize->isChecked());
  EXPECT_EQ(form.Bitmap.size(), QSize(r.Width + 1, r.Height + 1));
}

TEST_F(SaveAsBmpTest, ANewZoomRefillsTheBoundariesOnlyOnce) {
  TSaveAsBmp form(nullptr, &picture_);
  form.show();
  // A decimal comma is accepted and rewritten as a point: "2,5" is shown as "2.5".
  RasterType(form.Edit3, QStringLiteral("2,5"));
  form.Edit3Exit();
  const TERect r = Bounds(2.5);
  EXPECT_EQ(form.Edit3->text(), QStringLiteral("2.5"));
  EXPECT_EQ(form.Edit1->text(), QString::number(r.Width + 1));
  EXPECT_EQ(form.Edit4->text(), QString::number(r.Left));
  EXPECT_EQ(form.Label6->text(), QString("%1 x %2").arg(r.Width + 1).arg(r.Height + 1));
  RasterType(form.Edit1, QStringLiteral("33"));
  form.EditExit();
  // The zoom is unchanged this time, so leaving its field must not refill the boundaries;
  // otherwise the typed width of 33 would be lost.
  form.Edit3Exit();
  EXPECT_EQ(form.Edit1->text(), QStringLiteral("33"));
  EXPECT_EQ(form.Bitmap.width(), 33);
}

TEST_F(SaveAsBmpTest, WidthAndHeightAreNeverBelowOne) {
  TSaveAsBmp form(nullptr, &picture_);
  form.show();
  // -5 comes out as 5, zero and text without a number become 1, and a fraction is cut off, not
  // rounded: 12.7 gives 12.
  const struct {
    const char* Typed;
    const char* Shown;
  } cases[] = {{"-5", "5"}, {"0", "1"}, {"abc", "1"}, {"12.7", "12"}};
  for (const auto& c : cases) {
    RasterType(form.Edit1, QString::fromUtf8(c.Typed));
    form.EditExit();
    EXPECT_EQ(form.Edit1->text(), QString::fromUtf8(c.Shown)) << c.Typed;
  }
}

TEST_F(SaveAsBmpTest, TheImageStartsAtTheGivenPointOnTheBackground) {
  TSaveAsBmp form(nullptr, &picture_);
  form.show();
  // Set before EditExit, which redraws the bitmap with it.
  form.BackgroundColor = 0x00FF00;  // green
  RasterType(form.Edit4, QStringLiteral("-10"));
  RasterType(form.Edit5, QStringLiteral("-10"));
  RasterType(form.Edit1, QStringLiteral("80"));
  RasterType(form.Edit2, QStringLiteral("80"));
  form.EditExit();
  // The rectangle's corner (10, 20) lands at (20, 30).
  EXPECT_EQ(form.Bitmap.pixel(35, 45), qRgb(255, 0, 0));
  // With the origin at -10 the rectangle covers about 20 to 60 across and 30 to 60 down. This
  // point lies to its left and the next one above it, so both show the background.
  EXPECT_EQ(form.Bitmap.pixel(15, 45), qRgb(0, 255, 0));
  EXPECT_EQ(form.Bitmap.pixel(35, 25), qRgb(0, 255, 0));
}

TEST_F(SaveAsBmpTest, AWideBitmapIsShrunkToTheScrollBoxWidth) {
  TSaveAsBmp form(nullptr, &picture_);
  form.show();
  RasterType(form.Edit1, QStringLiteral("600"));
  RasterType(form.Edit2, QStringLiteral("200"));
  form.EditExit();
  EXPECT_EQ(form.PaintBox1->size(), QSize(601, 201));
  // Space on the focused radio button selects it as a user would, so its click handling runs too.
  form.RB_WholePicture->setFocus();
  RasterKey(form.RB_WholePicture, Qt::Key_Space, QStringLiteral(" "));
  ASSERT_TRUE(form.RB_WholePicture->isChecked());
  // The viewport's size as if no scroll bars were shown, so the expectation does not change when
  // they appear or vanish.
  const QSize client = form.ScrollBox1->maximumViewportSize();
  // Ten pixels are kept free. With a client width of 310 the factor is 300 / 600 = 0.5, and the
  // preview measures 301 by 101.
  const double f = (client.width() - 10) / 600.0;
  EXPECT_EQ(form.PaintBox1->width(), int(600 * f + 1));
  EXPECT_EQ(form.PaintBox1->height(), int(200 * f + 1));
  EXPECT_LT(form.PaintBox1->width(), client.width());
}

TEST_F(SaveAsBmpTest, TheNameOrElseTheFilterDecidesTheFormatAndCancelWritesNothing) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  struct TCase {
    int Filter;  // -1: cancel
    QString Typed;
    QString Written;
    QByteArray Signature;
  };
  const TCase cases[] = {
      // A typed picture extension keeps its format; a bare name takes
      // the chosen one.
      {1, dir.filePath("a.bmp"), dir.filePath("a.bmp"), QByteArray("BM")},
      {0, dir.filePath("b"), dir.filePath("b.bmp"), QByteArray("BM")},
      {0, dir.filePath("c.png"), dir.filePath("c.png"), QByteArray("\x89PNG", 4)},
      {-1, QString(), QString(), QByteArray()},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Typed.toStdString());
    TSaveAsBmp form(nullptr, &picture_);
    form.show();
    // Queued before the save key is sent: the file dialog runs its own event loop inside that key
    // press, and the timer fires there. The case is captured by copy.
    QTimer::singleShot(0, &form, [c] {
      auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(dialog, nullptr);
      // Finds the name field by its object name in Qt's own file dialog; a native dialog would
      // have no such child.
      auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
      ASSERT_NE(edit, nullptr);
      if (c.Filter < 0) return RasterKey(edit, Qt::Key_Escape);
      dialog->selectNameFilter(dialog->nameFilters().value(c.Filter));
      dialog->setDirectory(QFileInfo(c.Typed).absolutePath());
      RasterType(edit, QFileInfo(c.Typed).fileName());
      RasterKey(edit, Qt::Key_Return);
    });
    form.B_Save->setFocus();
    RasterKey(form.B_Save, Qt::Key_Space, QStringLiteral(" "));
    // The form closes with 1 even when the file dialog was cancelled.
    EXPECT_EQ(form.result(), 1);
    if (c.Filter < 0) {
      // The cases share one folder, so the cancel case has to come last: the three files are those
      // written before it.
      EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 3);
      continue;
    }
    QFile file(c.Written);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.read(8).startsWith(c.Signature));
  }
}

}  // namespace

namespace {
class SaveAsBmpLanguage : public TLanguageFixture {};
}  // namespace

TEST_F(SaveAsBmpLanguage, TheFormIsTranslatedAndTakesTheStoredFonts) {
  WriteLanguageFile(ProgramFolder(), "English",
                    {{"TSaveAsBmp", "GB_Preview", kTextCaption, "Preview"},
                     {"TSaveAsBmp", "L_pixels", kTextCaption, "pixels"},
                     {"TSaveAsBmp", "L_Scale", kTextCaption, "Factor"}});
  // The language file has to be written before this, and the form built after it, for the captions
  // to be found.
  UseLanguage("English");
  SetGeneralWord(gwCancelButton, QStringLiteral("Cancel"));
  // These settings are global and outlive the test, so their values are kept and put back at the
  // end.
  const bool savedQualityOn = GlobalFontQualityOn;
  const uint8_t savedQuality = GlobalFontQuality;
  GlobalFontQualityOn = true;
  GlobalFontQuality = fqNonAntialiased;
  const uint8_t savedHelp = HelpTopicAvailable;
  HelpTopicAvailable = 1;
  {
    // Built with no picture, since only captions, fonts and buttons are checked.
    TSaveAsBmp form(nullptr, nullptr);
    auto* preview = form.findChild<QGroupBox*>(QStringLiteral("GB_Preview"));
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->title().trimmed(), QStringLiteral("Preview"));
    EXPECT_EQ(form.findChild<QLabel*>(QStringLiteral("L_Scale"))->text(), QStringLiteral("Factor"));
    EXPECT_EQ(form.L_pixels->text(), QStringLiteral("pixels"));
    // Label5 has no entry in the language file above, yet it shows the same word as L_pixels.
    EXPECT_EQ(form.Label5->text(), QStringLiteral("pixels"));
    EXPECT_EQ(form.Button1->text(), QStringLiteral("Cancel"));
    EXPECT_FALSE(form.Button5->isHidden());
    EXPECT_TRUE(form.Edit3->font().styleStrategy() & QFont::NoAntialias);
  }
  // Changed between two forms, because the help button's visibility is checked on a newly built
  // one.
  HelpTopicAvailable = 0;
  {
    TSaveAsBmp form(nullptr, nullptr);
    EXPECT_TRUE(form.Button5->isHidden());
  }
  HelpTopicAvailable = savedHelp;
  GlobalFontQualityOn = savedQualityOn;
  GlobalFontQuality = savedQuality;
}
