// The canvas keeps the classic raster rules: exclusive right and bottom
// edges, inverting pens and XOR copies that undo themselves, polar arc
// angles, turned texts placed by their cell corner and system colours.
// Checked pixel by pixel at the spots that matter.

#include <gtest/gtest.h>

#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPalette>

#include "foundation/gdi_canvas.h"
#include "foundation/system_colors.h"

namespace {

QImage CanvasTestImage(int w, int h) {
  QImage image(w, h, QImage::Format_RGB32);
  image.fill(Qt::white);
  return image;
}

bool IsBlack(const QImage& image, int x, int y) { return image.pixel(x, y) == qRgb(0, 0, 0); }
bool IsWhite(const QImage& image, int x, int y) {
  return image.pixel(x, y) == qRgb(255, 255, 255);
}

// An image with something on it, for the inverting cases.
QImage PatternedImage() {
  QImage image(40, 30, QImage::Format_RGB32);
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) image.setPixel(x, y, qRgb(x * 6, y * 8, (x * y) & 255));
  return image;
}

TEST(GdiCanvasTest, RectangleExcludesRightAndBottomEdge) {
  QImage image = CanvasTestImage(20, 20);
  {
    TCanvas canvas(&image);
    canvas.SetPen(0, 0, 1);
    canvas.SetClearBrush();
    canvas.Rectangle(0, 0, 11, 11);
  }
  // The outline runs over x 0..10 and y 0..10, no further.
  for (int i = 0; i <= 10; ++i) {
    EXPECT_TRUE(IsBlack(image, i, 0)) << i;
    EXPECT_TRUE(IsBlack(image, i, 10)) << i;
    EXPECT_TRUE(IsBlack(image, 0, i)) << i;
    EXPECT_TRUE(IsBlack(image, 10, i)) << i;
  }
  EXPECT_TRUE(IsWhite(image, 11, 0));
  EXPECT_TRUE(IsWhite(image, 0, 11));
  EXPECT_TRUE(IsWhite(image, 11, 11));
  EXPECT_TRUE(IsWhite(image, 5, 5));
}

TEST(GdiCanvasTest, FilledFiguresWithoutPenStopBeforeTheSecondCorner) {
  QImage image = CanvasTestImage(20, 20);
  {
    TCanvas canvas(&image);
    canvas.SetPen(0, 5, 1);  // no line
    canvas.SetBrush(0);
    canvas.Rectangle(2, 2, 12, 12);
    canvas.FillRect(14, 2, 16, 4);
  }
  EXPECT_TRUE(IsBlack(image, 2, 2));
  EXPECT_TRUE(IsBlack(image, 10, 10));
  EXPECT_TRUE(IsWhite(image, 11, 10));
  EXPECT_TRUE(IsWhite(image, 10, 11));
  EXPECT_TRUE(IsBlack(image, 15, 3));
  EXPECT_TRUE(IsWhite(image, 16, 3));
  EXPECT_TRUE(IsWhite(image, 15, 4));
}

TEST(GdiCanvasTest, LinesLeaveOutTheirEndPoint) {
  QImage image = CanvasTestImage(20, 20);
  {
    TCanvas canvas(&image);
    canvas.MoveTo(2, 5);
    canvas.LineTo(12, 5);
    canvas.Polyline({{2, 8}, {12, 8}, {12, 15}});
  }
  EXPECT_TRUE(IsBlack(image, 2, 5));
  EXPECT_TRUE(IsBlack(image, 11, 5));
  EXPECT_TRUE(IsWhite(image, 12, 5));
  EXPECT_TRUE(IsBlack(image, 12, 8));  // the joint
  EXPECT_TRUE(IsBlack(image, 12, 14));
  EXPECT_TRUE(IsWhite(image, 12, 15));
}

