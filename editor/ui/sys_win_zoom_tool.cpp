// The zoom mode of the scheme window: clicks and rectangles.

#include <QComboBox>
#include <QCursor>
#include <QWidget>

#include <algorithm>

#include "editor/ui/sys_win_form.h"
#include "editor/ui/sys_win_input.h"
#include "editor/ui/sys_win_zoom_tool.h"
#include "editor/window_zoom.h"
#include "execution/engine_host.h"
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
    ZoomInStep(TruncateToInt32(x / form_.System->Zoom), TruncateToInt32(y / form_.System->Zoom));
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

void TSysWinZoomTool::MP_Zoom500Click(int32_t tag) {
  if (!form_.System) return;
  form_.ApplyZoomText(QString::number(tag), TruncateToInt32(form_.DownX / form_.System->Zoom),
                TruncateToInt32(form_.DownY / form_.System->Zoom), false);
}

void TSysWinZoomTool::ToolButton6aClick() {
  form_.SetMouseMode(form_.MouseMode != kSysWinModeZoom ? kSysWinModeZoom : kSysWinModeIdle, true);
}

void TSysWinZoomTool::ZoomInStep(int32_t x, int32_t y) {
  const int32_t percent = ZoomInStepPercent(ZoomItems(form_.CB_Zoom), form_.CB_Zoom->currentText());
  if (percent > 0) form_.ApplyZoomText(QString::number(percent), x, y, false);
}

void TSysWinZoomTool::ZoomOutStep() {
  const int32_t percent =
      ZoomOutStepPercent(ZoomItems(form_.CB_Zoom), form_.CB_Zoom->currentText());
  if (percent > 0) form_.ApplyZoomText(QString::number(percent), -1, -1, false);
}

void TSysWinZoomTool::ZoomToObjects(bool selectedOnly) {
  if (!form_.System) return;
  const bool calcMode = EngineHost()->CalcMode();
  // Twice: texts and frames do not scale exactly, so the second pass
  // measures at the new zoom. The rectangle is taken in scheme units: at a
  // small zoom the objects may lie within one pixel.
  for (int pass = 0; pass < 2; ++pass) {
    const TERect r = form_.System->VisibleObjectsRect(calcMode, selectedOnly);
    if (r.Width < 0 || r.Height < 0) return;
    if (r.Width == 0 && r.Height == 0) {
      if (pass == 1) form_.UpdateControls(true);
      return;
    }
    const double z = ZoomRectFactor(form_.view_.ClientWidth, form_.view_.ClientHeight, r.Width,
                                    r.Height, TZoomRectLimits());
    form_.SetZoom(z * 100.0, r.Left + r.Width / 2.0, r.Top + r.Height / 2.0, pass == 1, false);
  }
}

void TSysWinZoomTool::M_ZoomAllClick() { ZoomToObjects(false); }

bool TSysWinZoomTool::ZoomAtMouse(double percent) {
  const double k = form_.System->Zoom, newK = percent / 100.0;
  const double sx = form_.DownX / k, sy = form_.DownY / k;
  const double cx = (form_.view_.ScrollX + form_.view_.ClientWidth / 2) / k;
  const double cy = (form_.view_.ScrollY + form_.view_.ClientHeight / 2) / k;
  form_.SetZoom(percent, ZoomKeptMiddle(sx, cx, k, newK), ZoomKeptMiddle(sy, cy, k, newK), true,
                false);
  const QPoint at = form_.PaintBox1->mapFromGlobal(QCursor::pos());
  form_.DownX = at.x() + form_.view_.ScrollX;
  form_.DownY = at.y() + form_.view_.ScrollY;
  return true;
}

void TSysWinZoomTool::ZoomByKeyStep(bool zoomIn) {
  if (zoomIn) {
    ZoomInStep(-1, -1);
  } else {
    ZoomOutStep();
  }
}
