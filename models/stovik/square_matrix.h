#pragma once
// Square matrices as the integrators see them: destination = A·source.

#include <cstdint>

namespace stovik {

class TGeneralSquareMatrix {
 public:
  virtual void Multiply(double* destination, const double* source) const = 0;
  virtual ~TGeneralSquareMatrix() = default;
  virtual int32_t Dimension() const = 0;
};

// A dense matrix over n·n doubles in row-major order (not owned).
class TZPXSquareMatrix : public TGeneralSquareMatrix {
 public:
  TZPXSquareMatrix(int32_t n, const double* data) : N(n), Data(data) {}
  // Each row summed in extended precision; destination must not be source.
  void Multiply(double* destination, const double* source) const override;
  int32_t Dimension() const override { return N; }

  int32_t N;
  const double* Data;
};

}  // namespace stovik
