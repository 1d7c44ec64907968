#include "foundation/geometry_helpers.h"

#include <cmath>
#include <cstdlib>
#include <limits>

int32_t TruncateToInt32(double value) {
  if (std::isnan(value)) return 0;
  if (value <= double(std::numeric_limits<int32_t>::min()))
    return std::numeric_limits<int32_t>::min();
  if (value >= double(std::numeric_limits<int32_t>::max()))
    return std::numeric_limits<int32_t>::max();
  return int32_t(value);
}

namespace {

// True when `value` truncates to an int32 without saturating.
bool FitsPixelCoordinate(double value) {
  return std::isfinite(value) && value > -2147483649.0 && value < 2147483648.0;
}

double GeometryDistance(double x1, double y1, double x2, double y2) {
  return std::hypot(x2 - x1, y2 - y1);
}

}  // namespace

void RotateScalePoint(TPoint centre, double dx, double dy, double angle, double scale,
                      double& x, double& y) {
  const double c = std::cos(angle) * scale;
  const double s = std::sin(angle) * scale;
  x = centre.x + c * dx + s * dy;
  y = centre.y - s * dx + c * dy;
}

TPoint TransformPoint(TPoint centre, TPoint offset, double angle, double scale) {
  double x, y;
  RotateScalePoint(centre, offset.x, offset.y, angle, scale, x, y);
  if (!FitsPixelCoordinate(x) || !FitsPixelCoordinate(y)) return centre;
  return TPoint{int32_t(x), int32_t(y)};
}

TPoint PointAlongVector(TPoint base, TPoint direction, double t) {
  return TPoint{TruncateToInt32(base.x + direction.x * t),
                TruncateToInt32(base.y + direction.y * t)};
}

void EllipsePointAtAngle(double x0, double y0, double rx, double ry, double angle, double& x,
                         double& y) {
  const double e = -angle;
  const double c = std::cos(e);
  const double s = std::sin(e);
  if (rx == 0) {
    x = x0, y = y0 + ry * s;
    return;
  }
  if (ry == 0) {
    x = x0 + rx * c, y = y0;
    return;
  }
  const double r = ry / std::sqrt(1 - c * c * (1 - (ry * ry) / (rx * rx)));
  if (std::isfinite(r)) {
    x = x0 + r * c, y = y0 + r * s;
  } else if (rx < ry) {
    x = x0, y = y0 + ry * s;
  } else {
    x = x0 + rx * c, y = y0;
  }
}

double VectorAngle(double dx, double dy) {
  const double length = std::hypot(dx, dy);
  if (!(length > 0) || !std::isfinite(length)) return 0;
  double cosine = dx / length;
  if (cosine > 1) cosine = 1;
  if (cosine < -1) cosine = -1;
  const double angle = std::acos(cosine);
  if (std::isnan(angle)) return 0;
  return dy > 0 ? -angle : angle;
}

void ScaleVectorToLength(double dx, double dy, double length, double& x, double& y) {
  const double size = std::hypot(dx, dy);
  if (size == 0) {
    x = 0, y = 0;
    return;
  }
  x = dx * length / size;
  y = dy * length / size;
}

TPoint VertexLabelPoint(TPoint p1, TPoint p2, TPoint p3, int32_t width, int32_t height,
                        double gap) {
  if (p1 == p2 || p1 == p3) return TPoint{p1.x, TruncateToInt32(p1.y + gap)};
  const double margin = 0.65 * std::sqrt(double(width) * width + double(height) * height);
  // Q: as far from P1 as P2 is, towards P3.
  double vx, vy;
  ScaleVectorToLength(p3.x - p1.x, p3.y - p1.y,
                      GeometryDistance(p1.x, p1.y, p2.x, p2.y), vx, vy);
  double qx = p1.x + vx, qy = p1.y + vy;
  if (GeometryDistance(p1.x - vx, p1.y - vy, p3.x, p3.y) <
      GeometryDistance(qx, qy, p3.x, p3.y)) {
    qx = p1.x - vx, qy = p1.y - vy;
  }
  double mx = (p2.x + qx) / 2, my = (p2.y + qy) / 2;
  if (TruncateToInt32(mx) == p1.x && TruncateToInt32(my) == p1.y) {
    // P2 and P3 lie in opposite directions: take the right angle to P1→P2.
    mx = p1.x - (p2.y - p1.y);
    my = p1.y + (p2.x - p1.x);
  }
  double wx, wy;
  ScaleVectorToLength(mx - p1.x, my - p1.y, gap + margin, wx, wy);
  const double plus = GeometryDistance(p1.x + wx, p1.y + wy, mx, my);
  const double minus = GeometryDistance(p1.x - wx, p1.y - wy, mx, my);
  if (plus > minus) return TPoint{TruncateToInt32(p1.x + wx), TruncateToInt32(p1.y + wy)};
  return TPoint{TruncateToInt32(p1.x - wx), TruncateToInt32(p1.y - wy)};
}

int32_t RoundToMultiple(int32_t value, int32_t step) {
  int64_t q = value / step;
  const int64_t r = int64_t(value) - q * step;
  // Values within one step of zero snap like all others: away from zero
  // when more than half a step lies beyond the lower multiple.
  if (2 * std::llabs(r) > int64_t(step)) q += value > 0 ? 1 : -1;
  // Near the ends of the range the farther line may not exist.
  if (q * step > std::numeric_limits<int32_t>::max()) --q;
  if (q * step < std::numeric_limits<int32_t>::min()) ++q;
  return int32_t(q * step);
}

TPoint NearestPointOnSegment(TPoint a, TPoint b, TPoint p, double* squaredDistance,
                             double* t) {
  const double abx = double(b.x) - a.x, aby = double(b.y) - a.y;
  const double apx = double(p.x) - a.x, apy = double(p.y) - a.y;
  const double lengthSquared = abx * abx + aby * aby;
  const double param = lengthSquared > 0 ? (apx * abx + apy * aby) / lengthSquared : 0;
  const double toA = apx * apx + apy * apy;
  const double bpx = double(p.x) - b.x, bpy = double(p.y) - b.y;
  const double toB = bpx * bpx + bpy * bpy;
  TPoint result = toB < toA ? b : a;
  double best = toB < toA ? toB : toA;
  double resultT = toB < toA ? 1 : 0;
  if (param > 0 && param < 1) {
    const double px = a.x + abx * param, py = a.y + aby * param;
    const double dx = p.x - px, dy = p.y - py;
    const double toLine = dx * dx + dy * dy;
    if (toLine < best) {
      result = TPoint{TruncateToInt32(px), TruncateToInt32(py)};
      best = toLine;
      resultT = param;
    }
  }
  if (t) *t = resultT;
  if (squaredDistance) *squaredDistance = best;
  return result;
}
