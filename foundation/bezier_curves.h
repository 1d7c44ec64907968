#pragma once
// Cubic Bezier curves of curved connections in power form: the point at t,
// the arc length, and the point at a given distance from another point.

#include <cstdint>

#include "foundation/points.h"

// The power form of a curve with control points P0..P3, in this order, for
// each coordinate c: constant = c0, linear = 3(c1 − c0),
// quadratic = 3(c2 − c1) − linear, cubic = c3 − c0 − linear − quadratic.
// The point at t is cubic·t³ + quadratic·t² + linear·t + constant.
struct TBezierCoefficients {
  double X0 = 0;
  double XLinear = 0;
  double Y0 = 0;
  double YLinear = 0;
  double XCubic = 0;
  double YCubic = 0;
  double XQuadratic = 0;
  double YQuadratic = 0;
};
static_assert(sizeof(TBezierCoefficients) == 64);

TBezierCoefficients BezierCoefficients(TPoint p0, TPoint p1, TPoint p2, TPoint p3);
TDoublePoint BezierPointDouble(const TBezierCoefficients& c, double t);

// The arc length over t in 0..1: composite three-point Gauss-Legendre
// quadrature of the speed on each piece between the places where x' or y'
// is zero, the number of intervals per piece doubled (from 2) until two
// estimates differ by at most 60 × precision (precision > 0; connection
// drawing passes 1), and never beyond 2^20 intervals.
double BezierLength(const TBezierCoefficients& c, double precision);

// The curve point whose distance from `reference` is `distance` (within half
// a pixel), searched from `startT` forwards in steps of `startStep` (halved
// while nothing is bracketed, down to 1e-6) and refined by bisection. `t`
// receives the parameter of the point found. When no point is found the
// result is (0, 0) and `t` is not written.
TDoublePoint BezierPointAtDistance(const TBezierCoefficients& c, TDoublePoint reference,
                                   double* t, double startT, double startStep,
                                   double distance);
