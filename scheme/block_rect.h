#pragma once
// A rectangle of scheme geometry as the block operations give it: a position
// and a size, both edges inside; empty when the width or the height is
// negative, (0, 0, -1, -1) being the plain empty rectangle.

#include <algorithm>
#include <cstdint>

struct TBlockRect {
  int32_t Left = 0;
  int32_t Top = 0;
  int32_t Width = -1;
  int32_t Height = -1;

  bool IsEmpty() const { return Width < 0 || Height < 0; }
  bool Contains(int32_t x, int32_t y) const {
    return !IsEmpty() && x >= Left && y >= Top && x <= Left + Width && y <= Top + Height;
  }
  // The smallest rectangle holding both; an empty side adds nothing.
  void Union(const TBlockRect& other) {
    if (other.IsEmpty()) return;
    if (IsEmpty()) {
      *this = other;
      return;
    }
    const int32_t right = std::max(Left + Width, other.Left + other.Width);
    const int32_t bottom = std::max(Top + Height, other.Top + other.Height);
    Left = std::min(Left, other.Left);
    Top = std::min(Top, other.Top);
    Width = right - Left;
    Height = bottom - Top;
  }
  // Whether `inner` lies wholly inside this rectangle.
  bool ContainsRect(const TBlockRect& inner) const {
    return !IsEmpty() && !inner.IsEmpty() && inner.Left >= Left && inner.Top >= Top &&
           inner.Left + inner.Width <= Left + Width && inner.Top + inner.Height <= Top + Height;
  }
};
