#pragma once
// TConnectionList: the connections attached to one block, rebuilt by the
// block's connection compilation. Entries are added at the head; direction
// 1 is an input end, 2 an output end.

#include <cstddef>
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

  // Link queries in list order (the newest entry first). Entries without a
  // connection never count. Direction choice: both flags take either
  // direction, otherwise wantInput takes inputs and anything else outputs.
  // A list of the same entries in the opposite list order.
  TConnectionList Copy() const;
  // Whether an entry's connection has that runtime id.
  bool ContainsConnection(int32_t runtimeId) const;
  // The n-th (from 0) qualifying entry, or null.
  const TEntry* LinkAt(int32_t n, bool wantInput, bool wantOutput) const;
  // The qualifying entry whose connection has the smallest runtime id above
  // that of `after` (any id without `after`); on equal ids the one met first.
  // Calls that pass the previous answer visit the links in ascending id order.
  const TEntry* NextLinkAfter(const TConnection* after, bool wantInput, bool wantOutput) const;

 private:
  std::vector<TEntry> entries_;  // the head is the last element
};
