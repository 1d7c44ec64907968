// The scheme window moves its selected objects: with the mouse (a preview
// drawn by inverting pixels until the release), with the arrow keys, and
// asks before it touches objects whose movement is switched off.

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
#include "connections/plain_connection.h"
#include "execution/engine_host.h"
#include "interface_texts/message_boxes.h"
#include "scheme/block.h"
#include "scheme/connection.h"
#include "scheme/macro_block.h"

namespace {

// Change kind of moved objects as the main window counts changes.
constexpr int32_t kMoveChangeKind = 2;
// Yes/No, warning icon, No the default button.
constexpr int kMoveAskFlags = 308;
constexpr int kMoveAnswerYes = 6;

}  // namespace

// Each key is accepted, including those FormKeyDown does nothing with, so none goes on to the
// parent widget.
void TSchemeScrollBox::keyPressEvent(QKeyEvent* event) {
  // The window takes its keys before the scroll box would scroll by them.
  form_->FormKeyDown(event->key(), SysWinShiftOf(event->modifiers(), Qt::NoButton));
  event->accept();
}

void TSchemeScrollBox::keyReleaseEvent(QKeyEvent* event) {
  form_->FormKeyUp(event->key(), SysWinShiftOf(event->modifiers(), Qt::NoButton));
  event->accept();
}

// The popup menu is created first because the actions given shortcuts below come with the menus. A
// shortcut an action already has is kept.
void TSysWinForm::CreateEditingActions() {
  CreatePopupMenu();
  ScrollBox1->setAcceptDrops(true);
  ScrollBox1->viewport()->setAcceptDrops(true);
  // The menu items come with the menus; selecting has its keys here.
  if (M_SelectAll1 && M_SelectAll1->shortcut().isEmpty())
    M_SelectAll1->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_A));
  if (M_DeselectAll1 && M_DeselectAll1->shortcut().isEmpty())
    M_DeselectAll1->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_D));
  LinkEditCommands();
}

void TSysWinForm::SetSchemeModified(int32_t kind) {
  UndoStoreHost().SetModified(System, kind);
}

// Only these four modes count; the grabbed, zoom and scroll modes do not.
bool TSysWinForm::IsMouseOperationActive() const {
  return MouseMode == kSysWinModeMove || MouseMode == kSysWinModeRubberLine ||
         MouseMode == kSysWinModeConnDraw || MouseMode == kSysWinModeResize;
}

// Besides answering, this leaves the result in SelectionHasFixed, which MoveSelectionStep reads on
// each later step of the drag. Without a scheme nothing stands in the way, so the answer is true.
bool TSysWinForm::CheckMovable(bool selectedOnly) {
  SelectionHasFixed = false;
  if (!System) return true;
  if (TSelectionMover::Movable(System, selectedOnly)) return true;
  SelectionHasFixed = true;
  return false;
}

void TSysWinForm::UnlockObjects(bool selectedOnly) { TSelectionMover::Unlock(System, selectedOnly); }

// True means the user agreed, or there is no scheme; false means a No, no objects, or none of them
// fixed. With unlock false it only asks. It never moves anything, so a caller that wants the move
// has to start it again.
bool TSysWinForm::AskUnlockObjects(bool unlock, bool selectedOnly, bool mergeable) {
  if (!System) return true;
  int32_t objects = 0, fixed = 0;
  TSelectionMover::Movable(System, selectedOnly, &objects, &fixed);
  if (objects == 0 || fixed == 0) return false;
  const int answer = MessageBoxByKey(
      "CantMoveObjects",
      u"Изменение положения (перемещение, отражение, выравнивание) объектов невозможно: в "
      u"параметрах некоторых из них выключено разрешение перемещения. Включить его?",
      nullptr, kMoveAskFlags);
  if (answer != kMoveAnswerYes) return false;
  if (unlock) {
    // The unlocking runs inside RecordUndo, so that it is recorded for undo as a step apart from
    // any move.
    TSelectionMover::RecordUnlock(System, mergeable, [&] { UnlockObjects(selectedOnly); });
    UpdateControls(true);
  }
  return true;
}

