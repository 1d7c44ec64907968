#include "editor/selection_mover.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <unordered_set>
#include <utility>
#include <vector>

#include "editor/sys_undo_holder.h"
#include "editor/undo_block_conn_coords.h"
#include "connections/conn_end_points.h"
#include "connections/plain_connection.h"
#include "foundation/geometry_helpers.h"
#include "scheme/block.h"
#include "scheme/connection.h"
#include "scheme/macro_block.h"
#include "scheme/scheme_object_notices.h"
#include "scheme/selected_objects.h"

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

// The selected (or, without `selectedOnly`, every) block and connection of
// a subsystem, blocks first.
template <class TOnBlock, class TOnConnection>
void ForEachMoverObject(TMacroBlock* system, bool selectedOnly, TOnBlock&& onBlock,
                        TOnConnection&& onConnection) {
  for (TBlock* b = system->FirstChild; b; b = b->Next)
    if (!selectedOnly || b->Selected == 1) onBlock(b);
  for (TConnection* c = system->FirstConn; c; c = c->Next)
    if (!selectedOnly || c->Selected == 1) onConnection(c);
}

// The connections a move with points walks: every one of the subsystem in
// its order, or those of a list.
template <class TOnConnection>
void ForEachMovedConnection(TMacroBlock* system, TOnConnection&& on) {
  for (TConnection* c = system->FirstConn; c; c = c->Next) on(c);
}
template <class TOnConnection>
void ForEachMovedConnection(const std::vector<TConnection*>& connections, TOnConnection&& on) {
  for (TConnection* c : connections) on(c);
}

// Buses first: the ends on a bus are worked out against its old shape.
// `connection` moves its `segment`, the others whole; the labels of those
// that will change are anchored to their lines when `anchorTexts`. Those
// that will change are announced as changed.
template <class TConnections>
void PrepareConnectionMoves(const TConnections& connections, int32_t dx, int32_t dy,
                            int32_t segment, TConnection* connection, bool anchorTexts) {
  for (int32_t busPass = 1; busPass >= 0; --busPass)
    ForEachMovedConnection(connections, [&](TConnection* c) {
      if ((c->GetKind() == cnkBus) != (busPass == 1)) return;
      if (!c->PrepareMove(dx, dy, c == connection ? segment : -1)) return;
      NoteConnectionChanged(c);
      if (anchorTexts) c->AnchorText();
    });
}

// Each connection takes its prepared shape, its label back on its line.
template <class TConnections>
void ApplyPreparedConnectionMoves(const TConnections& connections) {
  ForEachMovedConnection(connections, [](TConnection* c) {
    c->ApplyPreparedMove();
    c->ReanchorText();
  });
}

// The connections not moved themselves whose ends followed a moved bus
// (TBus::MoveBy takes them along) changed as much as the bus: they are
// announced, so that their old and new pictures are both drawn again.
void NoteConnectionsFollowingBuses(TMacroBlock* system) {
  std::vector<int32_t> buses;
  for (TConnection* c = system->FirstConn; c; c = c->Next)
    if (c->Selected == 1 && c->GetKind() == cnkBus) buses.push_back(c->RuntimeId);
  if (buses.empty()) return;
  // Many buses may move at once: each end is looked up, not compared with each.
  std::sort(buses.begin(), buses.end());
  for (TConnection* c = system->FirstConn; c; c = c->Next) {
    if (c->Selected == 1) continue;
    const int32_t kind = c->GetKind();
    if (kind != cnkPlain && kind != cnkBus) continue;
    const auto* plain = static_cast<const TPlainConnection*>(c);
    const auto followed = [&](const std::unique_ptr<TConnPoint>& p) {
      if (p->GetKind() != cpkBus) return false;
      const int32_t bus = static_cast<const TConnBusPoint*>(p.get())->BusId();
      return std::binary_search(buses.begin(), buses.end(), bus);
    };
    if (std::any_of(plain->Points.begin(), plain->Points.end(), followed)) NoteConnectionChanged(c);
  }
}

