// Mouse and key editing of the picture editor's work area.

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "foundation/double_text.h"
#include "foundation/geometry_helpers.h"
#include "foundation/selection_frames.h"
#include "pictures/graph_container.h"
#include "pictures/graph_item_factory.h"
#include "pictures/graph_poly.h"
#include "picture_editor/pic_edit_core.h"
#include "pictures/selection_resize.h"

namespace {

// The item kind a drawing tool creates; 0 for the others.
uint8_t PicEditToolKind(int32_t tool) {
  switch (tool) {
    case TPicEditCore::toolRect: return gkBox;
    case TPicEditCore::toolEllipse: return gkEllipse;
    case TPicEditCore::toolCoordSystem: return gkContainer;
    case TPicEditCore::toolText: return gkText;
    case TPicEditCore::toolBitmap: return gkBitmap;
    case TPicEditCore::toolLine: return gkLine;
    case TPicEditCore::toolPolygon: return gkPolygon;
    case TPicEditCore::toolBevel: return gkBevel;
    case TPicEditCore::toolMouseZone: return gkMouseZone;
    case TPicEditCore::toolTextBlock: return gkTextBlock;
    case TPicEditCore::toolRoundRect: return gkRoundRect;
    // StartItem answers 0 by going back to the selection tool, creating no item.
    default: return 0;
  }
}

}  // namespace

// --- Tools ---

void TPicEditCore::LeaveTool() {
  // This early return also serves PolyFinish, which clears PolygonDrawing itself before its
  // ResetTool call, so a finished polygon is not recorded a second time here.
  if (!PolygonDrawing) return;
  // Leaving the polygon tool ends the polygon being drawn.
  PolygonDrawing = false;
  polyRubber_ = false;
  dragStatusSet_ = false;
  TGraphItem* poly = SelectedItem();
  if (IsPolygonKind(poly) && !poly->IsValid()) DeleteItem(poly);
  RecordUndoStep();
  UpdateSelRect();
  Changed();
  Host->SetGripCursor(GripAt(LastX, LastY));
}

// LeaveTool runs while the old tool is still set, so a polygon in progress is closed before the
// switch. ResetTool comes through here too and has the same effect.
void TPicEditCore::SelectTool(int32_t tool) {
  LeaveTool();
  Tool = tool;
  Host->ControlsChanged();
}

void TPicEditCore::ResetTool() { SelectTool(toolSelect); }

// Toggles between selection and zoom only; with a drawing tool active the tool stays as it is.
// Tool is set directly, without LeaveTool.
void TPicEditCore::ZoomToolClick() {
  if (Tool == toolZoom) Tool = toolSelect;
  else if (Tool == toolSelect) Tool = toolZoom;
  Host->ControlsChanged();
}

bool TPicEditCore::EditItem(TGraphItem* item) { return item->Edit(Host->Window()); }

void TPicEditCore::ApplyDefaultParams(TGraphItem* item) {
  if (!item) return;
  const TPicEditSettings& s = Settings;
  item->SetLineStyle(s.DefaultPen.Style);
  item->SetLineWidth(s.DefaultPen.Width);
  item->SetLineColor(s.DefaultPen.Color);
  item->SetLineScaling(s.DefaultPen.ScaleWidth);
  item->SetFillStyle(s.DefaultBrush.NoFill);
  item->SetFillColor(s.DefaultBrush.Color);
  item->SetFontName(s.DefaultFont.Name.toStdString());
  item->SetFontHeight(s.DefaultFont.Height);
  item->SetFontColor(s.DefaultFont.Color);
  item->SetFontCharset(s.DefaultFont.Charset);
  // Style is a set of flags, so each font attribute is masked out of it separately.
  item->SetFontBold((s.DefaultFont.Style & fsBold) != 0);
  item->SetFontItalic((s.DefaultFont.Style & fsItalic) != 0);
  item->SetFontUnderline((s.DefaultFont.Style & fsUnderline) != 0);
  item->SetFontStrikeOut((s.DefaultFont.Style & fsStrikeOut) != 0);
  // Comes after all the setters so that it works on the complete set of parameters.
  item->NormalizeParams();
}

