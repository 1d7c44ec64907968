/*
 * Rearranges blocks of one subsystem, each command running the same frame: return early when there
 * is nothing to do, take the state before if undo is enabled, change the blocks, take the state
 * after, hand the record to the undo holder and notify the host. Align passes the selected blocks
 * to a shared routine and supplies callbacks that measure and move one block. Exchange first
 * gathers the connection ends of both blocks, then renames the ends, then places the blocks, and
 * compiles the links only after that. That order matters, because ends are found by block name and
 * converted with the blocks' old positions.
 */
#include "editor/block_arrange_commands.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "connections/bus.h"
#include "connections/conn_end_points.h"
#include "connections/line_geometry.h"
#include "connections/linked_buses.h"
#include "connections/plain_connection.h"
#include "editor/conn_drawing_steps.h"
#include "editor/selection_mover.h"
#include "editor/sys_undo_holder.h"
#include "editor/undo_block_conn_coords.h"
#include "editor/undo_edit_block.h"
#include "editor/undo_group_edit.h"
#include "editor/undo_operation_set.h"
#include "execution/block_mode_calls.h"
#include "pictures/align_distribute.h"
#include "pictures/block_simple_disp.h"
#include "pictures/graph_container.h"
#include "scheme/block.h"
#include "scheme/macro_block.h"

namespace {

// Change kinds as the main window counts them.
constexpr int32_t kAlignChangeKind = 2;
// Exchange reports this kind too, not only Mirror.
constexpr int32_t kMirrorChangeKind = 8;
// Edit code of the exchange's block records.
constexpr int32_t kExchangeEditCode = 3;
// Resize code of a block placed into a rectangle: its bottom-right corner
// dragged.
constexpr int32_t kPlaceResizeGrip = 6;
// Axis codes handed to the align routine.
constexpr uint8_t kArrangeAxisHorizontal = 0;
constexpr uint8_t kArrangeAxisVertical = 1;

// Aligning and exchanging both measure blocks through this one call with fixed arguments, so
// rectangles taken before and after a change can be compared directly.
TERect ArrangeDrawRect(TBlock* block) { return block->GetDrawRect(0, 0, 1.0, false, true, true); }

// The kind is tested first because only these two kinds of end are matched by block name; an end
// lying on a bus is never a match here.
bool ArrangeEndOnBlock(TConnPoint* point, const std::string& name) {
  const int32_t kind = point->GetKind();
  return (kind == cpkBlock || kind == cpkBusPort) && point->RefersToBlock(name);
}

// The blocks of an align moved one by one as selections of their own: the
// first move walks every connection, as a move of the selection does; each
// later one walks only the connections that can follow its block (ends on
// it, and ends on the buses among those, and so on), found in an index of
// the connections by the blocks and buses their ends name. The others took
// their shapes in the first move and keep them.
class TPointMethodShifter {
 public:
  // Indexes the connections once, so none may be added, removed or retargeted while the shifter is
  // in use. A connection that is not plain, or that cannot list its end names, goes to `always_`
  // and is walked for every block.
  explicit TPointMethodShifter(TMacroBlock* system) : system_(system) {
    std::vector<std::string> names;
    for (TConnection* c = system->FirstConn; c; c = c->Next) {
      order_.emplace(c, order_.size());
      auto* plain = dynamic_cast<TPlainConnection*>(c);
      names.clear();
      if (!plain || !c->ListEndBlockNames(names)) {
        always_.push_back(c);
        continue;
      }
      for (const std::string& name : names) byBlock_[name].push_back(c);
      for (const auto& p : plain->Points)
        if (p->GetKind() == cpkBus) byBus_[static_cast<TConnBusPoint*>(p.get())->BusId()].push_back(c);
    }
  }

  // The first call names no block to the mover, so the caller must have cleared the selection
  // beforehand: this block is then the only one selected. Afterwards the block is left in state 2,
  // not 1, so it does not count as selected when the next block moves; Align sets all of them back
  // to 1.
  void Shift(TBlock* block, bool horizontal, int32_t delta) {
    const int32_t dx = horizontal ? delta : 0, dy = horizontal ? 0 : delta;
    block->SetSelected(1);
    if (first_) {
      first_ = false;
      TSelectionMover::MoveWithPoints(system_, dx, dy, -1, nullptr, false,
                                      TSelectionMover::kReasonPlacement);
    } else {
      TSelectionMover::MoveBlockWithPoints(system_, block, dx, dy, Following(block),
                                           TSelectionMover::kReasonPlacement);
    }
    block->SetSelected(2);
  }

