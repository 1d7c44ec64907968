// The picture frame of the library object dialog: the file types its load
// button offers, in the interface language, and how it shows a bitmap.

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTemporaryDir>

#include "library/ui/icon_select_frame.h"
#include "tests/interface_texts/language_fixture.h"

namespace {

class IconSelectFrameTest : public TLanguageFixture {
 protected:
  // The file types offered by a click on the frame's load button.
  static QString OfferedTypes(TIconSelectFrame& frame) {
    QString offered;
    frame.ChooseFile = [&offered](const QString&, const QString& filter) {
      offered = filter;
      return QString();
    };
    frame.show();
    const QPointF at = frame.B_Load->rect().center();
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
      QMouseEvent event(type, at, frame.B_Load->mapToGlobal(at), Qt::LeftButton,
                        type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                        Qt::NoModifier);
      QApplication::sendEvent(frame.B_Load, &event);
    }
    return offered;
  }
};

TEST_F(IconSelectFrameTest, TheIconFileTypesAreNamedByTheFramesTexts) {
  const struct {
    const char* Language;
    const char* All;
    const char* Windows;
  } cases[] = {{nullptr, "Все типы значков", "Иконки"}, {"XX", "All icon kinds", "Windows icons"}};
  WriteLanguageFile(SettingsFolder(), "XX",
                    {{"TIconSelectFrame", "Filter_AllIcons", 6, "All icon kinds"},
                     {"TIconSelectFrame", "Filter_WinIcons", 6, "Windows icons"}});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Language ? c.Language : "built in");
    if (c.Language) UseLanguage(c.Language);
    TIconSelectFrame frame;
    frame.IconSize = 16;
    const QStringList types = OfferedTypes(frame).split(QStringLiteral(";;"));
    ASSERT_GE(types.size(), 4);
    EXPECT_EQ(types[0], QString::fromUtf8(c.All) + QStringLiteral(" (*.bmp *.ico *.i16 *.b16)"));
    EXPECT_EQ(types[2], QString::fromUtf8(c.Windows) + QStringLiteral(" (*.ico)"));
  }
}

// A bitmap in the frame is see-through where it has the colour of its
// bottom-left pixel, whether loaded from a file or pasted, at its own size
// or stretched to the frame's: the frame's own background shows there.
TEST_F(IconSelectFrameTest, ABitmapIsShownTransparentByItsBottomLeftColour) {
  QImage bitmap(16, 16, QImage::Format_RGB32);
  bitmap.fill(qRgb(255, 0, 255));
  for (int y = 4; y < 12; ++y)
    for (int x = 4; x < 12; ++x) bitmap.setPixel(x, y, qRgb(0, 0, 0));
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("Gain.bmp"));
  ASSERT_TRUE(bitmap.save(path, "BMP"));
  for (const int size : {16, 32}) {
    for (const bool pasted : {false, true}) {
      SCOPED_TRACE(testing::Message() << size << (pasted ? " pasted" : " loaded"));
      TIconSelectFrame frame;
      frame.IconSize = size;
      frame.show();
      if (pasted) {
        QGuiApplication::clipboard()->setImage(bitmap);
        frame.UpdateButtons();
        ASSERT_TRUE(frame.B_Paste->isEnabled());
        const QPointF at = frame.B_Paste->rect().center();
        for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
          QMouseEvent event(type, at, frame.B_Paste->mapToGlobal(at), Qt::LeftButton,
                            type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                            Qt::NoModifier);
          QApplication::sendEvent(frame.B_Paste, &event);
        }
        EXPECT_TRUE(frame.Changed);
      } else {
        ASSERT_TRUE(frame.LoadBitmap(path));
      }
      ASSERT_TRUE(frame.Picture.Present());
      const QImage shown = frame.PaintBox1->grab().toImage();
      const QPoint centre = shown.rect().center();
      const QPoint corner = centre - QPoint(size / 2, size / 2);  // the picture's top left
      const QRgb background = shown.pixel(centre.x() - size / 2 - 6, centre.y());
      EXPECT_NE(background & 0xFFFFFF, 0xFF00FFu);
      EXPECT_EQ(shown.pixel(corner + QPoint(1, 1)), background) << std::hex << shown.pixel(corner + QPoint(1, 1));
      EXPECT_EQ(shown.pixel(corner + QPoint(size - 2, size - 2)), background);
      EXPECT_EQ(shown.pixel(centre), qRgb(0, 0, 0));
      // The picture itself keeps its colours: it is written as it came.
      EXPECT_EQ(frame.Picture.Image.pixel(0, 15) & 0xFFFFFF, 0xFF00FFu);
    }
  }
}

}  // namespace
