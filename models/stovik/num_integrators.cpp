/*
 * Advances a linear system by one step, with the matrix product as its only evaluation of the
 * derivative. Euler needs one product and no storage of its own; Runge-Kutta needs four and keeps
 * them in arrays that SetSize must have sized before Step runs. Both write to destination before
 * they have finished reading source, so the two must not share storage.
 */
#include "num_integrators.h"

namespace stovik {

void TZPXSquareMatrix::Multiply(double* destination, const double* source) const {
  if (!Data) return;
  for (int32_t i = 0; i < N; ++i) {
    const double* row = Data + static_cast<long>(i) * N;
    // Two running sums halve the wait on the extended-precision adder; both
    // stay in extended precision until the row is done.
    long double even = 0, odd = 0;
    int32_t j = 0;
    for (; j + 1 < N; j += 2) {
      even += static_cast<long double>(row[j]) * source[j];
      odd += static_cast<long double>(row[j + 1]) * source[j + 1];
    }
    // With an odd N the last column has no partner: for N = 5 the loop takes columns 0 to 3 and
    // column 4 lands here.
    if (j < N) even += static_cast<long double>(row[j]) * source[j];
    destination[i] = static_cast<double>(even + odd);
  }
}

void TNumInt_Euler::Step(double h, TGeneralDoubleVector& destination, const TGeneralSquareMatrix& a,
                         const TGeneralDoubleVector& source) {
  a.Multiply(destination.Items, source.Items);
  for (int32_t i = 0; i < destination.Count; ++i) {
    destination.Items[i] = destination.Items[i] * h + source.Items[i];
  }
}

void TNumInt_RungeKutta4::SetSize(int32_t n) {
  K1.SetCount(n);
  K2.SetCount(n);
  K3.SetCount(n);
  K4.SetCount(n);
  Y.SetCount(n);
}

void TNumInt_RungeKutta4::Step(double h, TGeneralDoubleVector& destination,
                               const TGeneralSquareMatrix& a, const TGeneralDoubleVector& source) {
  const double half = h * 0.5, sixth = h / 6;
  const double* y = source.Items;
  double* yw = Y.Items;
  // The loops below mix both counts, so destination.Count, Y.Count and the order of the matrix
  // must agree.
  const int32_t n = Y.Count, m = destination.Count;
  double* d = destination.Items;
  a.Multiply(K1.Items, y);
  for (int32_t i = 0; i < n; ++i) yw[i] = y[i] + half * K1.Items[i];
  a.Multiply(K2.Items, yw);
  for (int32_t i = 0; i < n; ++i) yw[i] = y[i] + half * K2.Items[i];
  a.Multiply(K3.Items, yw);
  for (int32_t i = 0; i < n; ++i) yw[i] = y[i] + h * K3.Items[i];
  a.Multiply(K4.Items, yw);
  // K1 + 2·K2 + 2·K3 + K4 is summed in two halves, one here and one in Y, which is free once K4
  // exists. With A = -1, y = 1 and h = 0.1 the halves are -2.80975 and -2.9, and the result is
  // 0.9048375.
  for (int32_t i = 0; i < m; ++i) d[i] = 2 * K3.Items[i] + K4.Items[i];
  for (int32_t i = 0; i < n; ++i) yw[i] = 2 * K2.Items[i] + K1.Items[i];
  for (int32_t i = 0; i < n; ++i) yw[i] += d[i];
  for (int32_t i = 0; i < m; ++i) d[i] = y[i] + sixth * yw[i];
}

}  // namespace stovik
