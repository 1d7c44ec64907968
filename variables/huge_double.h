#pragma once
// The huge double: IEEE +infinity stands for a missing double value. Every
// double text form writes it as "?", and "?" reads back as it.

#include <cmath>
#include <limits>

inline constexpr double HugeDouble = std::numeric_limits<double>::infinity();

inline bool IsHugeDouble(double value) { return std::isinf(value) && value > 0; }
