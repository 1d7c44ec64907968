// Moving the scheme window's selected objects: with the mouse (a preview
// drawn by inverting pixels until the release), with the arrow keys, and
// the question before objects whose movement is switched off are touched.

#include <QAction>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>

#include "editor/scheme_window_host.h"
#include "editor/selection_mover.h"
#include "editor/sys_undo_holder.h"
#include "editor/undo_store_host.h"
#include "editor/ui/sys_win_form.h"
#include "editor/ui/sys_win_input.h"
#include "editor/ui/sys_win_move_tool.h"
#include "connections/plain_connection.h"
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

bool TSysWinMoveTool::CheckMovable(bool selectedOnly) {
  selectionHasFixed_ = false;
  if (!form_.System) return true;
  if (TSelectionMover::Movable(form_.System, selectedOnly)) return true;
  selectionHasFixed_ = true;
  return false;
}

void TSysWinMoveTool::UnlockObjects(bool selectedOnly) {
  TSelectionMover::Unlock(form_.System, selectedOnly);
}

bool TSysWinMoveTool::AskUnlockObjects(bool unlock, bool selectedOnly, bool mergeable) {
  if (!form_.System) return true;
  int32_t objects = 0, fixed = 0;
  TSelectionMover::Movable(form_.System, selectedOnly, &objects, &fixed);
  if (objects == 0 || fixed == 0) return false;
  const int answer = MessageBoxByKey(
      "CantMoveObjects",
      u"Изменение положения (перемещение, отражение, выравнивание) объектов невозможно: в "
      u"параметрах некоторых из них выключено разрешение перемещения. Включить его?",
      nullptr, kMoveAskFlags);
  if (answer != kMoveAnswerYes) return false;
  if (unlock) {
    TSelectionMover::RecordUnlock(form_.System, mergeable, [&] { UnlockObjects(selectedOnly); });
    form_.UpdateControls(true);
  }
  return true;
}

void TSysWinMoveTool::BeginMove(int32_t x, int32_t y, bool alt) {
  if (!form_.System) return;
  newDragMode_ = SchemeWindowHost().NewDrag() != alt;
  form_.SetMouseMode(kSysWinModeMove, true);
  if (!CheckMovable(true)) return;
  int32_t blocks = 0, conns = 0;
  form_.System->CountSelected(&blocks, &conns, nullptr, nullptr, nullptr);
  form_.DragBlock = blocks == 1 && conns == 0 ? form_.System->NextSelectedBlock(nullptr) : nullptr;
  form_.DragStartX = x;
  form_.DragStartY = y;
  form_.DragDeltaX = 0;
  form_.DragDeltaY = 0;
  TSelectionMover::ResetDragStates(form_.System);
}

void TSysWinMoveTool::DrawMovePreview(int32_t dx, int32_t dy) {
  if (!form_.System || form_.view_.Screen.isNull()) return;
  const double zoom = form_.System->Zoom;
  const int32_t originX = -form_.view_.ScrollX, originY = -form_.view_.ScrollY;
  // Only what the visible area shows is drawn, so a step costs what is on
  // the screen, not how much is selected.
  const TERect visible(form_.view_.ScrollX, form_.view_.ScrollY, form_.view_.ClientWidth,
                       form_.view_.ClientHeight);
  const int32_t shiftX = int32_t(dx * zoom), shiftY = int32_t(dy * zoom);
  QRect damaged;
  bool connectionsDrawn = false;
  std::vector<TConnection*> attached;
  const bool onlyAttached = TSelectionMover::ConnsOfMovedBlocks(form_.System, attached);
  {
    QPainter canvas(&form_.view_.Screen);
    for (TBlock* b : SelectedBlocksOf(*form_.System)) {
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
          c->Flags |= cfVisitMark;
          connectionsDrawn = true;
        }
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
      for (TConnection* c = form_.System->FirstConn; c; c = c->Next)
        c->Flags &= ~uint32_t{cfVisitMark};
      for (TConnection* c = form_.System->FirstConn; c; c = c->Next) shiftWhole(c);
    }
  }
  // Connection lines reach beyond the blocks' rectangles.
  if (connectionsDrawn) {
    form_.PaintBox1->update();
  } else if (!damaged.isEmpty()) {
    form_.PaintBox1->update(damaged);
  }
}

