#include "foundation/segment_measures.h"

#include <cmath>

#include "foundation/geometry_helpers.h"

double PointDistance(TPoint a, TPoint b) {
  const double d = std::hypot(double(b.x) - a.x, double(b.y) - a.y);
  return std::isfinite(d) ? d : 0;
}

double DoublePointDistance(TDoublePoint a, TDoublePoint b) {
  const double d = std::hypot(b.x - a.x, b.y - a.y);
  return std::isfinite(d) ? d : 0;
}

int32_t RoundHalfDown(double value) {
  const int32_t whole = TruncateToInt32(value);
  return value - whole > 0.5 ? whole + 1 : whole;
}

void ThickSegmentCorners(TPoint p1, TPoint p2, TPoint& first, TPoint& second, double a,
                         double t) {
  const double dx = double(p2.x) - p1.x, dy = double(p2.y) - p1.y;
  const double length = std::sqrt(dx * dx + dy * dy);
  if (length == 0) return;
  const double bx = p1.x + t * dx, by = p1.y + t * dy;
  const double k = a / length;
  first = TPoint{TruncateToInt32(bx + dy * k), TruncateToInt32(by - dx * k)};
  second = TPoint{TruncateToInt32(bx - dy * k), TruncateToInt32(by + dx * k)};
}

TERect ThickSegmentBounds(TPoint p1, TPoint p2, int32_t width) {
  const double h = width / 2.0;
  TERect bounds;
  if (width < 2) {
    bounds.IncludePoint(p1);
    bounds.IncludePoint(p2);
  } else if (p1.x == p2.x) {
    bounds.IncludePoint(TPoint{TruncateToInt32(p1.x - h), p1.y});
    bounds.IncludePoint(TPoint{TruncateToInt32(p2.x + h), p2.y});
  } else if (p1.y == p2.y) {
    bounds.IncludePoint(TPoint{p1.x, TruncateToInt32(p1.y - h)});
    bounds.IncludePoint(TPoint{p2.x, TruncateToInt32(p2.y + h)});
  } else {
    for (double t : {0.0, 1.0}) {
      TPoint first, second;
      ThickSegmentCorners(p1, p2, first, second, h, t);
      bounds.IncludePoint(first);
      bounds.IncludePoint(second);
    }
  }
  return bounds;
}

void DivideLength(double length, double step, int32_t& count, double& actualStep) {
  const double parts = step > 0 ? std::trunc(length / step) - 1 : 0;
  if (!(parts > 0)) {
    count = 1;
    actualStep = length / 2;
    return;
  }
  count = TruncateToInt32(parts);
  actualStep = length / (double(count) + 1);
}