// The block's model hears that the block moved from `old`.
void CallMoverBlockMoved(TBlock* b, TPoint old, int32_t reason) {
  ZPX_MOVEDATA data{};
  data.MoveReason = reason;
  data.OldX = old.x;
  data.OldY = old.y;
  data.NewX = b->X;
  data.NewY = b->Y;
  b->CallMoved(data);
}

// One undo step of the coordinates of the subsystem's selection around a
// change, when `record` and undo is on.
template <class TChange>
void WithCoordsUndoStep(TMacroBlock* system, bool record, bool mergeable, TChange&& change) {
  TSysUndoHolder& store = SysUndoHolder();
  std::unique_ptr<TUndoChangeBlockConnCoords> step;
  if (record && store.Enabled()) {
    step = std::make_unique<TUndoChangeBlockConnCoords>(system, mergeable);
    step->SaveBefore(system);
  }
  change();
  if (step) {
    step->SaveAfter(system);
    store.Add(std::move(step));
  }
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
    ForEachMoverObject(
        system, selectedOnly,
        [&](TBlock* b) {
          ++all;
          if (b->Options & boPositionFixed) ++locked;
        },
        [&](TConnection* c) {
          ++all;
          if (c->Flags & kMoverConnFixed) ++locked;
        });
  }
  if (objects) *objects = all;
  if (fixed) *fixed = locked;
  return locked == 0;
}

void TSelectionMover::Unlock(TMacroBlock* system, bool selectedOnly) {
  if (!system) return;
  ForEachMoverObject(
      system, selectedOnly, [](TBlock* b) { b->Options &= ~uint32_t(boPositionFixed); },
      [](TConnection* c) { c->Flags &= ~kMoverConnFixed; });
}

bool TSelectionMover::ConnsOfMovedBlocks(TMacroBlock* system, std::vector<TConnection*>& out) {
  out.clear();
  if (!system || system->LinksPending || system->SelectedConnCount() != 0) return false;
  const std::vector<TBlock*> blocks = SelectedBlocksOf(*system);
  std::unordered_set<TConnection*> seen;
  for (TBlock* b : blocks) {
    const int32_t kind = b->GetKind();
    if (kind == bkSubsystem || kind == bkBusPort || kind == bkInput || kind == bkOutput) return false;
    for (int32_t i = 0; i < b->ConnList.Count(); ++i) {
      TConnection* c = b->ConnList.At(i).Connection;
      if (c && seen.insert(c).second) out.push_back(c);
    }
  }
  return true;
}

void TSelectionMover::MoveSelected(TMacroBlock* system, int32_t dx, int32_t dy, int32_t reason) {
  if (!system) return;
  std::vector<TConnection*> attached;
  if (ConnsOfMovedBlocks(system, attached)) {
    // No connection moves whole: those at the moved blocks are all that
    // change, in the same steps as below.
    for (TConnection* c : attached) c->AnchorText();
    for (TBlock* b : SelectedBlocksOf(*system)) b->Moved(dx, dy, reason, 2);
    for (TConnection* c : attached) c->ReanchorText();
    for (TConnection* c : attached) c->NotifyMovedEnds();
    return;
  }
  for (TConnection* c = system->FirstConn; c; c = c->Next)
    if (c->Selected != 1) c->AnchorText();
  for (TBlock* b = system->FirstChild; b; b = b->Next)
    if (b->Selected == 1) b->Moved(dx, dy, reason, 2);
  for (TConnection* c = system->FirstConn; c; c = c->Next)
    if (c->Selected == 1) {
      c->MoveBy(dx, dy, false);
      NoteConnectionChanged(c);
    }
  if (dx != 0 || dy != 0) NoteConnectionsFollowingBuses(system);
  for (TConnection* c = system->FirstConn; c; c = c->Next)
    if (c->Selected == 1) c->MoveBy(0, 0, true);
  for (TConnection* c = system->FirstConn; c; c = c->Next)
    if (c->Selected != 1) c->ReanchorText();
  for (TConnection* c = system->FirstConn; c; c = c->Next) c->NotifyMovedEnds();
}

