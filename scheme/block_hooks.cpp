// Hook lists of a block: twelve vectors of records, null slots left by
// deletions until the next pack.

#include "scheme/block_hooks.h"

#include <algorithm>
#include <vector>

#include "model_api/zpx_call_modes.h"
#include "scheme/block_run_field.h"

// Owns its twelve vectors and the records in them. A vector exists only from the first hook filed
// in it until a pack finds it empty, so a loop over Lists has to accept null entries, and a loop
// over a vector null slots.
class TBlockHooksList {
 public:
  ~TBlockHooksList() {
    for (std::vector<TBlockHook*>* list : Lists) {
      if (!list) continue;
      for (TBlockHook* hook : *list) delete hook;
      delete list;
    }
  }
  // True when the pack left every list empty.
  bool Pack() {
    bool allEmpty = true;
    for (std::vector<TBlockHook*>*& list : Lists) {
      if (!list) continue;
      // Packing moves later records to lower indexes and may free the vector itself, so it has to
      // wait until no RunOneHookList is walking one.
      list->erase(std::remove(list->begin(), list->end(), nullptr), list->end());
      if (list->empty()) {
        delete list;
        list = nullptr;
      } else {
        allEmpty = false;
      }
    }
    Removed = false;
    return allEmpty;
  }
  // Frees the record at `slot` of `list` and leaves the slot empty.
  void Remove(std::vector<TBlockHook*>& list, size_t slot) {
    delete list[slot];
    // Emptying the slot instead of erasing it keeps the indexes of a run in progress valid.
    list[slot] = nullptr;
    Removed = true;
  }
  bool Removed = false;
  int32_t RunDepth = 0;  // runs in progress (a pack waits for them)
  std::vector<TBlockHook*>* Lists[kBlockHookListCount] = {};
};

namespace {

// Where `handle` sits: list and slot, searched in the given list order.
bool FindBlockHookSlot(TBlockHooksList* hooks, const TBlockHook* handle, const int32_t* order,
                       std::vector<TBlockHook*>*& list, size_t& slot) {
  // A null handle would match an emptied slot, which is why both callers turn null away first.
  for (int32_t k = 0; k < kBlockHookListCount; ++k) {
    std::vector<TBlockHook*>* candidate = hooks->Lists[order[k]];
    if (!candidate) continue;
    auto it = std::find(candidate->begin(), candidate->end(), handle);
    if (it != candidate->end()) {
      list = candidate;
      slot = size_t(it - candidate->begin());
      return true;
    }
  }
  return false;
}

// Both orders name all twelve lists and a record sits in just one, so the order affects the time
// of a search, not its result.
constexpr int32_t kHookSearchForDelete[kBlockHookListCount] = {0, 1, 2, 3, 4,  5,
                                                               6, 7, 8, 9, 10, 11};
// A change looks in the list of other modes first.
constexpr int32_t kHookSearchForChange[kBlockHookListCount] = {11, 0, 1, 2, 3, 4,
                                                               5,  6, 7, 8, 9, 10};

void RunOneHookList(TBlockHooksList* hooks, std::vector<TBlockHook*>* list, int32_t mode,
                    ZPX_BLOCKDATA* data, void* modeData) {
  if (!list) return;
  // By index: a callback may add hooks to this list.
  for (size_t i = 0; i < list->size(); ++i) {
    // The slot is read anew through `list` each time, since a hook added by a callback can move
    // the vector's storage. Such a hook also runs in this same pass.
    TBlockHook* hook = (*list)[i];
    if (!hook || (hook->Mode != mode && hook->Mode != -1)) continue;
    // `hook` may point to freed memory once this returns, so the slot is compared before Flags is
    // read.
    hook->Callback(hook->UserData, mode, data, modeData);
    // The callback may have deleted itself.
    if ((*list)[i] == hook && (hook->Flags & kBlockHookOneShot)) hooks->Remove(*list, i);
  }
}

}  // namespace

TBlockHooks::~TBlockHooks() { Clear(); }

// Whether a block has hooks decides how the calculation's step calls its
// model: a change of it counts as a write of the block's run fields.
void TBlockHooks::Clear() {
  if (!list_) return;
  delete list_;
  // Empty() already answers true when the write is noted.
  list_ = nullptr;
  NoteBlockRunFieldWrite();
}

int32_t BlockHookListOfMode(int32_t mode) {
  switch (mode) {
    case -1: return 0;
    case ZPX_BFM_MODEL: return 1;
    case ZPX_BFM_PREMODEL: return 2;
    case ZPX_BFM_DYNVARCHANGE: return 3;
    case ZPX_BFM_TIMER: return 4;
    case ZPX_BFM_FUNCTIONCALL: return 5;
    case ZPX_BFM_DRAW: return 6;
    case ZPX_BFM_DRAWADDITIONAL: return 7;
    case ZPX_BFM_CONNCHANGEON: return 8;
    case ZPX_BFM_CONNCHANGEERROR: return 9;
    case ZPX_BFM_CONNCHANGEON2: return 10;
    // Modes without a list of their own share the last one, so RunOneHookList still has to compare
    // each record's Mode.
    default: return 11;
  }
}

