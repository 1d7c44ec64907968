/*
 * Checks the guide lines that tie a point or a rectangle to a fixed rectangle, first as lists of
 * coordinates and then as pixels. The coordinate tests compare whole polylines, so the order of
 * the points matters as well as their places. The drawing test paints on a small image and relies
 * on inversion: each guide is drawn twice, and the image must end as it began.
 */
#include "editor/edit_guides.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <vector>

namespace {

using TLine = std::vector<TPoint>;

// Left 10, top 20, right 40, bottom 35.
const TERect kRect(10, 20, 30, 15);

// Each guide runs from one end of the facing side to the point. Left and right are tried before
// above and below: {41, 0} is both right of 40 and above 20, and gets the right side's corners. A
// point inside or on an edge gets no lines.
TEST(EditGuides, APointIsTiedToTheSideThatFacesIt) {
  struct TCase {
    const char* where;
    TPoint point;
    std::vector<TLine> lines;
  };
  const TCase cases[] = {
      {"left", {2, 60}, {{{10, 20}, {2, 60}}, {{10, 35}, {2, 60}}}},
      {"above", {25, 5}, {{{10, 20}, {25, 5}}, {{40, 20}, {25, 5}}}},
      {"below", {10, 50}, {{{10, 35}, {10, 50}}, {{40, 35}, {10, 50}}}},
      {"right", {41, 0}, {{{40, 20}, {41, 0}}, {{40, 35}, {41, 0}}}},
      {"inside", {25, 25}, {}},
      {"on an edge", {40, 35}, {}},
  };
  for (const TCase& c : cases) EXPECT_EQ(PointGuideLines(c.point, kRect), c.lines) << c.where;
}

// The line leaves one corner of kRect, follows the target's facing side and returns to the other
// corner. Here above and below come before the sides, the reverse of the order for points.
// Touching counts as outside: a target from 10 down to 20 meets the top at 20 and is still above.
TEST(EditGuides, ARectangleIsTiedToATargetWhollyOnOneSide) {
  struct TCase {
    const char* where;
    TERect target;
    TLine line;
  };
  const TCase cases[] = {
      // Target 50..70 wide, 0..10 high: above wins over right.
      {"above", TERect(50, 0, 20, 10), {{10, 20}, {50, 10}, {70, 10}, {40, 20}}},
      {"touching from above", TERect(0, 10, 5, 10), {{10, 20}, {0, 20}, {5, 20}, {40, 20}}},
      {"below", TERect(15, 40, 10, 5), {{10, 35}, {15, 40}, {25, 40}, {40, 35}}},
      {"right", TERect(45, 25, 5, 5), {{40, 20}, {45, 25}, {45, 30}, {40, 35}}},
      {"left", TERect(0, 22, 4, 6), {{10, 20}, {4, 22}, {4, 28}, {10, 35}}},
      {"overlapping", TERect(35, 30, 20, 20), {}},
      {"inside", TERect(12, 22, 2, 2), {}},
  };
  for (const TCase& c : cases) EXPECT_EQ(RectGuideLine(kRect, c.target), c.line) << c.where;
}

// Drawn by inverting: a second drawing gives the picture back.
TEST(EditGuides, DrawingAGuideTwiceErasesIt) {
  QImage image(80, 80, QImage::Format_RGB32);
  image.fill(Qt::white);
  // QImage shares its pixels until one copy is written to, so this one stays white while the other
  // is painted.
  const QImage before = image;
  {
    // The inner block ends the painter before the image is compared.
    QPainter painter(&image);
    DrawPointGuide(painter, TPoint{2, 60}, kRect);
  }
  EXPECT_NE(image, before);
  // The outline is solid, the guide dotted.
  EXPECT_EQ(image.pixelColor(20, 20), QColor(Qt::black));
  // Two neighbouring pixels of the top edge are both black, which a dotted line would not give.
  EXPECT_EQ(image.pixelColor(21, 20), QColor(Qt::black));
  {
    QPainter painter(&image);
    // This second drawing removes the point guide, so only the rectangle guide, drawn here for the
    // first time, is left to make the image differ.
    DrawPointGuide(painter, TPoint{2, 60}, kRect);
    DrawRectGuide(painter, kRect, TERect(50, 0, 20, 10));
  }
  EXPECT_NE(image, before);
  {
    QPainter painter(&image);
    DrawRectGuide(painter, kRect, TERect(50, 0, 20, 10));
  }
  EXPECT_EQ(image, before);
}

}  // namespace
