// The marker block: while it exists it is subscribed to the provider of
// "QEL.Vekta.Stovik.IsControlBlock" in its own subsystem, that is to the
// subsystem's control block. It does nothing else.

#include "model_call_guard.h"
#include "control_block.h"
#include "service_table.h"

namespace stovik {
struct TNodeMarkerData {
  ZPX_FUNCPROVIDERLINK* ProviderLink = nullptr;
};
}  // namespace stovik

namespace {

int32_t StovikNodeCall(int32_t mode, ZPX_BLOCKDATA* data, void*) {
  using namespace stovik;
  if (!ModelCallsAllowed() || !data) return 0;
  auto* marker = static_cast<TNodeMarkerData*>(data->BlockData);
  if (mode == ZPX_BFM_INIT && !marker) {
    marker = new TNodeMarkerData;
    if (IsControlBlockFunctionId == 0) RegisterIsControlBlock();
    marker->ProviderLink = Svc.zpxSubscribeToFuncProviderSameSystem(IsControlBlockFunctionId);
    data->BlockData = marker;
  } else if (mode == ZPX_BFM_CLEANUP && marker) {
    Svc.zpxUnsubscribeFromFuncProvider(IsControlBlockFunctionId);
    delete marker;
    data->BlockData = nullptr;
  }
  return 0;
}

}  // namespace

extern "C" __attribute__((visibility("default"))) int32_t StovikNode(int32_t mode,
                                                                     ZPX_BLOCKDATA* data,
                                                                     void* extra) {
  return stovik::GuardedModelCall<StovikNodeCall>(mode, data, extra);
}
