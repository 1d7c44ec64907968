/*
 * Works out where the ends, heads and labels of connection lines go, and which point of a line is
 * near a given position. TLineGeometry chooses the segment or the curve routine by its Kind and
 * passes its own points on. Hit tests and nearest points on curves share one sample walk, which
 * feeds a callback until that asks to stop; bounds come from the derivative's roots instead. The
 * rectangle routines stand apart from the lines and classify a point by angle, by grid cell or by
 * distance to the sides.
 */
#include "connections/line_geometry.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "foundation/bezier_curves.h"

namespace {

// Takes doubles so that int32 coordinates are widened before the subtraction. The result is a
// squared distance, so callers compare it with squared limits.
double LineGeomSquaredDistance(double ax, double ay, double bx, double by) {
  const double dx = ax - bx, dy = ay - by;
  return dx * dx + dy * dy;
}

// Walks the curve in accepted samples 1 to 5 units apart (the step halves
// while two samples are more than 5 apart and doubles after a sample closer
// than 1), from the first sample after P0 until t passes 1. `visit` gets the
// sample and its parameter and answers true to stop the walk; the walk
// answers whether it was stopped.
template <typename Visit>
bool WalkBezierSamples(const TBezierCoefficients& c, Visit&& visit) {
  // The starting step is a guess that the walk corrects. If all four points coincide, the step
  // doubles each time, t runs 0.1, 0.3, 0.7, 1.5 and the walk ends after four samples.
  double t = 0, step = 0.1;
  TDoublePoint previous{c.X0, c.Y0};
  while (t <= 1) {
    const double u = t + step;
    const TDoublePoint q = BezierPointDouble(c, u);
    const double s = LineGeomSquaredDistance(previous.x, previous.y, q.x, q.y);
    // 25 is 5 squared. A rejected sample changes neither t nor `previous`, so the retry measures
    // from the same place: a step that moves 8 units is halved and then moves about 4.
    if (s > 25) {
      step *= 0.5;
      continue;
    }
    t = u;
    previous = q;
    if (visit(q, t)) return true;
    if (s < 1) step *= 2;
  }
  return false;
}

// The candidates trunc(coordinate at t) for the roots in [0, 1] of the
// derivative 3a·t² + 2b·t + c of one coordinate; the end values included.
void BezierCoordinateRange(double a, double b, double c, double constant, int32_t first,
                           int32_t last, int32_t& low, int32_t& high) {
  // The ends seed the range because a coordinate without a turning point inside 0..1 has its
  // extremes there. For 0, 40, 40, 0 the coefficients are a = 0, b = -120, c = 120; the root 0.5
  // gives 30, so the range is 0..30 although the control points reach 40.
  low = std::min(first, last);
  high = std::max(first, last);
  double roots[2];
  int count = 0;
  // With a = 0 the derivative is linear and the quadratic formula would divide by zero. With b = 0
  // as well the coordinate has no turning point and the ends suffice.
  if (a != 0) {
    const double discriminant = b * b - 3 * a * c;
    if (discriminant >= 0) {
      const double root = std::sqrt(discriminant);
      roots[count++] = (-b - root) / (3 * a);
      roots[count++] = (-b + root) / (3 * a);
    }
  } else if (b != 0) {
    roots[count++] = -c / (2 * b);
  }
  for (int i = 0; i < count; ++i) {
    const double t = roots[i];
    // Written as a negated range test so that a NaN root is rejected too.
    if (!(t >= 0 && t <= 1)) continue;
    const int32_t value = TruncateToInt32(((a * t + b) * t + c) * t + constant);
    low = std::min(low, value);
    high = std::max(high, value);
  }
}

}  // namespace