TBlockHook* AddBlockHook(TBlockHooks& hooks, int32_t mode, TBlockHookCallback callback,
                         void* userData, uint32_t flags) {
  if (!callback) return nullptr;
  if (!hooks.list_) {
    hooks.list_ = new TBlockHooksList;
    // Only the step from no hooks to some is noted; a further hook leaves Empty() as it was.
    NoteBlockRunFieldWrite();
  }
  std::vector<TBlockHook*>*& list = hooks.list_->Lists[BlockHookListOfMode(mode)];
  if (!list) list = new std::vector<TBlockHook*>;
  TBlockHook* hook = new TBlockHook;
  hook->Callback = callback;
  hook->UserData = userData;
  hook->Mode = mode;
  hook->Flags = flags;
  list->push_back(hook);
  // The vectors hold pointers, so this address stays valid as the handle when they grow or are
  // packed.
  return hook;
}

bool ChangeBlockHook(TBlockHooks& hooks, TBlockHook* handle, TBlockHookCallback callback,
                     void* userData, uint32_t flags) {
  if (!callback || !handle || !hooks.List()) return false;
  std::vector<TBlockHook*>* list = nullptr;
  size_t slot = 0;
  if (!FindBlockHookSlot(hooks.List(), handle, kHookSearchForChange, list, slot)) return false;
  TBlockHook* hook = (*list)[slot];
  hook->Callback = callback;
  hook->UserData = userData;
  // RunOneHookList reads Flags after the callback, so a running hook that sets or clears the
  // one-shot bit on itself decides whether it is deleted at the end of that very call.
  hook->Flags = flags;
  return true;
}

bool DeleteBlockHook(TBlockHooks& hooks, TBlockHook* handle) {
  TBlockHooksList* all = hooks.list_;
  if (!handle || !all) return false;
  std::vector<TBlockHook*>* list = nullptr;
  size_t slot = 0;
  if (!FindBlockHookSlot(all, handle, kHookSearchForDelete, list, slot)) return false;
  all->Remove(*list, slot);
  // During a run the pack is left to the guard in RunBlockHooksOfCall. Clear frees `all`, so
  // nothing may use it or `list` afterwards.
  if (all->RunDepth == 0 && all->Pack()) hooks.Clear();
  return true;
}

void RunBlockHooksOfCall(TBlockHooks& hooks, int32_t mode, ZPX_BLOCKDATA* data, void* modeData) {
  TBlockHooksList* all = hooks.list_;
  if (!all) return;
  // Its destructor also runs when a callback throws. Runs can nest: if a callback causes another
  // call on this block, the depth goes to 2, the inner end brings it back to 1 without packing,
  // and the outer end packs.
  struct TRunDepthGuard {
    TBlockHooks& Hooks;
    TBlockHooksList* All;
    ~TRunDepthGuard() {
      if (--All->RunDepth == 0 && All->Removed && All->Pack()) Hooks.Clear();
    }
  } guard{hooks, all};
  ++all->RunDepth;
  RunOneHookList(all, all->Lists[0], mode, data, modeData);
  const int32_t own = BlockHookListOfMode(mode);
  // Mode -1 gives list 0, which has just run, hence the test. Lists[own] is read only now, so a
  // list first created by an every-mode callback is run too.
  if (own != 0) RunOneHookList(all, all->Lists[own], mode, data, modeData);
}

void DeleteAllBlockHooks(TBlockHooks& hooks) {
  TBlockHooksList* all = hooks.list_;
  if (!all) return;
  if (all->RunDepth == 0) {
    hooks.Clear();
    return;
  }
  // The vectors stay because the run in progress still holds a pointer to one; it skips the null
  // slots, and its guard packs at the end.
  for (std::vector<TBlockHook*>* list : all->Lists)
    if (list)
      for (size_t i = 0; i < list->size(); ++i)
        if ((*list)[i]) all->Remove(*list, i);
}

void ResetBlockHookRuns(TBlockHooks& hooks) {
  TBlockHooksList* all = hooks.list_;
  if (!all) return;
  // Left above zero, the depth would hold back every later pack, because the guards would never
  // count it down to zero again.
  all->RunDepth = 0;
  if (all->Removed && all->Pack()) hooks.Clear();
}

int32_t BlockHookCount(const TBlockHooks& hooks, int32_t list) {
  const TBlockHooksList* all = hooks.List();
  if (!all || list < 0 || list >= kBlockHookListCount || !all->Lists[list]) return 0;
  int32_t n = 0;
  // Emptied slots are not counted, so the number is right during a run as well.
  for (const TBlockHook* hook : *all->Lists[list]) n += hook ? 1 : 0;
  return n;
}
