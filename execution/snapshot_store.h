#pragma once
// The program's store of saved block states: sets of numbered slots, each
// slot holding the snapshots of one save (newest first). Models save and
// restore through it; snapshots of a block go as soon as the block goes,
// its variable layout changes or its model is detached. The store lives in
// memory only and is emptied when the scheme closes.

#include <cstdint>
#include <vector>

#include "scheme/block_state.h"

class TBlock;

class TBlockSnapShotsSet {
 public:
  explicit TBlockSnapShotsSet(int32_t key) : Key(key) {}
  ~TBlockSnapShotsSet();
  TBlockSnapShotsSet(const TBlockSnapShotsSet&) = delete;
  TBlockSnapShotsSet& operator=(const TBlockSnapShotsSet&) = delete;

  // Puts the list (owned from now on) into `slot` when it is one of the
  // set's slots (the old list there is freed), else into the first free
  // slot or a new one at the end. The slot used.
  int32_t Store(TBlockSnapShots* list, int32_t slot);
  // Null for an empty or missing slot.
  TBlockSnapShots* At(int32_t slot) const;
  void Delete(int32_t slot);
  bool Empty() const;
  // Unlinks and frees every snapshot of the block; lists left empty go.
  void DropBlock(const TBlock* block);
  int32_t SlotCount() const { return static_cast<int32_t>(slots_.size()); }

  int32_t Key;
  bool FreeSlots = false;

 private:
  std::vector<TBlockSnapShots*> slots_;
};

// Saves the block (a subsystem with `nested`: its tree too) as a new slot
// list of the set with key 0: the slot used, or -1 when the walk took no
// snapshot.
int32_t SaveSystemState(TBlock* block, int32_t slot, bool nested, TSnapShotFilter filter);
// Restores a slot newest first; false for an empty or missing slot.
bool LoadSystemState(int32_t slot, TSnapShotFilter filter);
void DeleteSystemState(int32_t slot);
// The set with key 0, null while nothing is stored.
TBlockSnapShotsSet* SystemStateSet();
// Every snapshot of the block, in every slot.
void DropBlockSnapShots(const TBlock* block);
// Frees the whole store (the scheme closes).
void FreeSystemStates();