// --- Press ---

void TPicEditCore::MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int32_t x,
                             int32_t y) {
  // While a polygon is drawn, every press goes to it, whatever Tool and MouseState say.
  if (PolygonDrawing) {
    PolyMouseDown(button, x, y);
    Host->ControlsChanged();
    return;
  }
  // Another button pressed during a handle drag must not restart it; the drag goes on until a
  // release.
  if (MouseState == msHandles) return;
  // A press during a rubber band cancels the band. Items are toggled only in MouseUp, so none
  // change here.
  if (MouseState == msRubberBand) {
    const TERect before = FeedbackRect();
    MouseState = msIdle;
    bandShown_ = false;
    MarksShown = true;
    InvalidateFeedback(before);
    Host->InvalidateRect(MarksRect());
    return;
  }
  const TPoint p = View.SnappedPicturePoint(x, y, Settings.SnapToGrid, Settings.GridDx,
                                            Settings.GridDy);
  // The press pixel is stored here because the drag handlers take it as their anchor on the first
  // move.
  LastX = x;
  LastY = y;
  // Tells the first move handler to do its set-up (anchor, copies, handles), and MouseUp whether
  // anything was dragged at all.
  NoDragYet = true;
  switch (Tool) {
    case toolSelect:
      // The press that belongs to a double-click is swallowed, so it neither changes the selection
      // nor starts a drag.
      if (MouseState != msAfterDoubleClick) SelectorDown(button, modifiers, x, y);
      break;
    case toolZoom:
      // Scrolls so that the clicked pixel becomes the centre: with x = 500 and a client width of
      // 400, ScrollX becomes 300, limited to the scroll range. The clamp requires the maximum not
      // to be below 0.
      View.ScrollX = std::clamp(x - View.ClientWidth / 2, 0, View.MaxScrollX());
      View.ScrollY = std::clamp(y - View.ClientHeight / 2, 0, View.MaxScrollY());
      Tool = toolSelect;
      Host->ViewChanged();
      ZoomIn();
      break;
    default:
      StartItem(PicEditToolKind(Tool), button, p.x, p.y);
      break;
  }
  Host->ControlsChanged();
}

