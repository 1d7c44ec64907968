// The band of the scheme window: selecting by a rectangle, setting the
// print zone by one.

#include <QPainter>

#include <algorithm>
#include <vector>

#include "editor/print_state_watch.h"
#include "editor/ui/sys_win_band_tool.h"
#include "editor/ui/sys_win_form.h"
#include "editor/ui/sys_win_input.h"
#include "foundation/geometry_helpers.h"
#include "foundation/selection_frames.h"
#include "scheme/block.h"
#include "scheme/connection.h"
#include "scheme/macro_block.h"

namespace {

constexpr int32_t kBandShiftBit = 1;

}  // namespace

void TSysWinBandTool::Press(int32_t mode, int32_t, int32_t, int32_t, int32_t) {
  if (mode == kSysWinModePrintZoneWait) form_.SetMouseMode(kSysWinModePrintZoneDrag, true);
}

TSysWinTool::TMoveEnd TSysWinBandTool::Move(int32_t mode, int32_t, int32_t x, int32_t y) {
  if (mode != kSysWinModePrintZoneWait) FollowMouse(x, y);
  return TMoveEnd::Done;
}

bool TSysWinBandTool::Release(int32_t mode, int32_t, int32_t shift, int32_t x, int32_t y) {
  if (mode == kSysWinModeBand) {
    EndRubberBand(shift, x, y);
  } else if (mode == kSysWinModePrintZoneDrag && form_.OutlineOff) {
    form_.SetMouseMode(kSysWinModeIdle, true);
  } else {
    SetPrintZoneFromDrag(x, y, true);
  }
  return true;
}

void TSysWinBandTool::FollowMouse(int32_t x, int32_t y) {
  if (form_.OutlineOff) {
    form_.DragStartX = form_.DownX;
    form_.DragStartY = form_.DownY;
  } else {
    DrawRubberBand(form_.DragStartX, form_.DragStartY, form_.DownX, form_.DownY);
  }
  DrawRubberBand(form_.DragStartX, form_.DragStartY, x, y);
}

void TSysWinBandTool::DrawRubberBand(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  if (form_.view_.Screen.isNull()) return;
  {
    QPainter canvas(&form_.view_.Screen);
    DrawRubberBandRect(canvas, x1 - form_.view_.ScrollX, y1 - form_.view_.ScrollY,
                       x2 - form_.view_.ScrollX, y2 - form_.view_.ScrollY);
  }
  const QRect damaged =
      QRect(QPoint(std::min(x1, x2), std::min(y1, y2)), QPoint(std::max(x1, x2), std::max(y1, y2)))
          .translated(-form_.view_.ScrollX, -form_.view_.ScrollY)
          .adjusted(-1, -1, 1, 1);
  form_.PaintBox1->update(damaged);
}

void TSysWinBandTool::EndRubberBand(int32_t shift, int32_t x, int32_t y) {
  if (!form_.OutlineOff && form_.System) {
    DrawRubberBand(form_.DragStartX, form_.DragStartY, form_.DownX, form_.DownY);
    form_.DrawSelectionMarks();
    if (!(shift & kBandShiftBit)) form_.System->DeselectAll();
    const int32_t left = std::min(form_.DragStartX, x), top = std::min(form_.DragStartY, y);
    const int32_t right = std::max(form_.DragStartX, x), bottom = std::max(form_.DragStartY, y);
    // Objects are measured as drawn at the window's zoom, so a band whose
    // edges lie exactly on an object's bounds takes it at any zoom.
    const double zoom = form_.System->Zoom > 0.0 ? form_.System->Zoom : 1.0;
    const TERect band(left, top, right - left, bottom - top);
    std::vector<TBlock*> before;
    std::vector<TConnection*> beforeConns;
    for (TBlock* b = form_.System->FirstChild; b; b = b->Next)
      if (b->Selected == 1) before.push_back(b);
    for (TConnection* c = form_.System->FirstConn; c; c = c->Next)
      if (c->Selected == 1) beforeConns.push_back(c);
    form_.System->SelectInRect(band, false, zoom);
    // Every object the band took brings its selection group.
    {
      std::vector<TBlock*> taken;
      std::vector<TConnection*> takenConns;
      for (TBlock* b = form_.System->FirstChild; b; b = b->Next)
        if (b->Selected == 1 && std::find(before.begin(), before.end(), b) == before.end())
          taken.push_back(b);
      for (TConnection* c = form_.System->FirstConn; c; c = c->Next)
        if (c->Selected == 1 &&
            std::find(beforeConns.begin(), beforeConns.end(), c) == beforeConns.end())
          takenConns.push_back(c);
      for (TBlock* b : taken) form_.System->SelectGroupByName(b->NameUtf8(), true);
      for (TConnection* c : takenConns) form_.System->SelectGroupByNumber(c->RuntimeId, true);
    }
    form_.UpdateSelectionFrame();
    form_.DrawSelectionMarks();
  }
  form_.SetMouseMode(kSysWinModeIdle, true);
}

void TSysWinBandTool::SetPrintZoneFromDrag(int32_t x, int32_t y, bool finish) {
  if (!form_.System) return;
  TPrintStateWatch watch(form_.System);
  if (x != form_.DragStartX && y != form_.DragStartY) {
    const double k = form_.System->Zoom;
    const double left = std::min(form_.DragStartX, x) / k,
                 right = std::max(form_.DragStartX, x) / k;
    const double top = std::min(form_.DragStartY, y) / k,
                 bottom = std::max(form_.DragStartY, y) / k;
    TERect zone(TruncateToInt32(left), TruncateToInt32(top), TruncateToInt32(right - left),
                TruncateToInt32(bottom - top));
    zone.Clip(TERect(0, 0, form_.System->FieldWidth, form_.System->FieldHeight));
    TMacroBlock::TPrintZone& stored = form_.System->PrintZone;
    stored.Left = zone.Left;
    stored.Top = zone.Top;
    stored.Width = zone.Width;
    stored.Height = zone.Height;
    stored.Active = !zone.IsEmpty();
    if (stored.Active) {
      form_.System->EditorFlags |= efShowPrintZone;
    } else {
      form_.System->EditorFlags &= ~uint32_t(efShowPrintZone);
    }
    if (!finish) return;
    form_.SetMouseMode(kSysWinModeIdle, false);
  } else if (!finish) {
    return;
  }
  form_.UpdateControls(true);
}
