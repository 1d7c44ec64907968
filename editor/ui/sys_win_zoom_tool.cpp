// The zoom mode of the scheme window: clicks and rectangles.

#include <QComboBox>
#include <QCursor>
#include <QWidget>

#include <algorithm>

#include "editor/scheme_view.h"
#include "editor/ui/sys_win_band_tool.h"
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

// A press with any button goes on to the band mode; which button it was matters only if Release
// takes the gesture for a click.
void TSysWinZoomTool::Press(int32_t mode, int32_t, int32_t, int32_t, int32_t) {
  if (mode == kSysWinModeZoom) host_.SetMouseMode(kSysWinModeZoomBand, true);
}

TSysWinTool::TMoveEnd TSysWinZoomTool::Move(int32_t mode, int32_t, int32_t x, int32_t y) {
  if (mode == kSysWinModeZoomBand) bandTool_.FollowMouse(x, y);
  return TMoveEnd::Done;
}

bool TSysWinZoomTool::Release(int32_t mode, int32_t button, int32_t shift, int32_t x, int32_t y) {
  // In the band mode OutlineOff decides between a click and a rectangle; a release while the mode
  // is still kSysWinModeZoom counts as a click too.
  if (gesture_.OutlineOff || mode == kSysWinModeZoom) {
    ZoomClick(button, shift, x, y);
  } else {
    ZoomToRect(x, y, true, true);
  }
  return true;
}

void TSysWinZoomTool::ZoomClick(int32_t button, int32_t shift, int32_t x, int32_t y) {
  Q_UNUSED(shift);
  if (!System()) return;
  if (button == kZoomToolLeftButton) {
    ZoomInStep(TruncateToInt32(x / System()->Zoom), TruncateToInt32(y / System()->Zoom));
  } else if (button == kZoomToolRightButton) {
    host_.SetMouseMode(kSysWinModeIdle, true);
  }
}

void TSysWinZoomTool::ZoomToRect(int32_t x, int32_t y, bool limitToList, bool update) {
  if (!System()) return;
  // A rectangle without width or height has no size to fit to the view, so the zoom stays and at
  // most the controls are refreshed.
  if (x == gesture_.DragStartX || y == gesture_.DragStartY) {
    if (update) host_.UpdateControls(true);
    return;
  }
  const double k = System()->Zoom;
  // Min and max let the drag run in any direction. At Zoom 2 a drag from (500, 300) back to (100,
  // 100) gives left 50, right 250, top 50 and bottom 150 in scheme units, so w is 200, h is 100
  // and the middle is (150, 100).
  const double left = std::min(gesture_.DragStartX, x) / k,
               right = std::max(gesture_.DragStartX, x) / k;
  const double top = std::min(gesture_.DragStartY, y) / k,
               bottom = std::max(gesture_.DragStartY, y) / k;
  const double w = right - left, h = bottom - top;
  const TZoomRectLimits limits =
      limitToList ? ZoomListLimits(host_.ZoomBoxItems()) : TZoomRectLimits();
  const double z =
      ZoomRectFactor(host_.View().ClientWidth, host_.View().ClientHeight, w, h, limits);
  host_.SetZoom(z * 100.0, left + w / 2, top + h / 2, update, false);
}

void TSysWinZoomTool::MP_Zoom500Click(int32_t tag) {
  if (!System()) return;
  host_.ApplyZoomText(QString::number(tag), TruncateToInt32(gesture_.DownX / System()->Zoom),
                TruncateToInt32(gesture_.DownY / System()->Zoom), false);
}

void TSysWinZoomTool::ToolButton6aClick() {
  host_.SetMouseMode(gesture_.MouseMode != kSysWinModeZoom ? kSysWinModeZoom : kSysWinModeIdle,
                     true);
}

void TSysWinZoomTool::ZoomInStep(int32_t x, int32_t y) {
  const int32_t percent = ZoomInStepPercent(host_.ZoomBoxItems(), host_.ZoomBoxText());
  if (percent > 0) host_.ApplyZoomText(QString::number(percent), x, y, false);
}

void TSysWinZoomTool::ZoomOutStep() {
  const int32_t percent = ZoomOutStepPercent(host_.ZoomBoxItems(), host_.ZoomBoxText());
  if (percent > 0) host_.ApplyZoomText(QString::number(percent), -1, -1, false);
}

void TSysWinZoomTool::ZoomToObjects(bool selectedOnly) {
  if (!System()) return;
  const bool calcMode = EngineHost()->CalcMode();
  // Twice: texts and frames do not scale exactly, so the second pass
  // measures at the new zoom. The rectangle is taken in scheme units: at a
  // small zoom the objects may lie within one pixel.
  for (int pass = 0; pass < 2; ++pass) {
    const TERect r = System()->VisibleObjectsRect(calcMode, selectedOnly);
    if (r.Width < 0 || r.Height < 0) return;
    // A single point gives no size to scale by, while a flat rectangle with just one side 0 goes
    // on. The first pass sets the zoom without an update, so a second pass that ends here
    // refreshes the controls itself.
    if (r.Width == 0 && r.Height == 0) {
      if (pass == 1) host_.UpdateControls(true);
      return;
    }
    const double z = ZoomRectFactor(host_.View().ClientWidth, host_.View().ClientHeight, r.Width,
                                    r.Height, TZoomRectLimits());
    host_.SetZoom(z * 100.0, r.Left + r.Width / 2.0, r.Top + r.Height / 2.0, pass == 1, false);
  }
}

void TSysWinZoomTool::M_ZoomAllClick() { ZoomToObjects(false); }

bool TSysWinZoomTool::ZoomAtMouse(double percent) {
  const double k = System()->Zoom, newK = percent / 100.0;
  // Both points are measured at the old zoom, before SetZoom changes it. At zoom 1 with ScrollX
  // 100, ClientWidth 800 and DownX 300, sx is 300 and cx is 500; at 200 percent the point stays
  // 200 pixels from the left edge if the middle becomes 400.
  const double sx = gesture_.DownX / k, sy = gesture_.DownY / k;
  const double cx = (host_.View().ScrollX + host_.View().ClientWidth / 2) / k;
  const double cy = (host_.View().ScrollY + host_.View().ClientHeight / 2) / k;
  host_.SetZoom(percent, ZoomKeptMiddle(sx, cx, k, newK), ZoomKeptMiddle(sy, cy, k, newK), true,
                false);
  // The new zoom changes the scale and may scroll the view, so the stored point is taken again
  // from the cursor; otherwise the next call would divide an old pixel position by the new zoom.
  const QPoint at = host_.CursorInPaintBox();
  gesture_.DownX = at.x() + host_.View().ScrollX;
  gesture_.DownY = at.y() + host_.View().ScrollY;
  return true;
}

void TSysWinZoomTool::ZoomByKeyStep(bool zoomIn) {
  if (zoomIn) {
    ZoomInStep(-1, -1);
  } else {
    ZoomOutStep();
  }
}
