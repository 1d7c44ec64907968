#pragma once
// What a compiler module gives the model source that Wv3 generates from
// its templates, for the tests that compile such models with the system's
// C++ compiler: the guards of a calculation, the no-value double of the
// program and the binding of the service functions.

#include <cstdint>
#include <cstring>

#include "model_binding.h"

#define ZPXCPP_TRY try
#define ZPXCPP_CATCHALL catch (...)

inline double ZpxCppProgramHugeDouble() {
  double value = 0;
  auto get = reinterpret_cast<int32_t (*)(double*)>(ZpxServiceFunction("zpxGetHugeDouble"));
  if (get) get(&value);
  return value;
}

static const double zpxcppHugeDouble = ZpxCppProgramHugeDouble();

template <typename T>
double wv3_AsDouble(const T& value) {
  return static_cast<double>(value);
}
