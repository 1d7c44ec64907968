#pragma once
// The original system's rectangle record: edges rather than a size, the
// right and bottom edges outside the rectangle. Kept where rectangles cross
// to or from that form (stored layouts, service records).

#include <cstdint>

struct RECT {
  int32_t left;
  int32_t top;
  int32_t right;
  int32_t bottom;
};