TEST(GdiCanvasTest, InvertingPenInvertsEveryPixelOnceAndUndoesItself) {
  const QImage before = PatternedImage();
  QImage image = before;
  const auto drawFigures = [](TCanvas& canvas) {
    canvas.SetPenMode(pmNot);
    canvas.SetPen(0, 0, 1);
    canvas.SetClearBrush();
    canvas.Rectangle(3, 3, 20, 15);
    canvas.Polygon({{22, 2}, {38, 2}, {30, 20}});
    canvas.Polyline({{2, 25}, {15, 25}, {15, 28}, {30, 28}});
    canvas.Ellipse(5, 16, 20, 29);
  };
  {
    TCanvas canvas(&image);
    drawFigures(canvas);
  }
  // Corners and joints are inverted, not inverted twice.
  for (auto [x, y] : {std::pair{3, 3}, {19, 3}, {19, 14}, {3, 14}, {22, 2}, {15, 25}, {15, 28}})
    EXPECT_EQ(image.pixel(x, y), ~before.pixel(x, y) | 0xFF000000u) << x << "," << y;
  EXPECT_EQ(image.pixel(10, 8), before.pixel(10, 8));  // inside, unfilled
  EXPECT_EQ(image.pixel(20, 3), before.pixel(20, 3));  // right of the rectangle
  {
    TCanvas canvas(&image);
    drawFigures(canvas);
  }
  EXPECT_EQ(image, before);
}

TEST(GdiCanvasTest, InvertingFilledFigureUndoesItself) {
  const QImage before = PatternedImage();
  QImage image = before;
  for (int pass = 0; pass < 2; ++pass) {
    TCanvas canvas(&image);
    canvas.SetPenMode(pmNot);
    canvas.SetBrush(0);
    canvas.SetPen(0, 0, 1);
    canvas.Rectangle(5, 5, 30, 25);
    if (pass == 0) {
      EXPECT_EQ(image.pixel(15, 15), ~before.pixel(15, 15) | 0xFF000000u);
    }
  }
  EXPECT_EQ(image, before);
}

TEST(GdiCanvasTest, XorCopyOfAnImageUndoesItself) {
  const QImage before = PatternedImage();
  QImage image = before;
  QImage mark(16, 16, QImage::Format_RGB32);
  mark.fill(Qt::black);
  {
    QPainter p(&mark);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(0, 0, 15, 15);
  }
  for (int pass = 0; pass < 2; ++pass) {
    TCanvas canvas(&image);
    canvas.SetCopyMode(cmSrcInvert);
    canvas.Draw(10, 5, mark);
    if (pass == 0) {
      // White inverts, black leaves the surface alone.
      EXPECT_EQ(image.pixel(18, 13), ~before.pixel(18, 13) | 0xFF000000u);
      EXPECT_EQ(image.pixel(10, 5), before.pixel(10, 5));
    }
  }
  EXPECT_EQ(image, before);
}

TEST(GdiCanvasTest, PieRunsCounterClockwiseBetweenPolarRays) {
  QImage image = CanvasTestImage(220, 120);
  {
    TCanvas canvas(&image);
    canvas.SetPen(0, 0, 1);
    canvas.SetBrush(0);
    // A 200 × 100 box; rays through the points at polar angles 0 and π/2.
    canvas.Pie(0, 0, 200, 100, 200, 50, 100, 0);
  }
  const int cx = 100, cy = 50;
  EXPECT_TRUE(IsBlack(image, cx + 50, cy - 20));
  EXPECT_TRUE(IsWhite(image, cx + 50, cy + 20));
  EXPECT_TRUE(IsWhite(image, cx - 50, cy - 20));
  EXPECT_TRUE(IsWhite(image, cx - 50, cy + 20));
}

