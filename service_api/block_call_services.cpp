// Service functions by which one block's model calls functions of other
// blocks' models: directly, along connections, by broadcast into a
// subsystem, through the delayed-call queue, or through the provider of a
// function registered in a subsystem. Handles are looked up among the live
// blocks before they are read; every failure gives 0, null or nothing.

#include <algorithm>
#include <cstring>

#include "foundation/installed_slot.h"
#include "scheme/connection_walk.h"
#include "execution/block_call_stack.h"
#include "execution/block_mode_calls.h"
#include "execution/delayed_calls.h"
#include "scheme/block.h"
#include "scheme/dyn_vars.h"
#include "scheme/live_blocks.h"
#include "scheme/macro_block.h"
#include "service_api/connected_blocks_walk.h"
#include "service_api/service_handles.h"
#include "service_api/zpx_model_api.h"

namespace {

TInstalledSlot<TConnectedBlocksWalk> gConnectedBlocksWalk;

// Any live block, whatever its kind: direct calls make no kind check.
TBlock* CallTargetBlock(void* handle) {
  return IsLiveBlock(handle) ? static_cast<TBlock*>(handle) : nullptr;
}

// The block whose model is being called now, or null.
TBlock* CallingBlockNow() {
  if (BFStack().Count() <= 0) return nullptr;
  TBlock* block = BFStack().CurrentBlock();
  return IsLiveBlock(block) ? block : nullptr;
}

int32_t CallFunctionOf(TBlock* block, int32_t function, void* data) {
  ZPX_FUNCTIONCALLDATA record{};
  record.Function = function;
  record.Data = data;
  record.Caller = CallingBlockNow();
  return BlockCallFunctionCall(block, record);
}

int32_t BroadcastInto(void* handle, int32_t function, void* data, uint32_t flags) {
  try {
    TBlock* target = ServiceBlock(handle, TServiceBlockKind::Subsystem);
    if (!target) return 0;
    ZPX_FUNCTIONCALLDATA record{};
    record.Function = function;
    record.Data = data;
    record.Caller = CallingBlockNow();
    record.Broadcast = 1;
    return static_cast<TMacroBlock*>(target)->BroadcastFunctionCall(record, flags);
  } catch (...) {
    return 0;
  }
}

void QueueCall(void* handle, TServiceBlockKind accept, int32_t function, void* data,
               int32_t size, bool broadcast, uint32_t flags) {
  try {
    TBlock* target = ServiceBlock(handle, accept);
    if (!target) return;
    QueueDelayedFunctionCall(target, function, data, size, broadcast, flags);
  } catch (...) {
  }
}

struct TConnectedCallContext {
  int32_t Function = 0;
  void* Data = nullptr;
};

int32_t CallConnectedBlock(ZPX_POINTDESCRIPTION*, ZPX_POINTDESCRIPTION* far, void* context) {
  auto* call = static_cast<TConnectedCallContext*>(context);
  if (far && far->Block) zpxCallBlockFunction(far->Block, call->Function, call->Data);
  return 1;  // every connected block is called
}

struct TDataSourceContext {
  TBlock* Found = nullptr;
  ZPX_POINTDESCRIPTION* Description = nullptr;  // the caller's, may be null
};

int32_t TakeDataSource(ZPX_POINTDESCRIPTION*, ZPX_POINTDESCRIPTION* far, void* context) {
  auto* source = static_cast<TDataSourceContext*>(context);
  if (!far || !far->Block || far->Source == 0) return 1;
  source->Found = static_cast<TBlock*>(far->Block);
  if (ZPX_POINTDESCRIPTION* out = source->Description) {
    // No more bytes than either record holds; the caller's size stays.
    const int32_t callerSize = out->servSize;
    const int32_t bytes = std::min(callerSize, far->servSize);
    if (bytes > 0)
      std::memcpy(out, far, std::min(static_cast<size_t>(bytes), sizeof(ZPX_POINTDESCRIPTION)));
    out->servSize = callerSize;
  }
  return 0;
}

}  // namespace

TConnectedBlocksWalk InstallConnectedBlocksWalk(TConnectedBlocksWalk walk) {
  return gConnectedBlocksWalk.Install(walk);
}
TConnectedBlocksWalk ConnectedBlocksWalk() { return gConnectedBlocksWalk; }

