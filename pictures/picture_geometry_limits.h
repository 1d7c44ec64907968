#pragma once
// The range of the points and sizes of picture items read from the binary
// form (block pictures of binary files, picture files, the editor's
// clipboard): the range of block positions, so that an item's position plus
// its size, and the common rectangle of items, stay inside 32 bits.
// A reader that finds a value beyond it refuses the picture and keeps the
// item's own values.

#include <cstdint>

#include "foundation/e_rect.h"
#include "foundation/points.h"
#include "scheme/block_geometry_limits.h"

constexpr bool PictureValueFits(int64_t value) { return BlockCoordinateFits(value); }

constexpr bool PicturePointFits(TPoint p) { return PictureValueFits(p.x) && PictureValueFits(p.y); }

constexpr bool PictureRectFits(const TERect& r) {
  return PictureValueFits(r.Left) && PictureValueFits(r.Top) && PictureValueFits(r.Width) &&
         PictureValueFits(r.Height);
}

// Reads a rectangle into `rect` only when it is whole and in range.
inline bool LoadPictureRect(TBaseIO* s, TERect& rect) {
  TERect read;
  if (!read.Load(s) || !PictureRectFits(read)) return false;
  rect = read;
  return true;
}