// Decides what a press means and leaves the answer in MouseState, which MouseMove and MouseUp then
// follow. The tests run in a fixed order: item handles, right button, grips of the selection
// frame, then the item under the pointer.
void TPicEditCore::SelectorDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers,
                                int32_t x, int32_t y) {
  const TGraphView view = View.EditorView();
  const TPoint point{x, y};
  const bool alt = modifiers & Qt::AltModifier;
  const bool shift = modifiers & Qt::ShiftModifier;
  if (button == Qt::LeftButton && !alt) {
    // Goes from Last to First, so where handles of selected items overlap, the one later in the
    // list wins. Alt skips this test.
    for (TGraphItem* item = Picture->Last; item; item = item->Prev) {
      if (!item->Selected || !item->HitHandle(point, view)) continue;
      CurrentItem = item;
      MouseState = msHandles;
      Host->SetGripCursor(0);
      return;
    }
  }
  TGraphItem* hit = Picture->FindItemAt(point, view);
  if (button == Qt::RightButton) {
    MouseState = msIdle;
    // A right press on the frame or on a selected item keeps the whole selection.
    if (SelRect.ContainsPoint(point) || (hit && hit->Selected)) return;
    // The old marks are invalidated before the selection changes; afterwards MarksRect gives the
    // new area, which is invalidated separately.
    Host->InvalidateRect(MarksRect());
    Picture->ClearSelection();
    if (hit) {
      hit->Selected = true;
      CurrentItem = hit;
      SelRect = hit->GetRect(view);
    } else {
      CurrentItem = nullptr;
      SelRect = TERect();
    }
    MarksShown = true;
    Host->InvalidateRect(MarksRect());
    return;
  }
  if (button != Qt::LeftButton) return;
  MouseState = HitTestResizeHandles(point, SelRect, GripSize);
  if (IsResizeHandleCode(MouseState)) return;
  if (MouseState == kResizeHitInside && alt) {
    // Reset before the dialog opens, so that closing it does not leave a drag waiting for mouse
    // moves.
    MouseState = msIdle;
    Properties();
    return;
  }
  if (!hit) {
    // Only a press outside the frame starts a rubber band. Without Shift it starts from an empty
    // selection; with Shift the band later toggles items on top of the existing one.
    if (MouseState != kResizeHitInside) {
      if (!shift) ClearSelection();
      MouseState = msRubberBand;
    }
    return;
  }
  const TERect oldMarks = MarksRect();
  if (!hit->Selected) {
    // Shift adds the item but leaves the state idle, so this press cannot drag. Without Shift the
    // item becomes the only selected one and can be moved at once.
    if (shift) {
      hit->Selected = true;
      CurrentItem = hit;
      SelRect.Union(hit->GetRect(view));
      MouseState = msIdle;
    } else {
      Picture->ClearSelection();
      hit->Selected = true;
      CurrentItem = hit;
      SelRect = hit->GetRect(view);
      MouseState = msMove;
    }
    Host->InvalidateRect(oldMarks);
    Host->InvalidateRect(MarksRect());
    if (!shift && alt) {
      MouseState = msIdle;
      Properties();
    }
    return;
  }
  if (shift) {
    hit->Selected = false;
    CurrentItem = nullptr;
    // Taking an item out can shrink the frame, which a union cannot do, so it is measured again.
    UpdateSelRect();
    Host->InvalidateRect(oldMarks);
    MouseState = msIdle;
    return;
  }
  // A selected item without Shift: the whole selection will be moved.
  MouseState = msMove;
}

void TPicEditCore::StartItem(int32_t kind, Qt::MouseButton button, int32_t px, int32_t py) {
  if (button == Qt::RightButton || kind == 0) {
    ResetTool();
    return;
  }
  // The new item has to be the only selected one: the polygon handlers and MouseUp find it again
  // through SelectedItem.
  ClearSelection();
  TGraphItem* item = NewGraphItemOfKind(uint8_t(kind), Picture);
  if (!item) return;
  ApplyDefaultParams(item);
  const TGraphView view = View.EditorView();
  switch (kind) {
    case gkPolygon:
      // The press supplies the first vertex; further ones are added by PolyMouseDown.
      static_cast<TGraphPoly*>(item)->Points.assign(1, TPoint{px, py});
      item->Selected = true;
      SelRect = item->GetRect(view);
      PolygonDrawing = true;
      PolySkipMoves = 0;
      return;
    case gkContainer: {
      item->StartAt(px, py);
      auto* nested = static_cast<TGraphContainer*>(item);
      // The child editor may replace the nested object, so after the call only `ref` may be used,
      // not the old pointer.
      TGraphContainer* ref = nested;
      Host->EditNestedPicture(nested, &ref);
      nested = ref;
      // A nested picture left empty is removed again and no undo step is recorded.
      if (nested->ItemCount() > 0) {
        nested->Selected = true;
        UpdateSelRect();
        RecordUndoStep();
      } else {
        DeleteItem(nested);
      }
      Changed();
      ResetTool();
      return;
    }
    case gkText:
    case gkBitmap:
      item->StartAt(px, py);
      // The item stays only if the dialog was accepted and the result is valid; otherwise it is
      // deleted without an undo step.
      if (EditItem(item) && item->IsValid()) {
        item->Selected = true;
        UpdateSelRect();
        RecordUndoStep();
      } else {
        DeleteItem(item);
      }
      Changed();
      ResetTool();
      return;
    default:
      item->StartAt(px, py);
      item->Selected = true;
      SelRect = item->GetRect(view);
      MarksShown = false;
      // A line is drawn by dragging one of its handles; the other kinds are drawn by resizing with
      // grip 6, the bottom right corner, so the press point is the opposite corner.
      MouseState = kind == gkLine ? int32_t(msHandles) : 6;
      return;
  }
}