void TSelectionMover::ResetDragStates(TMacroBlock* system) {
  if (!system) return;
  ForEachMovedConnection(system, [](TConnection* c) { c->ResetDragState(); });
}

void TSelectionMover::PrepareMoves(TMacroBlock* system, int32_t dx, int32_t dy, int32_t segment,
                                   TConnection* connection, bool anchorTexts) {
  if (!system) return;
  PrepareConnectionMoves(system, dx, dy, segment, connection, anchorTexts);
}

void TSelectionMover::MoveWithPoints(TMacroBlock* system, int32_t dx, int32_t dy, int32_t segment,
                                     TConnection* connection, bool recordUndo, int32_t reason) {
  if (!system) return;
  WithCoordsUndoStep(system, recordUndo, reason == kReasonKeys, [&] {
    ResetDragStates(system);
    PrepareConnectionMoves(system, dx, dy, segment, connection, true);
    // The blocks move first, unannounced: the connections keep their ends
    // relative to the blocks' new places.
    std::vector<std::pair<TBlock*, TPoint>> moved;
    for (TBlock* b = system->FirstChild; b; b = b->Next) {
      if (b->Selected != 1 || (dx == 0 && dy == 0)) continue;
      moved.emplace_back(b, b->GetPos());
      b->X += dx;
      b->Y += dy;
    }
    for (const auto& m : moved) NoteBlockChanged(m.first);
    ApplyPreparedConnectionMoves(system);
    for (const auto& [b, old] : moved) CallMoverBlockMoved(b, old, reason);
    if (connection) {
      const int32_t kind = connection->GetKind();
      if (kind == cnkPlain || kind == cnkBus)
        static_cast<TPlainConnection*>(connection)->SendConnGeometry(kMovedPointsGeometryOp,
                                                                     segment, 0, -1);
    } else {
      ForEachMovedConnection(system, [](TConnection* c) { c->NotifyMovedEnds(); });
    }
  });
}

void TSelectionMover::MoveBlockWithPoints(TMacroBlock* system, TBlock* block, int32_t dx,
                                          int32_t dy, const std::vector<TConnection*>& connections,
                                          int32_t reason) {
  if (!system || !block) return;
  ForEachMovedConnection(connections, [](TConnection* c) { c->ResetDragState(); });
  PrepareConnectionMoves(connections, dx, dy, -1, nullptr, true);
  const bool moves = block->Selected == 1 && (dx != 0 || dy != 0);
  const TPoint old = block->GetPos();
  if (moves) {
    block->X += dx;
    block->Y += dy;
    NoteBlockChanged(block);
  }
  ApplyPreparedConnectionMoves(connections);
  if (moves) CallMoverBlockMoved(block, old, reason);
  ForEachMovedConnection(connections, [](TConnection* c) { c->NotifyMovedEnds(); });
}

void TSelectionMover::MoveSelectedWithUndo(TMacroBlock* system, int32_t dx, int32_t dy,
                                           int32_t reason) {
  if (!system) return;
  WithCoordsUndoStep(system, true, reason == kReasonKeys,
                     [&] { MoveSelected(system, dx, dy, reason); });
}

void TSelectionMover::UnlockWithUndo(TMacroBlock* system, bool selectedOnly, bool mergeable) {
  RecordUnlock(system, mergeable, [&] { Unlock(system, selectedOnly); });
}

void TSelectionMover::RecordUnlock(TMacroBlock* system, bool mergeable,
                                   const std::function<void()>& unlock) {
  if (!system || !unlock) return;
  WithCoordsUndoStep(system, true, mergeable, unlock);
}
