// Service functions by which models shape how the calculation runs: window
// events held back for a stretch of cycles, a call with the scheme lock let
// go, suspended subsystems, notices of a subsystem's content changes and
// hooks on the calling block's own model calls.

#include "execution/block_call_stack.h"
#include "execution/calc_run_state.h"
#include "execution/engine_host.h"
#include "execution/scheme_lock.h"
#include "scheme/block.h"
#include "scheme/block_hooks.h"
#include "scheme/live_blocks.h"
#include "scheme/macro_block.h"
#include "service_api/service_handles.h"
#include "service_api/zpx_model_api.h"

namespace {

TBlock* CalcFlowCallingBlock() { return ServiceBlockOrCaller(nullptr); }

}  // namespace

extern "C" {

int32_t ZPX_CALL zpxRunWithoutEvents(int32_t on) {
  std::atomic<int32_t>& depth = CalcRun().EventsOffDepth;
  if (!EngineHost()->CalcIsRunning()) {
    depth.store(0);
    return 1;
  }
  if (on) {
    depth.fetch_add(1);
    return 0;
  }
  int32_t current = depth.load();
  while (current > 0 && !depth.compare_exchange_weak(current, current - 1)) {
  }
  return current <= 1 ? 1 : 0;
}

int32_t ZPX_CALL zpxUnlockAndCall(ZPX_UNLOCKCALLFUNC callback, intptr_t userData,
                                  int32_t* result) {
  if (!callback || !OnEngineMainThread()) return 0;
  try {
    return SB_UnlockAndCall(reinterpret_cast<TUnlockAndCallFn>(callback), userData, result);
  } catch (...) {
    return 0;
  }
}

int32_t ZPX_CALL zpxSuspendCalc(void* handle, int32_t on) {
  try {
    auto* subsystem = static_cast<TMacroBlock*>(ServiceBlock(handle, TServiceBlockKind::Subsystem));
    if (!subsystem) return 0;
    subsystem->SetCalcSuspended(on != 0);
    return 1;
  } catch (...) {
    return 0;
  }
}

void ZPX_CALL zpxSubscribeToContentChange(int32_t deep) {
  try {
    TBlock* block = CalcFlowCallingBlock();
    if (block && block->Parent) block->Parent->SubscribeContentChange(block, deep != 0);
  } catch (...) {
  }
}

void ZPX_CALL zpxUnsubscribeFromContentChange(void) {
  try {
    TBlock* block = CalcFlowCallingBlock();
    if (block && block->Parent) block->Parent->UnsubscribeContentChange(block);
  } catch (...) {
  }
}

void* ZPX_CALL zpxBlockHookAdd(int32_t mode, ZPX_BLOCKHOOKFUNC callback, void* userData,
                               int32_t flags) {
  try {
    TBlock* block = CalcFlowCallingBlock();
    if (!block || !callback) return nullptr;
    return AddBlockHook(block->Hooks, mode, callback,
                        userData, static_cast<uint32_t>(flags));
  } catch (...) {
    return nullptr;
  }
}

int32_t ZPX_CALL zpxBlockHookChange(void* hook, ZPX_BLOCKHOOKFUNC callback, void* userData,
                                    int32_t flags) {
  try {
    TBlock* block = CalcFlowCallingBlock();
    if (!block || !hook || !callback) return 0;
    return ChangeBlockHook(block->Hooks, static_cast<TBlockHook*>(hook),
                           callback,
                           userData, static_cast<uint32_t>(flags))
               ? 1
               : 0;
  } catch (...) {
    return 0;
  }
}

void ZPX_CALL zpxBlockHookDelete(void* hook) {
  try {
    TBlock* block = CalcFlowCallingBlock();
    if (block && hook) DeleteBlockHook(block->Hooks, static_cast<TBlockHook*>(hook));
  } catch (...) {
  }
}

}  // extern "C"
