#include "service_api/service_handles.h"

#include <atomic>

#include "execution/block_call_stack.h"
#include "scheme/block.h"
#include "scheme/connection.h"
#include "scheme/live_blocks.h"
#include "scheme/macro_block.h"
#include "variables/array_var.h"
#include "variables/struct_var.h"
#include "variables/var.h"

namespace {

std::atomic<TMacroBlock*> ServiceRoot{nullptr};

bool VarTreeHolds(TVar* var, const void* wanted, int32_t level) {
  // Type trees are bounded far below this; the limit only guards the stack.
  if (!var || level > 4096) return false;
  if (var == wanted) return true;
  if (auto* structure = dynamic_cast<TStructVar*>(var)) {
    for (int32_t i = 0; i < structure->FieldCount(); ++i)
      if (VarTreeHolds(structure->GetField(i), wanted, level + 1)) return true;
    return false;
  }
  if (auto* matrix = dynamic_cast<TArrayVar*>(var)) return VarTreeHolds(matrix->Element, wanted, level + 1);
  return false;
}

bool BlockHoldsVar(TBlock* block, const void* wanted) {
  return VarTreeHolds(block->VarStruct, wanted, 0);
}

struct TVarHolderSearch {
  const void* Var;
  TBlock* Holder;
};

bool RecordVarHolder(TBlock* block, const void* data) {
  auto& search = *static_cast<TVarHolderSearch*>(const_cast<void*>(data));
  if (!BlockHoldsVar(block, search.Var)) return false;
  search.Holder = block;
  return true;
}

// The block whose variable this thread found last: a model reading another
// block's variables mostly reads the same block again, and is then spared
// the search among all blocks. Only compared and looked up, never read
// unless the live set still holds it.
thread_local const void* tLastVarHolder = nullptr;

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

TVar* ServiceVar(const void* handle) {
  if (!handle) return nullptr;
  // Models mostly name their own variables: the calling block (live while
  // its model runs on this thread) is searched first, then the block this
  // thread found last, and all blocks only when neither holds it.
  TBlock* caller = BFStack().Count() > 0 ? BFStack().CurrentBlock() : nullptr;
  if (caller && VisitLiveBlock(caller, BlockHoldsVar, handle))
    return static_cast<TVar*>(const_cast<void*>(handle));
  if (tLastVarHolder && tLastVarHolder != caller &&
      VisitLiveBlock(tLastVarHolder, BlockHoldsVar, handle))
    return static_cast<TVar*>(const_cast<void*>(handle));
  TVarHolderSearch search{handle, nullptr};
  if (!FindAmongLiveBlocks(RecordVarHolder, &search)) return nullptr;
  tLastVarHolder = search.Holder;
  return static_cast<TVar*>(const_cast<void*>(handle));
}

void SetServiceRootSystem(TMacroBlock* root) { ServiceRoot.store(root); }

TMacroBlock* ServiceRootSystem() { return ServiceRoot.load(); }

namespace {
bool SchemeHoldsConnection(TMacroBlock* system, const void* handle) {
  for (TConnection* c = system->FirstConn; c; c = c->Next)
    if (c == handle) return true;
  for (TBlock* b = system->FirstChild; b; b = b->Next)
    if (b->GetKind() == bkSubsystem &&
        SchemeHoldsConnection(static_cast<TMacroBlock*>(b), handle))
      return true;
  return false;
}
}  // namespace

TConnection* ServiceConnection(const void* handle) {
  TMacroBlock* root = ServiceRootSystem();
  if (!handle || !root || !SchemeHoldsConnection(root, handle)) return nullptr;
  return static_cast<TConnection*>(const_cast<void*>(handle));
}
