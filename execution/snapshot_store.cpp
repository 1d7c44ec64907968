// The store of saved block states and its upkeep as blocks change or go.

#include "execution/snapshot_store.h"

#include <memory>

#include "execution/model_detach_listeners.h"
#include "foundation/local_mem_io.h"
#include "scheme/block.h"
#include "scheme/scheme_object_listeners.h"

namespace {

// The sets of the store, created on first use and freed when empty.
std::vector<TBlockSnapShotsSet*>* gSnapShotSets = nullptr;
// While a restore walks a list, models it calls may delete blocks or slots:
// snapshots then only lose their block and slot deletions wait, so that the
// walk never reads a freed snapshot.
int32_t gSnapShotWalks = 0;
// Slots whose deletion was requested during a walk; the outermost LoadSystemState deletes them
// once its walk is over.
std::vector<int32_t> gSnapShotDeferredDeletes;
// Set when DropBlock ran during a walk and could only blank block pointers; the end of the walk
// then sweeps out those snapshots.
bool gSnapShotPurgePending = false;

// Drops a block's snapshots whenever the stored ones stop fitting it.
class TSnapShotStoreListener : public TSchemeObjectListener {
 public:
  void BlockDestroying(TBlock* block) override { DropBlockSnapShots(block); }
  void BlockDetached(TBlock* block) override { DropBlockSnapShots(block); }
  void BlockVarLayoutChanging(TBlock* block) override { DropBlockSnapShots(block); }
};

// One static object serves registration and removal, so both calls pass the same address.
TSnapShotStoreListener& SnapShotStoreListener() {
  static TSnapShotStoreListener listener;
  return listener;
}

// A detached model's private state no longer belongs to the block.
class TSnapShotDetachListener : public TModelDetachListener {
 public:
  void AfterModelCleanup(TBlock* block) override { DropBlockSnapShots(block); }
};

TSnapShotDetachListener& SnapShotDetachListener() {
  static TSnapShotDetachListener listener;
  return listener;
}

// The listeners are added when the vector is created, and FreeSystemStates removes both together,
// so a second set does not register them again. With `create` false a missing key gives null and
// allocates nothing.
TBlockSnapShotsSet* SnapShotSetByKey(int32_t key, bool create) {
  if (gSnapShotSets)
    for (TBlockSnapShotsSet* set : *gSnapShotSets)
      if (set->Key == key) return set;
  if (!create) return nullptr;
  if (!gSnapShotSets) {
    gSnapShotSets = new std::vector<TBlockSnapShotsSet*>;
    AddSchemeObjectListener(&SnapShotStoreListener());
    AddModelDetachListener(&SnapShotDetachListener());
  }
  gSnapShotSets->push_back(new TBlockSnapShotsSet(key));
  return gSnapShotSets->back();
}

void DropEmptySnapShotSets() {
  if (!gSnapShotSets) return;
  // Backwards, so that an erase does not shift entries still to be visited.
  for (size_t i = gSnapShotSets->size(); i-- > 0;) {
    if (!(*gSnapShotSets)[i]->Empty()) continue;
    delete (*gSnapShotSets)[i];
    gSnapShotSets->erase(gSnapShotSets->begin() + static_cast<std::ptrdiff_t>(i));
  }
  // This frees the vector too, so a caller has to test gSnapShotSets again before using it.
  if (gSnapShotSets->empty()) FreeSystemStates();
}

}  // namespace

TBlockSnapShotsSet::~TBlockSnapShotsSet() {
  for (TBlockSnapShots* list : slots_) delete list;
}

int32_t TBlockSnapShotsSet::Store(TBlockSnapShots* list, int32_t slot) {
  // A list being restored is never replaced under the walk.
  if (slot >= 0 && slot < SlotCount() && gSnapShotWalks == 0) {
    delete slots_[static_cast<size_t>(slot)];
    slots_[static_cast<size_t>(slot)] = list;
    return slot;
  }
  // FreeSlots is a hint that a hole may exist, and only a scan that finds none clears it. With
  // slots {A, null, B} and slot -1 the list goes into 1 and the hint stays set; the next such call
  // scans in vain, clears it and appends slot 3.
  if (FreeSlots) {
    for (size_t i = 0; i < slots_.size(); ++i) {
      if (slots_[i]) continue;
      slots_[i] = list;
      return static_cast<int32_t>(i);
    }
    FreeSlots = false;
  }
  slots_.push_back(list);
  return SlotCount() - 1;
}

TBlockSnapShots* TBlockSnapShotsSet::At(int32_t slot) const {
  if (slot < 0 || slot >= SlotCount()) return nullptr;
  return slots_[static_cast<size_t>(slot)];
}

void TBlockSnapShotsSet::Delete(int32_t slot) {
  if (slot < 0 || slot >= SlotCount()) return;
  delete slots_[static_cast<size_t>(slot)];
  // The entry is nulled rather than erased, because erasing would renumber the slots behind it.
  slots_[static_cast<size_t>(slot)] = nullptr;
  FreeSlots = true;
}

