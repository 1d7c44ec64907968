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
#include "execution/engine_host.h"
#include "foundation/geometry_helpers.h"
#include "scheme/macro_block.h"

// Turns mouse moves into scroll targets, keeps them within limits and shows the result in one of
// two ways. ScrollDragMove is the centre: the direct way moves the real scroll position as the
// mouse goes, while the buffered way leaves view_.ScrollX and ScrollY alone until the final call
// and only redraws BackBitmap at another place on view_.Screen. BeginScrollDrag allocates that
// bitmap, and DragBuffer carries its margins (0, 1) and shifts (2, 3) from one move to the next.
// OutlineOff tells the first move of a drag from the later ones.
void TSysWinForm::SetScrollUpdating(bool value) {
  ScrollUpdating = value;
  if (!value) PlaceHelperFramesAfterScroll();
}

void TSysWinForm::ClampScroll(int32_t& x, int32_t& y) const {
  int32_t limitX = ScrollMaxX, limitY = ScrollMaxY;
  // In the large-zoom mode the limits come from the zoomed field instead of the stored maxima: a
  // field 4000 wide at zoom 8 in a paint box of 1200 pixels gives 4000 * 8 - 1200 = 30800.
  if (view_.LargeZoom && System) {
    limitX = TruncateToInt32(double(System->FieldWidth) * System->Zoom) - PaintBox1->width();
    limitY = TruncateToInt32(double(System->FieldHeight) * System->Zoom) - PaintBox1->height();
  }
  x = ClampScrollPosition(x, limitX);
  y = ClampScrollPosition(y, limitY);
}

void TSysWinForm::BeginScrollDrag() {
  DragBuffer[2] = 0;
  DragBuffer[3] = 0;
  const QSize screenSize = screen() ? screen()->size() : QSize(0, 0);
  TScrollDragMargins margins =
      ScrollDragMargins(SysWinShellHost().ScrollDragBitmapBorder(), screenSize.width(),
                        screenSize.height(), view_.ClientWidth, view_.ClientHeight);
  QApplication::setOverrideCursor(Qt::WaitCursor);
  QImage& bitmap = view_.BackBitmap;
  const bool sized = SizeScrollDragBuffer(
      margins, view_.ClientWidth, view_.ClientHeight, [&bitmap](int32_t width, int32_t height) {
        // QImage reports a failed allocation by being null, and the lambda's answer tells
        // SizeScrollDragBuffer that this size was not obtained.
        bitmap = QImage(width, height, QImage::Format_RGB32);
        if (bitmap.isNull()) bitmap = QImage();
        return !bitmap.isNull();
      });
  if (!sized) bitmap = QImage();
  view_.BackBitmapValid = false;
  DragBuffer[0] = margins.X;
  DragBuffer[1] = margins.Y;
  QApplication::restoreOverrideCursor();
}

