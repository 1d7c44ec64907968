// TMacroBlock: edits of the content as a whole (deleting the selection,
// shifting, mirroring, re-placing labels, placing new port blocks) and the
// notices that carry a change of one child or connection to the others.

#include <QPainter>
#include <QString>

#include <algorithm>
#include <climits>
#include <exception>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "foundation/message_services.h"
#include "platform/message_box_flags.h"
#include "scheme/block_destroy_batch.h"
#include "scheme/connection.h"
#include "scheme/connection_block_end.h"
#include "scheme/connection_list.h"
#include "scheme/gathered_conn_notices.h"
#include "scheme/macro_block.h"

#include <vector>
#include "scheme/picture_hooks.h"
#include "scheme/selected_objects.h"
#include "scheme/subsystem_window_hooks.h"
#include "variables/struct_var.h"

namespace {

// Both notice switches off for the life of the object, as they were after.
class TSubsystemNoticesHold {
 public:
  explicit TSubsystemNoticesHold(TMacroBlock& subsystem)
      : subsystem_(subsystem),
        enabled_(subsystem.NoticesEnabled),
        flag_(subsystem.EditorFlags & efNotices) {
    subsystem_.NoticesEnabled = false;
    subsystem_.EditorFlags &= ~uint32_t(efNotices);
  }
  ~TSubsystemNoticesHold() {
    subsystem_.NoticesEnabled = enabled_;
    subsystem_.EditorFlags = (subsystem_.EditorFlags & ~uint32_t(efNotices)) | flag_;
  }
  TSubsystemNoticesHold(const TSubsystemNoticesHold&) = delete;
  TSubsystemNoticesHold& operator=(const TSubsystemNoticesHold&) = delete;

 private:
  TMacroBlock& subsystem_;
  bool enabled_;
  uint32_t flag_;
};

void SubsystemEditErrorBox(const char16_t* text) {
  MessageServices()->ShowText(QString::fromUtf16(text), u"TMacroBlock::DeleteSelectedFast",
                              kMbIconError);
}

}  // namespace

// ------------------------------------------------------------ deleting

void TMacroBlock::NotifyManualDeleteSelected() {
  if (TBlock* sole = SoleSelectedChild()) {
    TSubsystemNoticesHold hold(*this);
    sole->CallManualDelete(true, false);
    return;
  }
  int32_t count = 0;
  for (TBlock* b = FirstChild; b; b = b->Next)
    if (b->Selected == 1) ++count;
  TSubsystemNoticesHold hold(*this);
  for (TBlock* b = FirstChild; b; b = b->Next)
    if (b->Selected == 1) b->CallManualDelete(count == 1, false);
}

void TMacroBlock::CallManualDelete(bool single, bool withSys) {
  for (TBlock* child = FirstChild; child; child = child->Next) child->CallManualDelete(false, true);
  TBlock::CallManualDelete(single, withSys);
}

namespace {

// Blocks whose links reach beyond their own lists: ports and bus ports
// serve the subsystem's variables, a subsystem routes its ends inside.
bool LinksReachFurther(const TBlock* block) {
  const int32_t kind = block->GetKind();
  return kind == bkInput || kind == bkOutput || kind == bkBusPort || kind == bkSubsystem;
}

}  // namespace