void TSysWinMoveTool::DrawMoveWithPointsPreview(int32_t dx, int32_t dy, int32_t pointIndex,
                                                TConnection* connection) {
  if (!form_.System || form_.view_.Screen.isNull()) return;
  const double zoom = form_.System->Zoom;
  const int32_t originX = -form_.view_.ScrollX, originY = -form_.view_.ScrollY;
  const TERect visible(form_.view_.ScrollX, form_.view_.ScrollY, form_.view_.ClientWidth,
                       form_.view_.ClientHeight);
  const int32_t shiftX = int32_t(dx * zoom), shiftY = int32_t(dy * zoom);
  {
    QPainter canvas(&form_.view_.Screen);
    for (TBlock* b = form_.System->FirstChild; b; b = b->Next) {
      if (b->Selected != 1) continue;
      TERect r = b->GetDrawRect(0, 0, zoom, false, false, false);
      if (r.IsEmpty()) continue;
      r.Left += shiftX;
      r.Top += shiftY;
      if (r.Intersects(visible)) b->DrawBody(true, dx, dy, &canvas, originX, originY, zoom, false);
    }
    // Each connection shows the shape the move would give it.
    TSelectionMover::PrepareMoves(form_.System, dx, dy, pointIndex, connection, false);
    for (TConnection* c = form_.System->FirstConn; c; c = c->Next)
      c->DrawPreparedMove(&canvas, originX, originY, zoom);
  }
  form_.PaintBox1->update();
}

void TSysWinMoveTool::MoveSelection(int32_t dx, int32_t dy, int32_t pointIndex,
                                    TConnection* connection, bool recordUndo, int32_t reason) {
  if (!form_.System) return;
  TSelectionMover::MoveWithPoints(form_.System, dx, dy, pointIndex, connection, recordUndo, reason);
}

void TSysWinMoveTool::MoveWithPointsStep(int32_t dx, int32_t dy, int32_t pointIndex,
                                         TConnection* connection) {
  if (form_.OutlineOff) {
    form_.DrawSelectionMarks();
  } else {
    if (dx == form_.DragDeltaX && dy == form_.DragDeltaY) return;
    DrawMoveWithPointsPreview(form_.DragDeltaX, form_.DragDeltaY, pointIndex, connection);
  }
  form_.DragDeltaX = dx;
  form_.DragDeltaY = dy;
  DrawMoveWithPointsPreview(dx, dy, pointIndex, connection);
}

void TSysWinMoveTool::EndSelectionMove(bool announced) {
  form_.SetSchemeModified(kMoveChangeKind);
  UndoStoreHost().UpdateControls();
  ShowMovedSelection(announced);
  // The places that changed are drawn: not the whole view again.
  form_.UpdateControls(false);
  form_.OutlineOff = true;
  form_.SetMouseMode(kSysWinModeIdle, true);
}

void TSysWinMoveTool::FinishMoveWithPoints(int32_t dx, int32_t dy, int32_t pointIndex,
                                           TConnection* connection) {
  if (form_.OutlineOff || (dx == 0 && dy == 0)) {
    form_.SetMouseMode(kSysWinModeIdle, true);
    if (!form_.OutlineOff) {
      // The preview goes and the marks come back where they were.
      DrawMoveWithPointsPreview(form_.DragDeltaX, form_.DragDeltaY, pointIndex, connection);
      form_.DrawSelectionMarks();
      form_.UpdateSelectionFrame();
      form_.UpdateControls(true);
    }
    return;
  }
  DrawMoveWithPointsPreview(form_.DragDeltaX, form_.DragDeltaY, pointIndex, connection);
  MoveSelection(dx, dy, pointIndex, connection, true, TSelectionMover::kReasonMouse);
  EndSelectionMove(true);
}

