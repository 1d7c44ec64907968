// The band of the scheme window: selecting by a rectangle, setting the
// print zone by one.

#include <QPainter>

#include <algorithm>
#include <vector>

#include "editor/print_state_watch.h"
#include "editor/scheme_view.h"
#include "editor/ui/sys_win_band_tool.h"
#include "editor/ui/sys_win_input.h"
#include "foundation/geometry_helpers.h"
#include "foundation/selection_frames.h"
#include "scheme/block.h"
#include "scheme/connection.h"
#include "scheme/macro_block.h"

namespace {

constexpr int32_t kBandShiftBit = 1;

}  // namespace

// The first press after the print zone command turns waiting into dragging. In the other modes a
// press changes nothing here.
void TSysWinBandTool::Press(int32_t mode, int32_t, int32_t, int32_t, int32_t) {
  if (mode == kSysWinModePrintZoneWait) host_.SetMouseMode(kSysWinModePrintZoneDrag, true);
}

// While the print zone still waits for its press, moving the mouse draws nothing.
TSysWinTool::TMoveEnd TSysWinBandTool::Move(int32_t mode, int32_t, int32_t x, int32_t y) {
  if (mode != kSysWinModePrintZoneWait) FollowMouse(x, y);
  return TMoveEnd::Done;
}

bool TSysWinBandTool::Release(int32_t mode, int32_t, int32_t shift, int32_t x, int32_t y) {
  if (mode == kSysWinModeBand) {
    EndRubberBand(shift, x, y);
  } else if (mode == kSysWinModePrintZoneDrag && gesture_.OutlineOff) {
    // The button went up before a rectangle was drawn, so the stored print zone stays as it was.
    host_.SetMouseMode(kSysWinModeIdle, true);
  } else {
    SetPrintZoneFromDrag(x, y, true);
  }
  return true;
}

// OutlineOff means no rectangle is on the screen yet, so the drag starts at DownX, DownY.
// Otherwise the old rectangle is inverted away first: with start (10,10), last point (50,40) and
// mouse at (60,45), the one to (50,40) goes and the one to (60,45) appears. This method updates
// neither OutlineOff nor DownX, DownY, yet the next call relies on both.
void TSysWinBandTool::FollowMouse(int32_t x, int32_t y) {
  if (gesture_.OutlineOff) {
    gesture_.DragStartX = gesture_.DownX;
    gesture_.DragStartY = gesture_.DownY;
  } else {
    DrawRubberBand(gesture_.DragStartX, gesture_.DragStartY, gesture_.DownX, gesture_.DownY);
  }
  DrawRubberBand(gesture_.DragStartX, gesture_.DragStartY, x, y);
}

void TSysWinBandTool::DrawRubberBand(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  if (host_.View().Screen.isNull()) return;
  {
    QPainter canvas(&host_.View().Screen);
    DrawRubberBandRect(canvas, x1 - host_.View().ScrollX, y1 - host_.View().ScrollY,
                       x2 - host_.View().ScrollX, y2 - host_.View().ScrollY);
  }
  // The corners are sorted because a drag may run up or left, and the edge grows by a pixel to
  // cover the line. From (120,80) to (100,60) with ScrollX 50 and ScrollY 0, the corners become
  // (49,59) and (71,81).
  const QRect damaged =
      QRect(QPoint(std::min(x1, x2), std::min(y1, y2)), QPoint(std::max(x1, x2), std::max(y1, y2)))
          .translated(-host_.View().ScrollX, -host_.View().ScrollY)
          .adjusted(-1, -1, 1, 1);
  host_.UpdatePaintBoxRect(damaged);
}

