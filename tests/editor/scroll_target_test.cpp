// Where a window scrolls to show a rectangle.

#include "editor/scroll_target.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(ScrollTarget, TheViewIsCentredOnTheRectangleWithinTheScrollRange) {
  const TScrollView view{100, 50, 400, 300, 1000, 800};
  struct Case {
    const char* what;
    TERect rect;
    bool onlyIfHidden;
    bool scrolls;
    int32_t x, y;
  };
  // The target is the rectangle's start plus half of (rectangle size - view size), clamped to the
  // scroll range. For the 31-wide rectangle (31 - 400) / 2 truncates to -184, so x is 700 - 184 =
  // 516; halving each size separately would give 515.
  const std::vector<Case> cases = {
      {"visible, only if hidden", {150, 100, 30, 30}, true, false, 0, 0},
      {"visible, asked anyway", {150, 100, 30, 30}, false, true, 0, 0},
      {"hidden", {700, 600, 31, 31}, true, true, 516, 466},  // halves truncated toward zero
      {"partly outside counts as hidden", {480, 100, 40, 30}, true, true, 300, 0},
      {"beyond the range", {1300, 1000, 30, 30}, true, true, 1000, 800},
  };
  for (const Case& c : cases) {
    int32_t x = -1, y = -1;
    EXPECT_EQ(ScrollTargetFor(c.rect, view, c.onlyIfHidden, x, y), c.scrolls) << c.what;
    // Without a scroll the outputs go unchecked, so the zeros in that row mean nothing.
    if (c.scrolls) {
      EXPECT_EQ(x, c.x) << c.what;
      EXPECT_EQ(y, c.y) << c.what;
    }
  }
}

}  // namespace