void TSysWinMoveTool::MoveSelectionStep(int32_t x, int32_t y, bool final) {
  if (!form_.System) return;
  if (selectionHasFixed_) {
    if (!final) return;
    if (x != form_.DragStartX || y != form_.DragStartY) AskUnlockObjects(true, true, false);
    selectionHasFixed_ = false;
    form_.SetMouseMode(kSysWinModeIdle, true);
    return;
  }
  int32_t dx = 0, dy = 0;
  TSelectionMover::DragOffset(form_.System, form_.DragBlock, form_.DragStartX, form_.DragStartY, x,
                              y, dx, dy);
  if (newDragMode_) {
    if (final) {
      FinishMoveWithPoints(dx, dy, -1, nullptr);
    } else {
      MoveWithPointsStep(dx, dy, -1, nullptr);
    }
    return;
  }
  if (final) {
    if (!form_.OutlineOff && (dx != 0 || dy != 0)) {
      DrawMovePreview(form_.DragDeltaX, form_.DragDeltaY);
      TSelectionMover::MoveSelectedWithUndo(form_.System, dx, dy, TSelectionMover::kReasonMouse);
      EndSelectionMove(true);
    } else {
      form_.SetMouseMode(kSysWinModeIdle, true);
      if (!form_.OutlineOff) {
        DrawMovePreview(form_.DragDeltaX, form_.DragDeltaY);
        form_.DrawSelectionMarks();
      }
    }
    return;
  }
  if (form_.OutlineOff) {
    form_.DrawSelectionMarks();
  } else {
    if (dx == form_.DragDeltaX && dy == form_.DragDeltaY) return;
    DrawMovePreview(form_.DragDeltaX, form_.DragDeltaY);
  }
  form_.DragDeltaX = dx;
  form_.DragDeltaY = dy;
  DrawMovePreview(dx, dy);
}

void TSysWinMoveTool::KeyMoveSelection(int32_t dx, int32_t dy, int32_t reason, bool alt) {
  if (!form_.System || !form_.Editable || EngineHost()->CalcMode()) return;
  int32_t blocks = 0, conns = 0;
  form_.System->CountSelected(&blocks, &conns, nullptr, nullptr, nullptr);
  if (blocks + conns == 0) return;
  if (!CheckMovable(true)) {
    if (dx != 0 || dy != 0) AskUnlockObjects(true, true, reason == TSelectionMover::kReasonKeys);
    selectionHasFixed_ = false;
    return;
  }
  newDragMode_ = SchemeWindowHost().NewDrag() != alt;
  form_.DrawSelectionMarks();
  if (newDragMode_) {
    MoveSelection(dx, dy, -1, nullptr, true, reason);
  } else {
    TSelectionMover::MoveSelectedWithUndo(form_.System, dx, dy, reason);
  }
  EndSelectionMove(true);
}

TSysWinTool::TMoveEnd TSysWinMoveTool::Move(int32_t, int32_t, int32_t x, int32_t y) {
  if (selectionHasFixed_) return TMoveEnd::Stop;
  if (form_.OutlineOff && x == form_.DragStartX && y == form_.DragStartY) {
    form_.DownX = x;
    form_.DownY = y;
    return TMoveEnd::Stop;
  }
  MoveSelectionStep(x, y, false);
  return TMoveEnd::Done;
}

bool TSysWinMoveTool::Release(int32_t, int32_t, int32_t, int32_t x, int32_t y) {
  MoveSelectionStep(x, y, true);
  return true;
}

void TSysWinMoveTool::ShowMovedSelection(bool announced) {
  if (!form_.System) return;
  // A connection that changed its shape inside the same bounds is drawn
  // anew too: the places where rectangles differ would miss it.
  const double zoom = form_.System->Zoom;
  std::vector<TERect> frames;
  const auto addConnection = [&frames, zoom](TConnection* c) {
    const TERect b = c->GetBounds();
    if (b.IsEmpty()) return;
    AddChangedFrame(frames, TERect(int32_t(b.Left * zoom), int32_t(b.Top * zoom),
                                   int32_t(b.Width * zoom) + 1, int32_t(b.Height * zoom) + 1));
  };
  for (TBlock* b : SelectedBlocksOf(*form_.System))
    for (int32_t i = 0; i < b->ConnList.Count(); ++i)
      if (TConnection* c = b->ConnList.At(i).Connection) addConnection(c);
  for (TConnection* c : SelectedConnsOf(*form_.System)) addConnection(c);
  form_.ShowChangedPlaces(std::move(frames), announced);
}
