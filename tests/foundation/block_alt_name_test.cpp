/*
 * Checks how a multi-line text is split, measured and placed, and how a single text is set inside
 * a rectangle. A recording canvas takes the place of a real painter, so each expected position is
 * plain arithmetic on characters of 10 by 12 pixels. In the placement tests the order is SetText,
 * Measure, then Draw, which is given the width of the box. The last test paints with a real
 * QPainter to see the clipping in pixels.
 */
#include "foundation/block_alt_name.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <vector>

#include "foundation/text_canvas.h"

namespace {

// Every character is 10 pixels wide (an empty text 0) and 12 high; drawn
// texts are recorded.
class TRecordingCanvas : public TTextCanvas {
 public:
  // Clip stays a null QRect for TextOut, so only texts drawn through TextRect carry a rectangle.
  struct TDrawn {
    int X, Y;
    QString Text;
    QRect Clip;
  };
  QSize TextExtent(const QString& text) override { return QSize(int(text.size()) * 10, 12); }
  void TextOut(int x, int y, const QString& text) override { Drawn.push_back({x, y, text, {}}); }
  void TextRect(const QRect& clip, int x, int y, const QString& text) override {
    Drawn.push_back({x, y, text, clip});
  }
  std::vector<TDrawn> Drawn;
};

}  // namespace

TEST(BlockAltName, SplitsLines) {
  TBlockAltName name;
  name.SetText(QStringLiteral("A\r\nBC"));
  ASSERT_EQ(name.LineCount(), 2);
  EXPECT_EQ(name.Line(0), QStringLiteral("A"));
  EXPECT_EQ(name.Line(1), QStringLiteral("BC"));

  TRecordingCanvas canvas;
  int32_t width = 0, height = 0;
  // A line break at the very end opens one more line. The width is that of the widest line, 3 * 10
  // = 30.
  name.SetText(QStringLiteral("ABC\n"));
  ASSERT_EQ(name.LineCount(), 2);
  name.Measure(&canvas, &width, &height);
  EXPECT_EQ(width, 30);
  EXPECT_EQ(height, 24);  // the empty last line adds its height

  // A null string still counts as one line, while Clear leaves none, and Draw then makes no canvas
  // call.
  name.SetText(QString());
  EXPECT_EQ(name.LineCount(), 1);
  name.Clear();
  EXPECT_EQ(name.LineCount(), 0);
  name.Draw(&canvas, 0, 0, 10);
  EXPECT_TRUE(canvas.Drawn.empty());
}

TEST(BlockAltName, PlacesLinesByAlignment) {
  TRecordingCanvas canvas;
  TBlockAltName name;
  name.SetText(QStringLiteral("ABCD\nAB"));
  name.Measure(&canvas, nullptr, nullptr);
  // In a box of 71 the lines are 40 and 20 wide, which leaves 31 and 51 free. Alignment 0 puts
  // half of that on the left, rounded down (15 and 25), 1 puts all of it there, and 2 none.
  struct {
    uint8_t Alignment;
    int FirstX, SecondX;
  } cases[] = {{0, 100 + 15, 100 + 25}, {1, 100 + 31, 100 + 51}, {2, 100, 100}};
  for (const auto& c : cases) {
    canvas.Drawn.clear();
    name.Alignment = c.Alignment;
    name.Draw(&canvas, 100, 50, 71);  // the second line is 51 narrower
    ASSERT_EQ(canvas.Drawn.size(), 2u);
    EXPECT_EQ(canvas.Drawn[0].X, c.FirstX) << int(c.Alignment);
    EXPECT_EQ(canvas.Drawn[1].X, c.SecondX) << int(c.Alignment);
    EXPECT_EQ(canvas.Drawn[0].Y, 50);
    EXPECT_EQ(canvas.Drawn[1].Y, 62);
  }

  // A centred line 11 pixels narrower than the box starts 5 pixels in.
  name.SetText(QStringLiteral("X\nABC"));
  name.Measure(&canvas, nullptr, nullptr);
  name.Alignment = 0;
  canvas.Drawn.clear();
  name.Draw(&canvas, 7, 0, 21);
  EXPECT_EQ(canvas.Drawn[0].X, 7 + 5);

  // A single line sits at the left edge whatever the alignment.
  name.SetText(QStringLiteral("AB"));
  name.Measure(&canvas, nullptr, nullptr);
  // By the rule for several lines this text of 20 in a box of 200 would start at 97 or 187.
  for (uint8_t alignment : {0, 1}) {
    name.Alignment = alignment;
    canvas.Drawn.clear();
    name.Draw(&canvas, 7, 3, 200);
    ASSERT_EQ(canvas.Drawn.size(), 1u);
    EXPECT_EQ(canvas.Drawn[0].X, 7);
  }
}

TEST(TextInRect, PlacesAndClipsTheText) {
  TRecordingCanvas canvas;
  // QRect::right() and bottom() would answer 109 and 49, so the expected values use left + width
  // and top + height.
  const QRect rect(10, 20, 100, 30);  // right edge 110, bottom 50
  // Alignment 1 keeps 5 pixels free at the right edge, and 7 starts 5 pixels in from the left.
  // Twelve characters are 120 wide, so centring alone would give 10 - 10 = 0; the start is held at
  // 10.
  struct {
    int Alignment;
    QString Text;
    int X;
  } cases[] = {
      {0, QStringLiteral("ABCD"), 10 + 30},
      {1, QStringLiteral("ABCD"), 110 - 40 - 5},
      {7, QStringLiteral("ABCD"), 15},
      {0, QString(12, u'W'), 10},  // wider than the rectangle: never left of it
  };
  for (const auto& c : cases) {
    canvas.Drawn.clear();
    DrawTextInRect(&canvas, rect, c.Alignment, c.Text);
    ASSERT_EQ(canvas.Drawn.size(), 1u);
    EXPECT_EQ(canvas.Drawn[0].X, c.X) << c.Alignment;
    EXPECT_EQ(canvas.Drawn[0].Y, (20 + 50 - 12) / 2);
    EXPECT_EQ(canvas.Drawn[0].Clip, rect);
  }
}

TEST(TextInRect, PainterDrawsInsideTheRectangleOnly) {
  QImage image(60, 20, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.setPen(Qt::black);
  QFont font = painter.font();
  font.setPixelSize(16);
  painter.setFont(font);
  DrawTextInRect(&painter, QRect(0, 0, 20, 20), 2, QStringLiteral("WWWWWW"));
  painter.end();
  int inside = 0, outside = 0;
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 60; ++x)
      if (qGray(image.pixel(x, y)) < 128) ++(x < 20 ? inside : outside);
  // Without this count the test would also pass if nothing had been drawn.
  EXPECT_GT(inside, 0);
  EXPECT_EQ(outside, 0);
}
