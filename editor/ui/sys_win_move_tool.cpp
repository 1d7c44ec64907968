// Moving the scheme window's selected objects: with the mouse (a preview
// drawn by inverting pixels until the release), with the arrow keys, and
// the question before objects whose movement is switched off are touched.

#include <QAction>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>

#include "connections/plain_connection.h"
#include "editor/scheme_view.h"
#include "editor/scheme_window_host.h"
#include "editor/selection_mover.h"
#include "editor/sys_undo_holder.h"
#include "editor/ui/sys_win_input.h"
#include "editor/ui/sys_win_move_tool.h"
#include "editor/undo_store_host.h"
#include "execution/engine_host.h"
#include "interface_texts/message_boxes.h"
#include "scheme/block.h"
#include "scheme/connection.h"
#include "scheme/macro_block.h"
#include "scheme/selected_objects.h"

namespace {

// Change kind of moved objects as the main window counts changes.
constexpr int32_t kMoveChangeKind = 2;
// Yes/No, warning icon, No the default button.
constexpr int kMoveAskFlags = 308;
constexpr int kMoveAnswerYes = 6;

}  // namespace

// Answers whether the move may start and leaves the negative answer in selectionHasFixed_, which
// Move, MoveSelectionStep and KeyMoveSelection rely on afterwards. The flag is cleared first, so
// an earlier refusal does not survive a new check. With no scheme the answer is true.
bool TSysWinMoveTool::CheckMovable(bool selectedOnly) {
  selectionHasFixed_ = false;
  if (!System()) return true;
  if (TSelectionMover::Movable(System(), selectedOnly)) return true;
  selectionHasFixed_ = true;
  return false;
}

// Makes the switch alone. AskUnlockObjects runs it inside RecordUnlock, so call that one when the
// change has to go through the undo record.
void TSysWinMoveTool::UnlockObjects(bool selectedOnly) {
  TSelectionMover::Unlock(System(), selectedOnly);
}

// Returns true when the user agreed or there is no scheme, and false when nothing was selected,
// nothing was fixed or the user refused. With `unlock` false it only asks and changes nothing.
bool TSysWinMoveTool::AskUnlockObjects(bool unlock, bool selectedOnly, bool mergeable) {
  if (!System()) return true;
  int32_t objects = 0, fixed = 0;
  TSelectionMover::Movable(System(), selectedOnly, &objects, &fixed);
  if (objects == 0 || fixed == 0) return false;
  const int answer = MessageBoxByKey(
      "CantMoveObjects",
      u"Изменение положения (перемещение, отражение, выравнивание) объектов невозможно: в "
      u"параметрах некоторых из них выключено разрешение перемещения. Включить его?",
      nullptr, kMoveAskFlags);
  if (answer != kMoveAnswerYes) return false;
  if (unlock) {
    // The lambda captures by reference, so it is valid only while this call runs. `mergeable` is
    // true only for moves made with the arrow keys; the mouse passes false.
    TSelectionMover::RecordUnlock(System(), mergeable, [&] { UnlockObjects(selectedOnly); });
    host_.UpdateControls(true);
  }
  return true;
}

// Sets up the state that later Move and Release calls work from: the method, the start point, a
// zero offset and the single dragged block, if there is one.
void TSysWinMoveTool::BeginMove(int32_t x, int32_t y, bool alt) {
  if (!System()) return;
  // Alt reverses the setting for this one gesture: setting on with Alt gives the plain method,
  // setting off with Alt gives the point method.
  newDragMode_ = SchemeWindowHost().NewDrag() != alt;
  host_.SetMouseMode(kSysWinModeMove, true);
  // With fixed objects the move mode stays on, so the release still arrives here; Move ignores the
  // mouse until then, and the question is asked at the release.
  if (!CheckMovable(true)) return;
  int32_t blocks = 0, conns = 0;
  System()->CountSelected(&blocks, &conns, nullptr, nullptr, nullptr);
  // A block is remembered only when it is the whole selection. Two blocks, or one block and one
  // connection, leave null, and DragOffset then gets no block.
  gesture_.DragBlock = blocks == 1 && conns == 0 ? System()->NextSelectedBlock(nullptr) : nullptr;
  gesture_.DragStartX = x;
  gesture_.DragStartY = y;
  gesture_.DragDeltaX = 0;
  gesture_.DragDeltaY = 0;
  TSelectionMover::ResetDragStates(System());
}

