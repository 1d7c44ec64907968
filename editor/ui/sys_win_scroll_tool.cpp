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

#include "editor/scroll_drag.h"
#include "editor/sys_win_shell_host.h"
#include "editor/ui/sys_win_form.h"
#include "editor/ui/sys_win_input.h"
#include "editor/ui/sys_win_scroll_tool.h"
#include "execution/engine_host.h"
#include "foundation/geometry_helpers.h"
#include "scheme/macro_block.h"

void TSysWinScrollTool::SetScrollUpdating(bool value) {
  form_.ScrollUpdating = value;
  if (!value) form_.helperFrames_.PlaceHelperFramesAfterScroll();
}

void TSysWinScrollTool::ClampScroll(int32_t& x, int32_t& y) const {
  int32_t limitX = form_.ScrollMaxX, limitY = form_.ScrollMaxY;
  if (form_.view_.LargeZoom && form_.System) {
    limitX = TruncateToInt32(double(form_.System->FieldWidth) * form_.System->Zoom) -
             form_.PaintBox1->width();
    limitY = TruncateToInt32(double(form_.System->FieldHeight) * form_.System->Zoom) -
             form_.PaintBox1->height();
  }
  x = ClampScrollPosition(x, limitX);
  y = ClampScrollPosition(y, limitY);
}

void TSysWinScrollTool::BeginScrollDrag() {
  buffer_[2] = 0;
  buffer_[3] = 0;
  const QSize screenSize = form_.screen() ? form_.screen()->size() : QSize(0, 0);
  TScrollDragMargins margins =
      ScrollDragMargins(SysWinShellHost().ScrollDragBitmapBorder(), screenSize.width(),
                        screenSize.height(), form_.view_.ClientWidth, form_.view_.ClientHeight);
  QApplication::setOverrideCursor(Qt::WaitCursor);
  QImage& bitmap = form_.view_.BackBitmap;
  const bool sized =
      SizeScrollDragBuffer(margins, form_.view_.ClientWidth, form_.view_.ClientHeight,
                           [&bitmap](int32_t width, int32_t height) {
                             bitmap = QImage(width, height, QImage::Format_RGB32);
                             if (bitmap.isNull()) bitmap = QImage();
                             return !bitmap.isNull();
                           });
  if (!sized) bitmap = QImage();
  form_.view_.BackBitmapValid = false;
  buffer_[0] = margins.X;
  buffer_[1] = margins.Y;
  QApplication::restoreOverrideCursor();
}

