#pragma once
// The curve and length measures the connection drawing uses, under the
// names the connection code calls them by: the arc length of a Bezier
// curve, the point of a curve at a chord distance and the spacing of
// markers along a length.

#include <cstdint>

#include "foundation/bezier_curves.h"
#include "foundation/segment_measures.h"

inline double BezierArcLength(const TBezierCoefficients& c, double precision) {
  return BezierLength(c, precision);
}

inline TDoublePoint BezierPointAtChord(const TBezierCoefficients& c, TDoublePoint reference,
                                       double* t, double startT, double startStep,
                                       double distance) {
  return BezierPointAtDistance(c, reference, t, startT, startStep, distance);
}

inline void MarkerSpacing(double length, double step, int32_t& count, double& actualStep) {
  DivideLength(length, step, count, actualStep);
}