void TPicEditCore::DoubleClick() {
  if (PolygonDrawing) {
    PolyFinish();
    return;
  }
  if (DrawingTool()) {
    ResetTool();
  } else if (Tool == toolSelect) {
    const int32_t n = SelectedCount();
    if (n == 1) {
      TGraphItem* item = SelectedItem();
      bool changed;
      if (item->GetKind() == gkContainer) {
        auto* nested = static_cast<TGraphContainer*>(item);
        TGraphContainer* ref = nested;
        changed = Host->EditNestedPicture(nested, &ref);
        item = ref;
        // CurrentItem must follow a replaced object, or it would point to the old one.
        CurrentItem = CurrentItem == nested ? ref : CurrentItem;
      } else {
        changed = EditItem(item);
      }
      if (changed) {
        // An item made invalid by the edit is deleted before the snapshot, so the history does not
        // record it.
        if (!item->IsValid()) DeleteItem(item);
        RecordUndoStep();
      }
      UpdateSelRect();
      Changed();
    } else if (n > 1 && Host->EditGroupParams()) {
      RecordUndoStep();
      UpdateSelRect();
      Changed();
    }
  }
  // Blocks the press that may follow; the next move or release returns the state to idle.
  MouseState = msAfterDoubleClick;
}

// --- Move ---

void TPicEditCore::MouseMove(Qt::KeyboardModifiers modifiers, int32_t x, int32_t y) {
  if (PolygonDrawing) {
    PolyMouseMove(x, y);
    return;
  }
  if (MouseState == msAfterDoubleClick) MouseState = msIdle;
  // Taken before the handlers change the feedback, so that the area of the old outline is
  // repainted as well as the new one.
  const TERect before = FeedbackRect();
  bool feedback = true;
  if (MouseState == msHandles) HandleDragMove(x, y);
  else if (MouseState == msRubberBand) RubberBandMove(x, y);
  else if (MouseState >= 1 && MouseState <= 9) MoveResizeMove(x, y);
  else feedback = false;
  // Compares the grip under the previous pixel with the one under the new pixel, so the host is
  // called only on a change. It must run before LastX and LastY are updated.
  if (Tool == toolSelect && MouseState == msIdle && GripAt(LastX, LastY) != GripAt(x, y))
    Host->SetGripCursor(GripAt(x, y));
  // Updated only after the handlers, because on the first move they still read the press point
  // from here.
  LastX = x;
  LastY = y;
  if (feedback) {
    InvalidateFeedback(before);
    Host->ControlsChanged();
  }
}

TPoint TPicEditCore::HandlePointFor(const THandleDrag& drag, int32_t x, int32_t y) const {
  // Keeps the distance between pointer and handle from the moment of the press: with a handle at
  // 100, a press at 103 and the pointer at 120, the handle goes to 117 and does not jump.
  TPoint p{drag.Start.x + (x - AnchorX), drag.Start.y + (y - AnchorY)};
  if (Settings.SnapToGrid) p = View.SnapPixel(p, Settings.GridDx, Settings.GridDy);
  return p;
}