 private:
  // Collects the connections that can follow the block, spreading through buses. If bus B has an
  // end on the block and line C ends on B, C is found through B's RuntimeId; if C is itself a bus,
  // the lines ending on C come next. `taken` drops duplicates and also ends the search when buses
  // refer to each other in a circle.
  std::vector<TConnection*> Following(TBlock* block) {
    std::unordered_set<TConnection*> taken;
    std::vector<TConnection*> found;
    const auto take = [&](const std::vector<TConnection*>& list) {
      for (TConnection* c : list)
        if (taken.insert(c).second) found.push_back(c);
    };
    if (const auto at = byBlock_.find(block->NameUtf8()); at != byBlock_.end()) take(at->second);
    take(always_);
    // Goes by index because `take` appends to `found` during the loop, which would invalidate
    // iterators; the appended buses are visited in their turn.
    for (size_t i = 0; i < found.size(); ++i)
      if (found[i]->GetKind() == cnkBus)
        if (const auto on = byBus_.find(found[i]->RuntimeId); on != byBus_.end()) take(on->second);
    // The search yields discovery order; sorting restores the subsystem's own order of
    // connections, the one in which a walk over the whole list would meet them.
    std::sort(found.begin(), found.end(),
              [&](TConnection* a, TConnection* b) { return order_.at(a) < order_.at(b); });
    return found;
  }

  TMacroBlock* system_;
  bool first_ = true;
  std::unordered_map<std::string, std::vector<TConnection*>> byBlock_;
  std::unordered_map<int32_t, std::vector<TConnection*>> byBus_;
  std::vector<TConnection*> always_;
  std::unordered_map<const TConnection*, size_t> order_;
};

}  // namespace

TBlockArrangeCommands::TBlockArrangeCommands(TMacroBlock* system, TSchemeEditHost& host)
    : system_(system), host_(host) {}

void TBlockArrangeCommands::AlignBlockExtent(TBlock* block, bool horizontal, int32_t& start,
                                             int32_t& size) {
  const TERect r = ArrangeDrawRect(block);
  start = horizontal ? r.Left : r.Top;
  size = horizontal ? r.Width : r.Height;
}

void TBlockArrangeCommands::AlignShiftBlock(TBlock* block, bool horizontal, int32_t delta) {
  block->Moved(horizontal ? delta : 0, horizontal ? 0 : delta, 0, 2);
}

// Needs at least two blocks whose Selected is exactly 1. It returns true, and marks the scheme
// modified, even when the blocks were already in line.
bool TBlockArrangeCommands::Align(const TAlignChoice& choice, TBlock* reference, bool newDrag,
                                  bool unlockFixed) {
  if (!system_ || (choice.Horizontal == 0 && choice.Vertical == 0)) return false;
  std::vector<void*> blocks;
  for (TBlock* b = system_->FirstChild; b; b = b->Next)
    if (b->Selected == 1) blocks.push_back(b);
  if (blocks.size() < 2) return false;
  bool referenceSelected = false;
  for (void* b : blocks)
    if (b == reference) referenceSelected = true;
  // The reference has been compared by address only, so a block that has left the selection is
  // dropped here without being dereferenced.
  if (!choice.ToReference || !referenceSelected) reference = nullptr;
  // The record keeps the coordinates of the selected objects: it takes them
  // while the selection is whole, before the point method takes the
  // blocks one by one.
  std::unique_ptr<TUndoChangeBlockConnCoords> record;
  if (SysUndoHolder().Enabled()) {
    record = std::make_unique<TUndoChangeBlockConnCoords>(system_, false);
    record->SaveBefore(system_);
  }
  std::vector<TConnection*> connections;
  // The point method needs an empty selection to start from, so the selected connections are
  // remembered here and selected again at the end.
  if (newDrag) {
    for (TConnection* c = system_->FirstConn; c; c = c->Next)
      if (c->Selected == 1) connections.push_back(c);
    system_->DeselectAll();
  }
  if (unlockFixed) {
    // With the selection already cleared, an unlock that goes by selection would find nothing, so
    // the flags are cleared from the remembered lists instead.
    if (newDrag) {
      for (void* b : blocks) static_cast<TBlock*>(b)->Options &= ~uint32_t(boPositionFixed);
      for (TConnection* c : connections) c->Flags &= ~uint32_t(0x8);
    } else {
      TSelectionMover::Unlock(system_, true);
    }
  }
  TMacroBlock* system = system_;
  const TAlignExtent extent = [](void* object, uint8_t axis, int32_t& start, int32_t& size) {
    AlignBlockExtent(static_cast<TBlock*>(object), axis == kArrangeAxisHorizontal, start, size);
  };
  TAlignMove move;
  // Declared outside the branch because the move callback holds a reference to it and is still
  // called in both align passes below.
  std::unique_ptr<TPointMethodShifter> shifter;
  if (newDrag) {
    shifter = std::make_unique<TPointMethodShifter>(system);
    move = [&shifter](void* object, uint8_t axis, int32_t delta) {
      shifter->Shift(static_cast<TBlock*>(object), axis == kArrangeAxisHorizontal, delta);
    };
  } else {
    move = [](void* object, uint8_t axis, int32_t delta) {
      AlignShiftBlock(static_cast<TBlock*>(object), axis == kArrangeAxisHorizontal, delta);
    };
  }
  // The axes are handled one after the other with the same callbacks. One shifter serves both, so
  // the walk over every connection happens once in the whole command, not once per axis.
  AlignAndDistribute(blocks, reference, kArrangeAxisHorizontal, move, extent, choice.Spacing,
                     choice.Horizontal);
  AlignAndDistribute(blocks, reference, kArrangeAxisVertical, move, extent, choice.Spacing,
                     choice.Vertical);
  // Must come before SaveAfter, so that the record meets the same selection it saw in SaveBefore.
  if (newDrag) {
    for (void* b : blocks) static_cast<TBlock*>(b)->SetSelected(1);
    for (TConnection* c : connections) c->SetSelected(1);
  }
  if (record) {
    record->SaveAfter(system_);
    SysUndoHolder().Add(std::move(record));
  }
  host_.SetModified(system_, kAlignChangeKind);
  host_.UpdateMainControls();
  return true;
}

