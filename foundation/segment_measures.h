#pragma once
// Distances, the rounding of screen coordinates, the outline of a thick line
// segment and the division of a length into equal steps. Integer results are
// truncated towards zero.

#include <cstdint>

#include "foundation/e_rect.h"
#include "foundation/points.h"

// Euclidean distances; 0 when the result is not a finite number.
double PointDistance(TPoint a, TPoint b);
double DoublePointDistance(TDoublePoint a, TDoublePoint b);

// The value truncated towards zero, plus 1 when what was cut off is above
// 0.5 (so 1.5 gives 1 and -1.7 gives -1).
int32_t RoundHalfDown(double value);

// The two corners, half width `a` to either side, of the segment P1→P2 at
// the point P1 + t·(P2 − P1). Nothing is written when P1 equals P2.
void ThickSegmentCorners(TPoint p1, TPoint p2, TPoint& first, TPoint& second, double a,
                         double t);
// The bounding rectangle of the segment drawn `width` pixels wide.
TERect ThickSegmentBounds(TPoint p1, TPoint p2, int32_t width);

// Cuts `length` into count + 1 equal parts of about `step`: `count` receives
// the number of inner points (at least 1), `actualStep` the part's length.
void DivideLength(double length, double step, int32_t& count, double& actualStep);