TEST(GdiCanvasTest, ArcOnAnEllipseUsesTruePolarAngles) {
  QImage image = CanvasTestImage(220, 120);
  {
    TCanvas canvas(&image);
    canvas.SetPen(0, 0, 1);
    // From the ray at 45° (through the box corner direction 100,50 → at
    // polar 26.6° on the screen) round to 90°: a ray through (150, 0) is at
    // polar atan(50/50) = 45°.
    canvas.Arc(0, 0, 200, 100, 150, 0, 100, 0);
  }
  // The arc ends on the top of the ellipse and starts where the 45° ray
  // meets it; nothing to the right of that ray is drawn.
  bool anyTop = false;
  for (int x = 95; x <= 104; ++x) anyTop = anyTop || IsBlack(image, x, 0);
  EXPECT_TRUE(anyTop);
  // Point of the ellipse at polar 45°: r = 1/sqrt(1/100² + 1/50²) ≈ 44.7.
  bool anyStart = false;
  for (int dy = -2; dy <= 2; ++dy)
    for (int dx = -2; dx <= 2; ++dx) anyStart = anyStart || IsBlack(image, 100 + 44 + dx, 50 - 44 + dy);
  EXPECT_TRUE(anyStart);
  for (int y = 0; y < 120; ++y) EXPECT_TRUE(IsWhite(image, 170, y)) << y;  // beyond the start
}

TEST(GdiCanvasTest, TurnedTextKeepsItsCellCornerOnTheAnchor) {
  QImage image = CanvasTestImage(200, 200);
  QFont font("DejaVu Sans");
  font.setPixelSize(20);
  QSize extent;
  {
    TCanvas canvas(&image);
    canvas.SetFont(font, 0);
    canvas.SetTextAngle(900);
    extent = canvas.TextExtent("WWWW");
    canvas.TextOut(100, 150, "WWWW");
  }
  ASSERT_GT(extent.width(), 20);
  // Turned counter-clockwise by 90°: the text runs upward from the anchor
  // and its cell lies to the right of the anchor's column.
  int minX = 1000, maxX = -1, minY = 1000, maxY = -1;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (qGray(image.pixel(x, y)) < 128) {
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
      }
  ASSERT_GE(maxX, 0) << "no text drawn";
  EXPECT_GE(minX, 100);
  EXPECT_LE(maxX, 100 + extent.height());
  EXPECT_LE(maxY, 150);
  EXPECT_GE(minY, 150 - extent.width());
  EXPECT_GT(maxY - minY, maxX - minX);  // taller than wide: it runs upward
}

TEST(GdiCanvasTest, ClippedTextStaysInsideItsRectangle) {
  QImage image = CanvasTestImage(200, 60);
  QFont font("DejaVu Sans");
  font.setPixelSize(20);
  {
    TCanvas canvas(&image);
    canvas.SetFont(font, 0);
    canvas.TextRect(QRect(10, 10, 30, 30), 10, 10, "WWWWWWWW");
  }
  bool inside = false;
  for (int y = 10; y < 40; ++y)
    for (int x = 10; x < 40; ++x) inside = inside || !IsWhite(image, x, y);
  EXPECT_TRUE(inside);
  for (int y = 0; y < 60; ++y)
    for (int x = 40; x < 200; ++x) ASSERT_TRUE(IsWhite(image, x, y)) << x << "," << y;
}

TEST(GdiCanvasTest, ColourValuesResolve) {
  const QPalette palette = QGuiApplication::palette();
  struct Case {
    uint32_t value;
    QColor expected;
  } cases[] = {
      {0xFF000010u, palette.color(QPalette::Dark)},   // button shadow
      {0xFF000014u, palette.color(QPalette::Light)},  // button highlight
      {0xFF000005u, palette.color(QPalette::Base)},   // window
      {0x000000FFu, QColor(255, 0, 0)},
      {0x00FF0000u, QColor(0, 0, 255)},
  };
  for (const Case& c : cases) EXPECT_EQ(ResolveColorRef(c.value), c.expected) << std::hex << c.value;

  QImage image = CanvasTestImage(10, 10);
  {
    TCanvas canvas(&image);
    canvas.SetPen(0xFF000010u, 0, 1);
    canvas.MoveTo(0, 0);
    canvas.LineTo(5, 0);
  }
  EXPECT_EQ(image.pixel(1, 0), palette.color(QPalette::Dark).rgb());
}

}  // namespace