bool TBlockArrangeCommands::Mirror(bool horizontal, bool allObjects, bool pictures,
                                   bool unlockFixed, QPainter* canvas) {
  if (!system_ || (!system_->FirstChild && !system_->FirstConn)) return false;
  std::unique_ptr<TUndoGroupEdit> record;
  if (SysUndoHolder().Enabled()) {
    record = std::make_unique<TUndoGroupEdit>(system_, allObjects);
    record->SaveBefore(system_);
  }
  // Unlock and MirrorObjects take a "selected only" flag, the opposite of `allObjects`, hence the
  // negations. Unlocking follows SaveBefore so that it falls inside the undo step.
  if (unlockFixed) TSelectionMover::Unlock(system_, !allObjects);
  system_->MirrorObjects(canvas, horizontal, !allObjects, pictures);
  if (record) {
    record->SaveAfter(system_);
    SysUndoHolder().Add(std::move(record));
  }
  host_.SetModified(system_, kMirrorChangeKind);
  host_.UpdateMainControls();
  return true;
}

// The pointers stay owned by their connections and are valid only while the Points lists are
// unchanged. A connection with both ends on the block contributes two entries.
std::vector<TConnPoint*> TBlockArrangeCommands::EndsOnBlock(TMacroBlock* system, TBlock* block) {
  std::vector<TConnPoint*> ends;
  const std::string& name = block->NameUtf8();
  for (TConnection* c = system->FirstConn; c; c = c->Next) {
    auto* plain = dynamic_cast<TPlainConnection*>(c);
    if (!plain) continue;
    for (const std::unique_ptr<TConnPoint>& p : plain->Points)
      if (ArrangeEndOnBlock(p.get(), name)) ends.push_back(p.get());
  }
  return ends;
}

// Applies the same test as EndsOnBlock but stops at the first match, so a connection with several
// ends on the block is listed once.
std::vector<TConnection*> TBlockArrangeCommands::ConnectionsOnBlock(TMacroBlock* system,
                                                                    TBlock* block) {
  std::vector<TConnection*> list;
  const std::string& name = block->NameUtf8();
  for (TConnection* c = system->FirstConn; c; c = c->Next) {
    auto* plain = dynamic_cast<TPlainConnection*>(c);
    if (!plain) continue;
    for (const std::unique_ptr<TConnPoint>& p : plain->Points)
      if (ArrangeEndOnBlock(p.get(), name)) {
        list.push_back(c);
        break;
      }
  }
  return list;
}

