#pragma once
// Whether a changed double is passed along a connection: the comparison of
// two values with a relative tolerance (bounded below) and an absolute upper
// bound. The huge double (+infinity, the no-value marker) and its negative
// are equal to each other and to nothing else; a NaN is equal to nothing.

// A part that is not above 0 or is the huge double is switched off.
struct TToleranceParams {
  double RelDelta = -1;     // relative tolerance, times the larger magnitude
  double MinDeltaRel = -1;  // lower bound, used only together with RelDelta
  double AbsDelta = -1;     // upper bound of the tolerance
};

// True when the 8 bytes are those of the huge double or of its negative;
// false for null.
bool IsHugeDouble(const double* value);

// True when a and b count as equal. `difference` (may be null) receives
// |b − a|, or the huge double when one side is huge or a NaN and they are not
// equal (it is left alone when both are huge).
bool CompareWithTolerance(const TToleranceParams& params, double* difference, double a,
                          double b);
