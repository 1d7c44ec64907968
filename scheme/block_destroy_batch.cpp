#include "scheme/block_destroy_batch.h"

#include <algorithm>
#include <utility>

#include "scheme/block.h"
#include "scheme/connection.h"
#include "scheme/macro_block.h"

TBlockDestroyBatch::TBlockDestroyBatch(TMacroBlock* subsystem)
    : subsystem_(subsystem), outer_(active_) {
  active_ = this;
  if (!subsystem) return;
  for (TConnection* c = subsystem->FirstConn; c; c = c->Next) Index(c);
}

TBlockDestroyBatch::TBlockDestroyBatch(TMacroBlock* subsystem,
                                       const std::vector<std::string>& names)
    : subsystem_(subsystem), outer_(active_), restricted_(true), going_(names.begin(), names.end()) {
  active_ = this;
  if (!subsystem) return;
  auto going = [this](TBlock* block) { return block && going_.count(block->NameUtf8()) > 0; };
  for (TConnection* c = subsystem->FirstConn; c; c = c->Next) {
    names_.clear();
    bool refers =
        !c->ListEndBlockNames(names_) || going(c->SourceBlock) || going(c->ErrorReporter());
    for (size_t i = 0; i < names_.size() && !refers; ++i) refers = going_.count(names_[i]) > 0;
    if (!refers) continue;
    referred_ = true;
    Index(c);
  }
}

TBlockDestroyBatch::~TBlockDestroyBatch() {
  // Batches end in the order they began.
  TBlockDestroyBatch** at = &active_;
  while (*at && *at != this) at = &(*at)->outer_;
  if (*at) *at = outer_;
}

TBlockDestroyBatch* TBlockDestroyBatch::For(const TMacroBlock* subsystem) {
  if (!subsystem) return nullptr;
  for (TBlockDestroyBatch* b = active_; b; b = b->outer_)
    if (b->subsystem_ == subsystem) return b;
  return nullptr;
}

void TBlockDestroyBatch::Index(TConnection* connection) {
  order_[connection] = nextOrder_++;
  names_.clear();
  if (!connection->ListEndBlockNames(names_)) {
    always_.push_back(connection);
    return;
  }
  for (const std::string& name : names_) {
    std::vector<TConnection*>& list = byName_[name];
    if (list.empty() || list.back() != connection) list.push_back(connection);
  }
  if (TBlock* source = connection->SourceBlock) byBlock_[source].push_back(connection);
  if (TBlock* reporter = connection->ErrorReporter()) byBlock_[reporter].push_back(connection);
}

std::vector<TConnection*> TBlockDestroyBatch::ConnectionsAt(TBlock* block) const {
  if (restricted_ && !going_.count(block->NameUtf8())) {
    // Not indexed for: every connection, as the walk without a batch.
    walkedAll_ = true;
    std::vector<TConnection*> all;
    for (TConnection* c = subsystem_->FirstConn; c; c = c->Next) all.push_back(c);
    return all;
  }
  std::vector<std::pair<int64_t, TConnection*>> found;
  auto take = [&](const std::vector<TConnection*>& list) {
    for (TConnection* c : list) {
      const auto place = order_.find(c);
      if (place != order_.end()) found.emplace_back(place->second, c);
    }
  };
  if (const auto named = byName_.find(block->NameUtf8()); named != byName_.end())
    take(named->second);
  if (const auto held = byBlock_.find(block); held != byBlock_.end()) take(held->second);
  take(always_);
  std::sort(found.begin(), found.end());
  std::vector<TConnection*> result;
  result.reserve(found.size());
  for (size_t i = 0; i < found.size(); ++i)
    if (i == 0 || found[i].first != found[i - 1].first) result.push_back(found[i].second);
  return result;
}

bool TBlockDestroyBatch::SortInOrder(std::vector<TConnection*>& connections) const {
  std::vector<std::pair<int64_t, TConnection*>> placed;
  placed.reserve(connections.size());
  for (TConnection* c : connections) {
    const auto found = order_.find(c);
    if (found == order_.end()) return false;
    placed.emplace_back(found->second, c);
  }
  std::sort(placed.begin(), placed.end());
  for (size_t i = 0; i < placed.size(); ++i) connections[i] = placed[i].second;
  return true;
}

void TBlockDestroyBatch::ConnAttached(const TMacroBlock* subsystem, TConnection* connection) {
  TBlockDestroyBatch* batch = For(subsystem);
  if (!batch) return;
  // Its ends are not read yet: it is walked for every block.
  batch->order_[connection] = batch->nextOrder_++;
  batch->always_.push_back(connection);
}

void TBlockDestroyBatch::ConnDetached(const TMacroBlock* subsystem, TConnection* connection) {
  if (TBlockDestroyBatch* batch = For(subsystem)) batch->order_.erase(connection);
}