// Has to run before either block moves, since absolute ends are converted with the current
// position of `from`. Ends are left bound by name only, so the caller must compile the links
// afterwards, as Exchange does.
bool TBlockArrangeCommands::RetargetBlockEnds(TBlock* from, const std::vector<TConnPoint*>& ends,
                                              TBlock* to) {
  bool busEndMoved = false;
  const std::string name = to->NameUtf8();
  for (TConnPoint* point : ends) {
    auto* end = dynamic_cast<TConnInternalPoint*>(point);
    if (!end) continue;
    TPoint stored{end->X, end->Y};
    // An absolute end is first made relative to its block: with the end at X 130 and `from` at X
    // 100, 30 is stored. The result is relative in every case, which is why the flag is cleared
    // below.
    if (end->Flags & cpfAbsolutePos) stored = TPoint{end->X - from->X, end->Y - from->Y};
    const TPoint placed = to->FromPictureCoords(from->ToPictureCoords(stored));
    end->X = placed.x;
    end->Y = placed.y;
    end->Flags &= ~uint32_t(cpfAbsolutePos);
    if (auto* blockEnd = dynamic_cast<TConnBlockPoint*>(point)) {
      blockEnd->Detach();
      blockEnd->SetBlockName(name);
      blockEnd->Block = nullptr;
    } else if (auto* portEnd = dynamic_cast<TConnBusBlockPoint*>(point)) {
      portEnd->Detach();
      portEnd->SetBlockName(name);
      busEndMoved = true;
    }
  }
  return busEndMoved;
}

// Tries the ways a block can get its size in turn: its model's own drawing, a simple display, a
// picture, and finally position only. A block that is not sizeable takes the place but keeps its
// size.
void TBlockArrangeCommands::PlaceBlockInRect(TBlock* block, const TERect& own,
                                             const TERect& target) {
  const bool sizeable = (block->Options & boSizeable) != 0;
  const bool lockW = block->WidthLocked(), lockH = block->HeightLocked();
  if (block->ModelFlags & bmDraw) {
    block->SetPos(target.Left, target.Top);
    if (sizeable) {
      // A locked side keeps its own length: a 40 x 20 block with locked width put into 80 x 60
      // becomes 40 x 60.
      const TERect r(target.Left, target.Top, lockW ? own.Width : target.Width,
                     lockH ? own.Height : target.Height);
      BlockCallResize(block, r, kPlaceResizeGrip, lockW, lockH);
    }
    return;
  }
  if (block->SimpleDisp) {
    block->SetPos(target.Left, target.Top);
    if (sizeable) {
      if (!lockW) block->SimpleDisp->Width = target.Width;
      if (!lockH) block->SimpleDisp->Height = target.Height;
    }
    block->SimpleDisp->LayoutZoom = -1.0;
    return;
  }
  if (block->Picture) {
    // A picture has a single scale factor, so it is resized only when the two rectangles have
    // nearly the same proportions. From 100 x 50 to 200 x 101, sx is 2 and sy 2.02; 50 * 2 misses
    // 101 by 1, so the scale grows by 2.01. To 200 x 150 neither side fits and the picture only
    // moves. The zero tests guard the divisions.
    if (sizeable && own.Width != 0 && own.Height != 0) {
      const double sx = double(target.Width) / own.Width;
      const double sy = double(target.Height) / own.Height;
      if (std::abs(int32_t(std::trunc(own.Height * sx)) - target.Height) < 2 ||
          std::abs(int32_t(std::trunc(own.Width * sy)) - target.Width) < 2) {
        block->Picture->ScaleFactor *= (sx + sy) / 2;
        // Scaling can shift the drawn corner as well, so the rectangle is measured again and the
        // move is taken from the new one.
        const TERect scaled = ArrangeDrawRect(block);
        block->Moved(target.Left - scaled.Left, target.Top - scaled.Top, 0, 1);
        return;
      }
    }
    block->Moved(target.Left - own.Left, target.Top - own.Top, 0, 1);
    return;
  }
  block->SetPos(target.Left, target.Top);
}

