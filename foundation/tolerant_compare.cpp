#include "foundation/tolerant_compare.h"

#include <cmath>
#include <cstring>
#include <limits>

namespace {

constexpr double kToleranceHuge = std::numeric_limits<double>::infinity();

bool ToleranceOn(double value) { return value > 0 && !IsHugeDouble(&value); }

}  // namespace

bool IsHugeDouble(const double* value) {
  if (!value) return false;
  static const double huge = kToleranceHuge;
  static const double negativeHuge = -kToleranceHuge;
  return std::memcmp(value, &huge, sizeof huge) == 0 ||
         std::memcmp(value, &negativeHuge, sizeof negativeHuge) == 0;
}

bool CompareWithTolerance(const TToleranceParams& params, double* difference, double a,
                          double b) {
  const bool hugeA = IsHugeDouble(&a), hugeB = IsHugeDouble(&b);
  if (hugeA || hugeB || std::isnan(a) || std::isnan(b)) {
    const bool equal = hugeA && hugeB;
    if (!equal && difference) *difference = kToleranceHuge;
    return equal;
  }
  double tolerance = -1;
  if (ToleranceOn(params.RelDelta)) {
    tolerance = std::fmax(std::fabs(a), std::fabs(b)) * params.RelDelta;
    if (ToleranceOn(params.MinDeltaRel) && params.MinDeltaRel > tolerance)
      tolerance = params.MinDeltaRel;
  }
  if (ToleranceOn(params.AbsDelta) && (tolerance < 0 || tolerance > params.AbsDelta))
    tolerance = params.AbsDelta;
  const double gap = std::fabs(b - a);
  if (difference) *difference = gap;
  if (!(tolerance > 0)) return a == b;
  return gap <= tolerance;
}
