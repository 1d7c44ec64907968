/*
 * Checks the size test that guards the fields of caller-sized records, and the length and marker
 * arithmetic for curves.
 */
#include <gtest/gtest.h>

#include "model_api/zpx_conn_records.h"
#include "model_api/record_reach.h"
#include "connections/curve_measures.h"

// A field counts as covered when its last byte lies within the size: VarNum needs 124 bytes, and
// 123 are not enough. A negative size covers nothing, not even offset 0.
TEST(ConnServiceRecords, SizeTestCoversWholeFieldsOnly) {
  const struct {
    int32_t size;
    size_t offset;
    bool covered;
  } cases[] = {
      {108, offsetof(ZPX_POINTDESCRIPTION, PointNum), true},
      {108, offsetof(ZPX_POINTDESCRIPTION, VarType), false},
      {124, offsetof(ZPX_POINTDESCRIPTION, VarNum), true},
      {123, offsetof(ZPX_POINTDESCRIPTION, VarNum), false},
      {148, offsetof(ZPX_POINTDESCRIPTION, NameDY), true},
      {-1, 0, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ServStructHasField(c.size, c.offset, 4), c.covered) << c.size << " " << c.offset;
}

TEST(ConnServiceRecords, ArcLengthOfAStraightCubic) {
  // Inner controls at a third and two thirds of the chord: a straight line
  // of length 500.
  const TBezierCoefficients c =
      BezierCoefficients(TPoint{0, 0}, TPoint{100, 133}, TPoint{200, 267}, TPoint{300, 400});
  // The chord is 500 long by the 3-4-5 triangle. The controls are rounded to whole points, and the
  // tolerance allows 0.6.
  EXPECT_NEAR(BezierArcLength(c, 0.01), 500.0, 60 * 0.01);
  int32_t count = 0;
  double step = 0;
  MarkerSpacing(100, 30, count, step);
  int32_t expectedCount = 0;
  double expectedStep = 0;
  // MarkerSpacing has to agree exactly with DivideLength for the same length and distance.
  DivideLength(100, 30, expectedCount, expectedStep);
  EXPECT_EQ(count, expectedCount);
  EXPECT_EQ(step, expectedStep);
}
