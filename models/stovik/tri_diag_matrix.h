#pragma once
// An n × 3 array of doubles seen as an n × n tri-diagonal matrix: row i of
// the array holds (A[i][i-1], A[i][i], A[i][i+1]).

#include <cstdint>

#include "square_matrix.h"

namespace stovik {

class TZPXTriDiagSquareMatrix : public TGeneralSquareMatrix {
 public:
  TZPXTriDiagSquareMatrix(int32_t n, const double* rows) : N(n), Rows(rows) {}
  // destination = A·source for n > 1 and rows present, else nothing; the
  // third element of the last row is never read.
  void Multiply(double* destination, const double* source) const override;
  int32_t Dimension() const override { return N; }

  int32_t N;
  const double* Rows;  // not owned
};

}  // namespace stovik