bool TSysWinScrollTool::ScrollDragMove(int32_t x, int32_t y, bool final) {
  const bool direct = SysWinShellHost().ScrollDragAutoUpdate() || form_.view_.LargeZoom;
  const int32_t scrollX = form_.view_.ScrollX, scrollY = form_.view_.ScrollY;
  if (direct) {
    int32_t targetX = form_.DownX + scrollX - x, targetY = form_.DownY + scrollY - y;
    ClampScroll(targetX, targetY);
    const bool changed = targetX != scrollX || targetY != scrollY;
    if (form_.view_.LargeZoom) {
      SetScrollUpdating(true);
      if (targetX != scrollX) form_.viewport_.SetScrollX(targetX);
      if (targetY != scrollY) form_.viewport_.SetScrollY(targetY);
      SetScrollUpdating(false);
      if (changed) {
        // Both coordinates went to the view while the updates were held.
        form_.view_.ScrollX = targetX;
        form_.view_.ScrollY = targetY;
        if (EngineHost()->CalcIsRunning()) {
          form_.view_.PaintDirect();
          form_.PaintBox1->update();
        } else {
          form_.InvalidatePicture();
          form_.Refresh(false);
        }
      }
    } else if (changed) {
      form_.SetScrollPos(targetX, targetY);
      form_.helperFrames_.PlaceHelperFramesAfterScroll();
    }
    form_.OutlineOff = false;
    if (final) form_.SetMouseMode(kSysWinModeScroll, true);
    return true;
  }

  const int32_t border = SysWinShellHost().ScrollDragBitmapBorder();
  if (final) {
    int32_t targetX = form_.DragStartX + scrollX - x, targetY = form_.DragStartY + scrollY - y;
    ClampScroll(targetX, targetY);
    if (!form_.OutlineOff && (targetX != scrollX || targetY != scrollY)) {
      // The picture on the screen is the dragged buffer: the whole visible
      // area is drawn anew at the new place.
      SetScrollUpdating(true);
      form_.ScrollBox1->horizontalScrollBar()->setValue(targetX);
      form_.ScrollBox1->verticalScrollBar()->setValue(targetY);
      form_.view_.ScrollX = targetX;
      form_.view_.ScrollY = targetY;
      SetScrollUpdating(false);
    }
    form_.SetMouseMode(kSysWinModeScroll, true);
    form_.UpdateControls(true);
    return false;
  }
  TScrollDragState state;
  auto paintBuffer = [this, &state] {
    TPaintBuffer buffer;
    buffer.MarginX = buffer_[0];
    buffer.MarginY = buffer_[1];
    buffer.ShiftX = buffer_[2];
    buffer.ShiftY = buffer_[3];
    form_.view_.Repaint(buffer, false, &form_.view_.BackBitmap);
    form_.view_.BackBitmapValid = false;
    state.BitmapWidth = form_.view_.BackBitmap.width();
    state.BitmapHeight = form_.view_.BackBitmap.height();
  };
  state.ScrollX = scrollX;
  state.ScrollY = scrollY;
  state.ClientWidth = form_.view_.ClientWidth;
  state.ClientHeight = form_.view_.ClientHeight;
  if (form_.OutlineOff) {
    form_.OutlineOff = false;
    form_.DragStartX = form_.DownX;
    form_.DragStartY = form_.DownY;
    buffer_[2] = 0;
    buffer_[3] = 0;
    if (form_.view_.BackBitmap.isNull()) BeginScrollDrag();
    for (int i = 0; i < 4; ++i) state.Buffer[i] = buffer_[i];
    paintBuffer();
  } else {
    for (int i = 0; i < 4; ++i) state.Buffer[i] = buffer_[i];
    state.BitmapWidth = form_.view_.BackBitmap.width();
    state.BitmapHeight = form_.view_.BackBitmap.height();
  }
  int32_t targetX = form_.DragStartX + scrollX - x, targetY = form_.DragStartY + scrollY - y;
  ClampScroll(targetX, targetY);
  TScrollDragPlace place = PlaceScrollDragBuffer(state, targetX, targetY);
  if (RecentreScrollDragBuffer(border, state, place)) {
    buffer_[2] = state.Buffer[2];
    buffer_[3] = state.Buffer[3];
    paintBuffer();
    place = PlaceScrollDragBuffer(state, targetX, targetY);
  }
  if (form_.view_.Screen.isNull()) return false;
  {
    QPainter screenCanvas(&form_.view_.Screen);
    screenCanvas.setCompositionMode(QPainter::CompositionMode_Source);
    for (const TERect& strip : ScrollDragOpenStrips(state, place))
      screenCanvas.fillRect(
          QRect(strip.Left - scrollX, strip.Top - scrollY, strip.Width, strip.Height),
          form_.view_.ScrollBoxColor);
    screenCanvas.drawImage(QPoint(place.Left - scrollX, place.Top - scrollY),
                           form_.view_.BackBitmap);
  }
  form_.PaintBox1->update();
  return false;
}

void TSysWinScrollTool::Press(int32_t, int32_t button, int32_t, int32_t, int32_t) {
  // A right press leaves the scroll mode.
  form_.SetMouseMode(button == 1 ? kSysWinModeIdle : kSysWinModeScrollDrag, true);
}

TSysWinTool::TMoveEnd TSysWinScrollTool::Move(int32_t mode, int32_t, int32_t x, int32_t y) {
  if (mode != kSysWinModeScrollDrag) return TMoveEnd::Done;
  return ScrollDragMove(x, y, false) ? TMoveEnd::KeepDown : TMoveEnd::Done;
}

bool TSysWinScrollTool::Release(int32_t mode, int32_t, int32_t, int32_t x, int32_t y) {
  if (mode != kSysWinModeScrollDrag) return true;
  if (form_.OutlineOff) {
    form_.SetMouseMode(kSysWinModeScroll, true);
  } else {
    ScrollDragMove(x, y, true);
  }
  return true;
}
