/*
 * Answers which connections of a subsystem name or hold a given block, and puts off reading names
 * until a question comes. A change of names only puts the connection on stale_; a query starts
 * with Refresh, which empties that list and files each connection under its name keys or in
 * unlisted_. The query then gathers matches and sorts them by listPlace_, the number by which
 * Place mirrors the order of the linked list. Each connection carries its own indices into stale_
 * and unlisted_ and the keys it is filed under, so it can be taken out without a search of those
 * vectors.
 */
#include "scheme/conn_name_map.h"

#include <algorithm>

#include "scheme/connection.h"
#include "scheme/macro_block.h"

namespace {

// Room between neighbours' places, so that a connection placed between two
// rarely renumbers the list.
constexpr int64_t kPlaceGap = int64_t{1} << 20;
// Room kept for the names to read again once they are read.
constexpr size_t kKeptStaleRoom = 1024;

TConnNameMap::THash hashInUse = nullptr;

}  // namespace

void TConnNameMap::UseHash(THash hash) { hashInUse = hash; }

// For example, a hash of 0x0000000100000003 folds to 0x00000002: the upper half 1 is XORed into
// the lower half 3.
uint32_t TConnNameMap::KeyOf(std::string_view name) {
  const uint64_t hash =
      hashInUse ? hashInUse(name) : static_cast<uint64_t>(std::hash<std::string_view>{}(name));
  // Folded to 32 bits: a connection keeps the keys of its names in place.
  return uint32_t(hash ^ (hash >> 32));
}

// The visit cannot be stopped early, so once a match is found the flag only spares the remaining
// comparisons. A connection that visits no names yields false.
bool TConnNameMap::Names(const TConnection* connection, std::string_view name) {
  struct TLook {
    std::string_view name;
    bool found = false;
  } look{name};
  connection->VisitEndBlockNames(
      [](void* context, const std::string& end) {
        auto* look = static_cast<TLook*>(context);
        if (!look->found && end == look->name) look->found = true;
      },
      &look);
  return look.found;
}

void TConnNameMap::AppendNaming(const std::string& name, std::vector<TConnection*>& found) const {
  byName_.ForEach(KeyOf(name), [&](TConnection* connection) {
    if (Names(connection, name)) found.push_back(connection);
  });
}

// The connections keep their old staleAt_, unlistedAt_ and mappedKeys_. The flag makes a later
// Leave return before it uses those indices on the emptied vectors.
void TConnNameMap::Discard() {
  discarded_ = true;
  byName_.Clear();
  byBlock_.Clear();
  unlisted_.clear();
  stale_.clear();
}

// The connection must already be linked into the list, since Place reads Prev and Next. Block
// pointers set while it had no parent were reported to no map, so they are filed here.
void TConnNameMap::Join(TConnection* connection) {
  if (discarded_) return;
  Place(connection);
  NamesChanged(connection);
  AddRef(connection->SourceBlock, connection);
  AddRef(connection->ErrorBlock, connection);
}

// Keeps listPlace_ strictly rising along the list. Between places 0 and 1048576 a connection gets
// 524288; inserting again and again right after the same neighbour halves the gap, so after 20
// such insertions it is 1 and the next one renumbers the list. That walk covers the connection
// itself, which is already linked.
void TConnNameMap::Place(TConnection* connection) {
  const TConnection* prev = connection->Prev;
  const TConnection* next = connection->Next;
  if (!prev && !next) {
    connection->listPlace_ = 0;
  } else if (!next) {
    connection->listPlace_ = prev->listPlace_ + kPlaceGap;
  } else if (!prev) {
    connection->listPlace_ = next->listPlace_ - kPlaceGap;
  } else if (next->listPlace_ - prev->listPlace_ > 1) {
    connection->listPlace_ = prev->listPlace_ + (next->listPlace_ - prev->listPlace_) / 2;
  } else {
    // No room left between them: the whole list is numbered afresh.
    int64_t place = 0;
    for (TConnection* c = connection->Parent->FirstConn; c; c = c->Next, place += kPlaceGap)
      c->listPlace_ = place;
  }
}

void TConnNameMap::Leave(TConnection* connection) {
  if (discarded_) return;
  Forget(connection);
  // The last entry fills the freed slot and learns its new index. The connection's own index is
  // reset last, because it may itself be that last entry.
  if (connection->staleAt_ >= 0) {
    const size_t at = static_cast<size_t>(connection->staleAt_);
    stale_[at] = stale_.back();
    stale_[at]->staleAt_ = static_cast<int32_t>(at);
    stale_.pop_back();
    connection->staleAt_ = -1;
  }
  DropRef(connection->SourceBlock, connection);
  DropRef(connection->ErrorBlock, connection);
}

// A connection stands in stale_ at most once, however many changes it reports before the next
// query; staleAt_ is its index there, or -1.
void TConnNameMap::NamesChanged(TConnection* connection) {
  if (discarded_ || connection->staleAt_ >= 0) return;
  connection->staleAt_ = static_cast<int32_t>(stale_.size());
  stale_.push_back(connection);
}

