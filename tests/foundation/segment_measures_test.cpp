/*
 * Checks the geometry of segments against results worked out by hand: distances, rounding, the
 * corners and bounds of a thick segment, and the division of a length into equal steps. Most tests
 * walk a table whose rows do not depend on each other. Results that come back through references
 * are preset to values no computed case expects, so an output left alone can be told from one that
 * was set.
 */
#include "foundation/segment_measures.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

TEST(SegmentMeasures, Distances) {
  EXPECT_DOUBLE_EQ(PointDistance(TPoint{0, 0}, TPoint{3, -4}), 5);
  // Far corners of the coordinate range do not overflow.
  EXPECT_DOUBLE_EQ(PointDistance(TPoint{-2147483647 - 1, 0}, TPoint{2147483647, 0}),
                   4294967295.0);
  EXPECT_DOUBLE_EQ(DoublePointDistance(TDoublePoint{1.5, 1}, TDoublePoint{4.5, 5}), 5);
  // Infinite and NaN coordinates give a distance of exactly 0, so callers never get a non-finite
  // number from these inputs.
  const double inf = std::numeric_limits<double>::infinity();
  EXPECT_EQ(DoublePointDistance(TDoublePoint{0, 0}, TDoublePoint{inf, 0}), 0);
  EXPECT_EQ(DoublePointDistance(TDoublePoint{0, std::numeric_limits<double>::quiet_NaN()},
                                TDoublePoint{0, 0}),
            0);
}

TEST(SegmentMeasures, RoundHalfDown) {
  // Exact halves go down for positive values, 1.5 to 1, but negative ones are not taken to the
  // nearest number: -1.7 gives -1, not -2.
  struct {
    double value;
    int32_t result;
  } const cases[] = {{1.7, 2}, {1.5, 1}, {1.2, 1}, {-1.7, -1}, {-1.5, -1}, {0.51, 1}, {0, 0}};
  for (const auto& c : cases) EXPECT_EQ(RoundHalfDown(c.value), c.result) << c.value;
}

TEST(SegmentMeasures, ThickSegmentCorners) {
  TPoint first{99, 99}, second{-99, -99};
  // The last two arguments are half the width and the place along the segment, 0 at the first
  // point and 0.5 in the middle. Equal ends have no direction to be across.
  ThickSegmentCorners(TPoint{5, 5}, TPoint{5, 5}, first, second, 3, 0.5);
  EXPECT_EQ(first, (TPoint{99, 99}));  // P1 = P2: untouched
  EXPECT_EQ(second, (TPoint{-99, -99}));
  // Horizontal, half width 3, at the middle: above and below the line.
  ThickSegmentCorners(TPoint{0, 10}, TPoint{100, 10}, first, second, 3, 0.5);
  EXPECT_EQ(first, (TPoint{50, 7}));
  EXPECT_EQ(second, (TPoint{50, 13}));
  // Diagonal: the corners lie across the line, truncated towards zero.
  ThickSegmentCorners(TPoint{0, 0}, TPoint{10, 10}, first, second, 2, 0);
  EXPECT_EQ(first, (TPoint{1, -1}));  // (1.41, -1.41)
  EXPECT_EQ(second, (TPoint{-1, 1}));
}

TEST(SegmentMeasures, ThickSegmentBounds) {
  struct {
    TPoint p1, p2;
    // The full width, unlike the half width above: 6 around y = 10 reaches from 7 to 13, a height
    // of 6.
    int32_t width;
    TERect bounds;
  } const cases[] = {
      {{0, 10}, {100, 10}, 6, TERect(0, 7, 100, 6)},   // covers y 7..13
      {{20, 0}, {20, 50}, 5, TERect(17, 0, 5, 50)},    // 17.5 and 22.5 truncated
      {{5, 5}, {1, 2}, 1, TERect(1, 2, 4, 3)},         // thin: the two ends
      {{0, 0}, {10, 10}, 4, TERect(-1, -1, 12, 12)},   // corners at t = 0 and 1
  };
  for (const auto& c : cases) {
    const TERect got = ThickSegmentBounds(c.p1, c.p2, c.width);
    EXPECT_TRUE(got.Equals(c.bounds)) << got.ToText() << " want " << c.bounds.ToText();
  }
}

TEST(SegmentMeasures, DivideLength) {
  struct {
    double length, step;
    // The count is of the points inside the length, so there are count + 1 parts: 100 by 30 gives
    // 2 points and 3 parts of 33.3. There is at least one point, also for a zero, negative or too
    // large step.
    int32_t count;
    double actualStep;
  } const cases[] = {
      {100, 30, 2, 100.0 / 3}, {100, 60, 1, 50}, {100, 0, 1, 50},  {100, -5, 1, 50},
      {100, 10, 9, 10},        {100, 200, 1, 50}, {0, 10, 1, 0},
  };
  for (const auto& c : cases) {
    int32_t count = -1;
    double step = -1;
    DivideLength(c.length, c.step, count, step);
    EXPECT_EQ(count, c.count) << c.length << " / " << c.step;
    EXPECT_DOUBLE_EQ(step, c.actualStep) << c.length << " / " << c.step;
  }
}

}  // namespace
