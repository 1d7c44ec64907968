#include "foundation/selection_frames.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "foundation/number_label_bitmap.h"

namespace {

QImage WhiteFrameCanvas() {
  QImage image(60, 60, QImage::Format_RGB32);
  image.fill(Qt::white);
  return image;
}

bool PixelInverted(const QImage& image, int x, int y) {
  return image.pixel(x, y) == qRgb(0, 0, 0);
}

int InvertedPixelCount(const QImage& image) {
  int count = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) count += PixelInverted(image, x, y);
  return count;
}

TEST(SelectionFrames, GripPlaces) {
  // Size 5 around (10, 10, 20, 20): grown by 2 to (8, 8, 24, 24).
  const auto corners = ResizeHandleCorners(TERect(10, 10, 20, 20), 5);
  const TPoint expected[] = {{3, 3},   {17, 3},  {33, 3},  {33, 17},
                             {33, 33}, {17, 33}, {3, 33},  {3, 17}};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(corners[i], expected[i]) << "grip code " << i + 2;
}

TEST(SelectionFrames, GripsOfARectangleHeldAtTheInt32RangeStayInsideIt) {
  // A selection of far-apart items, held at the int32 range: its grips lie
  // at the range's ends, and the hit test still finds the one it can reach.
  const TERect r(INT32_MIN + 2, -20, INT32_MAX, 40);
  const auto corners = ResizeHandleCorners(r, 10);
  EXPECT_EQ(corners[0].x, INT32_MIN);  // held, not wrapped
  EXPECT_EQ(corners[2].x, 0);  // just past the grown right edge, -1
  EXPECT_EQ(corners[0].y, -20 - 5 - 10);
  EXPECT_EQ(HitTestResizeHandles(TPoint{corners[2].x, corners[2].y}, r, 10), 4);
  EXPECT_EQ(HitTestResizeHandles(TPoint{INT32_MIN, 0}, r, 10), 9);
  QImage image(20, 20, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  DrawResizeHandles(painter, TERect(INT32_MAX - 3, 0, 2, 2), 10);  // beyond every pixel
  painter.end();
  EXPECT_EQ(image.pixel(0, 0), QColor(Qt::white).rgb());
}

TEST(SelectionFrames, HitTest) {
  const TERect r(10, 10, 20, 20);
  struct {
    int32_t x, y, code;
  } const cases[] = {
      {3, 3, 2},   {8, 8, 2},    {5, 9, 0},    // 9 lies between the top-left grip and the rectangle
      {20, 20, 1}, {10, 10, 1},  {30, 30, 1},  // the rectangle, edges included, first
      {17, 3, 3},  {22, 8, 3},   {23, 5, 0},
      {33, 3, 4},  {38, 8, 4},   {39, 8, 0},
      {33, 17, 5}, {38, 22, 5},  {33, 23, 0},
      {33, 33, 6}, {38, 38, 6},  {38, 39, 0},
      {17, 33, 7}, {22, 38, 7},
      {3, 33, 8},  {8, 38, 8},
      {3, 17, 9},  {8, 22, 9},   {8, 16, 0},
      {31, 20, 0},  // just outside the right edge, before the side grip
  };
  for (const auto& c : cases)
    EXPECT_EQ(HitTestResizeHandles(TPoint{c.x, c.y}, r, 5), c.code) << c.x << "," << c.y;
  EXPECT_EQ(HitTestResizeHandles(TPoint{0, 0}, TERect(), 5), 0);
  EXPECT_FALSE(IsResizeHandleCode(1));
  EXPECT_TRUE(IsResizeHandleCode(2));
  EXPECT_TRUE(IsResizeHandleCode(9));
  EXPECT_FALSE(IsResizeHandleCode(10));
}

TEST(SelectionFrames, GripsInvertAndEraseThemselves) {
  QImage image = WhiteFrameCanvas();
  {
    QPainter painter(&image);
    DrawResizeHandles(painter, TERect(10, 10, 20, 20), 5);
  }
  // The top-left grip covers x 3..7 and y 3..7.
  EXPECT_TRUE(PixelInverted(image, 3, 3));
  EXPECT_TRUE(PixelInverted(image, 7, 7));
  EXPECT_FALSE(PixelInverted(image, 8, 7));
  EXPECT_FALSE(PixelInverted(image, 2, 3));
  EXPECT_FALSE(PixelInverted(image, 20, 20));
  EXPECT_EQ(InvertedPixelCount(image), 8 * 25);
  {
    QPainter painter(&image);
    DrawResizeHandles(painter, TERect(10, 10, 20, 20), 5);
    DrawResizeHandles(painter, TERect(), 5);  // nothing for an empty rectangle
  }
  EXPECT_EQ(InvertedPixelCount(image), 0);
}

TEST(SelectionFrames, InvertRectExcludesRightAndBottom) {
  QImage image = WhiteFrameCanvas();
  {
    QPainter painter(&image);
    InvertRectXYWH(painter, TERect(2, 3, 4, 5));
  }
  EXPECT_TRUE(PixelInverted(image, 2, 3));
  EXPECT_TRUE(PixelInverted(image, 5, 7));
  EXPECT_FALSE(PixelInverted(image, 6, 7));
  EXPECT_FALSE(PixelInverted(image, 5, 8));
  EXPECT_EQ(InvertedPixelCount(image), 20);
}

TEST(SelectionFrames, RubberBandIsADottedOutlineThatErasesItself) {
  QImage image = WhiteFrameCanvas();
  {
    QPainter painter(&image);
    DrawRubberBandRect(painter, 40, 30, 10, 5);  // corners in any order
  }
  // Outline from (10, 5) to (39, 29): every other pixel, nothing inside or
  // beyond the right and bottom edges.
  const int marked = InvertedPixelCount(image);
  EXPECT_EQ(marked, (2 * 30 + 2 * 25 - 4) / 2);
  EXPECT_TRUE(PixelInverted(image, 10, 5));
  EXPECT_FALSE(PixelInverted(image, 11, 5));
  for (int y = 0; y < 60; ++y)
    for (int x = 0; x < 60; ++x) {
      const bool onOutline = ((x == 10 || x == 39) && y >= 5 && y <= 29) ||
                             ((y == 5 || y == 29) && x >= 10 && x <= 39);
      if (!onOutline) {
        ASSERT_FALSE(PixelInverted(image, x, y)) << x << "," << y;
      }
    }
  {
    QPainter painter(&image);
    DrawRubberBandRect(painter, 10, 5, 40, 30);
  }
  EXPECT_EQ(InvertedPixelCount(image), 0);
}

TEST(NumberLabelBitmap, WhiteDigitsOnBlack) {
  const QImage label = NumberLabelBitmap(1234, 16);
  ASSERT_FALSE(label.isNull());
  EXPECT_GT(label.width(), label.height() / 2);
  EXPECT_GE(label.height(), 12);
  int white = 0, black = 0, other = 0;
  for (int y = 0; y < label.height(); ++y)
    for (int x = 0; x < label.width(); ++x) {
      const QRgb p = label.pixel(x, y);
      if (p == qRgb(0, 0, 0)) ++black;
      else if (qRed(p) > 128) ++white;
      else ++other;
    }
  EXPECT_GT(white, 0);
  EXPECT_GT(black, white);
  // A wider number gives a wider picture.
  EXPECT_GT(NumberLabelBitmap(-123456, 16).width(), NumberLabelBitmap(7, 16).width());
}

}  // namespace
