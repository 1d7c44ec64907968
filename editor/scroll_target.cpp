/*
 * Computes a centred scroll position, leaving x and y untouched when it returns false.
 */
#include "editor/scroll_target.h"

#include <algorithm>

bool ScrollTargetFor(const TERect& rect, const TScrollView& view, bool onlyIfHidden, int32_t& x,
                     int32_t& y) {
  const TERect shown(view.X, view.Y, view.Width, view.Height);
  if (onlyIfHidden && shown.ContainsRect(rect)) return false;
  // A rectangle at 500, 100 wide, in a 300 wide view gives 500 - 100 = 400.
  x = rect.Left + (rect.Width - view.Width) / 2;
  y = rect.Top + (rect.Height - view.Height) / 2;
  x = std::clamp(x, 0, std::max(0, view.MaxX));
  y = std::clamp(y, 0, std::max(0, view.MaxY));
  return true;
}
