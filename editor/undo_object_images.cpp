#include "editor/undo_object_images.h"

#include <memory>
#include <unordered_set>


#include "editor/sys_undo_holder.h"
#include "editor/undo_record_support.h"
#include "foundation/binary_values.h"
#include "foundation/block_creation.h"
#include "foundation/pointer_set.h"
#include "scheme/block_destroy_batch.h"
#include "scheme/class_filter_states_binary.h"
#include "scheme/block_storage_hooks.h"
#include "scheme/connection.h"
#include "scheme/load_parameters.h"
#include "scheme/macro_block.h"
#include "scheme_files/block_binary.h"
#include "scheme_files/class_records_form.h"

namespace {

std::string PrevBlockName(TBlock* block) { return block->Prev ? block->Prev->NameUtf8() : std::string(); }

}  // namespace

bool WriteUndoBlockBodies(TBaseIO* s, const std::vector<TBlock*>& blocks) {
  for (TBlock* b : blocks)
    if (!IOWriteInt(s, b->GetKind()) || !IOWriteUtf8(s, PrevBlockName(b)) ||
        !SaveBinBody(*b, s, 0) || !SaveTreeFilterStatesBin(s, b))
      return false;
  return true;
}

bool WriteUndoConnForms(TBaseIO* s, const std::vector<TConnection*>& conns) {
  for (TConnection* c : conns) {
    const int32_t prev = c->Prev ? int32_t(c->Prev->RuntimeId) : int32_t(c->RuntimeId);
    if (!IOWriteByte(s, uint8_t(c->GetKind())) || !IOWriteInt(s, prev) ||
        !WriteUndoConnection(c, s))
      return false;
  }
  return true;
}

bool WriteUndoOtherConns(TBaseIO* s, const std::vector<TConnection*>& conns) {
  for (TConnection* c : conns)
    if (!IOWriteByte(s, uint8_t(c->GetKind())) || !IOWriteInt(s, c->RuntimeId) ||
        !WriteUndoConnection(c, s))
      return false;
  return true;
}

TBlock* TUndoObjectRestorer::Predecessor(const std::string& storedName) {
  if (storedName.empty()) return nullptr;
  for (auto it = blocks_.rbegin(); it != blocks_.rend(); ++it)
    if (it->first == storedName) return it->second;
  return subsystem_->FindBlockByName(storedName);
}

TConnection* TUndoObjectRestorer::ConnPredecessor(int32_t storedId) {
  for (auto it = conns_.rbegin(); it != conns_.rend(); ++it)
    if (it->first == storedId) return it->second;
  return subsystem_->FindConnById(storedId);
}

bool TUndoObjectRestorer::ReadBlocks(TBaseIO* s, const std::vector<std::string>& names,
                                     bool reopenWindows) {
  // The connections hear of the blocks' variables once, after the blocks.
  THeldRenameNotices notices(subsystem_);
  for (const std::string& storedName : names) {
    int32_t kind = 0;
    std::string prevName;
    if (!IOReadInt(s, kind) || !IOReadUtf8(s, prevName)) return false;
    TBlock* block = CreateBlockOfKind(kind, subsystem_, nullptr, true, true);
    if (!block) return false;
    TLoadParameters params;
    params.MakeNameUnique = true;
    params.OpenWindows = reopenWindows;
    params.KeepIds = true;
    // A body that cannot be read leaves no half-read block behind.
    if (!LoadBinBody(*block, s, params) || !ReadTreeFilterStatesBin(s, block)) {
      delete block;
      return false;
    }
    block->PlaceAfter(Predecessor(prevName));
    blocks_.emplace_back(storedName, block);
  }
  return true;
}

bool TUndoObjectRestorer::ReadConns(TBaseIO* s, const std::vector<int32_t>& ids) {
  for (int32_t storedId : ids) {
    uint8_t kind = 0;
    int32_t prevId = 0;
    if (!IOReadByte(s, kind) || !IOReadInt(s, prevId)) return false;
    TConnection* previous = prevId == storedId ? nullptr : ConnPredecessor(prevId);
    TConnection* c = NewConnectionOfKind(subsystem_, kind);
    if (!c) return false;
    if (!ReadUndoConnection(c, s, true)) {
      delete c;
      return false;
    }
    PlaceUndoConnectionAfter(c, previous);
    conns_.emplace_back(storedId, c);
    readConns_.push_back(c);
  }
  return true;
}

bool TUndoObjectRestorer::ReadOtherConns(TBaseIO* s, int32_t count) {
  for (int32_t i = 0; i < count; ++i) {
    uint8_t kind = 0;
    int32_t id = 0;
    if (!IOReadByte(s, kind) || !IOReadInt(s, id)) return false;
    TConnection* c = subsystem_->FindConnById(id);
    const bool created = !c || c->GetKind() != kind;
    // The form read over replaces the points the blocks' lists name.
    if (!created && !subsystem_->LocalLinkEnds(c, formerEnds_)) linksLocal_ = false;
    if (created) c = NewConnectionOfKind(subsystem_, kind);
    if (!c) return false;
    if (!ReadUndoConnection(c, s, true)) {
      if (created) delete c;
      return false;
    }
    readConns_.push_back(c);
  }
  return true;
}