bool CalcArrowHead(TPoint& shortEnd, std::array<TPoint, 3>& head, int32_t gap,
                   int32_t otherGap, double width, double length, TPoint e, TPoint o) {
  const double dx = double(e.x) - o.x, dy = double(e.y) - o.y;
  double d = std::sqrt(dx * dx + dy * dy);
  const bool result = d >= length;
  double room = d - gap;
  // With heads at both ends each gets half of what the gaps leave. For |EO| = 100 and no gaps the
  // room is 50, so a head of length 80 and width 10 shrinks by 0.625 to 50 and 6.25. The result is
  // still true, since it compares the full distance with the unshrunk length.
  if (otherGap >= 0) room = (room - otherGap) * 0.5;
  if (room < 0.01) {
    length = 0;
    width = 0;
  }
  if (room < length && length >= 0.01) {
    double factor = room / length;
    if (!std::isfinite(factor)) factor = 1;
    length *= factor;
    width *= factor;
  }
  // When E and O coincide, dx and dy are 0; dividing by 1 gives a zero direction, and all the
  // output points fall on E.
  if (d == 0) d = 1;
  const double ux = dx / d, uy = dy / d;
  // An axis-parallel line keeps its shared coordinate untouched, so rounding cannot tilt it.
  shortEnd.x = e.x == o.x ? e.x : TruncateToInt32(e.x - (gap + length - 1) * ux);
  shortEnd.y = e.y == o.y ? e.y : TruncateToInt32(e.y - (gap + length - 1) * uy);
  const double baseX = e.x - (gap + length) * ux;
  const double baseY = e.y - (gap + length) * uy;
  head[0] = gap == 0 ? e : TPoint{TruncateToInt32(e.x - gap * ux), TruncateToInt32(e.y - gap * uy)};
  // (dy, -dx) / d is the unit normal of the line, so the two corners lie `width` to either side of
  // the base point. With E = (100, 0), O = (0, 0), no gap, length 50 and width 6.25 they are (50,
  // -6) and (50, 6).
  head[1] = TPoint{TruncateToInt32(baseX + dy * width / d), TruncateToInt32(baseY - dx * width / d)};
  head[2] = TPoint{TruncateToInt32(baseX - dy * width / d), TruncateToInt32(baseY + dx * width / d)};
  return result;
}

bool PointNearSegment(TPoint p1, TPoint p2, TPoint position, int32_t tolerance) {
  const int64_t px = position.x, py = position.y, tol = tolerance;
  // The widened bounding box rejects positions past the ends, which the distance to the infinite
  // line below would not notice. The sums are in int64 so that adding the tolerance cannot
  // overflow.
  if (px + tol < std::min(p1.x, p2.x) || px - tol > std::max(p1.x, p2.x) ||
      py + tol < std::min(p1.y, p2.y) || py - tol > std::max(p1.y, p2.y))
    return false;
  const double d1 = LineGeomSquaredDistance(position.x, position.y, p1.x, p1.y);
  const double d2 = LineGeomSquaredDistance(position.x, position.y, p2.x, p2.y);
  const double length = LineGeomSquaredDistance(p1.x, p1.y, p2.x, p2.y);
  const double limit = double(tolerance) * tolerance;
  if (d1 <= limit || d2 <= limit) return true;
  if (length == 0) return false;
  // Law of cosines at P2, where `length` is the squared length. For (0, 0)–(10, 0) and position
  // (4, 3), d1 = 25, d2 = 45 and along = 120, so the squared height is 45 * (1 - 14400 / 18000) =
  // 9. The checks above have ruled out zero for both divisors.
  const double along = d2 + length - d1;
  return d2 * (1 - along * along / (4 * d2 * length)) <= limit;
}

TPoint PointOnSegment(TPoint p1, TPoint p2, double t) {
  if (t <= 0) return p1;
  if (t >= 1) return p2;
  return TPoint{TruncateToInt32(p1.x + t * (double(p2.x) - p1.x)),
                TruncateToInt32(p1.y + t * (double(p2.y) - p1.y))};
}

TPoint BezierPoint(TPoint p0, TPoint c1, TPoint c2, TPoint p3, double t) {
  const TDoublePoint q = BezierPointDouble(BezierCoefficients(p0, c1, c2, p3), t);
  return TPoint{TruncateToInt32(q.x), TruncateToInt32(q.y)};
}

