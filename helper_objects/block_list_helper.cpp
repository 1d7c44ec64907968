/*
 * Collects pointers to blocks and connections in two lists that do not own them. Fill and the add
 * methods append, and shared templates give both lists the same rules. Entries that are removed or
 * deleted become null instead of being erased, so the others keep their index, and code that walks
 * the lists must expect nulls.
 */
#include "helper_objects/block_list_helper.h"

#include <algorithm>

#include "scheme/block.h"
#include "scheme/block_public_flags.h"
#include "scheme/connection.h"
#include "scheme/macro_block.h"

namespace {

// Both groups share one selection number without overlapping: the block bits add up to 79, the
// connection bits to 48.
constexpr int32_t kBlockListBlockBits = 1 | 2 | 4 | 8 | 64;
constexpr int32_t kBlockListConnBits = 16 | 32;

// Whether `bits` choose the object of `bit` within its group: no bits at
// all, or every bit of the group, choose the whole group.
bool BlockListChooses(int32_t bits, int32_t group, int32_t bit) {
  // With bits 2, a block of bit 4 is not chosen (own is 2, neither 79 nor containing 4), and
  // neither is any connection, whose own is 0.
  const int32_t own = bits & group;
  return bits == 0 || own == group || (own & bit) != 0;
}

template <typename T>
int32_t BlockListAdd(std::vector<T*>& items, T* item, bool unique) {
  // With unique set, an item already listed is not added and its first index is returned;
  // otherwise duplicates are allowed.
  if (unique) {
    const auto it = std::find(items.begin(), items.end(), item);
    if (it != items.end()) return static_cast<int32_t>(it - items.begin());
  }
  items.push_back(item);
  return static_cast<int32_t>(items.size()) - 1;
}

template <typename T>
bool BlockListRemove(std::vector<T*>& items, const T* item) {
  // Every occurrence is cleared, then nulls at the end are cut off: removing a from [a, b, a, c]
  // gives [null, b, null, c], and removing c after that gives [null, b].
  bool found = false;
  for (T*& entry : items)
    if (entry == item) {
      entry = nullptr;
      found = true;
    }
  while (!items.empty() && !items.back()) items.pop_back();
  return found;
}

template <typename T>
int32_t BlockListIndex(const std::vector<T*>& items, const T* item) {
  const auto it = std::find(items.begin(), items.end(), item);
  return it == items.end() ? -1 : static_cast<int32_t>(it - items.begin());
}

}  // namespace

// Appends without clearing. A subsystem comes before its own content and is entered even when it
// is not chosen itself; connections of nested levels come before those of the outer one.
void TListHelper::Fill(TMacroBlock* subsystem, int32_t selection, bool nested) {
  if (!subsystem) return;
  for (TBlock* b = subsystem->FirstChild; b; b = b->Next) {
    const int32_t kind = b->GetKind();
    if (BlockListChooses(selection, kBlockListBlockBits, DescriptionBlockType(kind)))
      Blocks.push_back(b);
    if (nested && kind == bkSubsystem) Fill(static_cast<TMacroBlock*>(b), selection, true);
  }
  for (TConnection* c = subsystem->FirstConn; c; c = c->Next)
    if (BlockListChooses(selection, kBlockListConnBits, c->GetKind() == cnkBus ? 32 : 16))
      Conns.push_back(c);
}

int32_t TListHelper::AddBlock(TBlock* block, bool unique) { return BlockListAdd(Blocks, block, unique); }
int32_t TListHelper::AddConn(TConnection* connection, bool unique) {
  return BlockListAdd(Conns, connection, unique);
}
bool TListHelper::RemoveBlock(const TBlock* block) { return BlockListRemove(Blocks, block); }
bool TListHelper::RemoveConn(const TConnection* connection) {
  return BlockListRemove(Conns, connection);
}
int32_t TListHelper::BlockIndex(const TBlock* block) const { return BlockListIndex(Blocks, block); }
int32_t TListHelper::ConnIndex(const TConnection* connection) const {
  return BlockListIndex(Conns, connection);
}

int32_t TListHelper::Command(int32_t command, intptr_t, intptr_t) {
  switch (command) {
    case 3:
      // Swapping with an empty vector also frees the memory, which clear() would keep.
      std::vector<TBlock*>().swap(Blocks);
      std::vector<TConnection*>().swap(Conns);
      return 1;
    case 4:
      std::reverse(Blocks.begin(), Blocks.end());
      return 1;
    case 5:
      std::reverse(Conns.begin(), Conns.end());
      return 1;
    default:
      return 0;
  }
}

// The array is the list's own storage, so the pointer holds only until the list grows or is
// emptied. The count includes null entries.
const void* TListHelper::GetArray(int32_t id, int32_t, int32_t* count) {
  const void* first = nullptr;
  int32_t n = 0;
  if (id == 0 && !Blocks.empty()) {
    first = Blocks.data();
    n = static_cast<int32_t>(Blocks.size());
  } else if (id == 1 && !Conns.empty()) {
    first = Conns.data();
    n = static_cast<int32_t>(Conns.size());
  }
  if (count) *count = n;
  return first;
}

int32_t TListHelper::GetInt(int32_t id, int32_t) {
  switch (id) {
    case 0: return DropDeleted ? 1 : 0;
    case 1: return static_cast<int32_t>(Blocks.size());
    case 2: return static_cast<int32_t>(Conns.size());
    default: return 0;
  }
}

void TListHelper::SetInt(int32_t id, int32_t, int32_t value) {
  if (id == 0) DropDeleted = value != 0;
}

// Unlike RemoveBlock this does not cut nulls off the end, so the count and all indexes stay the
// same while a model walks the list.
void TListHelper::BlockDeleted(TBlock* block) { std::replace(Blocks.begin(), Blocks.end(), block, static_cast<TBlock*>(nullptr)); }

void TListHelper::ConnDeleted(TConnection* connection) {
  std::replace(Conns.begin(), Conns.end(), connection, static_cast<TConnection*>(nullptr));
}
