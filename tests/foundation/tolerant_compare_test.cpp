/*
 * Checks the tolerance comparison of two doubles and the test for huge values, meaning the
 * infinities, mainly by tables. A tolerance has three parts in fixed order: a fraction of the
 * values' size, a floor that lifts it and an upper bound that caps it; -1 or a huge value switches
 * a part off. Table rows run both with and without a place for the difference, and the last test
 * covers infinities and NaN, which the tolerance does not help.
 */
#include "foundation/tolerant_compare.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

constexpr double kCompareInf = std::numeric_limits<double>::infinity();
constexpr double kCompareNaN = std::numeric_limits<double>::quiet_NaN();

TEST(TolerantCompare, HugeDoubleByItsBytes) {
  const double values[] = {kCompareInf, -kCompareInf, kCompareNaN, 0.0, 1e308, std::numeric_limits<double>::max()};
  const bool huge[] = {true, true, false, false, false, false};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(IsHugeDouble(&values[i]), huge[i]) << values[i];
  EXPECT_FALSE(IsHugeDouble(nullptr));
}

TEST(TolerantCompare, Table) {
  const TToleranceParams off;
  const TToleranceParams relative{0.01, -1, -1};
  // For 100 and 100.5 the fraction allows about 1, but the bound of 0.1 caps it, so a difference
  // of 0.5 is already too much.
  const TToleranceParams relativeAndAbsolute{0.01, -1, 0.1};
  // Near zero a fraction of the values allows almost nothing; the floor lifts it to 0.5, so 0 and
  // 0.4 are equal while 0 and 0.6 differ.
  const TToleranceParams relativeWithFloor{0.01, 0.5, -1};
  const TToleranceParams relativeWithCeiling{0.1, -1, 0.5};
  const TToleranceParams upperOnly{-1, -1, 0.1};
  const TToleranceParams floorOnly{-1, 5, -1};          // the floor needs the relative part
  const TToleranceParams hugeParts{kCompareInf, kCompareInf, kCompareInf};   // the huge value switches off
  struct {
    const char* what;
    // A reference, so the parameter sets above must live as long as the table.
    const TToleranceParams& params;
    double a, b;
    bool equal;
    double difference;
  } const cases[] = {
      {"exact, equal", off, 2.5, 2.5, true, 0},
      {"exact, different", off, 2.5, 2.5000001, false, 2.5000001 - 2.5},
      {"relative, inside", relative, 100, 100.5, true, 0.5},
      {"a smaller absolute tolerance wins", relativeAndAbsolute, 100, 100.5, false, 0.5},
      {"relative, outside", relative, 100, 102, false, 2},
      {"relative, larger magnitude counts", relative, -100, -99.1, true, 100 - 99.1},
      {"relative, around zero", relative, 0, 0.001, false, 0.001},
      {"relative with floor", relativeWithFloor, 0, 0.4, true, 0.4},
      {"relative with floor, outside", relativeWithFloor, 0, 0.6, false, 0.6},
      {"ceiling caps the relative part", relativeWithCeiling, 100, 100.6, false, 100.6 - 100},
      {"ceiling caps, inside", relativeWithCeiling, 100, 100.4, true, 100.4 - 100},
      {"upper bound alone", upperOnly, 1.0, 1.05, true, 1.05 - 1.0},
      {"upper bound alone, outside", upperOnly, 1.0, 1.2, false, 1.2 - 1.0},
      {"floor alone is off", floorOnly, 1.0, 1.2, false, 1.2 - 1.0},
      {"huge parts are off", hugeParts, 1.0, 1.2, false, 1.2 - 1.0},
  };
  for (const auto& c : cases) {
    // A difference is not negative, so -7 shows whether the call wrote one.
    double difference = -7;
    EXPECT_EQ(CompareWithTolerance(c.params, &difference, c.a, c.b), c.equal) << c.what;
    EXPECT_DOUBLE_EQ(difference, c.difference) << c.what;
    EXPECT_EQ(CompareWithTolerance(c.params, nullptr, c.a, c.b), c.equal) << c.what;
  }
}

TEST(TolerantCompare, HugeAndNotANumber) {
  // Wide enough for ordinary values, so an unequal result here comes from the infinity or NaN and
  // not from the tolerance.
  const TToleranceParams generous{1, 1, 1e300};
  struct {
    double a, b;
    bool equal;
  } const cases[] = {
      {kCompareInf, kCompareInf, true},  {kCompareInf, -kCompareInf, true}, {-kCompareInf, -kCompareInf, true}, {kCompareNaN, kCompareNaN, false},
      {kCompareNaN, 1, false},    {1, kCompareInf, false},    {kCompareInf, kCompareNaN, false},  {-kCompareInf, 0, false},
  };
  for (const auto& c : cases) {
    double difference = -7;
    EXPECT_EQ(CompareWithTolerance(generous, &difference, c.a, c.b), c.equal)
        << c.a << " " << c.b;
    // Unequal: the difference is the huge value; equal: it is left alone.
    EXPECT_EQ(difference, c.equal ? -7 : kCompareInf) << c.a << " " << c.b;
  }
}

}  // namespace