TERect BezierBoundingRect(TPoint p0, TPoint c1, TPoint c2, TPoint p3) {
  const TBezierCoefficients c = BezierCoefficients(p0, c1, c2, p3);
  int32_t minX, maxX, minY, maxY;
  BezierCoordinateRange(c.XCubic, c.XQuadratic, c.XLinear, c.X0, p0.x, p3.x, minX, maxX);
  BezierCoordinateRange(c.YCubic, c.YQuadratic, c.YLinear, c.Y0, p0.y, p3.y, minY, maxY);
  return TERect(minX, minY, maxX - minX, maxY - minY);
}

bool PointNearBezier(TPoint p0, TPoint c1, TPoint c2, TPoint p3, TPoint position,
                     int32_t tolerance) {
  const int64_t tol = tolerance;
  return WalkBezierSamples(BezierCoefficients(p0, c1, c2, p3), [&](TDoublePoint q, double) {
    // Compares the truncated sample, as the curve's integer points are, and each axis by itself.
    // The walk stops at the first hit.
    return std::llabs(int64_t(TruncateToInt32(q.x)) - position.x) <= tol &&
           std::llabs(int64_t(TruncateToInt32(q.y)) - position.y) <= tol;
  });
}

TPoint NearestPointOnBezier(TPoint p0, TPoint c1, TPoint c2, TPoint p3, TPoint position,
                            double* squaredDistance, double* t) {
  const TBezierCoefficients c = BezierCoefficients(p0, c1, c2, p3);
  const double d0 = LineGeomSquaredDistance(position.x, position.y, p0.x, p0.y);
  const double d3 = LineGeomSquaredDistance(position.x, position.y, p3.x, p3.y);
  // The walk does not visit P0, so its distance is the starting value. A sample has to be strictly
  // closer to replace it.
  double best = d0, bestT = 0;
  WalkBezierSamples(c, [&](TDoublePoint q, double u) {
    const double s = LineGeomSquaredDistance(position.x, position.y, q.x, q.y);
    if (s < best) {
      best = s;
      bestT = u;
    }
    return false;
  });
  TPoint result;
  double resultT, resultDistance;
  // Ends win ties, P0 before P3, and are returned exactly. The last branch is reached just when
  // some sample beat both ends; its point is truncated, while the distance reported is that of the
  // untruncated sample.
  if (d0 <= d3 && d0 <= best) {
    result = p0, resultT = 0, resultDistance = d0;
  } else if (d3 <= d0 && d3 <= best) {
    result = p3, resultT = 1, resultDistance = d3;
  } else {
    const TDoublePoint q = BezierPointDouble(c, bestT);
    result = TPoint{TruncateToInt32(q.x), TruncateToInt32(q.y)};
    resultT = bestT;
    resultDistance = best;
  }
  if (squaredDistance) *squaredDistance = resultDistance;
  if (t) *t = resultT;
  return result;
}

TPoint ClampToHorizontalSegment(int32_t x1, int32_t x2, int32_t y, TPoint position) {
  // std::clamp requires its lower bound not to exceed the upper one, so the ends are ordered first
  // and may be given either way round.
  return TPoint{std::clamp(position.x, std::min(x1, x2), std::max(x1, x2)), y};
}

TPoint ClampToVerticalSegment(int32_t x, int32_t y1, int32_t y2, TPoint position) {
  return TPoint{x, std::clamp(position.y, std::min(y1, y2), std::max(y1, y2))};
}

TPoint ProjectOntoSegment(TPoint p1, TPoint p2, TPoint position) {
  // A segment of zero length also takes this branch and yields P1.
  if (p1.x == p2.x) return ClampToVerticalSegment(p1.x, p1.y, p2.y, position);
  if (p1.y == p2.y) return ClampToHorizontalSegment(p1.x, p2.x, p1.y, position);
  return NearestPointOnSegment(p1, p2, position);
}

