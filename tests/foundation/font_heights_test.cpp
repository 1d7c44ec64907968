#include <gtest/gtest.h>

#include <climits>

#include "foundation/font_heights.h"

// Sizes and heights from outside input are clamped to 32 bits; the clamped
// value is one the callers can negate.
TEST(FontHeights, ClampedHostileSizesCanBeNegated) {
  // A screen has at least 72 dots per inch: points become at least as many
  // pixels, so the extremes clamp.
  EXPECT_EQ(FontHeightFromPoints(INT32_MIN), INT32_MAX);
  EXPECT_EQ(FontHeightFromPoints(INT32_MAX), -INT32_MAX);
  for (const int32_t value : {INT32_MIN, INT32_MIN + 1, INT32_MAX, 0}) {
    EXPECT_NE(FontHeightFromPoints(value), INT32_MIN) << value;
    EXPECT_NE(FontPointsFromHeight(value), INT32_MIN) << value;
  }
  // Ordinary sizes keep their rounding.
  EXPECT_EQ(FontPointsFromHeight(FontHeightFromPoints(12)), 12);
}