extern "C" {

int32_t zpxCheckBlockFunctionSupport(void* block, int32_t function) {
  try {
    TBlock* target = CallTargetBlock(block);
    return target && BlockCallCheckFuncSupport(target, function) ? 1 : 0;
  } catch (...) {
    return 0;
  }
}

int32_t zpxCallBlockFunction(void* block, int32_t function, void* data) {
  try {
    TBlock* target = CallTargetBlock(block);
    return target ? CallFunctionOf(target, function, data) : 0;
  } catch (...) {
    return 0;
  }
}

int32_t zpxCallConnectedBlocksFunction(void* block, int32_t varIndex, int32_t flags,
                                       int32_t function, void* data) {
  TConnectedBlocksWalk walk = gConnectedBlocksWalk;
  if (!walk) return 0;
  TConnectedCallContext context{function, data};
  walk(block, varIndex < 0 ? -1 : varIndex, flags, &CallConnectedBlock, &context);
  return 0;
}

void* zpxFindDataSourceBlock(void* block, int32_t varIndex, ZPX_POINTDESCRIPTION* description) {
  TConnectedBlocksWalk walk = gConnectedBlocksWalk;
  if (varIndex < 0 || !walk) return nullptr;
  TDataSourceContext context{nullptr, description};
  walk(block, varIndex, kDataSourceWalkFlags, &TakeDataSource, &context);
  return context.Found;
}

void zpxCallBlockFunctionDelayed(void* block, int32_t function, void* data, int32_t size) {
  QueueCall(block, TServiceBlockKind::AnyBlock, function, data, size, false, 0);
}

void zpxQueueCallBlockFunction(void* block, int32_t function, void* data, int32_t size,
                               int32_t flags) {
  QueueCall(block, TServiceBlockKind::AnyBlock, function, data, size, false,
            static_cast<uint32_t>(flags));
}

void zpxBroadcastFunctionCalls(void* subsystem, int32_t function, void* data, int32_t nested) {
  BroadcastInto(subsystem, function, data, nested ? ZPX_BROADCAST_NESTED : 0u);
}

int32_t zpxBroadcastFunctionCallsEx(void* subsystem, int32_t function, void* data,
                                    int32_t flags) {
  return BroadcastInto(subsystem, function, data, static_cast<uint32_t>(flags));
}

void zpxBroadcastFuncCallsDelayed(void* subsystem, int32_t function, void* data, int32_t size,
                                  int32_t flags) {
  QueueCall(subsystem, TServiceBlockKind::Subsystem, function, data, size, true,
            static_cast<uint32_t>(flags));
}

int32_t zpxRegisterFuncProvider(int32_t function, int32_t ownSubsystem) {
  TBlock* caller = ServiceBlockOrCaller(nullptr);
  if (!caller) return 0;
  return caller->RegisterFuncProvider(function, ownSubsystem != 0);
}

int32_t zpxUnregisterFuncProvider(int32_t function) {
  try {
    TBlock* caller = ServiceBlockOrCaller(nullptr);
    return caller && caller->UnregisterFuncProvider(function) ? 1 : 0;
  } catch (...) {
    return 0;
  }
}

namespace {
ZPX_FUNCPROVIDERLINK* SubscribeProvider(int32_t function, bool searchUp) {
  try {
    TBlock* caller = ServiceBlockOrCaller(nullptr);
    if (!caller) return nullptr;
    TDVRequest* request = caller->SubscribeToFuncProvider(function, searchUp);
    return request ? &request->FuncLink : nullptr;
  } catch (...) {
    return nullptr;
  }
}
}  // namespace

ZPX_FUNCPROVIDERLINK* zpxSubscribeToFuncProvider(int32_t function) {
  return SubscribeProvider(function, true);
}

ZPX_FUNCPROVIDERLINK* zpxSubscribeToFuncProviderSameSystem(int32_t function) {
  return SubscribeProvider(function, false);
}

void zpxUnsubscribeFromFuncProvider(int32_t function) {
  TBlock* caller = ServiceBlockOrCaller(nullptr);
  if (caller) caller->UnsubscribeFromFuncProvider(function);
}

}  // extern "C"