void TPicEditCore::HandleDragMove(int32_t x, int32_t y) {
  const TGraphView view = View.EditorView();
  if (NoDragYet) {
    NoDragYet = false;
    if (Tool == toolSelect) HideMarks();
    const TPoint press{LastX, LastY};
    std::vector<TGraphItem*> items;
    // A single selected item is taken without a hit test, which also covers a line just started.
    // With several, only the items that have a handle under the press point move, all together.
    if (SelectedCount() == 1) {
      items.push_back(SelectedItem());
    } else {
      for (TGraphItem* item = Picture->First; item; item = item->Next)
        if (item->Selected && item->HitHandle(press, view)) items.push_back(item);
    }
    if (items.empty()) {
      FreeDragArrays();
      return;
    }
    for (TGraphItem* item : items) {
      THandleDrag drag;
      drag.Item = item;
      // Phase 1 fills in the start point and handle number; phase 2 below follows the pointer, and
      // phase 3 in FinishHandleDrag completes the change.
      item->TrackHandle(1, nullptr, press, view, drag.Start, drag.Handle, nullptr);
      drag.Point = drag.Start;
      handles_.push_back(drag);
    }
    AnchorX = LastX;
    AnchorY = LastY;
  }
  for (THandleDrag& drag : handles_) {
    const TPoint p = HandlePointFor(drag, x, y);
    // Phase 2 gets copies, so the values stored at the press stay intact for later moves and the
    // release.
    TPoint start = drag.Start;
    int32_t handle = drag.Handle;
    QString status;
    drag.Item->TrackHandle(2, nullptr, p, view, start, handle, &status);
    // With several handles the status shows the text of the last one.
    dragStatus_ = status;
    dragStatusSet_ = true;
    drag.Point = p;
  }
}

void TPicEditCore::RubberBandMove(int32_t x, int32_t y) {
  if (NoDragYet) {
    NoDragYet = false;
    AnchorX = LastX;
    AnchorY = LastY;
  }
  bandShown_ = true;
}

