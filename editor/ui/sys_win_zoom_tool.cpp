// The zoom mode of the scheme window: clicks and rectangles.

#include <QComboBox>

#include <algorithm>

#include "editor/ui/sys_win_form.h"
#include "editor/ui/sys_win_input.h"
#include "editor/ui/sys_win_zoom_tool.h"
#include "editor/window_zoom.h"
#include "foundation/geometry_helpers.h"
#include "scheme/macro_block.h"

namespace {

constexpr int32_t kZoomToolLeftButton = 0;
constexpr int32_t kZoomToolRightButton = 1;

}  // namespace

QStringList TSysWinZoomTool::ZoomItems(const QComboBox* box) {
  QStringList items;
  for (int i = 0; i < box->count(); ++i) items << box->itemText(i);
  return items;
}

void TSysWinZoomTool::Press(int32_t mode, int32_t, int32_t, int32_t, int32_t) {
  if (mode == kSysWinModeZoom) form_.SetMouseMode(kSysWinModeZoomBand, true);
}

TSysWinTool::TMoveEnd TSysWinZoomTool::Move(int32_t mode, int32_t, int32_t x, int32_t y) {
  if (mode == kSysWinModeZoomBand) form_.bandTool_.FollowMouse(x, y);
  return TMoveEnd::Done;
}

bool TSysWinZoomTool::Release(int32_t mode, int32_t button, int32_t shift, int32_t x, int32_t y) {
  if (form_.OutlineOff || mode == kSysWinModeZoom) {
    ZoomClick(button, shift, x, y);
  } else {
    ZoomToRect(x, y, true, true);
  }
  return true;
}

void TSysWinZoomTool::ZoomClick(int32_t button, int32_t shift, int32_t x, int32_t y) {
  Q_UNUSED(shift);
  if (!form_.System) return;
  if (button == kZoomToolLeftButton) {
    form_.ZoomInStep(TruncateToInt32(x / form_.System->Zoom), TruncateToInt32(y / form_.System->Zoom));
  } else if (button == kZoomToolRightButton) {
    form_.SetMouseMode(kSysWinModeIdle, true);
  }
}

void TSysWinZoomTool::ZoomToRect(int32_t x, int32_t y, bool limitToList, bool update) {
  if (!form_.System) return;
  if (x == form_.DragStartX || y == form_.DragStartY) {
    if (update) form_.UpdateControls(true);
    return;
  }
  const double k = form_.System->Zoom;
  const double left = std::min(form_.DragStartX, x) / k, right = std::max(form_.DragStartX, x) / k;
  const double top = std::min(form_.DragStartY, y) / k, bottom = std::max(form_.DragStartY, y) / k;
  const double w = right - left, h = bottom - top;
  const TZoomRectLimits limits =
      limitToList ? ZoomListLimits(ZoomItems(form_.CB_Zoom)) : TZoomRectLimits();
  const double z = ZoomRectFactor(form_.view_.ClientWidth, form_.view_.ClientHeight, w, h, limits);
  form_.SetZoom(z * 100.0, left + w / 2, top + h / 2, update, false);
}
