#include "foundation/bezier_curves.h"

#include <cmath>
#include <utility>

namespace {

constexpr int32_t kBezierMaxIntervals = 1 << 20;
constexpr int kBezierMaxBisections = 200;

double BezierSpeed(const TBezierCoefficients& c, double t) {
  const double dx = (3 * c.XCubic * t + 2 * c.XQuadratic) * t + c.XLinear;
  const double dy = (3 * c.YCubic * t + 2 * c.YQuadratic) * t + c.YLinear;
  return std::sqrt(dx * dx + dy * dy);
}

// The composite three-point Gauss-Legendre estimate over [from, to] cut
// into `intervals` equal parts.
double BezierLengthEstimate(const TBezierCoefficients& c, double from, double to,
                            int32_t intervals) {
  static const double kNode = std::sqrt(0.6);
  const double h = 0.5 * (to - from) / intervals;
  double sum = 0;
  for (int32_t i = 0; i < intervals; ++i) {
    const double m = from + (2 * i + 1) * h;
    sum += (5.0 / 9) * BezierSpeed(c, m - h * kNode) + (8.0 / 9) * BezierSpeed(c, m) +
           (5.0 / 9) * BezierSpeed(c, m + h * kNode);
  }
  return sum * h;
}

// Adds the roots in (0, 1) of a·t² + b·t + c to `roots`.
void AddBezierUnitRoots(double a, double b, double c, double* roots, int& count) {
  auto add = [&](double t) {
    if (t > 0 && t < 1) roots[count++] = t;
  };
  if (a == 0) {
    if (b != 0) add(-c / b);
    return;
  }
  const double discriminant = b * b - 4 * a * c;
  if (discriminant < 0) return;
  const double q = -0.5 * (b + std::copysign(std::sqrt(discriminant), b));
  if (q != 0) {
    add(q / a);
    add(c / q);
  } else {
    add(0);  // b = c = 0: the double root 0 lies outside
  }
}

// The speed has a kink wherever it drops to zero (a cusp, or a collinear
// curve turning back), and that can only happen where x' or y' is zero.
// Cutting the curve there leaves smooth pieces, which the quadrature
// measures reliably; across a kink two successive estimates can agree by
// accident long before either is right.
int BezierSmoothPieces(const TBezierCoefficients& c, double* bounds) {
  double roots[4];
  int count = 0;
  AddBezierUnitRoots(3 * c.XCubic, 2 * c.XQuadratic, c.XLinear, roots, count);
  AddBezierUnitRoots(3 * c.YCubic, 2 * c.YQuadratic, c.YLinear, roots, count);
  for (int i = 1; i < count; ++i)  // at most four: insertion sort
    for (int j = i; j > 0 && roots[j] < roots[j - 1]; --j) std::swap(roots[j], roots[j - 1]);
  int n = 0;
  bounds[n++] = 0;
  for (int i = 0; i < count; ++i)
    if (roots[i] > bounds[n - 1]) bounds[n++] = roots[i];
  bounds[n++] = 1;
  return n - 1;
}

// The distance from the reference to the curve point at t, minus the wanted
// distance.
double BezierDistanceGap(const TBezierCoefficients& c, TDoublePoint reference, double t,
                         double distance) {
  const TDoublePoint p = BezierPointDouble(c, t);
  return std::hypot(p.x - reference.x, p.y - reference.y) - distance;
}

}  // namespace

TBezierCoefficients BezierCoefficients(TPoint p0, TPoint p1, TPoint p2, TPoint p3) {
  TBezierCoefficients c;
  c.X0 = p0.x;
  c.Y0 = p0.y;
  c.XLinear = 3 * (double(p1.x) - p0.x);
  c.YLinear = 3 * (double(p1.y) - p0.y);
  c.XQuadratic = 3 * (double(p2.x) - p1.x) - c.XLinear;
  c.YQuadratic = 3 * (double(p2.y) - p1.y) - c.YLinear;
  c.XCubic = double(p3.x) - p0.x - c.XLinear - c.XQuadratic;
  c.YCubic = double(p3.y) - p0.y - c.YLinear - c.YQuadratic;
  return c;
}

TDoublePoint BezierPointDouble(const TBezierCoefficients& c, double t) {
  return TDoublePoint{((c.XCubic * t + c.XQuadratic) * t + c.XLinear) * t + c.X0,
                      ((c.YCubic * t + c.YQuadratic) * t + c.YLinear) * t + c.Y0};
}

double BezierLength(const TBezierCoefficients& c, double precision) {
  const double tolerance = 60 * precision;
  double bounds[6];
  const int pieces = BezierSmoothPieces(c, bounds);
  double previous = 0;
  for (int32_t intervals = 2;; intervals *= 2) {
    double estimate = 0;
    for (int i = 0; i < pieces; ++i)
      estimate += BezierLengthEstimate(c, bounds[i], bounds[i + 1], intervals);
    // Also stops a precision of 0 or below, or one finer than rounding
    // allows, instead of doubling for ever.
    if (!(std::fabs(estimate - previous) > tolerance) || intervals >= kBezierMaxIntervals)
      return estimate;
    previous = estimate;
  }
}

TDoublePoint BezierPointAtDistance(const TBezierCoefficients& c, TDoublePoint reference,
                                   double* t, double startT, double startStep,
                                   double distance) {
  double low = 0, high = 0, fLow = 0;
  bool bracketed = false;
  for (double step = startStep; step > 0.000001 && !bracketed; step /= 2) {
    double lastT = startT;
    double lastF = BezierDistanceGap(c, reference, startT, distance);
    for (int64_t k = 1;; ++k) {
      const double at = startT + double(k) * step;
      if (!(at <= 1)) break;
      const double f = BezierDistanceGap(c, reference, at, distance);
      if (std::fabs(f) < 0.5) {
        if (t) *t = at;
        return BezierPointDouble(c, at);
      }
      if ((f < 0) != (lastF < 0)) {
        low = lastT, fLow = lastF, high = at;
        bracketed = true;
        break;
      }
      lastT = at, lastF = f;
    }
  }
  if (!bracketed) return TDoublePoint{0, 0};
  double middle = (low + high) / 2;
  for (int i = 0; i < kBezierMaxBisections; ++i) {
    const double f = BezierDistanceGap(c, reference, middle, distance);
    if (std::fabs(f) < 0.5) break;
    // Past the resolution of doubles the middle is as near as it gets.
    if (middle == low || middle == high) break;
    if ((f < 0) == (fLow < 0)) {
      low = middle, fLow = f;
    } else {
      high = middle;
    }
    middle = (low + high) / 2;
  }
  if (t) *t = middle;
  return BezierPointDouble(c, middle);
}
