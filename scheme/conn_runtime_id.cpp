#include "scheme/conn_runtime_id.h"

#include "scheme/connection.h"
#include "scheme/macro_block.h"

TConnRuntimeId& TConnRuntimeId::operator=(int32_t value) {
  if (value == value_) return *this;
  if (TMacroBlock* parent = owner_->Parent) {
    parent->ConnIds.Remove(value_, owner_);
    parent->ConnIds.Add(value, owner_);
  }
  value_ = value;
  return *this;
}

void TConnIdIndex::Add(int32_t id, TConnection* holder) {
  // Ids mostly come in rising order (a loading scheme numbers its
  // connections upward): a new highest id goes in at the end without a
  // search down the tree.
  if (entries_.empty() || entries_.rbegin()->first < id) {
    entries_.emplace_hint(entries_.end(), id, TEntry{1, holder});
    return;
  }
  TEntry& entry = entries_[id];
  ++entry.Count;
  entry.Holder = entry.Count == 1 ? holder : nullptr;
}

void TConnIdIndex::Remove(int32_t id, TConnection* holder) {
  auto it = entries_.find(id);
  if (it == entries_.end()) return;
  if (--it->second.Count == 0) {
    entries_.erase(it);
    return;
  }
  if (it->second.Holder == holder) it->second.Holder = nullptr;
}

TConnection* TConnIdIndex::SoleHolder(int32_t id) const {
  auto it = entries_.find(id);
  return it != entries_.end() && it->second.Count == 1 ? it->second.Holder : nullptr;
}