// Compares sines of angles above the horizontal through the centre: m for the diagonal, s for the
// point. In a 60 by 80 rectangle at the origin m = 40 / 50 = 0.8; (60, 60) has s = 0.55 and is
// right, (40, 80) has s = 0.97 and is bottom. A point on a diagonal counts as left or right.
int32_t RectSideOfPoint(int32_t x, int32_t y, const TERect& rect) {
  const double cx = rect.Left + rect.Width * 0.5, cy = rect.Top + rect.Height * 0.5;
  const double halfDiagonal =
      std::sqrt(double(rect.Width) * rect.Width + double(rect.Height) * rect.Height) * 0.5;
  // The zero cases avoid 0 / 0 for an empty rectangle and for a point at the centre.
  const double m = cy == rect.Top ? 0 : (cy - rect.Top) / halfDiagonal;
  const double s = y == cy ? 0 : std::fabs(cy - y) / std::sqrt((cy - y) * (cy - y) + (cx - x) * (cx - x));
  if (s <= m) return x >= cx ? kRectSideRight : kRectSideLeft;
  return y >= cy ? kRectSideBottom : kRectSideTop;
}

void PlaceBesideRectPoint(const TERect& rect, TERect& label, TPoint point, int32_t dx,
                          int32_t dy) {
  switch (RectSideOfPoint(point.x, point.y, rect)) {
    case kRectSideRight:
      label.Left = point.x + dx;
      label.Top = point.y + dy;
      break;
    case kRectSideBottom:
      label.Left = point.x - label.Width - dx;
      label.Top = point.y - label.Height - dy;
      break;
    default:  // top and left
      label.Left = point.x + dx;
      label.Top = point.y - label.Height - dy;
      break;
  }
}

TPoint SnapAlmostAligned(TPoint reference, TPoint& point) {
  // The x test comes first and excludes the y test: with reference (100, 50) the point (101, 51)
  // becomes (100, 51).
  if (std::llabs(int64_t(point.x) - reference.x) == 1)
    point.x = reference.x;
  else if (std::llabs(int64_t(point.y) - reference.y) == 1)
    point.y = reference.y;
  return reference;
}

TPoint LineExitPointOnRect(TPoint from, const TERect& rect, TPoint to) {
  if (from == to) return NearestPointOnRectBorder(from, rect);
  // Numbers the 3 by 3 cells around the rectangle 1 to 9 row by row. Cells 2, 4, 6 and 8 face a
  // side, 5 is the rectangle itself and the rest are corners; corners and 5 ignore the direction
  // and use the border point nearest to `from`.
  const int column = to.x < rect.Left ? 0 : (to.x <= rect.Right() ? 1 : 2);
  const int row = to.y < rect.Top ? 0 : (to.y <= rect.Bottom() ? 1 : 2);
  const int64_t apartX = std::llabs(int64_t(from.x) - to.x);
  const int64_t apartY = std::llabs(int64_t(from.y) - to.y);
  // A small sideways offset is absorbed by leaving at the target's coordinate, which makes the
  // line run straight. For width 90 the limit is 30: from x 50 to x 70 leaves at 70, but from 20
  // to 70 it leaves at 20.
  const int32_t alongX = rect.Width / 3 > apartX ? to.x : from.x;
  const int32_t alongY = rect.Height / 3 > apartY ? to.y : from.y;
  switch (row * 3 + column + 1) {
    case 2: return TPoint{alongX, rect.Top};
    case 8: return TPoint{alongX, rect.Bottom()};
    case 4: return TPoint{rect.Left, alongY};
    case 6: return TPoint{rect.Right(), alongY};
    default: return NearestPointOnRectBorder(from, rect);
  }
}