// Draws the plain method's preview at an offset in scheme units. Since the drawing inverts pixels,
// a second call with the same offset erases it; callers therefore keep the last drawn offset in
// DragDeltaX and DragDeltaY and repeat it before drawing a new one.
void TSysWinMoveTool::DrawMovePreview(int32_t dx, int32_t dy) {
  if (!System() || host_.View().Screen.isNull()) return;
  const double zoom = System()->Zoom;
  const int32_t originX = -host_.View().ScrollX, originY = -host_.View().ScrollY;
  // Only what the visible area shows is drawn, so a step costs what is on
  // the screen, not how much is selected.
  const TERect visible(host_.View().ScrollX, host_.View().ScrollY, host_.View().ClientWidth,
                       host_.View().ClientHeight);
  // The offset is scaled and cut to whole pixels: 5 units at zoom 1.5 give 7.5, so the rectangle
  // shifts by 7.
  const int32_t shiftX = int32_t(dx * zoom), shiftY = int32_t(dy * zoom);
  QRect damaged;
  bool connectionsDrawn = false;
  std::vector<TConnection*> attached;
  const bool onlyAttached = TSelectionMover::ConnsOfMovedBlocks(System(), attached);
  {
    // The inner scope ends this painter before the paint box is updated, so it is no longer active
    // on Screen by then.
    QPainter canvas(&host_.View().Screen);
    for (TBlock* b : SelectedBlocksOf(*System())) {
      TERect r = b->GetDrawRect(0, 0, zoom, false, false, false);
      if (r.IsEmpty()) continue;
      r.Left += shiftX;
      r.Top += shiftY;
      if (!r.Intersects(visible)) continue;
      // The ends of the block's other connections follow it; a connection
      // met at an earlier block is not drawn again (drawing twice erases).
      b->DrawBody(false, dx, dy, &canvas, originX, originY, zoom, false);
      for (int32_t i = 0; i < b->ConnList.Count(); ++i)
        if (TConnection* c = b->ConnList.At(i).Connection) {
          // The mark serves this drawing only and is cleared below before the connections are
          // shifted. If it stayed, the next call would skip these connections and the erasing pass
          // would no longer match the drawing pass.
          c->Flags |= cfVisitMark;
          connectionsDrawn = true;
        }
      // Moves the rectangle into screen coordinates with a margin of one pixel before and two
      // after. With ScrollX 100, a block at 250 that is 40 wide covers 150 to 189, and the damaged
      // part covers 149 to 191.
      damaged |= QRect(r.Left + originX - 1, r.Top + originY - 1, r.Width + 3, r.Height + 3);
    }
    // Selected connections, and those whose both ends lie on moved
    // objects, move whole; with blocks alone selected only connections
    // at them can.
    const auto shiftWhole = [&](TConnection* c) {
      if (c->Selected != 1 && !c->MovesWithSelection()) return;
      c->ShiftScaled(dx, dy, &canvas, originX, originY, zoom);
      connectionsDrawn = true;
    };
    if (onlyAttached) {
      for (TConnection* c : attached) c->Flags &= ~uint32_t{cfVisitMark};
      for (TConnection* c : attached) shiftWhole(c);
    } else {
      for (TConnection* c = System()->FirstConn; c; c = c->Next)
        c->Flags &= ~uint32_t{cfVisitMark};
      for (TConnection* c = System()->FirstConn; c; c = c->Next) shiftWhole(c);
    }
  }
  // Connection lines reach beyond the blocks' rectangles.
  if (connectionsDrawn) {
    host_.UpdatePaintBox();
  } else if (!damaged.isEmpty()) {
    host_.UpdatePaintBoxRect(damaged);
  }
}

// The point method's counterpart of DrawMovePreview, also erased by a second call with the same
// arguments. Blocks outside the view are skipped, but every connection is asked to draw its
// prepared shape, so the whole paint box is updated.
void TSysWinMoveTool::DrawMoveWithPointsPreview(int32_t dx, int32_t dy, int32_t pointIndex,
                                                TConnection* connection) {
  if (!System() || host_.View().Screen.isNull()) return;
  const double zoom = System()->Zoom;
  const int32_t originX = -host_.View().ScrollX, originY = -host_.View().ScrollY;
  const TERect visible(host_.View().ScrollX, host_.View().ScrollY, host_.View().ClientWidth,
                       host_.View().ClientHeight);
  const int32_t shiftX = int32_t(dx * zoom), shiftY = int32_t(dy * zoom);
  {
    QPainter canvas(&host_.View().Screen);
    for (TBlock* b = System()->FirstChild; b; b = b->Next) {
      if (b->Selected != 1) continue;
      TERect r = b->GetDrawRect(0, 0, zoom, false, false, false);
      if (r.IsEmpty()) continue;
      r.Left += shiftX;
      r.Top += shiftY;
      if (r.Intersects(visible)) b->DrawBody(true, dx, dy, &canvas, originX, originY, zoom, false);
    }
    // Each connection shows the shape the move would give it.
    TSelectionMover::PrepareMoves(System(), dx, dy, pointIndex, connection, false);
    for (TConnection* c = System()->FirstConn; c; c = c->Next)
      c->DrawPreparedMove(&canvas, originX, originY, zoom);
  }
  host_.UpdatePaintBox();
}

