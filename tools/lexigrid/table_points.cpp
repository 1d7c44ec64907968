/*
 * Pure arithmetic without state: one function bisects an ascending axis for the neighbours of an
 * argument, the other evaluates the straight line through two points.
 */
#include "tools/lexigrid/table_points.h"

namespace lexigrid {

TIntervalState FindInterval(const double* points, int32_t n, double x, int32_t* lower, int32_t* upper) {
  if (!points || n < 2) return isTooFewPoints;
  if (x <= points[0]) {
    *lower = 0;
    *upper = 1;
    return isBelowFirst;
  }
  if (x >= points[n - 1]) {
    *lower = n - 2;
    *upper = n - 1;
    return isAboveLast;
  }
  int32_t lo = 0, hi = n - 1;
  // With points {0, 1, 3, 7} and x = 2 the pair (0, 3) becomes (1, 3), then (1, 2).
  while (hi != lo + 1) {
    const int32_t mid = (lo + hi) / 2;
    if (x < points[mid])
      hi = mid;
    else
      lo = mid;
  }
  *lower = lo;
  *upper = hi;
  return isInside;
}

double LinearThroughPoints(double x1, double y1, double x2, double y2, double x) {
  const double f = (y2 - y1) / (x2 - x1);
  return y2 - x2 * f + f * x;
}

}  // namespace lexigrid
