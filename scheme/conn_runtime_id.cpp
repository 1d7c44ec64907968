#include "scheme/conn_runtime_id.h"

#include <cstddef>

#include "scheme/connection.h"
#include "scheme/macro_block.h"

namespace {

// The connection whose RuntimeId `id` is (TConnection has one base line,
// so the member lies at the same place in every kind of connection).
TConnection* OwnerOf(TConnRuntimeId* id) {
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
  constexpr size_t kPlace = offsetof(TConnection, RuntimeId);
#pragma GCC diagnostic pop
  return reinterpret_cast<TConnection*>(reinterpret_cast<char*>(id) - kPlace);
}

}  // namespace

TConnRuntimeId& TConnRuntimeId::operator=(int32_t value) {
  if (value == value_) return *this;
  TConnection* owner = OwnerOf(this);
  if (TMacroBlock* parent = owner->Parent) {
    parent->ConnIds.Remove(value_, owner);
    parent->ConnIds.Add(value, owner);
  }
  value_ = value;
  return *this;
}

TConnIdIndex::TEntry* TConnIdIndex::DenseSlot(int32_t id) {
  if (id < 0) return nullptr;
  const size_t index = static_cast<size_t>(id);
  if (index < dense_.size()) return &dense_[index];
  // The table may grow to twice the ids it holds (and a little more), so
  // that one far id cannot make it huge.
  if (index >= 2 * static_cast<size_t>(denseCount_) + 64) return nullptr;
  const size_t oldSize = dense_.size();
  if (index == oldSize)
    dense_.emplace_back();
  else
    dense_.resize(index + 1);
  // Ids the map took while they lay beyond the table move into it.
  if (!sparse_.empty()) {
    auto it = sparse_.lower_bound(static_cast<int32_t>(oldSize));
    while (it != sparse_.end() && it->first <= id) {
      dense_[static_cast<size_t>(it->first)] = it->second;
      ++denseCount_;
      if (it->first > denseHighest_) denseHighest_ = it->first;
      it = sparse_.erase(it);
    }
  }
  return &dense_[index];
}

void TConnIdIndex::Add(int32_t id, TConnection* holder) {
  if (TEntry* slot = DenseSlot(id)) {
    if (++slot->Count == 1) {
      slot->Holder = holder;
      ++denseCount_;
      if (id > denseHighest_) denseHighest_ = id;
    } else {
      slot->Holder = nullptr;
    }
    return;
  }
  // Far ids mostly come in rising order too: a new highest one goes in at
  // the end without a search down the tree.
  if (sparse_.empty() || sparse_.rbegin()->first < id) {
    sparse_.emplace_hint(sparse_.end(), id, TEntry{1, holder});
    return;
  }
  TEntry& entry = sparse_[id];
  ++entry.Count;
  entry.Holder = entry.Count == 1 ? holder : nullptr;
}

void TConnIdIndex::Remove(int32_t id, TConnection* holder) {
  if (id >= 0 && static_cast<size_t>(id) < dense_.size()) {
    TEntry& slot = dense_[static_cast<size_t>(id)];
    if (slot.Count == 0) return;
    if (slot.Holder == holder) slot.Holder = nullptr;
    if (--slot.Count != 0) return;
    if (--denseCount_ == 0) {
      // Nothing left: the table goes, and with it its memory.
      std::vector<TEntry>().swap(dense_);
      denseHighest_ = -1;
      return;
    }
    while (denseHighest_ >= 0 && dense_[static_cast<size_t>(denseHighest_)].Count == 0)
      --denseHighest_;
    return;
  }
  auto it = sparse_.find(id);
  if (it == sparse_.end()) return;
  if (--it->second.Count == 0) {
    sparse_.erase(it);
    return;
  }
  if (it->second.Holder == holder) it->second.Holder = nullptr;
}

TConnection* TConnIdIndex::SoleHolder(int32_t id) const {
  if (id >= 0 && static_cast<size_t>(id) < dense_.size()) {
    const TEntry& slot = dense_[static_cast<size_t>(id)];
    return slot.Count == 1 ? slot.Holder : nullptr;
  }
  auto it = sparse_.find(id);
  return it != sparse_.end() && it->second.Count == 1 ? it->second.Holder : nullptr;
}
