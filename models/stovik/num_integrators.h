#pragma once
// One step of dp/dt = A·p: explicit Euler and classical fourth-order
// Runge-Kutta.

#include <cstdint>

#include "number_arrays.h"
#include "square_matrix.h"

namespace stovik {

class TGeneralNumInt {
 public:
  virtual void SetSize(int32_t n) = 0;
  // From `source` into `destination` (different vectors) over a step h.
  virtual void Step(double h, TGeneralDoubleVector& destination, const TGeneralSquareMatrix& a,
                    const TGeneralDoubleVector& source) = 0;
  virtual ~TGeneralNumInt() = default;
  int32_t Method = 0;  // the method setting it was made for
};

class TNumInt_Euler : public TGeneralNumInt {
 public:
  explicit TNumInt_Euler(int32_t method) { Method = method; }
  void SetSize(int32_t) override {}
  void Step(double h, TGeneralDoubleVector& destination, const TGeneralSquareMatrix& a,
            const TGeneralDoubleVector& source) override;
};

class TNumInt_RungeKutta4 : public TGeneralNumInt {
 public:
  explicit TNumInt_RungeKutta4(int32_t method) { Method = method; }
  void SetSize(int32_t n) override;
  void Step(double h, TGeneralDoubleVector& destination, const TGeneralSquareMatrix& a,
            const TGeneralDoubleVector& source) override;

  TDoubleArray K1, K2, K3, K4, Y;
};

}  // namespace stovik