void TConnNameMap::BlockRefChanged(TConnection* connection, const TBlock* before,
                                   const TBlock* after) {
  if (discarded_) return;
  DropRef(before, connection);
  AddRef(after, connection);
}

// A connection holding one block as both source and error reporter has two pairs under that key,
// and DropRef takes out one at a time, so clearing one role leaves the other findable.
void TConnNameMap::AddRef(const TBlock* block, TConnection* connection) {
  if (block) byBlock_.Add(KeyOf(block), connection);
}

void TConnNameMap::DropRef(const TBlock* block, TConnection* connection) {
  if (block) byBlock_.Remove(KeyOf(block), connection);
}

// Works from the keys stored at the last filing, not from the current names, which may have
// changed since and would no longer lead to the old pairs.
void TConnNameMap::Forget(TConnection* connection) {
  for (const uint32_t key : connection->mappedKeys_) byName_.Remove(key, connection);
  connection->mappedKeys_.clear();
  if (connection->unlistedAt_ >= 0) {
    const size_t at = static_cast<size_t>(connection->unlistedAt_);
    unlisted_[at] = unlisted_.back();
    unlisted_[at]->unlistedAt_ = static_cast<int32_t>(at);
    unlisted_.pop_back();
    connection->unlistedAt_ = -1;
  }
}

void TConnNameMap::Refresh() {
  while (!stale_.empty()) {
    TConnection* connection = stale_.back();
    stale_.pop_back();
    connection->staleAt_ = -1;
    scratch_.clear();
    const bool listed = connection->VisitEndBlockNames(
        [](void* keys, const std::string& name) {
          static_cast<std::vector<uint32_t>*>(keys)->push_back(KeyOf(name));
        },
        &scratch_);
    if (listed) {
      // Sorted and without duplicates, the keys can be compared directly with mappedKeys_, which
      // is stored in the same form. Two ends at the same block give one key and so one pair in the
      // table.
      std::sort(scratch_.begin(), scratch_.end());
      scratch_.erase(std::unique(scratch_.begin(), scratch_.end()), scratch_.end());
      const auto& mapped = connection->mappedKeys_;
      // An edit that left the same set of keys needs no table work. A connection coming from
      // unlisted_ must go on even if both sets are empty, so that Forget takes it out of there.
      if (connection->unlistedAt_ < 0 && scratch_.size() == mapped.size() &&
          std::equal(scratch_.begin(), scratch_.end(), mapped.begin()))
        continue;
    }
    Forget(connection);
    if (!listed) {
      connection->unlistedAt_ = static_cast<int32_t>(unlisted_.size());
      unlisted_.push_back(connection);
      continue;
    }
    for (const uint32_t key : scratch_) {
      byName_.Add(key, connection);
      connection->mappedKeys_.push_back(key);
    }
  }
  // A whole compilation marks every connection at once: that room is not
  // kept for the small edits that follow.
  if (stale_.capacity() > kKeptStaleRoom) std::vector<TConnection*>().swap(stale_);
}

void TConnNameMap::SortInListOrder(std::vector<TConnection*>& connections) {
  std::sort(connections.begin(), connections.end(), Earlier);
}

bool TConnNameMap::Earlier(const TConnection* a, const TConnection* b) {
  return a->listPlace_ < b->listPlace_;
}

// Distinct connections have distinct places, so sorting brings repeats of one connection together
// and unique can drop them. Whatever the caller had in `found` before `start` keeps its order and
// its repeats.
void TConnNameMap::InListOrderOnce(std::vector<TConnection*>& found, size_t start) {
  const auto from = found.begin() + static_cast<std::ptrdiff_t>(start);
  std::sort(from, found.end(), Earlier);
  found.erase(std::unique(from, found.end()), found.end());
}

void TConnNameMap::ConnectionsAt(const std::string& name, const TBlock* block,
                                 std::vector<TConnection*>& found) {
  Refresh();
  const size_t start = found.size();
  AppendNaming(name, found);
  if (block)
    byBlock_.ForEach(KeyOf(block), [&](TConnection* connection) {
      // Different blocks may share a folded key, so the pointers themselves decide. A connection
      // holding the block in both roles is pushed twice here and reduced to one by
      // InListOrderOnce.
      if (connection->SourceBlock == block || connection->ErrorBlock == block)
        found.push_back(connection);
    });
  found.insert(found.end(), unlisted_.begin(), unlisted_.end());
  InListOrderOnce(found, start);
}

void TConnNameMap::ConnectionsNamingAny(const std::vector<std::string>& names,
                                        std::vector<TConnection*>& found) {
  Refresh();
  const size_t start = found.size();
  for (const std::string& name : names) AppendNaming(name, found);
  found.insert(found.end(), unlisted_.begin(), unlisted_.end());
  InListOrderOnce(found, start);
}
