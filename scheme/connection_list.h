#pragma once
// TConnectionList: the connections attached to one block, rebuilt by the
// block's connection compilation. Entries are added at the head; direction
// 1 is an input end, 2 an output end.

#include <cstdint>
#include <vector>

class TConnection;

class TConnectionList {
 public:
  struct TEntry {
    TConnection* Connection;
    int32_t Direction;  // 1 input, 2 output
    void* Link;         // the connection point of the end
  };

  void Clear() { entries_.clear(); entries_.shrink_to_fit(); }
  void Add(TConnection* connection, bool input, void* point);
  bool Contains(const TConnection* connection) const;
  int32_t Count() const { return static_cast<int32_t>(entries_.size()); }
  const TEntry& At(int32_t index) const { return entries_[static_cast<size_t>(index)]; }

 private:
  std::vector<TEntry> entries_;  // the head is the last element
};