void TSysWinForm::BeginMove(int32_t x, int32_t y, bool alt) {
  if (!System) return;
  // Alt inverts the setting for this one drag: with NewDrag on and Alt held the plain move is
  // used, with it off and Alt held the move that reshapes connections.
  NewDragMode = SchemeWindowHost().NewDrag() != alt;
  // The mode is entered even when something selected is fixed; MoveSelectionStep then ignores the
  // steps and leaves the mode at the release.
  SetMouseMode(kSysWinModeMove, true);
  if (!CheckMovable(true)) return;
  int32_t blocks = 0, conns = 0;
  System->CountSelected(&blocks, &conns, nullptr, nullptr, nullptr);
  // Only a block selected alone is remembered, for DragOffset to work from; with several objects
  // or any connection it is null.
  DragBlock = blocks == 1 && conns == 0 ? System->NextSelectedBlock(nullptr) : nullptr;
  DragStartX = x;
  DragStartY = y;
  DragDeltaX = 0;
  DragDeltaY = 0;
  TSelectionMover::ResetDragStates(System);
}

// Drawing inverts pixels, so a second call with the same offset, scroll position and zoom erases
// the first. Callers keep the last drawn offset in DragDeltaX and DragDeltaY for this, and must
// erase before the objects themselves move.
void TSysWinForm::DrawMovePreview(int32_t dx, int32_t dy) {
  if (!System || view_.Screen.isNull()) return;
  const double zoom = System->Zoom;
  const int32_t originX = -view_.ScrollX, originY = -view_.ScrollY;
  // Only what the visible area shows is drawn, so a step costs what is on
  // the screen, not how much is selected.
  const TERect visible(view_.ScrollX, view_.ScrollY, view_.ClientWidth, view_.ClientHeight);
  // Offsets come in scheme units: dx = 10 at zoom 1.5 shifts the rectangle by 15 pixels.
  const int32_t shiftX = int32_t(dx * zoom), shiftY = int32_t(dy * zoom);
  QRect damaged;
  bool connectionsDrawn = false;
  {
    QPainter canvas(&view_.Screen);
    for (TBlock* b = System->FirstChild; b; b = b->Next) {
      if (b->Selected != 1) continue;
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
          // Marked only after the block is drawn, so this block draws the connection and the next
          // block sharing it leaves it out.
          c->Flags |= cfVisitMark;
          connectionsDrawn = true;
        }
      // One pixel more on the left and top and two on the right and bottom, so that outlines on
      // the edge are repainted too.
      damaged |= QRect(r.Left + originX - 1, r.Top + originY - 1, r.Width + 3, r.Height + 3);
    }
    // The marks must be gone before the next call: a connection still marked would be left out of
    // the erasing pass and its old line would stay on the picture.
    for (TConnection* c = System->FirstConn; c; c = c->Next) c->Flags &= ~uint32_t{cfVisitMark};
    // Selected connections, and those whose both ends lie on moved
    // objects, move whole.
    for (TConnection* c = System->FirstConn; c; c = c->Next) {
      if (c->Selected != 1 && !c->MovesWithSelection()) continue;
      c->ShiftScaled(dx, dy, &canvas, originX, originY, zoom);
      connectionsDrawn = true;
    }
  }
  // Connection lines reach beyond the blocks' rectangles.
  if (connectionsDrawn) {
    PaintBox1->update();
  } else if (!damaged.isEmpty()) {
    PaintBox1->update(damaged);
  }
}