void TSysWinBandTool::EndRubberBand(int32_t shift, int32_t x, int32_t y) {
  if (!gesture_.OutlineOff && System()) {
    // Drawing the last rectangle once more removes it, which has to happen before the selection
    // changes and is drawn.
    DrawRubberBand(gesture_.DragStartX, gesture_.DragStartY, gesture_.DownX, gesture_.DownY);
    host_.DrawSelectionMarks();
    if (!(shift & kBandShiftBit)) System()->DeselectAll();
    const int32_t left = std::min(gesture_.DragStartX, x), top = std::min(gesture_.DragStartY, y);
    const int32_t right = std::max(gesture_.DragStartX, x),
                  bottom = std::max(gesture_.DragStartY, y);
    // Objects are measured as drawn at the window's zoom, so a band whose
    // edges lie exactly on an object's bounds takes it at any zoom.
    const double zoom = System()->Zoom > 0.0 ? System()->Zoom : 1.0;
    // The band stays in workspace pixels; the zoom goes to SelectInRect separately, so it must not
    // be divided out here as well.
    const TERect band(left, top, right - left, bottom - top);
    // What was selected before the band is noted, so that with Shift held the earlier objects do
    // not pull in their groups.
    std::vector<TBlock*> before;
    std::vector<TConnection*> beforeConns;
    for (TBlock* b = System()->FirstChild; b; b = b->Next)
      if (b->Selected == 1) before.push_back(b);
    for (TConnection* c = System()->FirstConn; c; c = c->Next)
      if (c->Selected == 1) beforeConns.push_back(c);
    System()->SelectInRect(band, false, zoom);
    // Every object the band took brings its selection group.
    {
      // The new objects are collected completely before any group is selected. Otherwise objects
      // added through a group would be mistaken for ones the band took.
      std::vector<TBlock*> taken;
      std::vector<TConnection*> takenConns;
      for (TBlock* b = System()->FirstChild; b; b = b->Next)
        if (b->Selected == 1 && std::find(before.begin(), before.end(), b) == before.end())
          taken.push_back(b);
      for (TConnection* c = System()->FirstConn; c; c = c->Next)
        if (c->Selected == 1 &&
            std::find(beforeConns.begin(), beforeConns.end(), c) == beforeConns.end())
          takenConns.push_back(c);
      for (TBlock* b : taken) System()->SelectGroupByName(b->NameUtf8(), true);
      for (TConnection* c : takenConns) System()->SelectGroupByNumber(c->RuntimeId, true);
    }
    host_.UpdateSelectionFrame();
    host_.DrawSelectionMarks();
  }
  host_.SetMouseMode(kSysWinModeIdle, true);
}

void TSysWinBandTool::SetPrintZoneFromDrag(int32_t x, int32_t y, bool finish) {
  if (!System()) return;
  TPrintStateWatch watch(System());
  // A drag with no width or no height leaves the stored zone untouched.
  if (x != gesture_.DragStartX && y != gesture_.DragStartY) {
    const double k = System()->Zoom;
    // Workspace pixels become scheme units: at zoom 2 a drag from x 300 to 100 gives left 50 and
    // right 150.
    const double left = std::min(gesture_.DragStartX, x) / k,
                 right = std::max(gesture_.DragStartX, x) / k;
    const double top = std::min(gesture_.DragStartY, y) / k,
                 bottom = std::max(gesture_.DragStartY, y) / k;
    // The size is truncated from the exact difference, not from the truncated edges. At zoom 1.5,
    // x from 10 to 20 gives left 6 and width 6, not 7.
    TERect zone(TruncateToInt32(left), TruncateToInt32(top), TruncateToInt32(right - left),
                TruncateToInt32(bottom - top));
    zone.Clip(TERect(0, 0, System()->FieldWidth, System()->FieldHeight));
    TMacroBlock::TPrintZone& stored = System()->PrintZone;
    stored.Left = zone.Left;
    stored.Top = zone.Top;
    stored.Width = zone.Width;
    stored.Height = zone.Height;
    // A zone with nothing left after clipping to the field is stored as inactive, and its display
    // flag is cleared with it.
    stored.Active = !zone.IsEmpty();
    if (stored.Active) {
      System()->EditorFlags |= efShowPrintZone;
    } else {
      System()->EditorFlags &= ~uint32_t(efShowPrintZone);
    }
    // During the drag the zone is already stored on each call; the mode change and the controls
    // wait for the final one.
    if (!finish) return;
    host_.SetMouseMode(kSysWinModeIdle, false);
  } else if (!finish) {
    return;
  }
  host_.UpdateControls(true);
}
