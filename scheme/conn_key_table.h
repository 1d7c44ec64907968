#pragma once
// TConnKeyTable: connections under 32-bit keys, many under one key, in a
// flat table probed in line from the key's home slot, the keys and the
// connections in two arrays side by side: 12 bytes a pair and no heap block
// per key, the table at most seven eighths full (foundation/open_table_slots.h).
// A pair is removed by moving the pairs behind it back, so a probe ends at
// the first empty slot.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "foundation/open_table_slots.h"

class TConnection;

class TConnKeyTable {
 public:
  void Add(uint32_t key, TConnection* connection) {
    if (!OpenTableHolds(connections_.size(), size_ + 1)) Grow();
    size_t at = Home(key);
    while (connections_[at]) at = Next(at);
    keys_[at] = key;
    connections_[at] = connection;
    ++size_;
  }

  // Removes one pair (key, connection), if there is one.
  void Remove(uint32_t key, const TConnection* connection) {
    if (connections_.empty()) return;
    for (size_t at = Home(key); connections_[at]; at = Next(at))
      if (keys_[at] == key && connections_[at] == connection) return EraseAt(at);
  }

  // `visit(connection)` for every pair under `key`, in no set order.
  template <class TVisit>
  void ForEach(uint32_t key, TVisit&& visit) const {
    if (connections_.empty()) return;
    for (size_t at = Home(key); connections_[at]; at = Next(at))
      if (keys_[at] == key) visit(connections_[at]);
  }

  // Whether `test(connection)` holds for a pair under `key`; stops at the
  // first that does, so a key many connections share costs no more than
  // the probe up to it.
  template <class TTest>
  bool Any(uint32_t key, TTest&& test) const {
    if (connections_.empty()) return false;
    for (size_t at = Home(key); connections_[at]; at = Next(at))
      if (keys_[at] == key && test(connections_[at])) return true;
    return false;
  }

  void Clear() {
    std::vector<uint32_t>().swap(keys_);
    std::vector<TConnection*>().swap(connections_);
    size_ = 0;
  }

 private:
  // Keys may be hashes of little spread (or pointers): mixed before use.
  size_t Home(uint32_t key) const {
    return OpenTableHome(uint64_t{key} * 0x9E3779B97F4A7C15ull, connections_.size());
  }
  size_t Next(size_t at) const { return OpenTableNext(at, connections_.size()); }

  void Grow() {
    std::vector<uint32_t> oldKeys;
    std::vector<TConnection*> oldConnections;
    oldKeys.swap(keys_);
    oldConnections.swap(connections_);
    const size_t slots = OpenTableGrown(oldConnections.size());
    keys_.assign(slots, 0);
    connections_.assign(slots, nullptr);
    size_ = 0;
    for (size_t i = 0; i < oldConnections.size(); ++i)
      if (oldConnections[i]) Add(oldKeys[i], oldConnections[i]);
  }

  void EraseAt(size_t hole) {
    const size_t slots = connections_.size();
    for (size_t at = Next(hole); connections_[at]; at = Next(at)) {
      // A pair whose home lies after the hole (up to where it stands) stays.
      const size_t fromHome = OpenTableDistance(Home(keys_[at]), at, slots);
      if (fromHome >= OpenTableDistance(hole, at, slots)) {
        keys_[hole] = keys_[at];
        connections_[hole] = connections_[at];
        hole = at;
      }
    }
    keys_[hole] = 0;
    connections_[hole] = nullptr;
    --size_;
  }

  std::vector<uint32_t> keys_;
  std::vector<TConnection*> connections_;  // null: empty
  size_t size_ = 0;
};