void TMacroBlock::DeleteSelectedFast() {
  TSubsystemNoticesHold hold(*this);
  // What goes, in list order, found from the kept selection (no walk over
  // what stays unless a bus goes).
  const std::vector<TBlock*> goingBlocks = SelectedBlocksOf(*this);
  const std::vector<TConnection*> selectedConns = SelectedConnsOf(*this);
  // Links change only at the ends of what goes: those alone are compiled
  // again unless ports, subsystems or buses take part (they reach further).
  bool partial = !LinksPending;
  std::unordered_set<const TConnection*> goingConns;
  std::unordered_set<const TBlock*> farEndSeen;
  std::vector<TBlock*> farEnds;
  std::unordered_set<const TConnection*> detached;
  std::vector<TConnection*> detachedInOrder;
  const auto noteEnds = [&](const TConnection* c, bool collect) {
    std::vector<TConnBlockEnd> ends;
    c->ListBlockEnds(ends);
    for (const TConnBlockEnd& end : ends) {
      TBlock* block = FindBlockByName(end.BlockName);
      if (!block) continue;
      if (LinksReachFurther(block)) partial = false;
      if (collect && block->Selected != 1 && farEndSeen.insert(block).second)
        farEnds.push_back(block);
    }
  };
  for (size_t i = 0; i < goingBlocks.size() && partial; ++i)
    if (LinksReachFurther(goingBlocks[i])) partial = false;
  bool busGoes = false;
  if (partial) goingConns.reserve(selectedConns.size());
  for (TConnection* c : selectedConns) {
    if (c->GetKind() == cnkBus) busGoes = true;
    if (!partial) continue;
    if (c->GetKind() == cnkBus) partial = false;
    goingConns.insert(c);
    noteEnds(c, true);
  }
  // Only the connections that stay lose ends; with everything selected
  // there are none to walk.
  bool anyStaying = false;
  for (TConnection* c = FirstConn; c && !anyStaying; c = c->Next) anyStaying = c->Selected != 1;
  // Each block that goes walks only the connections that refer to it.
  std::unique_ptr<TBlockDestroyBatch> batch;
  if (anyStaying) {
    std::vector<std::string> going;
    going.reserve(goingBlocks.size());
    for (TBlock* b : goingBlocks) going.push_back(b->NameUtf8());
    batch = std::make_unique<TBlockDestroyBatch>(this, going);
    for (TBlock* b : goingBlocks) {
      for (TConnection* c : batch->ConnectionsAt(b)) {
        if (c->Selected == 1) continue;
        if (partial && detached.insert(c).second) {
          if (c->GetKind() == cnkBus) partial = false;
          noteEnds(c, false);
          detachedInOrder.push_back(c);
        }
        c->DetachBlock(b, true);
      }
    }
    if (goingBlocks.size() > 1 && !batch->SortInOrder(detachedInOrder)) {
      detachedInOrder.clear();
      for (TConnection* c = FirstConn; c; c = c->Next)
        if (detached.count(c)) detachedInOrder.push_back(c);
    }
    if (busGoes) {
      std::vector<TConnection*> staying;
      for (TConnection* c = FirstConn; c; c = c->Next)
        if (c->Selected != 1) staying.push_back(c);
      for (TConnection* bus : selectedConns) {
        if (bus->GetKind() != cnkBus) continue;
        for (TConnection* c : staying) c->DetachBus(bus, true);
      }
    }
  }
  try {
    for (TConnection* c : selectedConns) delete c;
  } catch (...) {
    SubsystemEditErrorBox(u"EX: Conn detetion");
  }
  for (TBlock* b : goingBlocks) delete b;
  try {
    if (partial) {
      CompileLinksAfterDelete(goingConns, farEnds, detachedInOrder);
    } else {
      CompileAllLinks();
    }
  } catch (...) {
    SubsystemEditErrorBox(u"EX: CompileAllLinks");
  }
}

// ------------------------------------------------- links after small edits

bool TMacroBlock::LocalLinkEnds(const TConnection* connection, TBlockEndList& ends) {
  if (LinksPending || !connection || connection->GetKind() == cnkBus || connection->EndsOnBus())
    return false;
  std::vector<std::string> names;
  if (!connection->ListEndBlockNames(names)) return false;
  for (const std::string& name : names) {
    TBlock* block = FindBlockByName(name);
    if (!block) continue;
    if (LinksReachFurther(block)) return false;
    ends.Add(block);
  }
  return true;
}

