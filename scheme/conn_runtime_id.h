#pragma once
// The runtime id of a connection and the subsystem's index of the ids its
// connections hold. The id is assigned like a plain number (readers and
// editing code do so directly); every assignment to a connection inside a
// subsystem is recorded in that subsystem's index, so that finding a free
// id takes no walk over the connections.

#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

class TConnection;

class TConnRuntimeId {
 public:
  // Only as TConnection::RuntimeId: the connection is found from the id's
  // place inside it.
  TConnRuntimeId() = default;
  TConnRuntimeId(const TConnRuntimeId&) = delete;
  TConnRuntimeId& operator=(const TConnRuntimeId& other) { return *this = other.value_; }
  TConnRuntimeId& operator=(int32_t value);
  operator int32_t() const { return value_; }

 private:
  int32_t value_ = 0;
};

// Which runtime ids the connections of a subsystem hold, and how many hold
// each (more than one only while an edit makes ids equal on purpose).
// Subsystems number their connections upward from 0, so the ids live in a
// table indexed by the id itself: adding, finding and removing one takes no
// search and no allocation of its own. Ids far beyond the table (or below
// 0), as a file or an edit may give them, go to an ordered map instead; the
// table grows only as far as the ids it holds keep it dense.
class TConnIdIndex {
 public:
  void Add(int32_t id, TConnection* holder);
  void Remove(int32_t id, TConnection* holder);
  bool Contains(int32_t id) const {
    if (id >= 0 && static_cast<size_t>(id) < dense_.size())
      return dense_[static_cast<size_t>(id)].Count != 0;
    return !sparse_.empty() && sparse_.count(id) != 0;
  }
  // The one connection holding `id`; null when none or several hold it.
  TConnection* SoleHolder(int32_t id) const;
  // The highest id held; only when not empty.
  int32_t Highest() const {
    if (sparse_.empty()) return denseHighest_;
    const int32_t sparseHighest = sparse_.rbegin()->first;
    return denseHighest_ > sparseHighest ? denseHighest_ : sparseHighest;
  }

 private:
  // 12 bytes: the table holds an entry per id up to the highest.
  struct __attribute__((packed, aligned(4))) TEntry {
    int32_t Count = 0;
    TConnection* Holder = nullptr;
  };
  // The slot for `id` in the table, growing the table when the id lies
  // close enough beyond it; null when the id belongs to the map.
  TEntry* DenseSlot(int32_t id);

  std::vector<TEntry> dense_;  // slot i: the id i
  int32_t denseCount_ = 0;     // slots in use
  int32_t denseHighest_ = -1;  // highest slot in use, -1 when none
  std::map<int32_t, TEntry> sparse_;
};