TExchangeOutcome TBlockArrangeCommands::Exchange() {
  if (!system_) return TExchangeOutcome::Nothing;
  TBlock* a = system_->NextSelectedBlock(nullptr);
  TBlock* b = a ? system_->NextSelectedBlock(a) : nullptr;
  if (!a || !b) return TExchangeOutcome::Nothing;
  // Both lists must be complete before any end is renamed. Otherwise the ends moved from `a` to
  // `b` would be found again as ends of `b` and sent straight back.
  const std::vector<TConnPoint*> endsA = EndsOnBlock(system_, a);
  const std::vector<TConnPoint*> endsB = EndsOnBlock(system_, b);
  const int32_t kindA = a->GetKind(), kindB = b->GetKind();
  // Refuses only when the kinds differ, one of them is a subsystem or a bus port, and some end on
  // either block is on a bus port. Two subsystems may always change places. Nothing has been
  // changed or recorded yet, so refusing needs no clean-up.
  if (kindA != kindB && (kindA == bkSubsystem || kindA == bkBusPort || kindB == bkSubsystem ||
                         kindB == bkBusPort)) {
    for (const std::vector<TConnPoint*>* ends : {&endsA, &endsB})
      for (TConnPoint* p : *ends)
        if (p->GetKind() == cpkBusPort) return TExchangeOutcome::RefusedForBus;
  }
  std::unique_ptr<TUndoOperationSet> set;
  TUndoEditBlock* recordA = nullptr;
  TUndoEditBlock* recordB = nullptr;
  if (SysUndoHolder().Enabled()) {
    set = std::make_unique<TUndoOperationSet>(0, false);
    auto first = std::make_unique<TUndoEditBlock>(kExchangeEditCode, system_, a->NameUtf8(), 0, 0);
    first->SaveBefore(a);
    auto second =
        std::make_unique<TUndoEditBlock>(kExchangeEditCode, system_, b->NameUtf8(), 0, 0);
    second->SaveBefore(b);
    // The set takes ownership of the records; these plain pointers stay valid for SaveAfter as
    // long as the set lives.
    recordA = first.get();
    recordB = second.get();
    set->Add(std::move(first));
    set->Add(std::move(second));
  }
  // Both rectangles are taken before anything moves, because each is the other block's target.
  const TERect ra = ArrangeDrawRect(a), rb = ArrangeDrawRect(b);
  std::vector<TConnection*> touched = ConnectionsOnBlock(system_, a);
  // A connection running between the two blocks enters the list twice; for a bus the channel check
  // below is then repeated, and it syncs only if the channels are still out of step.
  for (TConnection* c : ConnectionsOnBlock(system_, b)) touched.push_back(c);
  bool busEndMoved = RetargetBlockEnds(a, endsA, b);
  // The call stands left of `||` on purpose: the other way round, a moved bus end of `a` would
  // skip retargeting the ends of `b`.
  busEndMoved = RetargetBlockEnds(b, endsB, a) || busEndMoved;
  PlaceBlockInRect(a, ra, rb);
  PlaceBlockInRect(b, rb, ra);
  // The moved ends carry new block names but no block pointer, so links are compiled before the
  // code below tells the models about sizes or re-anchors ends.
  system_->CompileAllLinks();
  for (const auto& [block, old] : {std::pair{a, ra}, std::pair{b, rb}}) {
    const TERect now = ArrangeDrawRect(block);
    // The ends on the block were placed for its new frame already: only
    // the model hears of the new size.
    if (now.Width != old.Width || now.Height != old.Height) {
      BlockCallResized(block, true);
      block->PlaceNameLabel();
    }
  }
  // Blocks of other sizes: every end goes to where the line towards its
  // neighbour leaves the block's new frame.
  if (ra.Width != rb.Width || ra.Height != rb.Height) {
    a->ReanchorConnectionEnds();
    b->ReanchorConnectionEnds();
  }
  // Taken after resizing, label placement and re-anchoring, so the records hold the blocks in
  // their final state.
  if (recordA) recordA->SaveAfter(a);
  if (recordB) recordB->SaveAfter(b);
  if (busEndMoved) {
    for (TConnection* c : touched) {
      auto* bus = dynamic_cast<TBus*>(c);
      if (!bus) continue;
      bus->UpdateLinkedBusList(true);
      if (bus->LinkedBuses && !bus->LinkedBuses->ChannelsInStep()) {
        // The channel edits join the exchange's own set, so a single undo reverts both. Without
        // undo the channels are still synchronised, but no edits are asked for.
        std::unique_ptr<TUndoOperationSet> synced =
            UndoSetOfConnEdits(bus->LinkedBuses->SyncChannels(set != nullptr));
        if (synced && set) set->Add(std::move(synced));
      }
      bus->FreeLinkedBusList();
    }
  }
  if (set) SysUndoHolder().Add(std::move(set));
  host_.SetModified(system_, kMirrorChangeKind);
  host_.UpdateMainControls();
  return TExchangeOutcome::Exchanged;
}
