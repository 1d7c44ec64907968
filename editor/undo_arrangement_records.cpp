/*
 * Takes snapshots of a subsystem's drawing order or selection groups and puts them back. An order
 * list names blocks by name and connections by runtime id, so it holds no pointers to objects that
 * may be gone by the time it is applied. Each record needs SaveBefore ahead of the change and
 * SaveAfter following it; Undo and Redo then share one Apply and differ only in the snapshot they
 * hand it.
 */
#include "editor/undo_arrangement_records.h"

#include <unordered_map>

#include "editor/undo_record_support.h"
#include "scheme/connection.h"
#include "scheme/macro_block.h"

namespace {
constexpr int32_t kOrderChangedCode = 3;
constexpr int32_t kGroupsChangedCode = 0;
}  // namespace

// ------------------------------------------------------------ order list

void TUndoOrderList::Take(TMacroBlock* subsystem, bool selectedOnly) {
  if (!subsystem) return;
  for (TBlock* b = subsystem->FirstChild; b; b = b->Next)
    if (!selectedOnly || b->Selected == 1) Names.push_back(b->NameUtf8());
  Ids.clear();
  for (TConnection* c = subsystem->FirstConn; c; c = c->Next)
    if (!selectedOnly || c->Selected == 1) Ids.push_back(c->RuntimeId);
  Count = static_cast<int32_t>(Ids.size());
}

void TUndoOrderList::TakeAll(TMacroBlock* subsystem) { Take(subsystem, false); }

void TUndoOrderList::TakeSelected(TMacroBlock* subsystem) { Take(subsystem, true); }

void TUndoOrderList::Apply(TMacroBlock* subsystem) const {
  if (!subsystem) return;
  TBlock* placed = nullptr;
  for (const std::string& name : Names) {
    TBlock* block = subsystem->FindBlockByName(name);
    // A name that is no longer found leaves the anchor where it was: with A, B, C listed and B
    // gone, C is placed right after A. The second test keeps a block from being placed after
    // itself when two names in a row find the same one.
    if (!block || block == placed) continue;
    block->PlaceAfter(placed);
    placed = block;
  }
  // One pass over the connections finds every listed id.
  std::unordered_map<int32_t, TConnection*> byId;
  // If two connections share an id, emplace keeps the first one in the current order.
  for (TConnection* c = subsystem->FirstConn; c; c = c->Next) byId.emplace(c->RuntimeId, c);
  TConnection* placedConn = nullptr;
  for (int32_t id : Ids) {
    auto it = byId.find(id);
    if (it == byId.end() || it->second == placedConn) continue;
    PlaceUndoConnectionAfter(it->second, placedConn);
    placedConn = it->second;
  }
}

void TUndoOrderList::Clear() {
  Names.clear();
  Ids.clear();
  Count = 0;
}

// ------------------------------------------------------------- order

TUndoSetOrder::TUndoSetOrder(TMacroBlock* subsystem)
    : Path(subsystem ? subsystem->GetFullName() : std::string()) {}

void TUndoSetOrder::Undo(bool redraw) { Apply(OrderBefore, redraw); }

void TUndoSetOrder::Redo(bool redraw) { Apply(OrderAfter, redraw); }

void TUndoSetOrder::Apply(const TUndoOrderList& order, bool redraw) {
  TMacroBlock* subsystem = FindUndoSubsystem(Path);
  if (!subsystem) return;
  order.Apply(subsystem);
  UpdateUndoWindows(subsystem, redraw, false);
  // The notice goes out whether or not a redraw was asked for, but not when the subsystem is gone.
  subsystem->SendContentChangeUpwards(kOrderChangedCode);
}

// ------------------------------------------------------------ groups

TUndoSelGroupChange::TUndoSelGroupChange(TMacroBlock* subsystem)
    : Path(subsystem ? subsystem->GetFullName() : std::string()) {}

void TUndoSelGroupChange::SaveBefore(TMacroBlock* subsystem) {
  if (subsystem) GroupsBefore.Assign(*subsystem->SelectionGroups());
}

void TUndoSelGroupChange::SaveAfter(TMacroBlock* subsystem) {
  if (subsystem) GroupsAfter.Assign(*subsystem->SelectionGroups());
}

void TUndoSelGroupChange::Undo(bool redraw) { Apply(GroupsBefore, redraw); }

void TUndoSelGroupChange::Redo(bool redraw) { Apply(GroupsAfter, redraw); }

void TUndoSelGroupChange::Apply(const TSelectionGroupHolder& groups, bool redraw) {
  TMacroBlock* subsystem = FindUndoSubsystem(Path);
  if (!subsystem) return;
  subsystem->SelectionGroups()->Assign(groups);
  // The controls follow; the picture did not change.
  UpdateUndoWindows(subsystem, redraw, false, false);
  subsystem->SendContentChangeUpwards(kGroupsChangedCode);
}
