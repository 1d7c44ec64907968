#pragma once
// The program refuses to give one variable a value of more than 256 MiB. A
// matrix variable's value is its 16-byte cell, the block's 8-byte header
// with the dimensions and the elements. The library checks its sizes
// against that limit before it asks for them, so that it can tell the user
// why a size is refused.

#include <cstdint>

namespace stovik {

inline constexpr int64_t kVariableValueLimitBytes = int64_t{256} << 20;
inline constexpr int32_t kVariableValueLimitMiB = 256;
inline constexpr int64_t kMatrixValueOverheadBytes = 16 + 8;

// True when a matrix of rows × cols doubles stays within the limit; sizes
// below 0 never fit.
constexpr bool DoubleMatrixFits(int64_t rows, int64_t cols) {
  if (rows < 0 || cols < 0) return false;
  if (rows == 0 || cols == 0) return true;
  const int64_t room = (kVariableValueLimitBytes - kMatrixValueOverheadBytes) / 8;
  return rows <= room / cols;
}

}  // namespace stovik
