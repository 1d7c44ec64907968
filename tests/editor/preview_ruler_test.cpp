// The preview rulers: the band over the page images, the page under a
// coordinate, and drags written back into the print layout.

#include "editor/preview_ruler.h"

#include <gtest/gtest.h>

#include <cmath>

#include "editor/page_plan.h"
#include "foundation/font_params.h"
#include "foundation/printer_parameters.h"
#include "scheme/print_layout.h"

namespace {

constexpr double kRulerRatio = 0.1;  // screen pixels per printer pixel
constexpr int32_t kRulerGap = 10;

TPrinterParameters RulerTestPrinter() {
  TPrinterParameters p;
  p.PhysicalWidth = 4960;
  p.PhysicalHeight = 7015;
  p.PhysicalOffsetX = 100;
  p.PhysicalOffsetY = 120;
  p.ResolutionX = p.ResolutionY = 600;
  p.PageWidth = 4760;
  p.PageHeight = 6775;
  return p;
}

QSize RulerTestMeasure(const TFontParams&, const QString&) { return {10, 10}; }

class PreviewRulerTest : public ::testing::Test {
 protected:
  void Plan() {
    ASSERT_TRUE(plan_.Compute(layout_, printer_, 1000, 500, RulerTestMeasure));
  }
  TRulerAxis Across() const {
    return RulerAxisAcross(plan_, kRulerRatio, int32_t(kRulerRatio * printer_.PhysicalWidth),
                           kRulerGap);
  }
  TRulerAxis Down() const {
    return RulerAxisDown(plan_, kRulerRatio, int32_t(kRulerRatio * printer_.PhysicalHeight),
                         kRulerGap);
  }
  void Drag(int32_t mode, int32_t displacement) {
    const TRulerAxis axis = mode <= kRulerRight ? Across() : Down();
    double start = 0, end = 0;
    RulerBand(axis, &start, &end);
    ApplyRulerDrag(layout_, printer_, plan_, axis, 1000, 500, mode, int32_t(start), int32_t(end),
                   displacement);
    Plan();
  }

  TPrinterParameters printer_ = RulerTestPrinter();
  TPrintLayout layout_;
  TPagePlan plan_;
};

TEST_F(PreviewRulerTest, PageUnderACoordinate) {
  layout_.Scale = 2.0;  // three columns
  Plan();
  const TRulerAxis axis = Across();  // page images 496 wide
  const struct {
    int32_t At, Page, Offset;
  } cases[] = {{1, 0, -9}, {10, 0, 0}, {506, 0, 496}, {507, 1, -9}, {600, 1, 84},
               {0, 3, 496}, {-20, 3, 496}};
  for (const auto& c : cases) {
    int32_t page = -1, offset = -1;
    RulerPageAt(axis, c.At, &page, &offset);
    EXPECT_EQ(page, c.Page) << c.At;
    EXPECT_EQ(offset, c.Offset) << c.At;
  }
}

TEST_F(PreviewRulerTest, TheBandEndsOnTheLastPageImage) {
  layout_.Scale = 2.0;
  Plan();
  ASSERT_EQ(plan_.PageCols, 3);
  double start = 0, end = 0;
  RulerBand(Across(), &start, &end);
  EXPECT_DOUBLE_EQ(start, kRulerRatio * (plan_.OffsetX + plan_.ContentLeft) + kRulerGap);
  const double local =
      plan_.OffsetX + plan_.SchemeWidthPx - 2.0 * plan_.ColumnStep() + plan_.ContentLeft;
  EXPECT_NEAR(end, kRulerGap + 2 * (496 + kRulerGap) + kRulerRatio * local, 1e-6);
  // One page: the band is the scheme's printed width.
  layout_.Scale = -1;
  Plan();
  RulerBand(Across(), &start, &end);
  EXPECT_DOUBLE_EQ(end - start, kRulerRatio * plan_.SchemeWidthPx);
  // Overlaps of half a page leave no step; the walk still ends.
  TRulerAxis wide;
  wide.ContentLength = 100;
  wide.Overlap = 60;
  wide.SchemeLength = 1000000;
  wide.Pages = 5;
  RulerBand(wide, &start, &end);
  EXPECT_TRUE(std::isfinite(end));
}

TEST_F(PreviewRulerTest, EdgesUnderTheMouse) {
  const struct {
    int32_t First, Second, At, Hit;
  } cases[] = {{100, 200, 94, 0},  {100, 200, 95, 1},  {100, 200, 105, 1}, {100, 200, 106, 2},
               {100, 200, 194, 2}, {100, 200, 195, 3}, {100, 200, 205, 3}, {100, 200, 206, 0},
               {-100, -100, 0, 0}, {-100, 200, 200, 0}};
  for (const auto& c : cases)
    EXPECT_EQ(RulerEdgeAt(c.First, c.Second, c.At), c.Hit) << c.First << " " << c.At;
}

TEST_F(PreviewRulerTest, TheRightEdgeDraggedByAContentWidthMakesTwoColumns) {
  Plan();
  ASSERT_EQ(plan_.PageCols, 1);
  Drag(kRulerRight, int32_t(kRulerRatio * plan_.ContentWidth));
  EXPECT_GT(layout_.Scale, 0);
  EXPECT_EQ(plan_.PageCols, 2);
}

TEST_F(PreviewRulerTest, TheLeftEdgeKeepsTheRightAndTopEdges) {
  layout_.Scale = 2.0;
  layout_.PosX = 10;
  Plan();
  double start = 0, end = 0;
  RulerBand(Across(), &start, &end);
  const int32_t top = plan_.OffsetY;
  Drag(kRulerLeft, 30);
  double newStart = 0, newEnd = 0;
  RulerBand(Across(), &newStart, &newEnd);
  EXPECT_NEAR(newStart, start + 30, 1.5);
  EXPECT_NEAR(newEnd, end, 1.5);
  EXPECT_EQ(plan_.OffsetY, top);
}

TEST_F(PreviewRulerTest, AnEndInTheCutStripGoesToTheEndOfThePreviousPage) {
  layout_.Scale = 2.0;
  Plan();
  double start = 0, end = 0;
  RulerBand(Across(), &start, &end);
  // On the second page image, inside its cut strip.
  const int32_t target =
      kRulerGap + (496 + kRulerGap) + int32_t(kRulerRatio * (plan_.ContentLeft + plan_.OverlapXPx / 2));
  // The band of a three-column scheme ends on the third image: drag back.
  Drag(kRulerRight, target - int32_t(end));
  EXPECT_EQ(plan_.PageCols, 1);
  EXPECT_NEAR(plan_.OffsetX + plan_.SchemeWidthPx, plan_.ContentWidth, 3);
}

TEST_F(PreviewRulerTest, MovingTheBandInFitModeFixesTheFittedScale) {
  Plan();
  const TPagePlan fitted = plan_;
  Drag(kRulerHorzBody, 0);
  EXPECT_GT(layout_.Scale, 0);
  EXPECT_NEAR(plan_.SchemeWidthPx, fitted.SchemeWidthPx, 1);
  EXPECT_NEAR(plan_.OffsetY, fitted.OffsetY, 1);
  // The band's screen pixels are whole: the place may move by one of them.
  EXPECT_NEAR(plan_.OffsetX, fitted.OffsetX, 1 / kRulerRatio);
  // A band turned inside out changes nothing.
  const double scale = layout_.Scale;
  Drag(kRulerLeft, 100000);
  EXPECT_EQ(layout_.Scale, scale);
}

}  // namespace
