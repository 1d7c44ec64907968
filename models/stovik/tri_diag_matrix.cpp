/*
 * Multiplies a tri-diagonal matrix, stored three doubles to a row, by a vector; the first and last
 * rows stand outside the loop because each lacks a neighbour.
 */
#include "tri_diag_matrix.h"

namespace stovik {

// The two vectors must not share storage: row i reads source[i - 1] after destination[i - 1] has
// been written.
void TZPXTriDiagSquareMatrix::Multiply(double* destination, const double* source) const {
  if (N <= 1 || !Rows) return;
  // Each row summed in extended precision.
  destination[0] = static_cast<double>(static_cast<long double>(Rows[1]) * source[0] +
                                       static_cast<long double>(Rows[2]) * source[1]);
  for (int32_t i = 1; i < N - 1; ++i) {
    const double* row = Rows + 3 * i;
    destination[i] = static_cast<double>(static_cast<long double>(row[0]) * source[i - 1] +
                                         static_cast<long double>(row[1]) * source[i] +
                                         static_cast<long double>(row[2]) * source[i + 1]);
  }
  const double* last = Rows + 3 * (N - 1);
  destination[N - 1] = static_cast<double>(static_cast<long double>(last[0]) * source[N - 2] +
                                           static_cast<long double>(last[1]) * source[N - 1]);
}

}  // namespace stovik