// The counterpart of DrawMovePreview for moves that reshape connections, erased in the same way by
// repeating the call. The point index and connection must then be the same too, since the shapes
// are worked out anew from all the arguments; -1 and null stand for a move without a grabbed
// point.
void TSysWinForm::DrawMoveWithPointsPreview(int32_t dx, int32_t dy, int32_t pointIndex,
                                            TConnection* connection) {
  if (!System || view_.Screen.isNull()) return;
  const double zoom = System->Zoom;
  const int32_t originX = -view_.ScrollX, originY = -view_.ScrollY;
  const TERect visible(view_.ScrollX, view_.ScrollY, view_.ClientWidth, view_.ClientHeight);
  const int32_t shiftX = int32_t(dx * zoom), shiftY = int32_t(dy * zoom);
  {
    QPainter canvas(&view_.Screen);
    for (TBlock* b = System->FirstChild; b; b = b->Next) {
      if (b->Selected != 1) continue;
      TERect r = b->GetDrawRect(0, 0, zoom, false, false, false);
      if (r.IsEmpty()) continue;
      r.Left += shiftX;
      r.Top += shiftY;
      // Unlike in the plain preview, connections are not marked here: they are drawn by the loop
      // below, each once.
      if (r.Intersects(visible)) b->DrawBody(true, dx, dy, &canvas, originX, originY, zoom, false);
    }
    // Each connection shows the shape the move would give it.
    TSelectionMover::PrepareMoves(System, dx, dy, pointIndex, connection, false);
    for (TConnection* c = System->FirstConn; c; c = c->Next)
      c->DrawPreparedMove(&canvas, originX, originY, zoom);
  }
  // A reshaped connection may run anywhere in the view, so all of it is repainted.
  PaintBox1->update();
}

void TSysWinForm::MoveSelection(int32_t dx, int32_t dy, int32_t pointIndex,
                                TConnection* connection, bool recordUndo, int32_t reason) {
  if (!System) return;
  TSelectionMover::MoveWithPoints(System, dx, dy, pointIndex, connection, recordUndo, reason);
}

// One step of the preview. OutlineOff means no outline is on the picture yet, so the first step
// takes the selection marks off instead. After that each step erases the last outline: going from
// (10, 0) to (20, 0) draws (10, 0) again, then (20, 0).
void TSysWinForm::MoveWithPointsStep(int32_t dx, int32_t dy, int32_t pointIndex,
                                     TConnection* connection) {
  if (OutlineOff) {
    DrawSelectionMarks();
  } else {
    // Erasing and drawing at the same offset would give the same picture.
    if (dx == DragDeltaX && dy == DragDeltaY) return;
    DrawMoveWithPointsPreview(DragDeltaX, DragDeltaY, pointIndex, connection);
  }
  DragDeltaX = dx;
  DragDeltaY = dy;
  DrawMoveWithPointsPreview(dx, dy, pointIndex, connection);
}

// Common end of mouse and arrow key moves, called once the objects are in their new places and the
// preview or marks are off the picture. OutlineOff goes back to true so that the next drag does
// not try to erase an outline that is not there.
void TSysWinForm::EndSelectionMove() {
  SetSchemeModified(kMoveChangeKind);
  UndoStoreHost().UpdateControls();
  ShowMovedSelection();
  // The places that changed are drawn: not the whole view again.
  UpdateControls(false);
  OutlineOff = true;
  SetMouseMode(kSysWinModeIdle, true);
}

void TSysWinForm::FinishMoveWithPoints(int32_t dx, int32_t dy, int32_t pointIndex,
                                       TConnection* connection) {
  // Nothing moves if no step was drawn or the pointer came back to its start. In the second case
  // an outline is still on the picture and has to be erased.
  if (OutlineOff || (dx == 0 && dy == 0)) {
    SetMouseMode(kSysWinModeIdle, true);
    if (!OutlineOff) {
      // The preview goes and the marks come back where they were.
      DrawMoveWithPointsPreview(DragDeltaX, DragDeltaY, pointIndex, connection);
      DrawSelectionMarks();
      UpdateSelectionFrame();
      UpdateControls(true);
    }
    return;
  }
  // Erased at the last drawn offset, not at dx and dy, which may differ at the release. It has to
  // come before the move, because the outline is computed from where the objects stand now.
  DrawMoveWithPointsPreview(DragDeltaX, DragDeltaY, pointIndex, connection);
  MoveSelection(dx, dy, pointIndex, connection, true, TSelectionMover::kReasonMouse);
  EndSelectionMove();
}

