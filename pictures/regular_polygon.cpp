/*
 * Walks the circle in n equal angular steps from the start angle and appends the points in drawing
 * order, for a star alternately outer and inner.
 */
#include "pictures/regular_polygon.h"

#include <numbers>

#include "foundation/geometry_helpers.h"
#include "pictures/graph_container.h"
#include "pictures/graph_poly.h"

namespace {

TPoint RegularPolygonVertex(double diameter, double angle) {
  double x = 0;
  double y = 0;
  EllipsePointAtAngle(0, 0, diameter / 2, diameter / 2, angle, x, y);
  return TPoint{TruncateToInt32(x), TruncateToInt32(y)};
}

}  // namespace

TGraphPoly* BuildRegularPolygon(TGraphContainer* owner, int32_t n, double firstVertexDegrees,
                                bool star, double innerDiameter, double outerDiameter) {
  auto* poly = new TGraphPoly(owner, false);
  // The result is never null: a count below 1 gives a polygon without points.
  if (n < 1) return poly;
  // A typed count can be anything; more vertices than a picture can hold
  // would only exhaust the memory.
  if (n > kMaxRegularPolygonVertices) n = kMaxRegularPolygonVertices;
  const double pi = std::numbers::pi;
  const double phi0 = firstVertexDegrees * pi / 180.0;
  // The limit above keeps 2 * n at 65536 or less, so the product cannot overflow.
  poly->Points.reserve(static_cast<size_t>(star ? 2 * n : n));
  for (int32_t j = 0; j < n; ++j) {
    // With n = 4 and a start of 0 the outer angles are 0, 90, 180 and 270 degrees, and a star's
    // inner ones 45, 135, 225 and 315.
    const double theta = (2.0 * j * pi) / n + phi0;
    poly->Points.push_back(RegularPolygonVertex(outerDiameter, theta));
    if (star) poly->Points.push_back(RegularPolygonVertex(innerDiameter, theta + pi / n));
  }
  return poly;
}
