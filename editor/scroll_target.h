#pragma once
// Where a scheme window scrolls to bring a rectangle of the workspace into
// view: the view centred on it (halves truncated toward zero), kept within
// the scroll range; nothing when it only has to be visible and already is.

#include <cstdint>

#include "foundation/e_rect.h"

struct TScrollView {
  int32_t X = 0;  // scroll position (workspace pixels)
  int32_t Y = 0;
  int32_t Width = 0;  // visible size
  int32_t Height = 0;
  int32_t MaxX = 0;  // scroll range
  int32_t MaxY = 0;
};

// False when nothing scrolls (`onlyIfHidden` and the rectangle lies wholly
// in the view); else the new position in (x, y).
bool ScrollTargetFor(const TERect& rect, const TScrollView& view, bool onlyIfHidden, int32_t& x,
                     int32_t& y);
