// Registering a block as the provider of a numbered function, the queue of
// refused registrations in the owner subsystem and their take-over.

#include <algorithm>
#include <string>
#include <vector>

#include "scheme/block.h"
#include "scheme/dyn_vars.h"
#include "scheme/func_provider_item.h"
#include "scheme/macro_block.h"

namespace {

std::string ProvisionVarName(int32_t functionId) { return "$F_" + std::to_string(functionId); }

TMacroBlock* ProvisionOwner(TBlock* block, bool ownSubsystem) {
  if (ownSubsystem && block->GetKind() == bkSubsystem) return static_cast<TMacroBlock*>(block);
  return block->Parent;
}

TFuncProviderBlockItem* ProviderItemOf(TBlock* block, int32_t functionId, const TMacroBlock* owner) {
  if (!block->Items) return nullptr;
  for (TBlockItem* item : *block->Items) {
    if (item->Kind() != 2 || item->FunctionId() != functionId) continue;
    auto* provider = static_cast<TFuncProviderBlockItem*>(item);
    if (!owner || provider->Owner() == owner) return provider;
  }
  return nullptr;
}

}  // namespace

bool TFuncProviderBlockItem::Withdraw() {
  if (Withdrawn) return false;
  Withdrawn = true;
  TMacroBlock* owner = Owner();
  if (!owner) return false;
  // A subsystem that provided for itself: its provision and its queue are
  // gone with its subsystem part already.
  if (static_cast<TBlock*>(owner) == Provider && (Provider->Options & boDestroying)) return false;
  if (Waiting) {
    owner->RemoveWaitingFuncProvider(Provider, FunctionIdValue);
    return false;
  }
  return owner->RemoveFunctionProvider(Provider, FunctionIdValue);
}

TFuncProviderBlockItem::~TFuncProviderBlockItem() {
  const bool gone = !Withdrawn && !Waiting;
  Withdraw();
  // The provider's own subsystems already dropped the variables it made
  // when the provider is being destroyed; the waiting queue still hands
  // the function on.
  if (!gone) return;
  TMacroBlock* owner = Owner();
  if (!owner || (owner->Options & boDestroying)) return;
  if (owner->DynVarsReal && owner->DynVarsReal->FindReal(ProvisionVarName(FunctionIdValue))) return;
  try {
    owner->RemoveFuncProvider(FunctionIdValue);
  } catch (...) {
  }
}

int32_t TBlock::RegisterFuncProvider(int32_t functionId, bool ownSubsystem) {
  TMacroBlock* owner = ProvisionOwner(this, ownSubsystem);
  if (!owner) return 0;
  // Registering twice for one owner would let the block wait on itself.
  if (ProviderItemOf(this, functionId, owner)) return 0;
  if (owner->AddFunctionProvider(this, functionId)) {
    AddItem(new TFuncProviderBlockItem(this, owner, functionId, false));
    return 1;
  }
  AddItem(new TFuncProviderBlockItem(this, owner, functionId, true));
  owner->AddFuncProvider(this, functionId);
  return 0;
}

bool TBlock::UnregisterFuncProvider(int32_t functionId) {
  TFuncProviderBlockItem* item = ProviderItemOf(this, functionId, nullptr);
  if (!item) return false;
  const bool removed = item->Withdraw();
  RemoveMenuItem(item);
  return removed;
}

void TMacroBlock::RemoveWaitingFuncProvider(TBlock* block, int32_t functionId) {
  std::erase_if(WaitingFuncProviders, [&](const TWaitingFuncProvider& entry) {
    return entry.Block == block && entry.FunctionId == functionId;
  });
}

void TMacroBlock::RemoveFuncProvider(int32_t functionId) {
  auto it = std::find_if(WaitingFuncProviders.begin(), WaitingFuncProviders.end(),
                         [&](const TWaitingFuncProvider& entry) {
                           return entry.FunctionId == functionId;
                         });
  if (it == WaitingFuncProviders.end()) return;
  TBlock* block = it->Block;
  WaitingFuncProviders.erase(it);
  TFuncProviderBlockItem* waiting = ProviderItemOf(block, functionId, this);
  const bool ownSubsystem = waiting ? !waiting->InParent : block == static_cast<TBlock*>(this);
  if (waiting) {
    waiting->Withdrawn = true;  // already off the queue
    block->RemoveMenuItem(waiting);
  }
  block->RegisterFuncProvider(functionId, ownSubsystem);
}
