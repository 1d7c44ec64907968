/*
 * Keeps named, counted lists of blocks in a doubly linked chain and calls the models of a list's
 * blocks in turn. Acquire finds or creates a list by name, Release deletes it at the last count,
 * and a list's destructor takes it out of the chain. Removing a block clears its entry instead of
 * closing the gap, which keeps a running broadcast's index valid.
 */
#include "scheme/global_block_lists.h"

#include "model_api/zpx_call_modes.h"
#include "model_api/zpx_service_records.h"
#include "scheme/block.h"
#include "scheme/model_call_gate.h"

TGlobalBlockList::TGlobalBlockList(TGlobalBlockListHolder* holder) {
  if (holder) LinkInto(holder);
}

TGlobalBlockList::~TGlobalBlockList() { Unlink(); }

void TGlobalBlockList::LinkInto(TGlobalBlockListHolder* holder) {
  Unlink();
  Holder = holder;
  Next = nullptr;
  Prev = holder->Last;
  holder->Last = this;
  if (Prev)
    Prev->Next = this;
  else
    holder->First = this;
}

void TGlobalBlockList::Unlink() {
  if (!Holder) return;
  if (Prev)
    Prev->Next = Next;
  else
    Holder->First = Next;
  if (Next)
    Next->Prev = Prev;
  else
    Holder->Last = Prev;
  Holder = nullptr;
  Prev = nullptr;
  Next = nullptr;
}

int32_t TGlobalBlockList::AddBlock(TBlock* block) {
  if (!block) return -1;
  return Blocks.Add(block, true);
}

void TGlobalBlockList::RemoveBlock(TBlock* block) {
  if (!block) return;
  if (Blocks.ClearPointer(block)) Blocks.TrimNulls(true);
}

// Flag 0x2 calls only blocks that support the function, flag 0x4 ends the round once a model sets
// Stop. With 0x6 and three blocks, of which the second lacks the function and the third sets Stop,
// the result is 2. BroadcastCnt goes up from whatever value the caller gave it.
int32_t TGlobalBlockList::BroadcastFunctionCall(ZPX_FUNCTIONCALLDATA& record, uint32_t flags) {
  const bool check = (flags & 0x2) != 0;
  const bool stopEarly = (flags & 0x4) != 0;
  bool accepted = true;
  int32_t count = 0;
  // The count is read again at every step: a called model may change the
  // list (a removal leaves a null entry, trailing ones go).
  for (int32_t i = 0; i < Blocks.Count; ++i) {
    TBlock* block = EntryAt(i);
    if (!block) continue;
    if (check) accepted = block->SupportsFunction(record.Function);
    if (!accepted) continue;
    ++count;
    block->CallModelInMode(ZPX_BFM_FUNCTIONCALL, &record, bhlOthers, nullptr, nullptr);
    ++record.BroadcastCnt;
    // Tested after the call, so a Stop set beforehand still lets one block run.
    if (stopEarly && record.Stop != 0) return count;
  }
  return count;
}

TGlobalBlockList* TGlobalBlockListHolder::FindByName(const std::string& name) {
  for (TGlobalBlockList* l = First; l; l = l->Next)
    if (l->Name == name) return l;
  return nullptr;
}

TGlobalBlockList* TGlobalBlockListHolder::Acquire(const std::string& name) {
  if (TGlobalBlockList* l = FindByName(name)) {
    ++l->RefCount;
    return l;
  }
  auto* l = new TGlobalBlockList(this);
  l->Name = name;
  l->RefCount = 1;
  return l;
}

void TGlobalBlockListHolder::Release(TGlobalBlockList* list) {
  if (!list) return;
  if (--list->RefCount <= 0) delete list;
}

void TGlobalBlockListHolder::RemoveBlockFromAll(TBlock* block) {
  for (TGlobalBlockList* l = First; l; l = l->Next) l->RemoveBlock(block);
}

// Ends because each deleted list unlinks itself and moves First on; reference counts are ignored,
// so pointers still held from Acquire become invalid.
void TGlobalBlockListHolder::Clear() {
  while (First) delete First;
}

// Compares addresses without reading through the argument, so a pointer to a deleted list may be
// asked about.
bool TGlobalBlockListHolder::Contains(const TGlobalBlockList* list) const {
  for (const TGlobalBlockList* l = First; l; l = l->Next)
    if (l == list) return true;
  return false;
}

TGlobalBlockListHolder& GlobalBlockLists() {
  static auto* holder = new TGlobalBlockListHolder;  // lives to the end of the program
  return *holder;
}