TPoint NearestPointOnRectBorder(TPoint point, const TERect& rect) {
  // These are distances to the lines through the sides. One coordinate is replaced and the other
  // kept as it is, so the result lies on the border if that other coordinate is within the
  // rectangle's span.
  const int64_t distances[4] = {std::llabs(int64_t(rect.Left) - point.x),
                                std::llabs(int64_t(rect.Right()) - point.x),
                                std::llabs(int64_t(rect.Top) - point.y),
                                std::llabs(int64_t(rect.Bottom()) - point.y)};
  int nearest = 0;
  for (int i = 1; i < 4; ++i)
    if (distances[i] < distances[nearest]) nearest = i;
  switch (nearest) {
    case 0: return TPoint{rect.Left, point.y};
    case 1: return TPoint{rect.Right(), point.y};
    case 2: return TPoint{point.x, rect.Top};
    default: return TPoint{point.x, rect.Bottom()};
  }
}

bool TLineGeometry::HitTest(TPoint position, int32_t tolerance) const {
  if (Kind == kLineGeometryStraight) return PointNearSegment(P1, P2, position, tolerance);
  if (Kind == kLineGeometryBezier) return PointNearBezier(P1, C1, C2, P2, position, tolerance);
  return false;
}

TPoint TLineGeometry::NearestPoint(TPoint position, double* squaredDistance, double* t) const {
  // For an unknown kind the optional outputs are left unwritten, so a caller has to check Kind
  // before reading them.
  if (Kind == kLineGeometryStraight) return NearestPointOnSegment(P1, P2, position, squaredDistance, t);
  if (Kind == kLineGeometryBezier)
    return NearestPointOnBezier(P1, C1, C2, P2, position, squaredDistance, t);
  return TPoint{};
}

TPoint TLineGeometry::PointAt(double t) const {
  // The straight case limits t to 0..1; the curve case evaluates the polynomial at t as given.
  if (Kind == kLineGeometryStraight) return PointOnSegment(P1, P2, t);
  if (Kind == kLineGeometryBezier) return BezierPoint(P1, C1, C2, P2, t);
  return TPoint{};
}

TPoint TLineGeometry::ProjectPoint(TPoint position) const {
  if (Kind == kLineGeometryStraight) return ProjectOntoSegment(P1, P2, position);
  if (Kind == kLineGeometryBezier) return NearestPointOnBezier(P1, C1, C2, P2, position);
  return TPoint{};
}

void TLineGeometry::Reverse() {
  // Both swaps belong together: they keep the shape, and the point formerly at t is now at 1 - t.
  std::swap(P1, P2);
  std::swap(C1, C2);
}

bool TLineGeometry::BezierHead(TLineGeometry& result, double t) const {
  if (Kind != kLineGeometryBezier) return false;
  // One coordinate at a time: the end of the head and its two control
  // offsets.
  auto head = [t](double p1, double c1, double c2, double p2, int32_t& end, int32_t& first,
                  int32_t& second) {
    // Splits the cubic at t, with the input control points absolute. For 0, 40, 40, 0 and t = 0.5,
    // t1 = 20, t2 = -10 and t3 = 0, so the end is 30 and the offsets are 20 and 0. At t = 1 the
    // end is P2 and the offsets are those of the whole curve.
    const double d1 = c1 - p1, d2 = c2 - p2;
    const double t1 = t * d1;
    const double t2 = t * t * ((p2 - p1) + d2 - 2 * d1);
    const double t3 = t * t * t * (2 * (p1 - p2) + 3 * (d1 - d2));
    end = TruncateToInt32(p1 + 3 * (t1 + t2) + t3);
    first = TruncateToInt32(t1);
    second = TruncateToInt32(-t3 - 2 * t2 - t1);
  };
  // Built in a local so that `result` may be this very object. Its C1 and C2 are offsets, so add
  // P1 and P2 to them before calling the other methods, which expect absolute control points.
  TLineGeometry out;
  out.Kind = kLineGeometryBezier;
  out.P1 = P1;
  head(P1.x, C1.x, C2.x, P2.x, out.P2.x, out.C1.x, out.C2.x);
  head(P1.y, C1.y, C2.y, P2.y, out.P2.y, out.C1.y, out.C2.y);
  result = out;
  return true;
}
