#pragma once
// The numeric primitives of a table's axes: the interval of ascending points
// that holds an argument, and the straight line through two points.

#include <cstdint>

namespace lexigrid {

// Where x lies among n ascending points.
enum TIntervalState : int32_t {
  isTooFewPoints = 0,  // fewer than two points; the indexes are not changed
  isBelowFirst = 1,    // x <= points[0]: (0, 1)
  isAboveLast = 2,     // x >= points[n-1]: (n-2, n-1)
  isInside = 3,        // points[lower] <= x < points[upper], found by bisection
};

TIntervalState FindInterval(const double* points, int32_t n, double x, int32_t* lower, int32_t* upper);

// The value at x of the line through (x1, y1) and (x2, y2); x1 != x2.
double LinearThroughPoints(double x1, double y1, double x2, double y2, double x);

}  // namespace lexigrid
