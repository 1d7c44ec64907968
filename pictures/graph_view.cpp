#include "pictures/graph_view.h"

#include <cmath>

#include "foundation/geometry_helpers.h"

namespace {

bool GraphViewFitsPixel(double value) {
  return std::isfinite(value) && value > -2147483649.0 && value < 2147483648.0;
}

}  // namespace

TPoint TGraphView::Map(TPoint p) const {
  // The lengths are scaled first, then turned: the order of the products
  // decides where a value close to a whole pixel truncates.
  const double k = Factor();
  const double u = k * p.x;
  const double v = k * p.y;
  const double x = Origin.x + std::cos(Angle) * u + std::sin(Angle) * v;
  const double y = Origin.y - std::sin(Angle) * u + std::cos(Angle) * v;
  if (!GraphViewFitsPixel(x) || !GraphViewFitsPixel(y)) return Origin;
  return TPoint{static_cast<int32_t>(x), static_cast<int32_t>(y)};
}

int32_t TGraphView::Length(int32_t length) const { return TruncateToInt32(length * Factor()); }
