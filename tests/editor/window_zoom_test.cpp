/*
 * Checks the zoom arithmetic of a scheme window through free functions, with no window created.
 * The tests go from choosing a percent and a viewport, through reading zoom texts and stepping
 * along the list, to the rectangle zoom, the wheel and the scroll limits. The list of percent
 * texts from ZoomListItems links several of them: it supplies the neighbours for a step and the
 * smallest and largest factor for a rectangle. The tests keep no state between them, so their
 * order does not matter.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "editor/window_zoom.h"

namespace {

// The last argument is false, so the size leaves nothing out and this is the full list.
QStringList StandardZoomList() { return ZoomListItems(1000, 1000, false); }

TEST(WindowZoomTest, ChoosesPercentAndViewport) {
  struct Case {
    const char* what;
    double percent;
    int32_t width, height;
    bool noBars, prevent, large;
    double wantPercent;
    TZoomViewport wantViewport;
  };
  // The limit applies to the longer side in pixels: 819 % of 4000 is 32760 and fits, while 820 %
  // would be 32800 and does not. The fraction is dropped before the comparison, so 819.9 still
  // counts as 819 and is returned unchanged.
  const Case cases[] = {
      {"below 1 % is raised", 0.5, 1000, 1000, false, false, false, 1.0, TZoomViewport::kKeep},
      {"too large uses the viewport", 1000, 4000, 3000, false, false, false, 1000,
       TZoomViewport::kLarge},
      {"prevented: lowered to the largest fit", 1000, 4000, 3000, false, true, false, 819,
       TZoomViewport::kKeep},
      {"prevented: kept large-zoom state", 1000, 4000, 3000, false, true, true, 819,
       TZoomViewport::kKeep},
      {"prevented: 100 % or less stays", 50, 100000, 100, false, true, false, 50,
       TZoomViewport::kKeep},
      {"fits again: leaves the viewport", 100, 4000, 3000, false, false, true, 100,
       TZoomViewport::kNormal},
      {"bars off: always the viewport", 100, 400, 300, true, false, false, 100,
       TZoomViewport::kLarge},
      {"whole percent decides", 819.9, 4000, 3000, false, false, false, 819.9,
       TZoomViewport::kKeep},
  };
  for (const Case& c : cases) {
    const TZoomChoice got = ChooseZoom(c.percent, c.width, c.height, c.noBars, c.prevent, c.large);
    EXPECT_DOUBLE_EQ(got.Percent, c.wantPercent) << c.what;
    EXPECT_EQ(got.Viewport, c.wantViewport) << c.what;
  }
}

TEST(WindowZoomTest, ZoomTextsAndRefusedPercents) {
  EXPECT_DOUBLE_EQ(ZoomTextPercent(QStringLiteral("150%")), 150.0);
  EXPECT_DOUBLE_EQ(ZoomTextPercent(QStringLiteral("12.5%")), 12.5);
  // Text without a number gives 0, one of the percents refused below.
  EXPECT_DOUBLE_EQ(ZoomTextPercent(QStringLiteral("abc")), 0.0);
  EXPECT_TRUE(std::isinf(ZoomTextPercent(QStringLiteral("?"))));
  // The unset value "?" must never become a zoom.
  for (double p : {0.0, -3.0, std::numeric_limits<double>::infinity(),
                   std::numeric_limits<double>::quiet_NaN()})
    EXPECT_FALSE(ZoomPercentAccepted(p)) << p;
  // Accepted although it is below 1 %: ChooseZoom is what raises it to 1.
  EXPECT_TRUE(ZoomPercentAccepted(0.5));
}

TEST(WindowZoomTest, StepsGoToTheNeighbouringListItems) {
  const QStringList list = StandardZoomList();
  struct Case {
    const char* present;
    int32_t in, out;
  };
  // -1 means there is no item further in that direction. The present text need not be in the list:
  // 120 % lies between 100 and 150, and steps to either.
  const Case cases[] = {{"120%", 150, 100}, {"100%", 150, 75}, {"1000%", -1, 500},
                        {"1%", 2, -1},      {"12.5%", 15, 10}};
  for (const Case& c : cases) {
    EXPECT_EQ(ZoomInStepPercent(list, QString::fromLatin1(c.present)), c.in) << c.present;
    EXPECT_EQ(ZoomOutStepPercent(list, QString::fromLatin1(c.present)), c.out) << c.present;
  }
  // An item inserted at the top (655 %) is a step like any other.
  const QStringList prevented = ZoomListItems(5000, 3000, true);
  EXPECT_EQ(ZoomInStepPercent(prevented, QStringLiteral("500%")), 655);
  EXPECT_EQ(ZoomInStepPercent(prevented, QStringLiteral("655%")), -1);
}

TEST(WindowZoomTest, ZoomListLeavesOutWhatDoesNotFit) {
  const QStringList full = ZoomListItems(5000, 3000, false);
  // An assertion that ends the test, because first() and last() need a list that is not empty.
  ASSERT_EQ(full.size(), 13);
  EXPECT_EQ(full.first(), QStringLiteral("1000%"));
  EXPECT_EQ(full.last(), QStringLiteral("1%"));
  const QStringList prevented = ZoomListItems(5000, 3000, true);
  // 655 % of 5000 is 32750 and fits. It is added because it exceeds the largest listed percent
  // that fits, 500, by 155, more than a quarter of 500.
  EXPECT_EQ(prevented.first(), QStringLiteral("655%"));
  EXPECT_EQ(prevented.at(1), QStringLiteral("500%"));
  EXPECT_FALSE(prevented.contains(QStringLiteral("1000%")));
  // 2000 x 2000: 1638 % fits and 1000 % is listed, so nothing is added.
  EXPECT_EQ(ZoomListItems(2000, 2000, true), full);
  // 7000 x 7000: 468 % fits, 200 % is the largest listed; 268 > 50 adds it.
  EXPECT_EQ(ZoomListItems(7000, 7000, true).first(), QStringLiteral("468%"));
  // 6000 x 6000: 546 % fits, 500 % listed; 46 is not more than 125.
  EXPECT_EQ(ZoomListItems(6000, 6000, true).first(), QStringLiteral("500%"));
}

TEST(WindowZoomTest, RectangleFactor) {
  const TZoomRectLimits list = ZoomListLimits(StandardZoomList());
  // Limits are factors, not percents: "1%" becomes 0.01 and "1000%" becomes 10.
  EXPECT_DOUBLE_EQ(list.Smallest, 0.01);
  EXPECT_DOUBLE_EQ(list.Largest, 10.0);
  // 200 x 100 units in 400 x 400 pixels: the width decides.
  EXPECT_DOUBLE_EQ(ZoomRectFactor(400, 400, 200, 100, list), 2.0);
  // 100 x 300 units: the height decides, floored to a whole percent.
  EXPECT_DOUBLE_EQ(ZoomRectFactor(400, 400, 100, 300, list), 1.33);
  // Default limits neither floor the factor to a whole percent nor cap it.
  EXPECT_NEAR(ZoomRectFactor(400, 400, 100, 300, TZoomRectLimits()), 400.0 / 300, 1e-12);
  // A tiny rectangle stops at the list's largest, a huge one at its smallest.
  EXPECT_DOUBLE_EQ(ZoomRectFactor(400, 400, 2, 2, list), 10.0);
  // 400 / 1e6 is 0.0004, which is raised to the smallest listed factor.
  EXPECT_DOUBLE_EQ(ZoomRectFactor(400, 400, 1e6, 1e6, list), 0.01);
  EXPECT_DOUBLE_EQ(ZoomRectFactor(400, 400, 2, 2, TZoomRectLimits()), 200.0);
  // With no items to read, the limits fall back to fixed values instead of staying unlimited.
  const TZoomRectLimits empty = ZoomListLimits(QStringList());
  EXPECT_DOUBLE_EQ(empty.Smallest, 0.25);
  EXPECT_DOUBLE_EQ(empty.Largest, 10.0);
}

TEST(WindowZoomTest, WheelAndKeptPoint) {
  EXPECT_DOUBLE_EQ(WheelZoomPercent(true, 10, 1.0), 110.0);
  EXPECT_DOUBLE_EQ(WheelZoomPercent(false, 10, 1.0), 90.0);
  // At 1 % a step down stays at 1 %.
  EXPECT_DOUBLE_EQ(WheelZoomPercent(false, 10, 0.01), 1.0);
  // The point under the mouse keeps its distance from the middle in pixels.
  const double mouse = 300, middle = 200, k = 1.0, newK = 2.5;
  // The mouse is 100 units from the middle at factor 1, so 100 pixels. At 2.5 that is 40 units,
  // which puts the new middle at 260.
  const double newMiddle = ZoomKeptMiddle(mouse, middle, k, newK);
  EXPECT_DOUBLE_EQ((mouse - newMiddle) * newK, (mouse - middle) * k);
}

TEST(WindowZoomTest, LargeZoomScrollLimits) {
  // Scaled workspace minus view: 4000 * 10 - 500.
  EXPECT_EQ(LargeZoomScrollMax(4000, 10.0, 500), 39500);
  // A workspace narrower than the view: 100, never negative.
  EXPECT_EQ(LargeZoomScrollMax(100, 1.0, 400), 100);
  // An exact fit gives 0; the fallback of 100 is for a negative difference.
  EXPECT_EQ(LargeZoomScrollMax(400, 1.0, 400), 0);
}

}  // namespace