bool TSysWinForm::ScrollDragMove(int32_t x, int32_t y, bool final) {
  const bool direct = SysWinShellHost().ScrollDragAutoUpdate() || view_.LargeZoom;
  const int32_t scrollX = view_.ScrollX, scrollY = view_.ScrollY;
  if (direct) {
    // Points are workspace pixels, scroll included. A press at 300 with scroll 100, then a move to
    // 260, gives 300 + 100 - 260 = 140, which brings the grabbed workspace point back under the
    // mouse; DownX must therefore stay the press point.
    int32_t targetX = DownX + scrollX - x, targetY = DownY + scrollY - y;
    ClampScroll(targetX, targetY);
    const bool changed = targetX != scrollX || targetY != scrollY;
    if (view_.LargeZoom) {
      SetScrollUpdating(true);
      if (targetX != scrollX) SetScrollX(targetX);
      if (targetY != scrollY) SetScrollY(targetY);
      SetScrollUpdating(false);
      if (changed) {
        // Both coordinates went to the view while the updates were held.
        view_.ScrollX = targetX;
        view_.ScrollY = targetY;
        if (EngineHost()->CalcIsRunning()) {
          view_.PaintDirect();
          PaintBox1->update();
        } else {
          InvalidatePicture();
          Refresh(false);
        }
      }
    } else if (changed) {
      SetScrollPos(targetX, targetY);
      PlaceHelperFramesAfterScroll();
    }
    OutlineOff = false;
    if (final) SetMouseMode(kSysWinModeScroll, true);
    return true;
  }

  const int32_t border = SysWinShellHost().ScrollDragBitmapBorder();
  if (final) {
    int32_t targetX = DragStartX + scrollX - x, targetY = DragStartY + scrollY - y;
    ClampScroll(targetX, targetY);
    // A release without a move still has OutlineOff set, and DragStartX and DragStartY were not
    // set for this drag, so the target is ignored.
    if (!OutlineOff && (targetX != scrollX || targetY != scrollY)) {
      // The picture on the screen is the dragged buffer: the whole visible
      // area is drawn anew at the new place.
      SetScrollUpdating(true);
      ScrollBox1->horizontalScrollBar()->setValue(targetX);
      ScrollBox1->verticalScrollBar()->setValue(targetY);
      view_.ScrollX = targetX;
      view_.ScrollY = targetY;
      SetScrollUpdating(false);
    }
    SetMouseMode(kSysWinModeScroll, true);
    UpdateControls(true);
    return false;
  }
  TScrollDragState state;
  auto paintBuffer = [this, &state] {
    TPaintBuffer buffer;
    buffer.MarginX = DragBuffer[0];
    buffer.MarginY = DragBuffer[1];
    buffer.ShiftX = DragBuffer[2];
    buffer.ShiftY = DragBuffer[3];
    view_.Repaint(buffer, false, &view_.BackBitmap);
    view_.BackBitmapValid = false;
    state.BitmapWidth = view_.BackBitmap.width();
    state.BitmapHeight = view_.BackBitmap.height();
  };
  state.ScrollX = scrollX;
  state.ScrollY = scrollY;
  state.ClientWidth = view_.ClientWidth;
  state.ClientHeight = view_.ClientHeight;
  if (OutlineOff) {
    OutlineOff = false;
    DragStartX = DownX;
    DragStartY = DownY;
    DragBuffer[2] = 0;
    DragBuffer[3] = 0;
    if (view_.BackBitmap.isNull()) BeginScrollDrag();
    // Copied after BeginScrollDrag, which may just have written new margins into DragBuffer.
    for (int i = 0; i < 4; ++i) state.Buffer[i] = DragBuffer[i];
    paintBuffer();
  } else {
    for (int i = 0; i < 4; ++i) state.Buffer[i] = DragBuffer[i];
    state.BitmapWidth = view_.BackBitmap.width();
    state.BitmapHeight = view_.BackBitmap.height();
  }
  int32_t targetX = DragStartX + scrollX - x, targetY = DragStartY + scrollY - y;
  ClampScroll(targetX, targetY);
  TScrollDragPlace place = PlaceScrollDragBuffer(state, targetX, targetY);
  // Recentring changes the shifts, so the picture is painted again and its place, worked out from
  // the old shifts, is computed a second time.
  if (RecentreScrollDragBuffer(border, state, place)) {
    DragBuffer[2] = state.Buffer[2];
    DragBuffer[3] = state.Buffer[3];
    paintBuffer();
    place = PlaceScrollDragBuffer(state, targetX, targetY);
  }
  if (view_.Screen.isNull()) return false;
  {
    QPainter screenCanvas(&view_.Screen);
    screenCanvas.setCompositionMode(QPainter::CompositionMode_Source);
    for (const TERect& strip : ScrollDragOpenStrips(state, place))
      screenCanvas.fillRect(QRect(strip.Left - scrollX, strip.Top - scrollY, strip.Width, strip.Height),
                            view_.ScrollBoxColor);
    // Places are in workspace pixels and the screen bitmap starts at the old scroll position:
    // place.Left 150 with scrollX 200 draws at -50, cutting off the first 50 columns.
    screenCanvas.drawImage(QPoint(place.Left - scrollX, place.Top - scrollY), view_.BackBitmap);
  }
  PaintBox1->update();
  return false;
}
