// Scroll dragging: in scroll mode the left button drags the workspace like
// a sheet of paper. By default the scheme is painted once into a buffer
// bitmap larger than the visible area and that picture follows the mouse;
// the scroll position is set on release. Direct scrolling (a setting, and
// always in the large-zoom mode) scrolls on every move.

#include <QApplication>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>

#include <cmath>

#include "editor/scheme_view.h"
#include "editor/scroll_drag.h"
#include "editor/sys_win_shell_host.h"
#include "editor/ui/sys_win_input.h"
#include "editor/ui/sys_win_scroll_tool.h"
#include "execution/engine_host.h"
#include "foundation/geometry_helpers.h"
#include "scheme/macro_block.h"

// Carries a scroll drag from press to release: Press switches to the drag mode, Move passes the
// points to ScrollDragMove while that mode lasts, and Release returns to the plain scroll mode,
// committing the position if the mouse has moved. The gesture's points live in gesture_, shared
// with the window, whereas the buffer's margins and shifts are the tool's own in buffer_. A
// SetScrollUpdating(true) has to be paired with a false call, which also puts the helper frames in
// place.
void TSysWinScrollTool::SetScrollUpdating(bool value) {
  host_.MarkScrollUpdating(value);
  if (!value) host_.PlaceHelperFramesAfterScroll();
}

void TSysWinScrollTool::ClampScroll(int32_t& x, int32_t& y) const {
  int32_t limitX = host_.ScrollLimitX(), limitY = host_.ScrollLimitY();
  if (host_.View().LargeZoom && System()) {
    limitX = TruncateToInt32(double(System()->FieldWidth) * System()->Zoom) -
             host_.PaintBoxSize().width();
    limitY = TruncateToInt32(double(System()->FieldHeight) * System()->Zoom) -
             host_.PaintBoxSize().height();
  }
  x = ClampScrollPosition(x, limitX);
  y = ClampScrollPosition(y, limitY);
}

void TSysWinScrollTool::BeginScrollDrag() {
  buffer_[2] = 0;
  buffer_[3] = 0;
  const QSize screenSize = host_.ScreenSize();
  TScrollDragMargins margins =
      ScrollDragMargins(SysWinShellHost().ScrollDragBitmapBorder(), screenSize.width(),
                        screenSize.height(), host_.View().ClientWidth, host_.View().ClientHeight);
  // Qt stacks override cursors, so this one needs its restore below; a return added in between
  // would leave the wait cursor on.
  QApplication::setOverrideCursor(Qt::WaitCursor);
  QImage& bitmap = host_.View().BackBitmap;
  const bool sized =
      SizeScrollDragBuffer(margins, host_.View().ClientWidth, host_.View().ClientHeight,
                           [&bitmap](int32_t width, int32_t height) {
                             bitmap = QImage(width, height, QImage::Format_RGB32);
                             if (bitmap.isNull()) bitmap = QImage();
                             return !bitmap.isNull();
                           });
  // A null bitmap is the sign that nothing was allocated: the first move of the next drag finds it
  // and calls this method again.
  if (!sized) bitmap = QImage();
  // The pixels of a new QImage are uninitialised, so it cannot count as a painted picture yet.
  host_.View().BackBitmapValid = false;
  buffer_[0] = margins.X;
  buffer_[1] = margins.Y;
  QApplication::restoreOverrideCursor();
}