namespace {

// The connections named in `members` (keys), all of `subsystem`'s list, in
// the list's order: from each one a step at a time to the next member, all
// together, so that the steps are those between them (and once more the
// longest) rather than a walk over the whole list. False when one of them
// is not in the list.
bool ConnectionsInListOrderOf(const TMacroBlock* subsystem,
                              const std::unordered_map<const TConnection*, int32_t>& members,
                              std::vector<TConnection*>& ordered) {
  ordered.clear();
  const size_t k = members.size();
  if (k == 0) return true;
  struct TCursor {
    TConnection* from;
    TConnection* at;
  };
  std::vector<TCursor> cursors;
  cursors.reserve(k);
  for (const auto& [member, _] : members) {
    auto* c = const_cast<TConnection*>(member);
    if (!c || c->Parent != subsystem) return false;
    cursors.push_back({c, c->Next});
  }
  std::unordered_map<const TConnection*, TConnection*> next;
  std::unordered_set<const TConnection*> followed;
  size_t ends = 0;
  while (next.size() + ends < k) {
    size_t kept = 0;
    for (TCursor& cursor : cursors) {
      if (!cursor.at) {
        ++ends;
        continue;
      }
      if (members.count(cursor.at)) {
        if (!followed.insert(cursor.at).second) return false;
        next.emplace(cursor.from, cursor.at);
        continue;
      }
      cursor.at = cursor.at->Next;
      cursors[kept++] = cursor;
    }
    cursors.resize(kept);
    if (ends > 1) return false;
    // The last member alone still walks: every other one has its next.
    if (next.size() == k - 1) break;
  }
  TConnection* first = nullptr;
  for (const auto& [member, _] : members)
    if (!followed.count(member)) {
      if (first) return false;
      first = const_cast<TConnection*>(member);
    }
  for (TConnection* c = first; c; ) {
    ordered.push_back(c);
    const auto found = next.find(c);
    c = found == next.end() ? nullptr : found->second;
    if (ordered.size() > k) return false;
  }
  return ordered.size() == k;
}

}  // namespace

bool TMacroBlock::ConnectionsInListOrder(
    const std::unordered_map<const TConnection*, int32_t>& members,
    std::vector<TConnection*>& ordered) const {
  return ConnectionsInListOrderOf(this, members, ordered);
}

void TMacroBlock::CompileLinksOfChanged(const std::vector<TConnection*>& changed,
                                        const std::vector<TBlock*>& formerEnds,
                                        const std::vector<TBlock*>& added) {
  TBlockEndList ends;
  for (TBlock* block : formerEnds) {
    if (LinksReachFurther(block)) return CompileAllLinks();
    ends.Add(block);
  }
  for (TConnection* connection : changed)
    if (connection->Parent != this || !LocalLinkEnds(connection, ends)) return CompileAllLinks();
  const std::vector<TBlock*>& touched = ends.Blocks();
  for (TBlock* block : added) {
    if (block->GetKind() == bkSubsystem) static_cast<TMacroBlock*>(block)->RebuildPortTable();
    block->ClearConnList2();
  }
  const std::unordered_set<const TConnection*> going(changed.begin(), changed.end());
  for (TBlock* block : touched) block->ConnList.RemoveConnections(going);
  // The place in the subsystem's list of every connection the touched
  // lists will hold, counted back from the last one (where new ones go).
  std::unordered_map<const TConnection*, int32_t> rank;
  for (TBlock* block : touched)
    for (int32_t i = 0; i < block->ConnList.Count(); ++i) rank.emplace(block->ConnList.At(i).Connection, 0);
  for (TConnection* connection : changed) rank.emplace(connection, 0);
  std::vector<TConnection*> inOrder;
  std::vector<TConnection*> ranked;
  if (ConnectionsInListOrder(rank, ranked)) {
    for (size_t i = 0; i < ranked.size(); ++i) {
      rank[ranked[i]] = int32_t(i) - int32_t(ranked.size());
      if (going.count(ranked[i])) inOrder.push_back(ranked[i]);
    }
    std::reverse(inOrder.begin(), inOrder.end());
  } else {
    size_t found = 0;
    int32_t place = 0;
    for (TConnection* c = LastConn; c && found < rank.size(); c = c->Prev, --place) {
      auto it = rank.find(c);
      if (it == rank.end()) continue;
      it->second = place;
      ++found;
      if (going.count(c)) inOrder.push_back(c);
    }
  }
  {
    TConnNoticeGathering gathering;
    for (auto it = inOrder.rbegin(); it != inOrder.rend(); ++it) (*it)->CompileLinks(true);
    gathering.Deliver();
  }
  // The new entries came last: each list takes the order of the
  // connections, as a whole compilation builds it.
  for (TBlock* block : touched) block->ConnList.OrderByConnection(rank);
}

