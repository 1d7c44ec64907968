#include "helper_objects/info_box_placement.h"

#include "foundation/monitor_placement.h"

namespace {

bool InfoBoxAreaHolds(const RECT& area, QPoint point) {
  return point.x() >= area.left && point.x() <= area.right && point.y() >= area.top &&
         point.y() <= area.bottom;
}

int32_t InfoBoxAlignedStart(int32_t alignment, int32_t low, int32_t high, int32_t size) {
  if (alignment == -1) return low;
  if (alignment == 1) return high - size;
  return (low + high - size) / 2;
}

}  // namespace

QRect FitInfoBoxOnAreas(QRect window, const std::vector<RECT>& areas) {
  int32_t left = window.left();
  int32_t top = window.top();
  const QPoint centre(left + window.width() / 2, top + window.height() / 2);
  if (!FitRectToAreas(left, top, window.width(), window.height(), centre.x(), centre.y(), areas))
    FitRectToAreas(left, top, window.width(), window.height(), window.left(), window.top(), areas);
  window.moveTo(left, top);
  return window;
}

QRect AlignInfoBoxNearPoint(QRect window, int32_t horizontal, int32_t vertical, QPoint point,
                            const std::vector<RECT>& areas) {
  if (areas.empty()) return window;
  const RECT* area = &areas.front();
  for (const RECT& a : areas) {
    if (InfoBoxAreaHolds(a, point)) {
      area = &a;
      break;
    }
  }
  window.moveTo(InfoBoxAlignedStart(horizontal, area->left, area->right, window.width()),
                InfoBoxAlignedStart(vertical, area->top, area->bottom, window.height()));
  return window;
}
