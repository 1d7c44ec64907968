#pragma once
// TConnectionList: the connections attached to one block, rebuilt by the
// block's connection compilation. Entries are added at the head; direction
// 1 is an input end, 2 an output end.

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "foundation/compact_vector.h"

class TBlock;
class TConnection;
class TMacroBlock;
struct ZPX_POINTDESCRIPTION;

// A far end met by a link walk: the walk's data, the end's description and
// the caller's argument. An answer of 0 ends the walk at that end's block.
typedef int32_t (*TFarEndCallback)(void* data, ZPX_POINTDESCRIPTION* record, void* argument);

// Flags of a far-end walk.
enum : uint32_t {
  fewSwitchedOff = 0x08,  // also connections that are switched off
  fewInputs = 0x10,       // report far ends that are inputs
  fewOutputs = 0x20,      // report far ends that are outputs
};

class TConnectionList {
 public:
  // One attached end in 16 bytes (a scheme holds one per connection end):
  // the end's direction rides in the low bit of its point's address, which
  // points, being at least 2-aligned, leave clear.
  class TEntry {
   public:
    TEntry(TConnection* connection, bool input, void* link)
        : Connection(connection),
          linkBits_(reinterpret_cast<uintptr_t>(link) | (input ? 0u : 1u)) {}

    TConnection* Connection;
    // 1 input, 2 output.
    int32_t Direction() const { return (linkBits_ & 1u) ? 2 : 1; }
    // The connection point of the end.
    void* Link() const { return reinterpret_cast<void*>(linkBits_ & ~uintptr_t(1)); }

   private:
    uintptr_t linkBits_;
  };
  static_assert(sizeof(TEntry) == 16);

  void Clear() { entries_.clear(); entries_.shrink_to_fit(); }
  void Add(TConnection* connection, bool input, void* point);
  bool Contains(const TConnection* connection) const;
  int32_t Count() const { return static_cast<int32_t>(entries_.size()); }
  const TEntry& At(int32_t index) const { return entries_[static_cast<size_t>(index)]; }
  // The entries of the connections `going` names leave; the others keep
  // their order.
  void RemoveConnections(const std::unordered_set<const TConnection*>& going);
  // Puts the entries in the order of their connections' ranks (every
  // connection of the list has one), keeping the order of equal ranks.
  void OrderByConnection(const std::unordered_map<const TConnection*, int32_t>& rank);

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

  // Walks (bodies in connection_list_walks.cpp). Every input entry, or
  // every entry with `all`, lets its connection add the model blocks that
  // feed it to `blocks` (each once; `within` as in
  // TConnection::CollectSourceBlocks).
  void NotifyLinks(std::vector<TBlock*>& blocks, TMacroBlock* within, bool all) const;
  // Every entry's connection walks its far ends from the entry's point
  // (connections switched off only with fewSwitchedOff); with `restrict`
  // only entries of direction 1 (`direction` set) or 2 (clear). The block
  // of the first far end the callback answers 0 for, else null.
  TBlock* EnumLinkedPoints(void* data, bool direction, void* argument, TFarEndCallback callback,
                           uint32_t flags, bool restrict) const;

 private:
  // The head is the last element. A compact vector: every block holds a
  // list, and a scheme has many blocks.
  TCompactVector<TEntry> entries_;
};