// ------------------------------------------------------------- notices

void TMacroBlock::BusPortsChanged(const TStringPairs* channelRenames) {
  RebuildBusPortList();
  if (Parent) Parent->NotifyChildRenamed(NameUtf8(), this, nullptr, channelRenames);
}

void TMacroBlock::NotifyChildResized(TBlock* block, const TERect& oldFrame, const TERect& newFrame,
                                     int32_t dx, int32_t dy, bool follow) {
  SendHeldRenameNotices();
  if (!NoticesOn() || !follow) return;
  for (TConnection* c = FirstConn; c; c = c->Next)
    c->BlockResized(block, oldFrame, newFrame, dx, dy);
}

void TMacroBlock::NotifyConnChanged(TConnection* connection, const TStringPairs* channelRenames) {
  SendHeldRenameNotices();
  if (!NoticesOn() || !connection) return;
  // A block listing the connection builds its list again.
  for (TBlock* child = FirstChild; child; child = child->Next)
    if (child->ConnList.Contains(connection)) child->ConnList.Clear();
  for (TConnection* c = FirstConn; c; c = c->Next) c->ConnChanged(connection, channelRenames);
}

void TMacroBlock::NotifyConnsChanged(const std::vector<TConnection*>& connections) {
  SendHeldRenameNotices();
  if (!NoticesOn()) return;
  TChangedConns changed;
  for (TConnection* c : connections)
    if (c) changed.emplace(int32_t(c->RuntimeId), c);
  if (changed.empty()) return;
  // A block listing one of them builds its list again.
  for (TBlock* child = FirstChild; child; child = child->Next) {
    const TConnectionList& list = child->ConnList;
    for (int32_t i = 0; i < list.Count(); ++i) {
      const TConnection* listed = list.At(i).Connection;
      if (!listed) continue;
      const auto found = changed.find(int32_t(listed->RuntimeId));
      if (found != changed.end() && found->second == listed) {
        child->ConnList.Clear();
        break;
      }
    }
  }
  for (TConnection* c = FirstConn; c; c = c->Next) c->ConnsChanged(changed);
}

void TMacroBlock::ReplaceBusRef(int32_t oldBusId, int32_t newBusId) {
  if (!NoticesOn()) return;
  for (TConnection* c = FirstConn; c; c = c->Next) c->ReplaceBusRef(oldBusId, newBusId);
}

void TMacroBlock::SetNoticesEnabled(bool on) {
  NoticesEnabled = on;
  if (on)
    EditorFlags |= efNotices;
  else
    EditorFlags &= ~uint32_t(efNotices);
  for (TBlock* child = FirstChild; child; child = child->Next)
    if (child->GetKind() == bkSubsystem) static_cast<TMacroBlock*>(child)->SetNoticesEnabled(on);
}

// ------------------------------------------------- geometry and labels

void TMacroBlock::ShiftAll(int32_t dx, int32_t dy) {
  if (dx == 0 && dy == 0) return;
  for (TBlock* child = FirstChild; child; child = child->Next) child->Moved(dx, dy, 0, 2);
  for (TConnection* c = FirstConn; c; c = c->Next) c->MoveBy(dx, dy, false);
  for (TConnection* c = FirstConn; c; c = c->Next) c->MoveBy(0, 0, true);
}

