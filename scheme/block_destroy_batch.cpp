/*
 * Links the live batches into one static chain and answers, from the subsystem's connection map,
 * which connections touch a block being destroyed. The constructors given names or blocks also ask
 * the map at once and stop at the first connection found, since one is enough to set referred_.
 * ConnectionsAt then serves the walks and remembers what it met, while ConnAttached and
 * ConnDetached keep that memory in step with the subsystem's list and BlockGone drops the answer
 * kept for a finished block.
 */
#include "scheme/block_destroy_batch.h"

#include <algorithm>
#include <utility>

#include "scheme/block.h"
#include "scheme/conn_name_map.h"
#include "scheme/connection.h"
#include "scheme/macro_block.h"

TBlockDestroyBatch::TBlockDestroyBatch(TMacroBlock* subsystem)
    : subsystem_(subsystem), outer_(active_) {
  active_ = this;
}

TBlockDestroyBatch::TBlockDestroyBatch(TMacroBlock* subsystem,
                                       const std::vector<std::string>& names)
    : subsystem_(subsystem), outer_(active_), restricted_(true), going_(names.begin(), names.end()) {
  active_ = this;
  // A batch without a subsystem is still linked into the chain but looks nothing up, and For
  // cannot find it, because a null subsystem gets no batch there.
  if (!subsystem) return;
  std::vector<TConnection*> found;
  for (const std::string& name : going_) {
    subsystem->ConnNames.ConnectionsAt(name, subsystem->FindBlockByName(name), found);
    if (!found.empty()) {
      referred_ = true;
      break;
    }
  }
}

TBlockDestroyBatch::TBlockDestroyBatch(TMacroBlock* subsystem,
                                       std::unordered_set<std::string>&& going,
                                       const std::vector<TBlock*>& blocks)
    : subsystem_(subsystem), outer_(active_), restricted_(true), going_(std::move(going)) {
  active_ = this;
  if (!subsystem) return;
  std::vector<TConnection*> found;
  // A name without its block (or named twice) is asked by name alone.
  if (blocks.size() != going_.size()) {
    for (const std::string& name : going_) {
      subsystem->ConnNames.ConnectionsAt(name, subsystem->FindBlockByName(name), found);
      if (!found.empty()) {
        referred_ = true;
        break;
      }
    }
    return;
  }
  for (TBlock* block : blocks) {
    subsystem->ConnNames.ConnectionsAt(block->NameUtf8(), block, found);
    if (!found.empty()) {
      referred_ = true;
      break;
    }
  }
}

TBlockDestroyBatch::TBlockDestroyBatch(TMacroBlock* subsystem, TPointerSet&& going,
                                       const std::vector<TBlock*>& blocks)
    : subsystem_(subsystem),
      outer_(active_),
      restricted_(true),
      byBlock_(true),
      goingBlocks_(std::move(going)) {
  active_ = this;
  if (!subsystem) return;
  std::vector<TConnection*> found;
  for (TBlock* block : blocks) {
    subsystem->ConnNames.ConnectionsAt(block->NameUtf8(), block, found);
    if (!found.empty()) {
      referred_ = true;
      break;
    }
  }
}

TBlockDestroyBatch::~TBlockDestroyBatch() {
  // Batches end in the order they began.
  TBlockDestroyBatch** at = &active_;
  while (*at && *at != this) at = &(*at)->outer_;
  // The batch is cut out wherever it stands in the chain, so batches begun after it stay linked.
  if (*at) *at = outer_;
}

TBlockDestroyBatch* TBlockDestroyBatch::For(const TMacroBlock* subsystem) {
  if (!subsystem) return nullptr;
  // The search starts at the newest batch, so the innermost one answers if two share a subsystem.
  for (TBlockDestroyBatch* b = active_; b; b = b->outer_)
    if (b->subsystem_ == subsystem) return b;
  return nullptr;
}

std::vector<TConnection*> TBlockDestroyBatch::ConnectionsAt(TBlock* block) const {
  // A block whose answer is kept has already been through the otherWent_ check below, so returning
  // early loses nothing.
  if (block && block == lastBlock_) return lastFound_;
  if (restricted_ && !(byBlock_ ? goingBlocks_.Contains(block) : going_.count(block->NameUtf8()) != 0))
    otherWent_ = true;
  std::vector<TConnection*> found;
  if (!subsystem_) return found;
  subsystem_->ConnNames.ConnectionsAt(block->NameUtf8(), block, found);
  met_.insert(found.begin(), found.end());
  lastBlock_ = block;
  lastFound_ = found;
  return found;
}

void TBlockDestroyBatch::BlockGone(const TBlock* block) {
  if (block != lastBlock_) return;
  lastBlock_ = nullptr;
  lastFound_.clear();
}

bool TBlockDestroyBatch::SortInOrder(std::vector<TConnection*>& connections) const {
  // The whole list is checked before sorting starts, so a connection that has left is not handed
  // to the sort.
  for (TConnection* c : connections)
    if (!met_.count(c)) return false;
  TConnNameMap::SortInListOrder(connections);
  return true;
}

void TBlockDestroyBatch::ConnAttached(const TMacroBlock* subsystem, TConnection* connection) {
  if (TBlockDestroyBatch* batch = For(subsystem)) {
    batch->added_ = true;
    // The new connection may refer to the block kept.
    batch->BlockGone(batch->lastBlock_);
  }
}

void TBlockDestroyBatch::ConnDetached(const TMacroBlock* subsystem, TConnection* connection) {
  if (TBlockDestroyBatch* batch = For(subsystem)) {
    // The pointer leaves both met_ and the kept answer, so a later walk of the same block does not
    // get a connection that is no longer in the list.
    batch->met_.erase(connection);
    std::vector<TConnection*>& kept = batch->lastFound_;
    kept.erase(std::remove(kept.begin(), kept.end(), connection), kept.end());
  }
}