// Direct scrolling returns true, so that gesture_.DownX and DownY keep the grabbed point. Buffered
// calls return false and let the down point follow the mouse; of these, the final one alone
// changes the scroll position.
bool TSysWinScrollTool::ScrollDragMove(int32_t x, int32_t y, bool final) {
  const bool direct = SysWinShellHost().ScrollDragAutoUpdate() || host_.View().LargeZoom;
  const int32_t scrollX = host_.View().ScrollX, scrollY = host_.View().ScrollY;
  if (direct) {
    int32_t targetX = gesture_.DownX + scrollX - x, targetY = gesture_.DownY + scrollY - y;
    ClampScroll(targetX, targetY);
    const bool changed = targetX != scrollX || targetY != scrollY;
    if (host_.View().LargeZoom) {
      SetScrollUpdating(true);
      if (targetX != scrollX) host_.SetViewportScrollX(targetX);
      if (targetY != scrollY) host_.SetViewportScrollY(targetY);
      SetScrollUpdating(false);
      if (changed) {
        // Both coordinates went to the view while the updates were held.
        host_.View().ScrollX = targetX;
        host_.View().ScrollY = targetY;
        if (EngineHost()->CalcIsRunning()) {
          host_.View().PaintDirect();
          host_.UpdatePaintBox();
        } else {
          host_.InvalidatePicture();
          host_.Refresh(false);
        }
      }
    } else if (changed) {
      // This path is not bracketed by SetScrollUpdating, whose false call would place the helper
      // frames, so they are placed explicitly.
      host_.SetScrollPos(targetX, targetY);
      host_.PlaceHelperFramesAfterScroll();
    }
    // Set even when the clamped target equals the old position, because Release reads it to learn
    // whether the mouse has moved.
    gesture_.OutlineOff = false;
    if (final) host_.SetMouseMode(kSysWinModeScroll, true);
    return true;
  }

  const int32_t border = SysWinShellHost().ScrollDragBitmapBorder();
  if (final) {
    int32_t targetX = gesture_.DragStartX + scrollX - x,
            targetY = gesture_.DragStartY + scrollY - y;
    ClampScroll(targetX, targetY);
    if (!gesture_.OutlineOff && (targetX != scrollX || targetY != scrollY)) {
      // The picture on the screen is the dragged buffer: the whole visible
      // area is drawn anew at the new place.
      SetScrollUpdating(true);
      host_.SetScrollBarValues(targetX, targetY);
      host_.View().ScrollX = targetX;
      host_.View().ScrollY = targetY;
      SetScrollUpdating(false);
    }
    host_.SetMouseMode(kSysWinModeScroll, true);
    host_.UpdateControls(true);
    return false;
  }
  TScrollDragState state;
  auto paintBuffer = [this, &state] {
    TPaintBuffer buffer;
    buffer.MarginX = buffer_[0];
    buffer.MarginY = buffer_[1];
    buffer.ShiftX = buffer_[2];
    buffer.ShiftY = buffer_[3];
    host_.View().Repaint(buffer, false, &host_.View().BackBitmap);
    host_.View().BackBitmapValid = false;
    // The size is read back from the bitmap itself, because state is built anew on each call and
    // the placing works from it.
    state.BitmapWidth = host_.View().BackBitmap.width();
    state.BitmapHeight = host_.View().BackBitmap.height();
  };
  state.ScrollX = scrollX;
  state.ScrollY = scrollY;
  state.ClientWidth = host_.View().ClientWidth;
  state.ClientHeight = host_.View().ClientHeight;
  if (gesture_.OutlineOff) {
    gesture_.OutlineOff = false;
    // The down point moves along with the mouse in the buffered way, so the press point is saved
    // here as the fixed origin of the drag.
    gesture_.DragStartX = gesture_.DownX;
    gesture_.DragStartY = gesture_.DownY;
    buffer_[2] = 0;
    buffer_[3] = 0;
    if (host_.View().BackBitmap.isNull()) BeginScrollDrag();
    for (int i = 0; i < 4; ++i) state.Buffer[i] = buffer_[i];
    paintBuffer();
  } else {
    for (int i = 0; i < 4; ++i) state.Buffer[i] = buffer_[i];
    state.BitmapWidth = host_.View().BackBitmap.width();
    state.BitmapHeight = host_.View().BackBitmap.height();
  }
  // The view's scroll does not change during a buffered drag, so each target is measured from the
  // start and errors cannot add up: DragStartX 500, scroll 200 and x 430 give 270.
  int32_t targetX = gesture_.DragStartX + scrollX - x, targetY = gesture_.DragStartY + scrollY - y;
  ClampScroll(targetX, targetY);
  TScrollDragPlace place = PlaceScrollDragBuffer(state, targetX, targetY);
  if (RecentreScrollDragBuffer(border, state, place)) {
    // The shifts alone are copied back; the margins belong to the allocated bitmap and stay as
    // BeginScrollDrag set them.
    buffer_[2] = state.Buffer[2];
    buffer_[3] = state.Buffer[3];
    paintBuffer();
    place = PlaceScrollDragBuffer(state, targetX, targetY);
  }
  if (host_.View().Screen.isNull()) return false;
  {
    QPainter screenCanvas(&host_.View().Screen);
    // Source mode replaces the old pixels instead of blending with them. The inner block ends the
    // painter before the paint box is asked to update.
    screenCanvas.setCompositionMode(QPainter::CompositionMode_Source);
    for (const TERect& strip : ScrollDragOpenStrips(state, place))
      screenCanvas.fillRect(
          QRect(strip.Left - scrollX, strip.Top - scrollY, strip.Width, strip.Height),
          host_.View().ScrollBoxColor);
    screenCanvas.drawImage(QPoint(place.Left - scrollX, place.Top - scrollY),
                           host_.View().BackBitmap);
  }
  host_.UpdatePaintBox();
  return false;
}

// Button 1 is the right one; a press with another button, not just the left, begins the drag.
void TSysWinScrollTool::Press(int32_t, int32_t button, int32_t, int32_t, int32_t) {
  // A right press leaves the scroll mode.
  host_.SetMouseMode(button == 1 ? kSysWinModeIdle : kSysWinModeScrollDrag, true);
}

TSysWinTool::TMoveEnd TSysWinScrollTool::Move(int32_t mode, int32_t, int32_t x, int32_t y) {
  if (mode != kSysWinModeScrollDrag) return TMoveEnd::Done;
  return ScrollDragMove(x, y, false) ? TMoveEnd::KeepDown : TMoveEnd::Done;
}

bool TSysWinScrollTool::Release(int32_t mode, int32_t, int32_t, int32_t x, int32_t y) {
  if (mode != kSysWinModeScrollDrag) return true;
  // No move came since the press, so DragStartX and DragStartY were not set for this gesture; the
  // mode goes back and the scroll position stays.
  if (gesture_.OutlineOff) {
    host_.SetMouseMode(kSysWinModeScroll, true);
  } else {
    ScrollDragMove(x, y, true);
  }
  return true;
}