// Every move is calculated from clones and the frame saved at the first move, using the whole
// pointer offset since the press. Rounding and snapping therefore do not add up over a long drag.
void TPicEditCore::MoveResizeMove(int32_t x, int32_t y) {
  if (NoDragYet) {
    NoDragYet = false;
    if (Tool == toolSelect) HideMarks();
    DragStartRect = SelRect;
    for (TGraphItem* item = Picture->First; item; item = item->Next) {
      if (!item->Selected) continue;
      dragItems_.push_back(item);
      dragCopies_.emplace_back(item->Clone(nullptr));
    }
    AnchorX = LastX;
    AnchorY = LastY;
    moveFeedback_ = true;
  }
  bool keepShape = false;
  // One item that is not sizeable makes the whole selection keep its shape.
  for (TGraphItem* item : dragItems_) keepShape = keepShape || !item->IsSizeable();
  const int32_t dx = x - AnchorX;
  const int32_t dy = y - AnchorY;
  const double zoom = View.Zoom;
  const int32_t gx = Settings.GridDx;
  const int32_t gy = Settings.GridDy;
  const bool snap = Settings.SnapToGrid;
  if (MouseState == msMove) {
    for (size_t i = 0; i < dragItems_.size(); ++i) {
      const TPoint m = dragCopies_[i]->GetMainPoint();
      // The offset is in pixels and the main point in picture units: at zoom 2, 5 pixels move the
      // item by 2 units.
      TPoint to{m.x + TruncateToInt32(dx / zoom), m.y + TruncateToInt32(dy / zoom)};
      if (snap && dragItems_.size() == 1) {
        if (gx > 0) to.x = RoundToMultiple(to.x, gx);
        if (gy > 0) to.y = RoundToMultiple(to.y, gy);
      }
      dragItems_[i]->SetMainPoint(to);
    }
    // A group is snapped by its common frame, so the distances between items survive: with the
    // left edge at 23 and a grid of 10, every item moves by -3. A grid step of 0 leaves that axis
    // alone.
    if (snap && dragItems_.size() > 1) {
      const TERect r = Picture->SelectedRect(PlainGraphView());
      const int32_t mx = gx > 0 ? RoundToMultiple(r.Left, gx) - r.Left : 0;
      const int32_t my = gy > 0 ? RoundToMultiple(r.Top, gy) - r.Top : 0;
      for (TGraphItem* item : dragItems_) item->MoveBy(mx, my);
    }
    return;
  }
  const int32_t grip = MouseState;
  const int32_t w0 = DragStartRect.Width;
  const int32_t h0 = DragStartRect.Height;
  // The frame is resized in pixels and only then converted to picture units, where the grid
  // applies.
  TERect r = View.ToPictureRect(ResizeSelectionRect(grip, DragStartRect, dx, dy, keepShape));
  if (snap) {
    // Grips run clockwise from 2 at the top left to 9 at the left. Only the edges a grip moves are
    // snapped.
    const bool snapLeft = grip == 2 || grip == 8 || grip == 9;
    const bool snapRight = grip == 4 || grip == 5 || grip == 6;
    const bool snapTop = grip == 2 || grip == 3 || grip == 4;
    const bool snapBottom = grip == 6 || grip == 7 || grip == 8;
    if (gx > 0 && snapLeft) {
      const int32_t left = RoundToMultiple(r.Left, gx);
      // Width takes up the shift so that the right edge stays put: left 23 and width 40 become 20
      // and 43, both ending at 63.
      r.Width -= left - r.Left;
      r.Left = left;
    }
    if (gx > 0 && snapRight) r.Width = RoundToMultiple(r.Right(), gx) - r.Left;
    if (gy > 0 && snapTop) {
      const int32_t top = RoundToMultiple(r.Top, gy);
      r.Height -= top - r.Top;
      r.Top = top;
    }
    if (gy > 0 && snapBottom) r.Height = RoundToMultiple(r.Bottom(), gy) - r.Top;
  }
  const TGraphView plain = PlainGraphView();
  if (dragItems_.size() == 1) {
    dragItems_[0]->SetBounds(r, dragCopies_[0].get(), plain);
    if (!dragItems_[0]->IsValid()) dragItems_[0]->MakeValid();
    return;
  }
  // The new frame is in picture units and the old one in pixels, so the factor includes the zoom:
  // at zoom 2 an unchanged frame of 100 pixels is 50 units wide and gives 0.5. A frame of zero
  // size gets 1 to avoid dividing by zero.
  const double sx = w0 != 0 ? double(r.Width) / w0 : 1.0;
  const double sy = h0 != 0 ? double(r.Height) / h0 : 1.0;
  TGraphView copyView;
  copyView.Zoom = zoom;
  for (size_t i = 0; i < dragItems_.size(); ++i) {
    const TERect c = dragCopies_[i]->GetRect(copyView);
    // Scales the item's pixel offset within the old frame: 40 pixels from its left edge, with
    // factor 0.5 and a new left edge of 10, gives 30. The copy's view has no origin, so it is
    // added here. Sizes do not go below 2.
    TERect to(TruncateToInt32(r.Left + (double(c.Left) + View.OriginX - DragStartRect.Left) * sx),
              TruncateToInt32(r.Top + (double(c.Top) + View.OriginY - DragStartRect.Top) * sy),
              std::max(2, TruncateToInt32(c.Width * sx)),
              std::max(2, TruncateToInt32(c.Height * sy)));
    dragItems_[i]->SetBounds(to, dragCopies_[i].get(), plain);
    if (!dragItems_[i]->IsValid()) dragItems_[i]->MakeValid();
  }
}

// --- Release ---

void TPicEditCore::FinishHandleDrag(int32_t x, int32_t y) {
  MouseState = msIdle;
  const TGraphView view = View.EditorView();
  // Without a move no handle was tracked, so there is nothing to complete.
  if (!NoDragYet) {
    for (THandleDrag& drag : handles_) {
      const TPoint p = HandlePointFor(drag, x, y);
      drag.Item->TrackHandle(3, nullptr, p, view, drag.Start, drag.Handle, nullptr);
      if (!drag.Item->IsValid()) drag.Item->MakeValid();
    }
  }
  FreeDragArrays();
  dragStatusSet_ = false;
  NoDragYet = true;
}

