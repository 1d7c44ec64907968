#pragma once
// Points of window geometry: integer pixels and their double counterparts.
// y grows downwards.

#include <cstdint>

struct TPoint {
  int32_t x = 0;
  int32_t y = 0;
  friend bool operator==(const TPoint&, const TPoint&) = default;
};

struct TDoublePoint {
  double x = 0;
  double y = 0;
  friend bool operator==(const TDoublePoint&, const TDoublePoint&) = default;
};