// Handles both the steps of a drag and, with final set, its release. NewDragMode, fixed in
// BeginMove, picks the kind of move for the whole drag, so preview and result agree.
void TSysWinForm::MoveSelectionStep(int32_t x, int32_t y, bool final) {
  if (!System) return;
  if (SelectionHasFixed) {
    if (!final) return;
    // A Yes only unlocks the objects; this drag ends without moving them.
    if (x != DragStartX || y != DragStartY) AskUnlockObjects(true, true, false);
    SelectionHasFixed = false;
    SetMouseMode(kSysWinModeIdle, true);
    return;
  }
  int32_t dx = 0, dy = 0;
  // The offset is in scheme units, which both previews scale by the zoom themselves.
  TSelectionMover::DragOffset(System, DragBlock, DragStartX, DragStartY, x, y, dx, dy);
  if (NewDragMode) {
    if (final) {
      FinishMoveWithPoints(dx, dy, -1, nullptr);
    } else {
      MoveWithPointsStep(dx, dy, -1, nullptr);
    }
    return;
  }
  if (final) {
    if (!OutlineOff && (dx != 0 || dy != 0)) {
      DrawMovePreview(DragDeltaX, DragDeltaY);
      TSelectionMover::MoveSelectedWithUndo(System, dx, dy, TSelectionMover::kReasonMouse);
      EndSelectionMove();
    } else {
      SetMouseMode(kSysWinModeIdle, true);
      // The drag ended where it began: the outline is erased and the marks taken off by the first
      // step are drawn again.
      if (!OutlineOff) {
        DrawMovePreview(DragDeltaX, DragDeltaY);
        DrawSelectionMarks();
      }
    }
    return;
  }
  if (OutlineOff) {
    DrawSelectionMarks();
  } else {
    if (dx == DragDeltaX && dy == DragDeltaY) return;
    DrawMovePreview(DragDeltaX, DragDeltaY);
  }
  DragDeltaX = dx;
  DragDeltaY = dy;
  DrawMovePreview(dx, dy);
}

// Moves the selection at once, without a preview or a change of mouse mode before it. Alt inverts
// the NewDrag setting here as in BeginMove.
void TSysWinForm::KeyMoveSelection(int32_t dx, int32_t dy, int32_t reason, bool alt) {
  if (!System || !Editable || EngineHost()->CalcMode()) return;
  int32_t blocks = 0, conns = 0;
  System->CountSelected(&blocks, &conns, nullptr, nullptr, nullptr);
  if (blocks + conns == 0) return;
  if (!CheckMovable(true)) {
    // Only for the arrow keys is the unlocking recorded as mergeable. The objects stay where they
    // are even after a Yes.
    if (dx != 0 || dy != 0) AskUnlockObjects(true, true, reason == TSelectionMover::kReasonKeys);
    SelectionHasFixed = false;
    return;
  }
  NewDragMode = SchemeWindowHost().NewDrag() != alt;
  // Takes the marks off while they still match the old places; after the move they would be
  // painted elsewhere and the old ones would remain.
  DrawSelectionMarks();
  if (NewDragMode) {
    MoveSelection(dx, dy, -1, nullptr, true, reason);
  } else {
    TSelectionMover::MoveSelectedWithUndo(System, dx, dy, reason);
  }
  EndSelectionMove();
}

// Drags a block's name or a part of a connection, whichever the press found; the connection goes
// first if both are set.
void TSysWinForm::DragGrabbedPart(int32_t x, int32_t y, bool moving) {
  if (!HitOnName || (!HitBlock && !HitConnection)) return;
  // Until the grabbed mode is on, the drag starts from a clean state: no outline drawn, zero
  // offset, selection marks off the picture.
  if (MouseMode != kSysWinModeGrabbed) {
    OutlineOff = true;
    DragDeltaX = 0;
    DragDeltaY = 0;
    DrawSelectionMarks();
  }
  if (HitConnection) {
    DragConnPart(x, y, moving);
  } else {
    DragBlockName(x, y, moving);
  }
}
