#include "service_api/service_handles.h"

#include <atomic>

#include "execution/block_call_stack.h"
#include "scheme/block.h"
#include "scheme/live_blocks.h"
#include "scheme/macro_block.h"

namespace {

std::atomic<TMacroBlock*> ServiceRoot{nullptr};

}  // namespace

TBlock* ServiceBlock(const void* handle, TServiceBlockKind accept) {
  // Only a registered pointer is ever dereferenced.
  if (!IsLiveBlock(handle)) return nullptr;
  auto* block = static_cast<TBlock*>(const_cast<void*>(handle));
  const int32_t kind = block->GetKind();
  switch (accept) {
    case TServiceBlockKind::AnyBlock: return kind != bkPlain ? block : nullptr;
    case TServiceBlockKind::Subsystem: return kind == bkSubsystem ? block : nullptr;
  }
  return nullptr;
}

TBlock* ServiceBlockOrCaller(const void* handle, TServiceBlockKind accept) {
  // Outside every model call there is no calling block.
  if (!handle) handle = BFStack().Count() > 0 ? BFStack().CurrentBlock() : nullptr;
  return ServiceBlock(handle, accept);
}

void SetServiceRootSystem(TMacroBlock* root) { ServiceRoot.store(root); }

TMacroBlock* ServiceRootSystem() { return ServiceRoot.load(); }