std::vector<TBlock*> TUndoObjectRestorer::Blocks() const {
  std::vector<TBlock*> blocks;
  for (const auto& entry : blocks_) blocks.push_back(entry.second);
  return blocks;
}

bool DeleteUndoObjects(TMacroBlock* subsystem, const std::vector<std::string>& names,
                       const std::vector<int32_t>& connIds) {
  // The blocks of the names, each looked up once; when every name has a
  // block of its own, whether a block goes is asked of the blocks, else of
  // the names.
  std::vector<TBlock*> found;
  found.reserve(names.size());
  TPointerSet goingBlocks;
  bool eachFound = true;
  for (const std::string& name : names) {
    TBlock* block = subsystem->FindBlockByName(name);
    if (block && goingBlocks.Insert(block))
      found.push_back(block);
    else
      eachFound = false;
  }
  std::unordered_set<std::string> going;
  if (!eachFound) going.insert(names.begin(), names.end());
  const auto goes = [&](const std::string& name) {
    if (!eachFound) return going.count(name) != 0;
    TBlock* block = subsystem->FindBlockByName(name);
    return block && goingBlocks.Contains(block);
  };
  // A connection that goes and ends at a block that stays takes itself
  // off that block's list, which is then built again.
  bool linksKept = subsystem->NoticesOn();
  std::vector<std::string> ends;
  bool endsOnBus = false;
  for (int32_t id : connIds) {
    TConnection* c = subsystem->FindConnById(id);
    if (!c) continue;
    ends.clear();
    if (c->GetKind() == cnkBus || !c->ListEndBlockNames(ends)) linksKept = false;
    for (size_t i = 0; linksKept && i < ends.size(); ++i)
      if (!goes(ends[i])) linksKept = false;
    // Links over a bus reach the lists of blocks elsewhere.
    if (c->EndsOnBus()) endsOnBus = true;
  }
  // Connections that end only at blocks going with them are listed by
  // those blocks alone (while the links are compiled): no other child is
  // asked whether it lists them.
  const bool narrowed = linksKept && !endsOnBus && !subsystem->LinksPending;
  DestroyUndoConnections(subsystem, connIds, narrowed ? &found : nullptr);
  // The blocks of the names as they are now (those listing the connections
  // that went are they).
  std::vector<TBlock*> listers;
  if (!narrowed)
    for (const std::string& name : names)
      if (TBlock* block = subsystem->FindBlockByName(name)) listers.push_back(block);
  const std::vector<TBlock*>& blocks = narrowed ? found : listers;
  // Each block walks only the connections that refer to it.
  std::unique_ptr<TBlockDestroyBatch> batch;
  if (eachFound && blocks.size() == found.size()) {
    batch = std::make_unique<TBlockDestroyBatch>(subsystem, std::move(goingBlocks), blocks);
  } else {
    if (going.empty()) going.insert(names.begin(), names.end());
    batch = std::make_unique<TBlockDestroyBatch>(subsystem, std::move(going), blocks);
  }
  TSysUndoHolder& store = SysUndoHolder();
  const bool single = names.size() < 2;
  // The connections that stay and lose an end at a block that goes, and
  // whether no block going has links reaching further than its own list.
  std::vector<TConnection*> detached;
  std::unordered_set<const TConnection*> detachedSeen;
  bool blocksLocal = true;
  for (const std::string& name : names) {
    TBlock* block = subsystem->FindBlockByName(name);
    if (!block) continue;
    const int32_t kind = block->GetKind();
    if (kind == bkInput || kind == bkOutput || kind == bkBusPort) linksKept = false;
    if (kind == bkInput || kind == bkOutput || kind == bkBusPort || kind == bkSubsystem)
      blocksLocal = false;
    const bool suspended = store.SuspendAll;
    store.SuspendAll = true;
    block->CallManualDelete(single, false);
    store.SuspendAll = suspended;
    // The model may have removed the block itself meanwhile.
    if (subsystem->FindBlockByName(name) != block) continue;
    for (TConnection* c : batch->ConnectionsAt(block))
      if (detachedSeen.insert(c).second) detached.push_back(c);
    DestroyUndoBlock(subsystem, block);
  }
  if (!linksKept) return false;
  if (batch->LeftOtherLinks()) return true;
  // Only connections that stay lost ends: when their links stay within
  // the lists of plain blocks, they alone are compiled again, as the
  // deletion itself does.
  if (!blocksLocal || !batch->OnlyReferred()) return false;
  // In the subsystem's order; one that left meanwhile is found missing
  // from the list (a walk over it then).
  if (!batch->SortInOrder(detached)) {
    detached.clear();
    for (TConnection* c = subsystem->FirstConn; c; c = c->Next)
      if (detachedSeen.count(c)) detached.push_back(c);
  }
  TBlockEndList detachedEnds;
  for (TConnection* c : detached)
    if (!subsystem->LocalLinkEnds(c, detachedEnds)) return false;
  subsystem->CompileLinksAfterDelete({}, {}, detached);
  return true;
}
