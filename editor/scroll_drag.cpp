/*
 * Turns a drag into buffer geometry, keeping no state of its own. Margins are chosen first and may
 * shrink while the buffer is sized; placing it then sets the open flags that drive both
 * re-centring and the strips.
 */
#include "editor/scroll_drag.h"

#include <algorithm>

TScrollDragMargins ScrollDragMargins(int32_t border, int32_t screenWidth, int32_t screenHeight,
                                     int32_t clientWidth, int32_t clientHeight) {
  TScrollDragMargins m;
  if (border < 0) {
    // With a 1920 wide screen and an 800 wide client this gives 1521, so the buffer spans 800 + 2
    // × 1521 = 3842 pixels.
    m.X = screenWidth - clientWidth / 2 + 1;
    m.Y = screenHeight - clientHeight / 2 + 1;
  } else {
    m.X = border;
    m.Y = border;
  }
  // A client larger than twice the screen leaves no margin to add.
  m.X = std::max(m.X, 0);
  m.Y = std::max(m.Y, 0);
  return m;
}

bool SizeScrollDragBuffer(TScrollDragMargins& m, int32_t clientWidth, int32_t clientHeight,
                          const std::function<bool(int32_t, int32_t)>& allocate) {
  auto fits = [&](int32_t width, int32_t height) {
    if (width <= 0 || height <= 0) return false;
    // Widened to 64 bits first, since width times height times 4 can exceed the 32-bit range.
    if (int64_t(width) * height * 4 > kScrollDragBitmapLimit) return false;
    return allocate(width, height);
  };
  while (m.X != 0 || m.Y != 0) {
    if (fits(clientWidth + 2 * m.X, clientHeight + 2 * m.Y)) return true;
    // A reference, so the halving changes the caller's margins: 100 and 60 become 50 and 60, then
    // 50 and 30.
    int32_t& larger = m.X > m.Y ? m.X : m.Y;
    if (larger < 2) {
      m.X = 0;
      m.Y = 0;
      break;
    }
    larger /= 2;
  }
  // Without margins the buffer is the visible area itself.
  return fits(std::max(clientWidth, 1), std::max(clientHeight, 1));
}

TScrollDragPlace PlaceScrollDragBuffer(const TScrollDragState& s, int32_t targetX,
                                       int32_t targetY) {
  TScrollDragPlace p;
  // Painted at 100 with margin 50 and no shift, the left edge starts at 50; a target of 130 moves
  // it to 20.
  p.Left = 2 * s.ScrollX - targetX - s.Buffer[0] - s.Buffer[2];
  p.Top = 2 * s.ScrollY - targetY - s.Buffer[1] - s.Buffer[3];
  p.Right = p.Left + s.BitmapWidth;
  p.Bottom = p.Top + s.BitmapHeight;
  p.LeftOpen = p.Left > s.ScrollX;
  p.TopOpen = p.Top > s.ScrollY;
  p.RightOpen = p.Right < s.ScrollX + s.ClientWidth;
  p.BottomOpen = p.Bottom < s.ScrollY + s.ClientHeight;
  return p;
}

bool RecentreScrollDragBuffer(int32_t border, TScrollDragState& s, const TScrollDragPlace& place) {
  if (border != -2 || s.Buffer[0] <= 50 || s.Buffer[1] <= 50 || !place.AnyOpen()) return false;
  // Placement subtracts the shift, so adding here moves the buffer left; with both sides open the
  // two changes cancel.
  if (place.LeftOpen) s.Buffer[2] += s.BitmapWidth / 2;
  if (place.RightOpen) s.Buffer[2] -= s.BitmapWidth / 2;
  if (place.TopOpen) s.Buffer[3] += s.BitmapHeight / 2;
  if (place.BottomOpen) s.Buffer[3] -= s.BitmapHeight / 2;
  return true;
}

std::vector<TERect> ScrollDragOpenStrips(const TScrollDragState& s, const TScrollDragPlace& p) {
  const int32_t left = s.ScrollX - 1, top = s.ScrollY - 1;
  const int32_t right = s.ScrollX + s.ClientWidth + 10, bottom = s.ScrollY + s.ClientHeight + 10;
  auto strip = [](int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    return TERect(x1, y1, x2 - x1, y2 - y1);
  };
  std::vector<TERect> strips;
  if (p.LeftOpen) strips.push_back(strip(left, top, p.Left, bottom));
  if (p.TopOpen) strips.push_back(strip(left, top, right, p.Top));
  if (p.RightOpen) strips.push_back(strip(p.Right, top, right, bottom));
  if (p.BottomOpen) strips.push_back(strip(left, p.Bottom, right, bottom));
  return strips;
}

int32_t ClampScrollPosition(int32_t value, int32_t limit) {
  // The inner max keeps the upper bound from falling below 0, as std::clamp requires.
  return std::clamp(value, 0, std::max(limit, 0));
}