void TPicEditCore::MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int32_t x,
                           int32_t y) {
  // Vertices come from presses; a release only updates the last position.
  if (PolygonDrawing) {
    LastX = x;
    LastY = y;
    return;
  }
  if (MouseState == msHandles) {
    FinishHandleDrag(LastX, LastY);
    // A line drawn by a click without moving has no length: it is not kept.
    if (Tool == toolLine)
      if (TGraphItem* line = SelectedItem(); line && !line->IsValid()) DeleteItem(line);
    // Recording can refuse the edit and put the earlier picture back, so the frame and the cursor
    // are worked out afterwards.
    RecordUndoStep();
    UpdateSelRect();
    MarksShown = true;
    Changed();
    Host->SetGripCursor(GripAt(LastX, LastY));
    // The tool is reset last, as the check for a line above still needs it.
    if (DrawingTool()) ResetTool();
    return;
  }
  if (MouseState == msRubberBand) {
    MouseState = msIdle;
    MarksShown = true;
    if (NoDragYet) return;
    const TERect before = FeedbackRect();
    bandShown_ = false;
    // Minimum and absolute difference make a proper rectangle for any drag direction: from 120 to
    // 80 gives left 80 and width 40.
    const TERect band(std::min(AnchorX, LastX), std::min(AnchorY, LastY),
                      std::abs(AnchorX - LastX), std::abs(AnchorY - LastY));
    const TERect oldMarks = MarksRect();
    if (!(modifiers & Qt::ShiftModifier)) Picture->ClearSelection();
    const TGraphView view = View.EditorView();
    // Only items wholly inside the band are toggled, so with Shift an item that was already
    // selected becomes unselected.
    for (TGraphItem* item = Picture->First; item; item = item->Next)
      if (band.ContainsRect(item->GetRect(view))) item->Selected = !item->Selected;
    UpdateSelRect();
    CurrentItem = nullptr;
    NoDragYet = true;
    InvalidateFeedback(before);
    Host->InvalidateRect(oldMarks);
    Host->InvalidateRect(MarksRect());
    Host->ControlsChanged();
    return;
  }
  // Ends moves, resizes and the drawing of new shapes, and also clears the state left by a
  // double-click.
  if (MouseState != msIdle) {
    FreeDragArrays();
    MouseState = msIdle;
    UpdateSelRect();
    if (DrawingTool())
      if (TGraphItem* item = SelectedItem(); item && !item->IsValid()) {
        DeleteItem(item);
        UpdateSelRect();
      }
    // A click that only selected something leaves no undo step.
    if (!NoDragYet) RecordUndoStep();
    NoDragYet = true;
    MarksShown = true;
    Changed();
    if (DrawingTool()) ResetTool();
  }
  Host->SetGripCursor(GripAt(LastX, LastY));
}

// --- Polygon drawing ---

void TPicEditCore::EnterPolygonDrawing(TGraphItem* polygon) {
  if (!IsPolygonKind(polygon)) return;
  ClearSelection();
  polygon->Selected = true;
  SelRect = polygon->GetRect(View.EditorView());
  PolygonDrawing = true;
  // The first two moves after entering only update the position, without showing the rubber
  // segment.
  PolySkipMoves = 2;
  NoDragYet = true;
  Changed();
}

void TPicEditCore::PolyMouseDown(Qt::MouseButton button, int32_t x, int32_t y) {
  const TPoint p = View.SnappedPicturePoint(x, y, Settings.SnapToGrid, Settings.GridDx,
                                            Settings.GridDy);
  TGraphItem* item = SelectedItem();
  // The polygon is known only as the selected item; if that is no longer one, drawing ends through
  // ResetTool.
  if (!IsPolygonKind(item)) {
    ResetTool();
    return;
  }
  const TERect before = FeedbackRect();
  auto* poly = static_cast<TGraphPoly*>(item);
  // A point equal to the last vertex is not added, so a second press on the same spot makes no
  // duplicate.
  if (poly->Points.empty() || !(poly->Points.back() == p)) poly->Points.push_back(p);
  polyRubber_ = true;
  LastX = x;
  LastY = y;
  // During polygon drawing the anchor holds picture coordinates, unlike the other drags, where it
  // holds pixels.
  AnchorX = p.x;
  AnchorY = p.y;
  UpdateSelRect();
  InvalidateFeedback(before);
  // Any button other than the left one adds its point too and then finishes the polygon.
  if (button != Qt::LeftButton) PolyFinish();
}

