#pragma once
// The arithmetic of dragging the workspace like a sheet of paper: the
// margins of the buffer bitmap painted around the visible area, their
// halving when the bitmap cannot be had, where the buffer lies under the
// mouse, its re-centring when a side comes uncovered, and the strips left
// to fill. Coordinates are paint-box pixels of the workspace; the scroll
// position is that of the top-left corner of the client area.

#include <cstdint>
#include <functional>
#include <vector>

#include "foundation/e_rect.h"

// The largest buffer bitmap tried (bytes at 4 per pixel): above it a size
// counts as refused, so the halving behaves the same on every system.
constexpr int64_t kScrollDragBitmapLimit = int64_t(256) << 20;

struct TScrollDragMargins {
  int32_t X = 0;
  int32_t Y = 0;
};

// Margins of the setting `border`: below 0 automatic (screen size less half
// the client size, plus 1), else the setting on both sides.
TScrollDragMargins ScrollDragMargins(int32_t border, int32_t screenWidth, int32_t screenHeight,
                                     int32_t clientWidth, int32_t clientHeight);

// Sizes the buffer: tries (client + 2 × margin) in each direction and,
// while `allocate` refuses, halves the larger margin (y when both are
// equal); below 2 both become 0. The margins end as used; false when not
// even the client size could be had.
bool SizeScrollDragBuffer(TScrollDragMargins& margins, int32_t clientWidth, int32_t clientHeight,
                          const std::function<bool(int32_t, int32_t)>& allocate);

// The buffer's place on the paint box for the scroll target, and which of
// its sides leave part of the visible area uncovered.
struct TScrollDragPlace {
  int32_t Left = 0;
  int32_t Top = 0;
  int32_t Right = 0;
  int32_t Bottom = 0;
  bool LeftOpen = false;
  bool TopOpen = false;
  bool RightOpen = false;
  bool BottomOpen = false;
  bool AnyOpen() const { return LeftOpen || TopOpen || RightOpen || BottomOpen; }
};

struct TScrollDragState {
  int32_t ScrollX = 0;  // the scroll position the buffer was painted at
  int32_t ScrollY = 0;
  int32_t ClientWidth = 0;
  int32_t ClientHeight = 0;
  int32_t BitmapWidth = 0;
  int32_t BitmapHeight = 0;
  // The window's DragBuffer: margin x, margin y, shift x, shift y.
  int32_t Buffer[4] = {0, 0, 0, 0};
};

TScrollDragPlace PlaceScrollDragBuffer(const TScrollDragState& s, int32_t targetX, int32_t targetY);

// With the setting exactly -2, both margins above 50 and a side uncovered,
// the buffer's shift moves by half its size toward the uncovered sides;
// true when it did (the buffer is then painted again).
bool RecentreScrollDragBuffer(int32_t border, TScrollDragState& s, const TScrollDragPlace& place);

// The strips of the visible area the buffer leaves uncovered, each from 1
// pixel before to 10 pixels beyond the visible area: left, top, right,
// bottom, those that are open.
std::vector<TERect> ScrollDragOpenStrips(const TScrollDragState& s, const TScrollDragPlace& place);

// A scroll position clamped to 0 … the largest position (negative limits
// count as 0).
int32_t ClampScrollPosition(int32_t value, int32_t limit);
