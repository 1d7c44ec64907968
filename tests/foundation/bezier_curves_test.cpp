#include "foundation/bezier_curves.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

namespace {

// The reference works on the control points themselves (de Casteljau), in
// long double, independently of the power form under test.
struct TRefCurve {
  const char* name;
  TPoint p[4];
};

struct TRefPoint {
  long double x, y;
};

TRefPoint DeCasteljau(const TRefCurve& curve, long double t) {
  long double x[4], y[4];
  for (int i = 0; i < 4; ++i) x[i] = curve.p[i].x, y[i] = curve.p[i].y;
  for (int level = 3; level > 0; --level)
    for (int i = 0; i < level; ++i) {
      x[i] += (x[i + 1] - x[i]) * t;
      y[i] += (y[i + 1] - y[i]) * t;
    }
  return {x[0], y[0]};
}

long double ChordLength(const TRefCurve& curve, int segments) {
  long double sum = 0;
  TRefPoint last = DeCasteljau(curve, 0);
  for (int i = 1; i <= segments; ++i) {
    const TRefPoint next = DeCasteljau(curve, (long double)i / segments);
    sum += std::hypot(next.x - last.x, next.y - last.y);
    last = next;
  }
  return sum;
}

// Arc length by fine subdivision: chord sums on 2^19 and 2^20 pieces,
// extrapolated (their errors shrink with the square of the piece).
double ReferenceLength(const TRefCurve& curve) {
  const long double coarse = ChordLength(curve, 1 << 19);
  const long double fine = ChordLength(curve, 1 << 20);
  return double((4 * fine - coarse) / 3);
}

const TRefCurve kCurves[] = {
    {"straight", {{0, 0}, {10, 0}, {20, 0}, {30, 0}}},
    {"all points equal", {{5, 5}, {5, 5}, {5, 5}, {5, 5}}},
    {"collinear, backtracking", {{0, 0}, {30, 0}, {-10, 0}, {20, 0}}},
    {"collinear, slanted, uneven speed", {{0, 0}, {0, 0}, {0, 0}, {10, 10}}},
    {"cusp at t = 1/3", {{0, 0}, {3, 1}, {-1, 3}, {3, -9}}},
    {"cusp at t = 1/2", {{0, 0}, {10, 10}, {0, 10}, {10, 0}}},
    {"s-curve", {{0, 0}, {100, -50}, {-40, 150}, {200, 80}}},
    {"loop", {{0, 0}, {150, 100}, {-50, 100}, {100, 0}}},
    {"far from the origin",
     {{1000000, -2000000}, {1000300, -1999000}, {999000, -1998000}, {1002000, -2001000}}},
};

TBezierCoefficients CoefficientsOf(const TRefCurve& curve) {
  return BezierCoefficients(curve.p[0], curve.p[1], curve.p[2], curve.p[3]);
}

TEST(BezierCurves, PowerFormMatchesTheControlPoints) {
  for (const TRefCurve& curve : kCurves) {
    const TBezierCoefficients c = CoefficientsOf(curve);
    double scale = 1;
    for (const TPoint& p : curve.p) scale = std::max({scale, std::fabs(double(p.x)), std::fabs(double(p.y))});
    for (int i = 0; i <= 16; ++i) {
      const double t = i / 16.0;
      const TDoublePoint got = BezierPointDouble(c, t);
      const TRefPoint want = DeCasteljau(curve, t);
      EXPECT_NEAR(got.x, double(want.x), 1e-12 * scale) << curve.name << " t " << t;
      EXPECT_NEAR(got.y, double(want.y), 1e-12 * scale) << curve.name << " t " << t;
    }
  }
  // The stored order: constant, linear of x and y, then the cubic and the
  // quadratic parts.
  const TBezierCoefficients c = BezierCoefficients({1, 2}, {4, 6}, {10, 20}, {30, 40});
  EXPECT_EQ(c.X0, 1);
  EXPECT_EQ(c.XLinear, 9);
  EXPECT_EQ(c.Y0, 2);
  EXPECT_EQ(c.YLinear, 12);
  EXPECT_EQ(c.XQuadratic, 18 - 9);
  EXPECT_EQ(c.YQuadratic, 42 - 12);
  EXPECT_EQ(c.XCubic, 29 - 9 - 9);
  EXPECT_EQ(c.YCubic, 38 - 12 - 30);
}

TEST(BezierCurves, LengthAgreesWithFineSubdivision) {
  for (const TRefCurve& curve : kCurves) {
    const double want = ReferenceLength(curve);
    const double got = BezierLength(CoefficientsOf(curve), 1e-13);
    EXPECT_NEAR(got, want, std::max(1e-9 * want, 1e-12)) << curve.name;
  }
}

TEST(BezierCurves, LengthWithTheDrawingPrecision) {
  EXPECT_NEAR(BezierLength(BezierCoefficients({0, 0}, {10, 0}, {20, 0}, {30, 0}), 1), 30, 1e-12);
  // A coarse precision still gives the length to well within a pixel.
  const TRefCurve& s = kCurves[6];
  EXPECT_NEAR(BezierLength(CoefficientsOf(s), 1), ReferenceLength(s), 1.0);
}

TEST(BezierCurves, LengthEndsForPrecisionsThatCannotBeMet) {
  const TRefCurve& cusp = kCurves[4];
  const double want = ReferenceLength(cusp);
  for (double precision : {0.0, -1.0, 1e-300}) {
    const double got = BezierLength(CoefficientsOf(cusp), precision);
    EXPECT_NEAR(got, want, 1e-9 * want) << precision;
  }
}

// Where the distance from `reference` first reaches `distance` going
// forwards from t = 0: a fine scan for the first change of side, then
// bisection on the control-point form.
double ReferenceCrossing(const TRefCurve& curve, TRefPoint reference, double distance) {
  auto gap = [&](long double t) {
    const TRefPoint p = DeCasteljau(curve, t);
    return std::hypot(p.x - reference.x, p.y - reference.y) - distance;
  };
  const int steps = 100000;
  long double low = 0, lowGap = gap(0);
  for (int i = 1; i <= steps; ++i) {
    const long double high = (long double)i / steps;
    const long double highGap = gap(high);
    if ((highGap < 0) != (lowGap < 0)) {
      long double a = low, b = high;
      for (int k = 0; k < 80; ++k) {
        const long double m = (a + b) / 2;
        if ((gap(m) < 0) == (lowGap < 0)) a = m; else b = m;
      }
      return double((a + b) / 2);
    }
    low = high, lowGap = highGap;
  }
  return -1;
}

TEST(BezierCurves, PointAtDistanceAgreesWithTheReference) {
  struct {
    int curve;
    double distance;
  } const cases[] = {
      {0, 12.3}, {2, 15}, {3, 7.5}, {4, 5}, {5, 6}, {6, 80}, {6, 200}, {7, 60}, {8, 1500},
  };
  for (const auto& c : cases) {
    const TRefCurve& curve = kCurves[c.curve];
    const TRefPoint start = DeCasteljau(curve, 0);
    const double tWant = ReferenceCrossing(curve, start, c.distance);
    ASSERT_GE(tWant, 0) << curve.name;
    double t = -1;
    const TDoublePoint got = BezierPointAtDistance(
        CoefficientsOf(curve), TDoublePoint{double(start.x), double(start.y)}, &t, 0, 0.1,
        c.distance);
    // The point is the curve's point at the t reported ...
    const TRefPoint at = DeCasteljau(curve, t);
    const double scale = std::max(1.0, double(std::hypot(at.x, at.y)));
    EXPECT_NEAR(got.x, double(at.x), 1e-9 * scale) << curve.name;
    EXPECT_NEAR(got.y, double(at.y), 1e-9 * scale) << curve.name;
    // ... within half a pixel of the distance, at the first crossing.
    EXPECT_LT(std::fabs(double(std::hypot(at.x - start.x, at.y - start.y)) - c.distance), 0.5)
        << curve.name;
    EXPECT_NEAR(t, tWant, 0.05) << curve.name;
  }
}

TEST(BezierCurves, PointAtDistanceOutOfReach) {
  const TBezierCoefficients straight = BezierCoefficients({0, 0}, {10, 0}, {20, 0}, {30, 0});
  double t = 0.75;
  const TDoublePoint none = BezierPointAtDistance(straight, TDoublePoint{0, 0}, &t, 0, 0.1, 31);
  EXPECT_EQ(none, (TDoublePoint{0, 0}));
  EXPECT_EQ(t, 0.75);  // not written
  // All control points equal: the distance never changes.
  const TBezierCoefficients dot = BezierCoefficients({5, 5}, {5, 5}, {5, 5}, {5, 5});
  EXPECT_EQ(BezierPointAtDistance(dot, TDoublePoint{5, 5}, &t, 0, 0.1, 3), (TDoublePoint{0, 0}));
  EXPECT_EQ(t, 0.75);
  // ... unless it is within half a pixel already: the first step answers.
  EXPECT_EQ(BezierPointAtDistance(dot, TDoublePoint{5, 5}, &t, 0, 0.1, 0.2), (TDoublePoint{5, 5}));
  EXPECT_DOUBLE_EQ(t, 0.1);
  // Starting further along finds the crossing after the start only.
  const TDoublePoint later = BezierPointAtDistance(straight, TDoublePoint{0, 0}, nullptr, 0.5, 0.1, 5);
  EXPECT_EQ(later, (TDoublePoint{0, 0}));
}

}  // namespace
