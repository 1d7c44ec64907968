#include "editor/selection_mover.h"

#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include "editor/sys_undo_holder.h"
#include "editor/undo_block_conn_coords.h"
#include "connections/plain_connection.h"
#include "foundation/geometry_helpers.h"
#include "scheme/block.h"
#include "scheme/connection.h"
#include "scheme/macro_block.h"
#include "scheme/scheme_geometry_stamp.h"

namespace {

// The move-forbidden bit of a connection's or bus's flag word.
constexpr uint32_t kMoverConnFixed = 0x08;
// The geometry notice of a connection whose grabbed part moved with the
// selection.
constexpr int32_t kMovedPointsGeometryOp = 2;

int32_t TruncatedSchemeUnits(int32_t pixels, double zoom) {
  if (!(zoom > 0.0)) return pixels;
  return static_cast<int32_t>(std::trunc(double(pixels) / zoom));
}

}  // namespace

void TSelectionMover::DragOffset(TMacroBlock* system, TBlock* dragBlock, int32_t startX,
                                 int32_t startY, int32_t x, int32_t y, int32_t& dx,
                                 int32_t& dy) {
  dx = TruncatedSchemeUnits(x - startX, system->Zoom);
  dy = TruncatedSchemeUnits(y - startY, system->Zoom);
  if (!(system->EditorFlags & efSnap)) return;
  const int32_t gx = system->GridX, gy = system->GridY;
  if (dragBlock) {
    const TPoint anchor = dragBlock->GetPos();
    if (gx > 0) dx = RoundToMultiple(anchor.x + dx, gx) - anchor.x;
    if (gy > 0) dy = RoundToMultiple(anchor.y + dy, gy) - anchor.y;
  } else {
    if (gx > 0) dx = RoundToMultiple(dx, gx);
    if (gy > 0) dy = RoundToMultiple(dy, gy);
  }
}

int32_t TSelectionMover::ArrowStep(int32_t gridStep, bool ctrl) {
  if (ctrl) return 1;
  return gridStep < 2 ? 5 : gridStep;
}

bool TSelectionMover::Movable(TMacroBlock* system, bool selectedOnly, int32_t* objects,
                              int32_t* fixed) {
  int32_t all = 0, locked = 0;
  if (system) {
    for (TBlock* b = system->FirstChild; b; b = b->Next) {
      if (selectedOnly && b->Selected != 1) continue;
      ++all;
      if (b->Options & boPositionFixed) ++locked;
    }
    for (TConnection* c = system->FirstConn; c; c = c->Next) {
      if (selectedOnly && c->Selected != 1) continue;
      ++all;
      if (c->Flags & kMoverConnFixed) ++locked;
    }
  }
  if (objects) *objects = all;
  if (fixed) *fixed = locked;
  return locked == 0;
}

void TSelectionMover::Unlock(TMacroBlock* system, bool selectedOnly) {
  if (!system) return;
  for (TBlock* b = system->FirstChild; b; b = b->Next)
    if (!selectedOnly || b->Selected == 1) b->Options &= ~uint32_t(boPositionFixed);
  for (TConnection* c = system->FirstConn; c; c = c->Next)
    if (!selectedOnly || c->Selected == 1) c->Flags &= ~kMoverConnFixed;
}

void TSelectionMover::MoveSelected(TMacroBlock* system, int32_t dx, int32_t dy, int32_t reason) {
  if (!system) return;
  for (TConnection* c = system->FirstConn; c; c = c->Next)
    if (c->Selected != 1) c->AnchorText();
  for (TBlock* b = system->FirstChild; b; b = b->Next)
    if (b->Selected == 1) b->Moved(dx, dy, reason, 2);
  for (TConnection* c = system->FirstConn; c; c = c->Next)
    if (c->Selected == 1) c->MoveBy(dx, dy, false);
  for (TConnection* c = system->FirstConn; c; c = c->Next)
    if (c->Selected == 1) c->MoveBy(0, 0, true);
  for (TConnection* c = system->FirstConn; c; c = c->Next)
    if (c->Selected != 1) c->ReanchorText();
  for (TConnection* c = system->FirstConn; c; c = c->Next) c->NotifyMovedEnds();
}

void TSelectionMover::ResetDragStates(TMacroBlock* system) {
  if (!system) return;
  for (TConnection* c = system->FirstConn; c; c = c->Next) c->ResetDragState();
}

void TSelectionMover::PrepareMoves(TMacroBlock* system, int32_t dx, int32_t dy, int32_t segment,
                                   TConnection* connection, bool anchorTexts) {
  if (!system) return;
  // Buses first: the ends on a bus are worked out against its old shape.
  for (int32_t busPass = 1; busPass >= 0; --busPass)
    for (TConnection* c = system->FirstConn; c; c = c->Next) {
      if ((c->GetKind() == 2) != (busPass == 1)) continue;
      if (c->PrepareMove(dx, dy, c == connection ? segment : -1) && anchorTexts) c->AnchorText();
    }
}

