#pragma once
// The model reference of a block: a library file and a function name for the
// 32-bit and for the 64-bit platform slot.

#include "foundation/dual_string.h"

struct TDllFunctionPair {
  TDualString File;
  TDualString Func;
  // Both names set.
  bool IsDefined() const { return !File.IsEmpty() && !Func.IsEmpty(); }
};

struct TDllFunction {
  TDllFunctionPair Pair32;
  TDllFunctionPair Pair64;
  bool IsDefined() const { return Pair32.IsDefined() || Pair64.IsDefined(); }
};
