#pragma once
// The runtime id of a connection and the subsystem's index of the ids its
// connections hold. The id is assigned like a plain number (readers and
// editing code do so directly); every assignment to a connection inside a
// subsystem is recorded in that subsystem's index, so that finding a free
// id takes no walk over the connections.

#include <cstdint>
#include <map>

class TConnection;

class TConnRuntimeId {
 public:
  explicit TConnRuntimeId(TConnection* owner) : owner_(owner) {}
  TConnRuntimeId(const TConnRuntimeId&) = delete;
  TConnRuntimeId& operator=(const TConnRuntimeId& other) { return *this = other.value_; }
  TConnRuntimeId& operator=(int32_t value);
  operator int32_t() const { return value_; }

 private:
  TConnection* owner_;
  int32_t value_ = 0;
};

// Which runtime ids the connections of a subsystem hold, and how many hold
// each (more than one only while an edit makes ids equal on purpose).
class TConnIdIndex {
 public:
  void Add(int32_t id, TConnection* holder);
  void Remove(int32_t id, TConnection* holder);
  bool Contains(int32_t id) const {
    // Beyond the highest id nothing is held: answered without a search.
    return !entries_.empty() && id <= entries_.rbegin()->first && entries_.count(id) != 0;
  }
  // The one connection holding `id`; null when none or several hold it.
  TConnection* SoleHolder(int32_t id) const;
  // The highest id held; only when not empty.
  int32_t Highest() const { return entries_.rbegin()->first; }

 private:
  struct TEntry {
    int32_t Count = 0;
    TConnection* Holder = nullptr;
  };
  std::map<int32_t, TEntry> entries_;
};