void TSelectionMover::MoveWithPoints(TMacroBlock* system, int32_t dx, int32_t dy, int32_t segment,
                                     TConnection* connection, bool recordUndo, int32_t reason) {
  if (!system) return;
  TSysUndoHolder& store = SysUndoHolder();
  std::unique_ptr<TUndoChangeBlockConnCoords> record;
  if (recordUndo && store.Enabled()) {
    record = std::make_unique<TUndoChangeBlockConnCoords>(system, reason == kReasonKeys);
    record->SaveBefore(system);
  }
  ResetDragStates(system);
  PrepareMoves(system, dx, dy, segment, connection, true);
  // The blocks move first, unannounced: the connections keep their ends
  // relative to the blocks' new places.
  std::vector<std::pair<TBlock*, TPoint>> moved;
  for (TBlock* b = system->FirstChild; b; b = b->Next) {
    if (b->Selected != 1 || (dx == 0 && dy == 0)) continue;
    moved.emplace_back(b, b->GetPos());
    b->X += dx;
    b->Y += dy;
  }
  if (!moved.empty()) NoteSchemeGeometryChange();
  for (TConnection* c = system->FirstConn; c; c = c->Next) {
    c->ApplyPreparedMove();
    c->ReanchorText();
  }
  for (const auto& [b, old] : moved) {
    ZPX_MOVEDATA data{};
    data.MoveReason = reason;
    data.OldX = old.x;
    data.OldY = old.y;
    data.NewX = b->X;
    data.NewY = b->Y;
    b->CallMoved(data);
  }
  if (connection) {
    const int32_t kind = connection->GetKind();
    if (kind == 1 || kind == 2)
      static_cast<TPlainConnection*>(connection)->SendConnGeometry(kMovedPointsGeometryOp, segment,
                                                                   0, -1);
  } else {
    for (TConnection* c = system->FirstConn; c; c = c->Next) c->NotifyMovedEnds();
  }
  if (record) {
    record->SaveAfter(system);
    store.Add(std::move(record));
  }
}

void TSelectionMover::MoveBlockWithPoints(TMacroBlock* system, TBlock* block, int32_t dx,
                                          int32_t dy, const std::vector<TConnection*>& connections,
                                          int32_t reason) {
  if (!system || !block) return;
  for (TConnection* c : connections) c->ResetDragState();
  for (int32_t busPass = 1; busPass >= 0; --busPass)
    for (TConnection* c : connections) {
      if ((c->GetKind() == 2) != (busPass == 1)) continue;
      if (c->PrepareMove(dx, dy, -1)) c->AnchorText();
    }
  const bool moves = block->Selected == 1 && (dx != 0 || dy != 0);
  const TPoint old = block->GetPos();
  if (moves) {
    block->X += dx;
    block->Y += dy;
    NoteSchemeGeometryChange();
  }
  for (TConnection* c : connections) {
    c->ApplyPreparedMove();
    c->ReanchorText();
  }
  if (moves) {
    ZPX_MOVEDATA data{};
    data.MoveReason = reason;
    data.OldX = old.x;
    data.OldY = old.y;
    data.NewX = block->X;
    data.NewY = block->Y;
    block->CallMoved(data);
  }
  for (TConnection* c : connections) c->NotifyMovedEnds();
}

void TSelectionMover::MoveSelectedWithUndo(TMacroBlock* system, int32_t dx, int32_t dy,
                                           int32_t reason) {
  if (!system) return;
  TSysUndoHolder& store = SysUndoHolder();
  std::unique_ptr<TUndoChangeBlockConnCoords> record;
  if (store.Enabled()) {
    record = std::make_unique<TUndoChangeBlockConnCoords>(system, reason == kReasonKeys);
    record->SaveBefore(system);
  }
  MoveSelected(system, dx, dy, reason);
  if (record) {
    record->SaveAfter(system);
    store.Add(std::move(record));
  }
}

void TSelectionMover::UnlockWithUndo(TMacroBlock* system, bool selectedOnly, bool mergeable) {
  if (!system) return;
  TSysUndoHolder& store = SysUndoHolder();
  std::unique_ptr<TUndoChangeBlockConnCoords> record;
  if (store.Enabled()) {
    record = std::make_unique<TUndoChangeBlockConnCoords>(system, mergeable);
    record->SaveBefore(system);
  }
  Unlock(system, selectedOnly);
  if (record) {
    record->SaveAfter(system);
    store.Add(std::move(record));
  }
}
