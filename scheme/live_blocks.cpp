/*
 * Guards one program-wide set of block addresses with a mutex that every function here takes. The
 * visiting functions hold it during the callback, so a visitor must not call back into these
 * functions: the mutex is not recursive.
 */
#include "scheme/live_blocks.h"

#include <mutex>

#include "foundation/pointer_set.h"

namespace {

struct TLiveBlockSet {
  std::mutex Lock;
  TPointerSet Blocks;
};

TLiveBlockSet& LiveBlockSet() {
  // Never destroyed: blocks of static objects may go away after it would.
  static TLiveBlockSet* set = new TLiveBlockSet;
  return *set;
}

}  // namespace

void RegisterLiveBlock(TBlock* block) {
  TLiveBlockSet& set = LiveBlockSet();
  std::lock_guard<std::mutex> guard(set.Lock);
  set.Blocks.Insert(block);
}

void UnregisterLiveBlock(TBlock* block) {
  TLiveBlockSet& set = LiveBlockSet();
  std::lock_guard<std::mutex> guard(set.Lock);
  set.Blocks.Erase(block);
}

// The answer can be outdated once the lock is released; code that goes on to read the block needs
// VisitLiveBlock.
bool IsLiveBlock(const void* pointer) {
  if (!pointer) return false;
  TLiveBlockSet& set = LiveBlockSet();
  std::lock_guard<std::mutex> guard(set.Lock);
  return set.Blocks.Contains(pointer);
}

bool FindAmongLiveBlocks(bool (*visit)(TBlock* block, const void* data), const void* data) {
  TLiveBlockSet& set = LiveBlockSet();
  std::lock_guard<std::mutex> guard(set.Lock);
  return set.Blocks.AnyOf([&](const void* block) {
    return visit(static_cast<TBlock*>(const_cast<void*>(block)), data);
  });
}

bool VisitLiveBlock(const void* block, bool (*visit)(TBlock* block, const void* data),
                    const void* data) {
  if (!block) return false;
  TLiveBlockSet& set = LiveBlockSet();
  std::lock_guard<std::mutex> guard(set.Lock);
  // Lookup and visit share one lock, so the block cannot be unregistered between them.
  return set.Blocks.Contains(block) && visit(static_cast<TBlock*>(const_cast<void*>(block)), data);
}
