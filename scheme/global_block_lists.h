#pragma once
// Named lists of blocks that lie anywhere in the scheme, kept for models
// that address a set of blocks together (for example to call one function
// in all of them). Every user of a name shares one list; the lists hang in
// one program-wide holder in creation order. A list does not own its
// blocks and may hold null entries where blocks were removed.

#include <cstdint>
#include <string>

#include "foundation/pointer_list.h"

class TBlock;
class TGlobalBlockListHolder;
struct ZPX_FUNCTIONCALLDATA;

class TGlobalBlockList {
 public:
  // Empty, count 0; with a holder, linked in as its newest list.
  explicit TGlobalBlockList(TGlobalBlockListHolder* holder);
  ~TGlobalBlockList();
  TGlobalBlockList(const TGlobalBlockList&) = delete;
  TGlobalBlockList& operator=(const TGlobalBlockList&) = delete;

  void LinkInto(TGlobalBlockListHolder* holder);
  void Unlink();

  // Appends the block unless it is present; its index; -1 for null.
  int32_t AddBlock(TBlock* block);
  // Every entry of the block becomes null; trailing null entries go.
  void RemoveBlock(TBlock* block);
  // Calls the blocks in index order (flag 2: ask each first, flag 4: stop
  // once a model set Stop); the number of blocks called.
  int32_t BroadcastFunctionCall(ZPX_FUNCTIONCALLDATA& record, uint32_t flags);
  int32_t EntryCount() const { return Blocks.Count; }
  // The entry (null for a hole) with error 0; outside the entries null
  // with error 1.
  TBlock* GetBlock(int32_t index, int32_t& error) const {
    error = index < 0 || index >= Blocks.Count ? 1 : 0;
    return error ? nullptr : EntryAt(index);
  }
  TBlock* EntryAt(int32_t index) const {
    return static_cast<TBlock*>(Blocks.GetItem(index));
  }

  TGlobalBlockList* Prev = nullptr;
  TGlobalBlockList* Next = nullptr;
  TGlobalBlockListHolder* Holder = nullptr;
  std::string Name;  // compared byte by byte
  int32_t RefCount = 0;
  TVList Blocks;
};

class TGlobalBlockListHolder {
 public:
  TGlobalBlockListHolder() = default;
  ~TGlobalBlockListHolder() { Clear(); }
  TGlobalBlockListHolder(const TGlobalBlockListHolder&) = delete;
  TGlobalBlockListHolder& operator=(const TGlobalBlockListHolder&) = delete;

  TGlobalBlockList* FindByName(const std::string& name);
  // The list of that name counted once more, or a new one with count 1.
  TGlobalBlockList* Acquire(const std::string& name);
  // Counts down; the list is destroyed when its last user goes.
  void Release(TGlobalBlockList* list);
  void RemoveBlockFromAll(TBlock* block);
  // Destroys every list whatever its count (scheme closed, program end).
  void Clear();
  // Whether the pointer is one of the holder's lists.
  bool Contains(const TGlobalBlockList* list) const;

  TGlobalBlockList* First = nullptr;
  TGlobalBlockList* Last = nullptr;
};

// The program's holder.
TGlobalBlockListHolder& GlobalBlockLists();