bool TBlockSnapShotsSet::Empty() const {
  for (TBlockSnapShots* list : slots_)
    if (list) return false;
  return true;
}

void TBlockSnapShotsSet::DropBlock(const TBlock* block) {
  for (TBlockSnapShots*& list : slots_) {
    if (!list) continue;
    // During a walk the links stay intact, so the walk can still step on from a snapshot whose
    // block has gone.
    if (gSnapShotWalks > 0) {
      for (TBlockSnapShot* p = list->First; p; p = p->Next)
        if (p->Block == block) p->Block = nullptr;
      gSnapShotPurgePending = true;
      continue;
    }
    TBlockSnapShot** link = &list->First;
    while (*link) {
      TBlockSnapShot* snapshot = *link;
      // A null block marks a snapshot orphaned during a walk. Passing null for `block` therefore
      // sweeps out just the orphans.
      if (snapshot->Block == block || snapshot->Block == nullptr) {
        *link = snapshot->Next;
        delete snapshot;
      } else {
        link = &snapshot->Next;
      }
    }
    // Giving up the empty list makes At return null for the slot and lets Empty see that the set
    // is no longer needed.
    if (!list->First) {
      delete list;
      list = nullptr;
      FreeSlots = true;
    }
  }
}

int32_t SaveSystemState(TBlock* block, int32_t slot, bool nested, TSnapShotFilter filter) {
  if (!block) return -1;
  auto list = std::make_unique<TBlockSnapShots>();
  TSnapShotSaveAux context;
  context.Filter = filter;
  context.Nested = nested;
  context.List = list.get();
  // The state stream belongs to the outermost save only.
  std::unique_ptr<TLocalMemIO> ownStream;
  // A save started from inside another one finds the stream already set, shares it and leaves it
  // in place at its end.
  if (!StateSaveStream()) {
    ownStream = std::make_unique<TLocalMemIO>();
    ownStream->Create(0, TLocalMemIO::AdaptiveStep);
    SetStateSaveStream(ownStream.get());
  }
  block->CallSaveState(context);
  if (ownStream) SetStateSaveStream(nullptr);
  // Leaving before the store is touched keeps the old list in `slot` when nothing was saved; the
  // unique_ptr frees the new one.
  if (!list->First) return -1;
  return SnapShotSetByKey(0, true)->Store(list.release(), slot);
}

bool LoadSystemState(int32_t slot, TSnapShotFilter filter) {
  TBlockSnapShotsSet* set = SnapShotSetByKey(0, false);
  TBlockSnapShots* list = set ? set->At(slot) : nullptr;
  if (!list) return false;
  int32_t keepGoing = 1;
  ++gSnapShotWalks;
  for (TBlockSnapShot* snapshot = list->First; snapshot && keepGoing == 1;
       snapshot = snapshot->Next) {
    if (!snapshot->Block) continue;
    // A filter result of 0 skips this snapshot. Setting keepGoing to anything but 1 ends the walk
    // after this snapshot, which is still loaded if the filter returned non-zero.
    if (filter && filter(snapshot->Block, &keepGoing) == 0) continue;
    // Tested again because the filter may have deleted the block, in which case DropBlock has
    // blanked the pointer.
    if (snapshot->Block) snapshot->Block->LoadStateFromSnapshot(snapshot);
  }
  // A model may start a load inside this one, so the postponed work waits until the outermost walk
  // has ended. The count is 0 by then, and DeleteSystemState deletes at once instead of queueing
  // again.
  if (--gSnapShotWalks == 0) {
    std::vector<int32_t> deletes;
    deletes.swap(gSnapShotDeferredDeletes);
    for (int32_t deferred : deletes) DeleteSystemState(deferred);
    if (gSnapShotPurgePending) {
      gSnapShotPurgePending = false;
      DropBlockSnapShots(nullptr);
    }
  }
  return true;
}

void DeleteSystemState(int32_t slot) {
  TBlockSnapShotsSet* set = SnapShotSetByKey(0, false);
  if (!set) return;
  if (gSnapShotWalks > 0) {
    gSnapShotDeferredDeletes.push_back(slot);
    return;
  }
  set->Delete(slot);
  DropEmptySnapShotSets();
}

TBlockSnapShotsSet* SystemStateSet() { return SnapShotSetByKey(0, false); }

// Empty sets are removed after the loop, since that erases from the vector being iterated.
void DropBlockSnapShots(const TBlock* block) {
  if (!gSnapShotSets) return;
  for (TBlockSnapShotsSet* set : *gSnapShotSets) set->DropBlock(block);
  DropEmptySnapShotSets();
}

void FreeSystemStates() {
  // A walk in progress still reads the lists, so nothing is freed during one.
  if (!gSnapShotSets || gSnapShotWalks > 0) return;
  for (TBlockSnapShotsSet* set : *gSnapShotSets) delete set;
  delete gSnapShotSets;
  gSnapShotSets = nullptr;
  RemoveSchemeObjectListener(&SnapShotStoreListener());
  RemoveModelDetachListener(&SnapShotDetachListener());
}