void TSysWinMoveTool::MoveSelection(int32_t dx, int32_t dy, int32_t pointIndex,
                                    TConnection* connection, bool recordUndo, int32_t reason) {
  if (!System()) return;
  TSelectionMover::MoveWithPoints(System(), dx, dy, pointIndex, connection, recordUndo, reason);
}

// One mouse step of the point method. While OutlineOff is set there is no preview to erase, so the
// selection marks are redrawn instead; otherwise the old preview goes first. An unchanged offset
// returns early, because erasing and drawing the same picture would gain nothing.
void TSysWinMoveTool::MoveWithPointsStep(int32_t dx, int32_t dy, int32_t pointIndex,
                                         TConnection* connection) {
  if (gesture_.OutlineOff) {
    host_.DrawSelectionMarks();
  } else {
    if (dx == gesture_.DragDeltaX && dy == gesture_.DragDeltaY) return;
    DrawMoveWithPointsPreview(gesture_.DragDeltaX, gesture_.DragDeltaY, pointIndex, connection);
  }
  gesture_.DragDeltaX = dx;
  gesture_.DragDeltaY = dy;
  DrawMoveWithPointsPreview(dx, dy, pointIndex, connection);
}

// Common ending of mouse and key moves, called after the objects have their new positions, since
// ShowMovedSelection reads the connections' bounds as they are now.
void TSysWinMoveTool::EndSelectionMove(bool announced) {
  host_.SetSchemeModified(kMoveChangeKind);
  UndoStoreHost().UpdateControls();
  ShowMovedSelection(announced);
  // The places that changed are drawn: not the whole view again.
  host_.UpdateControls(false);
  gesture_.OutlineOff = true;
  host_.SetMouseMode(kSysWinModeIdle, true);
}

// Ends a point-method drag. If no preview was started, only the mouse mode is reset; if the drag
// came back to a zero offset, the preview is erased and the scheme stays unchanged.
void TSysWinMoveTool::FinishMoveWithPoints(int32_t dx, int32_t dy, int32_t pointIndex,
                                           TConnection* connection) {
  if (gesture_.OutlineOff || (dx == 0 && dy == 0)) {
    host_.SetMouseMode(kSysWinModeIdle, true);
    if (!gesture_.OutlineOff) {
      // The preview goes and the marks come back where they were.
      DrawMoveWithPointsPreview(gesture_.DragDeltaX, gesture_.DragDeltaY, pointIndex, connection);
      host_.DrawSelectionMarks();
      host_.UpdateSelectionFrame();
      host_.UpdateControls(true);
    }
    return;
  }
  // Erases at the last drawn offset, not at the release offset: after a step to 10 and a release
  // at 12, the preview stands at 10. It must come before the move, because the preview is computed
  // from the objects' current positions.
  DrawMoveWithPointsPreview(gesture_.DragDeltaX, gesture_.DragDeltaY, pointIndex, connection);
  MoveSelection(dx, dy, pointIndex, connection, true, TSelectionMover::kReasonMouse);
  EndSelectionMove(true);
}

// Common path of Move and Release. It turns the mouse position into an offset from the start
// point, then previews it or, when `final` is set, applies it by the method chosen for the
// gesture.
void TSysWinMoveTool::MoveSelectionStep(int32_t x, int32_t y, bool final) {
  if (!System()) return;
  if (selectionHasFixed_) {
    // Fixed objects get no preview. The release may ask to unlock them, but it moves nothing even
    // after a yes; the user has to drag again.
    if (!final) return;
    if (x != gesture_.DragStartX || y != gesture_.DragStartY) AskUnlockObjects(true, true, false);
    selectionHasFixed_ = false;
    host_.SetMouseMode(kSysWinModeIdle, true);
    return;
  }
  int32_t dx = 0, dy = 0;
  TSelectionMover::DragOffset(System(), gesture_.DragBlock, gesture_.DragStartX,
                              gesture_.DragStartY, x, y, dx, dy);
  // A preview can be erased only by the method that drew it, so newDragMode_ must not change
  // between the first step and the release.
  if (newDragMode_) {
    if (final) {
      FinishMoveWithPoints(dx, dy, -1, nullptr);
    } else {
      MoveWithPointsStep(dx, dy, -1, nullptr);
    }
    return;
  }
  if (final) {
    // The scheme changes only if a preview was started and the offset is not zero, so a plain
    // click or a return to the start records no move.
    if (!gesture_.OutlineOff && (dx != 0 || dy != 0)) {
      DrawMovePreview(gesture_.DragDeltaX, gesture_.DragDeltaY);
      TSelectionMover::MoveSelectedWithUndo(System(), dx, dy, TSelectionMover::kReasonMouse);
      EndSelectionMove(true);
    } else {
      host_.SetMouseMode(kSysWinModeIdle, true);
      if (!gesture_.OutlineOff) {
        DrawMovePreview(gesture_.DragDeltaX, gesture_.DragDeltaY);
        host_.DrawSelectionMarks();
      }
    }
    return;
  }
  if (gesture_.OutlineOff) {
    host_.DrawSelectionMarks();
  } else {
    if (dx == gesture_.DragDeltaX && dy == gesture_.DragDeltaY) return;
    DrawMovePreview(gesture_.DragDeltaX, gesture_.DragDeltaY);
  }
  gesture_.DragDeltaX = dx;
  gesture_.DragDeltaY = dy;
  DrawMovePreview(dx, dy);
}

