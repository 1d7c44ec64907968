#include "scheme/live_blocks.h"

#include <mutex>
#include <unordered_set>

namespace {

struct TLiveBlockSet {
  std::mutex Lock;
  std::unordered_set<const void*> Blocks;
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
  set.Blocks.insert(block);
}

void UnregisterLiveBlock(TBlock* block) {
  TLiveBlockSet& set = LiveBlockSet();
  std::lock_guard<std::mutex> guard(set.Lock);
  set.Blocks.erase(block);
}

bool IsLiveBlock(const void* pointer) {
  if (!pointer) return false;
  TLiveBlockSet& set = LiveBlockSet();
  std::lock_guard<std::mutex> guard(set.Lock);
  return set.Blocks.count(pointer) != 0;
}

bool FindAmongLiveBlocks(bool (*visit)(TBlock* block, const void* data), const void* data) {
  TLiveBlockSet& set = LiveBlockSet();
  std::lock_guard<std::mutex> guard(set.Lock);
  for (const void* block : set.Blocks)
    if (visit(static_cast<TBlock*>(const_cast<void*>(block)), data)) return true;
  return false;
}

bool VisitLiveBlock(const void* block, bool (*visit)(TBlock* block, const void* data),
                    const void* data) {
  if (!block) return false;
  TLiveBlockSet& set = LiveBlockSet();
  std::lock_guard<std::mutex> guard(set.Lock);
  return set.Blocks.count(block) != 0 && visit(static_cast<TBlock*>(const_cast<void*>(block)), data);
}