void TMacroBlock::MirrorObjects(QPainter* canvas, bool horizontal, bool selectionOnly,
                                bool withPictures) {
  const int32_t reason = withPictures ? (horizontal ? 4 : 5) : 0;
  const int32_t connMode = selectionOnly ? 3 : 0;
  const TERect bounds = selectionOnly ? ContentRect() : AllObjectsRect();
  // 64-bit on the way: the sum of two coordinates may leave 32 bits.
  const int64_t sum = horizontal ? 2 * int64_t(bounds.Left) + bounds.Width
                                 : 2 * int64_t(bounds.Top) + bounds.Height;
  const auto axisSum = static_cast<int32_t>(std::clamp<int64_t>(sum, INT32_MIN, INT32_MAX));
  for (TBlock* b = FirstChild; b; b = b->Next) {
    if (selectionOnly && b->Selected != 1) continue;
    const int32_t oldX = b->X, oldY = b->Y;
    const TERect r = b->GetDrawRect(0, 0, 1.0, false, true, false);
    if (horizontal)
      b->Moved(axisSum - r.Width - 2 * r.Left, 0, reason, connMode);
    else
      b->Moved(0, axisSum - r.Height - 2 * r.Top, reason, connMode);
    const int32_t oldCoord = horizontal ? oldX : oldY;
    const int32_t newCoord = horizontal ? b->X : b->Y;
    for (int32_t i = 0; i < b->ConnList.Count(); ++i) {
      const TConnectionList::TEntry& e = b->ConnList.At(i);
      if (e.Connection)
        e.Connection->MirrorBlockEnd(e.Link(), axisSum, horizontal, oldCoord, newCoord);
    }
    if (withPictures && b->Picture)
      if (TBlockPictureHooks* hooks = BlockPictureHooks())
        hooks->MirrorPicture(b->Picture, canvas, horizontal);
  }
  for (TConnection* c = FirstConn; c; c = c->Next)
    if (!selectionOnly || c->Selected == 1) c->MirrorFreePoints(axisSum, horizontal);
}

void TMacroBlock::UpdateAutoLabels() {
  for (TBlock* child = FirstChild; child; child = child->Next)
    child->UpdateNameLabel();
  for (TConnection* c = FirstConn; c; c = c->Next) c->UpdateAutoLabels();
}

void TMacroBlock::NewPortBlockPosition(int32_t kind, int32_t& x, int32_t& y) {
  bool anyOfKind = false, anyChild = false;
  int32_t kindMinX = INT32_MAX, kindMaxRight = INT32_MIN, kindMaxBottom = INT32_MIN;
  int32_t allMinY = INT32_MAX, allMaxRight = INT32_MIN;
  for (TBlock* b = FirstChild; b; b = b->Next) {
    const TERect r = b->GetDrawRect(0, 0, 1.0, false, true, false);
    anyChild = true;
    allMinY = std::min(allMinY, r.Top);
    allMaxRight = std::max(allMaxRight, r.Right());
    if (b->GetKind() != kind) continue;
    anyOfKind = true;
    kindMinX = std::min(kindMinX, r.Left);
    kindMaxRight = std::max(kindMaxRight, r.Right());
    kindMaxBottom = std::max(kindMaxBottom, r.Top + r.Height);
  }
  if (kind == bkInput || kind == bkBusPort) {
    x = anyOfKind ? kindMinX : 15;
    y = anyOfKind ? kindMaxBottom + 30 : 15;
  } else if (kind == bkOutput) {
    if (anyOfKind) {
      x = kindMaxRight;
      y = kindMaxBottom + 30;
    } else if (anyChild) {
      x = allMaxRight + 30;
      y = allMinY;
    } else {
      x = 75;
      y = 15;
    }
  } else {
    x = 10;
    y = 10;
  }
}

bool TMacroBlock::CheckChildInWorkspace(TBlock* block) {
  if (!block || block->Parent != this || !Window) return false;
  TSubsystemWindowHooks* hooks = SubsystemWindowHooks();
  return hooks && hooks->CheckBlockInWorkspace(Window, block);
}

// ------------------------------------------------------------- undo

void TBlock::RestoreVarStruct(TStructVar* copy) {
  if (!VarStruct || !copy) return;
  // The keeper of stored states hears of the layout change through the
  // deletion inside; the values start fresh in the copy's layout.
  SetVarStruct(copy->CloneStruct(), AutoConns, nullptr, true);
}