// Moves at once, without a preview, and does nothing outside editing, in calculation mode or with
// nothing selected.
void TSysWinMoveTool::KeyMoveSelection(int32_t dx, int32_t dy, int32_t reason, bool alt) {
  if (!System() || !host_.IsEditable() || EngineHost()->CalcMode()) return;
  int32_t blocks = 0, conns = 0;
  System()->CountSelected(&blocks, &conns, nullptr, nullptr, nullptr);
  if (blocks + conns == 0) return;
  if (!CheckMovable(true)) {
    if (dx != 0 || dy != 0) AskUnlockObjects(true, true, reason == TSelectionMover::kReasonKeys);
    // No mouse release follows a key press to clear the flag, and if it stayed set, Move would
    // keep stopping. The key press that led to the question moves nothing itself.
    selectionHasFixed_ = false;
    return;
  }
  newDragMode_ = SchemeWindowHost().NewDrag() != alt;
  host_.DrawSelectionMarks();
  if (newDragMode_) {
    MoveSelection(dx, dy, -1, nullptr, true, reason);
  } else {
    TSelectionMover::MoveSelectedWithUndo(System(), dx, dy, reason);
  }
  EndSelectionMove(true);
}

TSysWinTool::TMoveEnd TSysWinMoveTool::Move(int32_t, int32_t, int32_t x, int32_t y) {
  if (selectionHasFixed_) return TMoveEnd::Stop;
  // Until the mouse leaves the start point no preview begins. Once one is shown, returning to that
  // point is an ordinary step with a new offset.
  if (gesture_.OutlineOff && x == gesture_.DragStartX && y == gesture_.DragStartY) {
    gesture_.DownX = x;
    gesture_.DownY = y;
    return TMoveEnd::Stop;
  }
  MoveSelectionStep(x, y, false);
  return TMoveEnd::Done;
}

bool TSysWinMoveTool::Release(int32_t, int32_t, int32_t, int32_t x, int32_t y) {
  MoveSelectionStep(x, y, true);
  return true;
}

// Collects the current bounds of the connections at selected blocks and of the selected
// connections, and hands them to the host as places to draw even if their rectangles did not
// change.
void TSysWinMoveTool::ShowMovedSelection(bool announced) {
  if (!System()) return;
  // A connection that changed its shape inside the same bounds is drawn
  // anew too: the places where rectangles differ would miss it.
  const double zoom = System()->Zoom;
  std::vector<TERect> frames;
  const auto addConnection = [&frames, zoom](TConnection* c) {
    const TERect b = c->GetBounds();
    if (b.IsEmpty()) return;
    // Scaled, but without the scroll offset. The extra pixel makes up for the cut fractions: left
    // 11 and width 5 at zoom 1.5 become 16 and 8, reaching the true edge at 24, where a width of 7
    // would stop at 23.
    frames.emplace_back(int32_t(b.Left * zoom), int32_t(b.Top * zoom), int32_t(b.Width * zoom) + 1,
                        int32_t(b.Height * zoom) + 1);
  };
  // A connection between two selected blocks is added once for each of them, and again below if it
  // is selected itself, so the list can hold duplicates.
  for (TBlock* b : SelectedBlocksOf(*System()))
    for (int32_t i = 0; i < b->ConnList.Count(); ++i)
      if (TConnection* c = b->ConnList.At(i).Connection) addConnection(c);
  for (TConnection* c : SelectedConnsOf(*System())) addConnection(c);
  host_.ShowChangedPlaces(std::move(frames), announced);
}