void TPicEditCore::PolyMouseMove(int32_t x, int32_t y) {
  const TPoint p = View.SnappedPicturePoint(x, y, Settings.SnapToGrid, Settings.GridDx,
                                            Settings.GridDy);
  dragStatus_ = PointToText(p.x, p.y);
  dragStatusSet_ = true;
  const TERect before = FeedbackRect();
  if (IsPolygonKind(SelectedItem())) {
    if (PolySkipMoves > 0) {
      --PolySkipMoves;
      NoDragYet = true;
      polyRubber_ = false;
    } else {
      NoDragYet = false;
      polyRubber_ = true;
    }
  }
  LastX = x;
  LastY = y;
  AnchorX = p.x;
  AnchorY = p.y;
  InvalidateFeedback(before);
  Host->ControlsChanged();
}

void TPicEditCore::PolyFinish() {
  const TERect before = FeedbackRect();
  // Cleared before ResetTool below, so that LeaveTool finds nothing left to finish.
  PolygonDrawing = false;
  polyRubber_ = false;
  dragStatusSet_ = false;
  InvalidateFeedback(before);
  if (TGraphItem* poly = SelectedItem(); IsPolygonKind(poly)) {
    if (poly->IsValid()) RecordUndoStep();
    else DeleteItem(poly);
  }
  UpdateSelRect();
  Changed();
  Host->SetGripCursor(GripAt(LastX, LastY));
  ResetTool();
}

// --- Keys ---

bool TPicEditCore::KeyDown(int key, Qt::KeyboardModifiers modifiers) {
  // The arrow step is the grid spacing even when snapping is off, or 10 where the spacing is not
  // positive.
  const int32_t a = Settings.GridDx > 0 ? Settings.GridDx : 10;
  const int32_t b = Settings.GridDy > 0 ? Settings.GridDy : 10;
  const bool ctrl = modifiers & Qt::ControlModifier;
  const bool keypad = modifiers & Qt::KeypadModifier;
  switch (key) {
    case Qt::Key_Backspace:
      // Only a nested picture has an owner to return to; in a top picture the key is used up
      // without effect.
      if (Picture->Owner) Host->CloseWindow();
      return true;
    case Qt::Key_Left:
    case Qt::Key_Up:
    case Qt::Key_Right:
    case Qt::Key_Down: {
      if (SelectedCount() == 0) return true;
      // Ctrl gives fine steps of one picture unit. Each key event records its own undo step.
      const int32_t sx = ctrl ? 1 : a;
      const int32_t sy = ctrl ? 1 : b;
      const int32_t dx = key == Qt::Key_Left ? -sx : key == Qt::Key_Right ? sx : 0;
      const int32_t dy = key == Qt::Key_Up ? -sy : key == Qt::Key_Down ? sy : 0;
      MoveSelected(dx, dy);
      UpdateSelRect();
      RecordUndoStep();
      Changed();
      return true;
    }
    case Qt::Key_R:
    case Qt::Key_F3:
    case Qt::Key_F5:
      Changed();
      return true;
    case Qt::Key_Menu:
      if (Tool == toolSelect) Host->OpenPopup(LastX, LastY);
      return true;
    case Qt::Key_Plus:
      // Only the keypad's plus and minus zoom; those of the main keyboard are reported as unused.
      if (!keypad) return false;
      ZoomIn();
      return true;
    case Qt::Key_Minus:
      if (!keypad) return false;
      ZoomOut();
      return true;
    default:
      return false;
  }
}
