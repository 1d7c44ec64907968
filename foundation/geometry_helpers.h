#pragma once
// Small geometric routines of block drawing, picture items, connections and
// the editors: rotating and scaling picture points, points along a segment,
// on an ellipse and nearest on a segment, vector directions, the place of a
// vertex label, and grid snapping. Window pixels, y downwards; angles in
// radians, positive counter-clockwise on the screen. Doubles become pixel
// coordinates by truncation towards zero.

#include <cstdint>

#include "foundation/points.h"

// Truncation towards zero that saturates at the int32 range (NaN gives 0).
int32_t TruncateToInt32(double value);
// a + b, saturated at the int32 range: pixel coordinates that sit at its
// edge (far off the canvas at a large zoom) stay there.
constexpr int32_t SaturatingAdd(int32_t a, int64_t b) {
  const int64_t sum = int64_t{a} + b;
  return sum < INT32_MIN ? INT32_MIN : sum > INT32_MAX ? INT32_MAX : int32_t(sum);
}

// x = cx + cos(a)·s·dx + sin(a)·s·dy; y = cy − sin(a)·s·dx + cos(a)·s·dy.
void RotateScalePoint(TPoint centre, double dx, double dy, double angle, double scale,
                      double& x, double& y);
// RotateScalePoint of the offset, truncated; the centre when the result is
// not a finite pixel coordinate.
TPoint TransformPoint(TPoint centre, TPoint offset, double angle, double scale);
// base + direction·t, truncated.
TPoint PointAlongVector(TPoint base, TPoint direction, double t);
// The point of the ellipse's outline (centre x0, y0, radii rx, ry) in the
// direction of the angle; an axis point when the polar radius fails.
void EllipsePointAtAngle(double x0, double y0, double rx, double ry, double angle, double& x,
                         double& y);
// Direction of (dx, dy) in −π..π; 0 for a zero vector.
double VectorAngle(double dx, double dy);
// (dx, dy) scaled to `length`; (0, 0) for a zero vector.
void ScaleVectorToLength(double dx, double dy, double length, double& x, double& y);
// Where a w × h label goes beside the corner P1 of a polyline whose
// neighbours are P2 and P3: on the bisector, outside the angle, `gap` beyond
// the label's half-diagonal (with a margin).
TPoint VertexLabelPoint(TPoint p1, TPoint p2, TPoint p3, int32_t width, int32_t height,
                        double gap);
// The multiple of `step` (> 0) nearest to `value`; exactly half a step rounds
// towards zero.
int32_t RoundToMultiple(int32_t value, int32_t step);

// The point of segment AB nearest to P: the projection (truncated) when it
// falls strictly inside and is nearer than both ends, otherwise the nearer
// end (A on a tie). `squaredDistance` receives the squared distance from P
// to that point, `t` the parameter of that point: 0 for A, 1 for B, else the
// projection parameter (P−A)·(B−A)/|B−A|².
TPoint NearestPointOnSegment(TPoint a, TPoint b, TPoint p, double* squaredDistance = nullptr,
                             double* t = nullptr);
