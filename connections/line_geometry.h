#pragma once
// Plane geometry under connection lines: arrow heads at line ends, points,
// hit tests, nearest points and bounds of straight segments and cubic Bezier
// curves, where a line leaves a block's rectangle, the nearest point on a
// rectangle's border and the place of a label beside a border point.
// Integer points in scheme or window units, y downwards; arithmetic in
// doubles; every computed coordinate is truncated toward zero. None of these
// keeps state. The nearest point on a straight segment is the foundation's
// NearestPointOnSegment (foundation/geometry_helpers.h).

#include <array>
#include <cstdint>

#include "foundation/e_rect.h"
#include "foundation/geometry_helpers.h"
#include "foundation/points.h"

// The arrow head at the end E of a line whose other end (or, for a curve,
// the control point next to E) is O. `gap` is the room kept free before E;
// `otherGap` is the other end's gap when that end has an arrow too (the two
// share the line), else -1. Width is half the base of the head. Room too
// short for the head shrinks length and width alike. `shortEnd` receives the
// point the line is drawn to (one unit inside the head's base), `head` the
// tip and the two base corners. True when |EO| is at least `length`.
bool CalcArrowHead(TPoint& shortEnd, std::array<TPoint, 3>& head, int32_t gap,
                   int32_t otherGap, double width, double length, TPoint e, TPoint o);

// Whether `position` lies within `tolerance` of the segment P1–P2; a
// segment of zero length is hit only at its ends' tolerance circle.
bool PointNearSegment(TPoint p1, TPoint p2, TPoint position, int32_t tolerance);
// P1 for t <= 0, P2 for t >= 1, else the point at t.
TPoint PointOnSegment(TPoint p1, TPoint p2, double t);

TPoint BezierPoint(TPoint p0, TPoint c1, TPoint c2, TPoint p3, double t);
// The bounding rectangle of the curve (its extremes at the derivative's
// roots inside 0..1 and its ends).
TERect BezierBoundingRect(TPoint p0, TPoint c1, TPoint c2, TPoint p3);
// Whether some sample of the curve (samples 1 to 5 units apart) lies in the
// square of half side `tolerance` around `position`.
bool PointNearBezier(TPoint p0, TPoint c1, TPoint c2, TPoint p3, TPoint position,
                     int32_t tolerance);
// The curve's sample (or end) nearest to `position`; the squared distance
// and the parameter go to the optional outputs.
TPoint NearestPointOnBezier(TPoint p0, TPoint c1, TPoint c2, TPoint p3, TPoint position,
                            double* squaredDistance = nullptr, double* t = nullptr);

// (position x clamped into [x1, x2], y).
TPoint ClampToHorizontalSegment(int32_t x1, int32_t x2, int32_t y, TPoint position);
// (x, position y clamped into [y1, y2]).
TPoint ClampToVerticalSegment(int32_t x, int32_t y1, int32_t y2, TPoint position);
// The nearest point of the segment, exact on axis-parallel segments.
TPoint ProjectOntoSegment(TPoint p1, TPoint p2, TPoint position);

// The side of the rectangle a point on or near its border belongs to, by the
// sectors its diagonals cut.
constexpr int32_t kRectSideTop = 0;
constexpr int32_t kRectSideRight = 1;
constexpr int32_t kRectSideBottom = 2;
constexpr int32_t kRectSideLeft = 3;
int32_t RectSideOfPoint(int32_t x, int32_t y, const TERect& rect);
// Sets the label's Left and Top beside `point` on the border of `rect`,
// keeping its Width and Height.
void PlaceBesideRectPoint(const TERect& rect, TERect& label, TPoint point, int32_t dx,
                          int32_t dy);
// A point one unit off the reference in x (else in y) is moved onto it; at
// most one coordinate changes. Answers the reference.
TPoint SnapAlmostAligned(TPoint reference, TPoint& point);
// Where a line starting at `from` on a block and heading for `to` leaves the
// block's rectangle.
TPoint LineExitPointOnRect(TPoint from, const TERect& rect, TPoint to);
// `point` moved onto the nearest side of the rectangle (ties: left, right,
// top, bottom).
TPoint NearestPointOnRectBorder(TPoint point, const TERect& rect);

// The plain geometry of one segment, filled by the segments from their end
// points. Control points are absolute (ignored for a straight line).
constexpr uint8_t kLineGeometryStraight = 0;
constexpr uint8_t kLineGeometryBezier = 1;

struct TLineGeometry {
  uint8_t Kind = kLineGeometryStraight;  // any other value: no geometry
  TPoint P1;
  TPoint C1;
  TPoint C2;
  TPoint P2;

  bool HitTest(TPoint position, int32_t tolerance) const;
  // (0, 0) for an unknown kind.
  TPoint NearestPoint(TPoint position, double* squaredDistance = nullptr,
                      double* t = nullptr) const;
  TPoint PointAt(double t) const;
  TPoint ProjectPoint(TPoint position) const;
  // Swaps the ends and the control points.
  void Reverse();
  // The part of the curve from 0 to t in the segments' offset form: result
  // P1 and P2 absolute, C1 an offset from P1 and C2 an offset from P2.
  // False, `result` untouched, unless this is a curve.
  bool BezierHead(TLineGeometry& result, double t) const;
};
