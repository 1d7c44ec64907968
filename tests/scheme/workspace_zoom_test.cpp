/*
 * Checks the largest zoom a workspace allows, both as a percentage and as a factor, and that the
 * limit itself passes while a value just above it is refused.
 */
#include <gtest/gtest.h>

#include "scheme/macro_block.h"
#include "scheme/workspace_zoom.h"

TEST(WorkspaceZoom, LimitsFollowTheWorkspaceSize) {
  TMacroBlock s(nullptr, "S", false);
  s.FieldWidth = 4000;
  s.FieldHeight = 3000;
  // The larger side sets the limit: 3276600 / 4000 = 819.15, cut down to 819, so 820 is the first
  // whole percentage refused.
  EXPECT_EQ(MaxZoomPercent(s), 819);
  EXPECT_TRUE(ZoomPercentTooLarge(s, 820));
  EXPECT_FALSE(ZoomPercentTooLarge(s, 819));
  EXPECT_FALSE(ZoomTooLarge(s, 8.19));
  s.FieldWidth = 1000;
  s.FieldHeight = 32766;  // the taller side decides
  EXPECT_EQ(MaxZoomPercent(s), 100);
  EXPECT_TRUE(ZoomTooLarge(s, 1.0001));
}

TEST(WorkspaceZoom, AnEmptyWorkspaceCountsAsOnePixel) {
  // A side of 0 (typed as text) or below divides by 1, not by 0.
  struct Case {
    int32_t width, height, max;
  };
  const Case cases[] = {{0, 0, 3276600}, {0, 2, 1638300}, {-5, 100, 32766}};
  for (const Case& c : cases) {
    EXPECT_EQ(WorkspaceMaxZoomPercent(c.width, c.height), c.max) << c.width << "x" << c.height;
    EXPECT_FALSE(WorkspaceZoomTooLarge(c.width, c.height, c.max * 0.01));
  }
}
