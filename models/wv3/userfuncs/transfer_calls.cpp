/*
 * Links pending calls in at First and takes them out at Last, with a second chain of spare nodes
 * behind the queue. Destroy moves a node to the spare chain and Add takes it from there, so nodes
 * are deleted only in the destructor, after Clear has emptied the queue.
 */
#include "userfuncs/transfer_calls.h"

#include "service_table.h"

namespace wv3 {

void Wv3_TransferCall::FreeTexts() {
  if (Texts) {
    for (int32_t i = 0; i < TextCount; ++i)
      if (Texts[i]) Svc.zpxFree(Texts[i]);
    delete[] Texts;
  }
  Texts = nullptr;
  TextCount = 0;
}

Wv3_TransferCallsList::~Wv3_TransferCallsList() {
  Clear();
  while (Spare) {
    Wv3_TransferCall* next = Spare->Next;
    delete Spare;
    Spare = next;
  }
}

Wv3_TransferCall* Wv3_TransferCallsList::Add(void* block, int32_t var) {
  Wv3_TransferCall* call = Spare;
  if (call) {
    // The spare chain must move on before the reset below wipes the node's Next.
    Spare = call->Next;
  } else {
    call = new Wv3_TransferCall;
    ++NodesMade;
  }
  *call = Wv3_TransferCall{};
  call->Block = block;
  call->Var = var;
  call->Owner = this;
  call->Next = First;
  if (First) First->Prev = call;
  First = call;
  if (!Last) Last = call;
  return call;
}

void Wv3_TransferCallsList::Destroy(Wv3_TransferCall* call) {
  if (!call) return;
  if (call->Owner == this) {
    if (call->Prev) call->Prev->Next = call->Next;
    if (call->Next) call->Next->Prev = call->Prev;
    if (First == call) First = call->Next;
    if (Last == call) Last = call->Prev;
  }
  // The texts go first, because the reset below drops the only pointer to them.
  call->FreeTexts();
  *call = Wv3_TransferCall{};
  call->Next = Spare;
  Spare = call;
}

void Wv3_TransferCallsList::Clear() {
  while (Last) Destroy(Last);
}

int32_t Wv3_TransferCallsList::Count() const {
  int32_t n = 0;
  for (const Wv3_TransferCall* call = First; call; call = call->Next) ++n;
  return n;
}

}  // namespace wv3
