// Calls between blocks made by real models through the service functions
// they bind by name.
//   FuncCallServer: provides the function "Test.Twice" (in its model step it
//     registers as its provider); a call doubles the int the data points to
//     and answers 7. Its Tag counts the calls, the delayed ones times 100.
//   FuncCallClient: in its model step finds the provider through a
//     subscription, calls it directly with 21 (Tag = value * 100 + answer)
//     and queues a delayed call with a copy of the value.

#include <cstdint>

#include "model_binding.h"

namespace {

template <class TFunction>
TFunction FuncCallService(const char* name) {
  return reinterpret_cast<TFunction>(ZpxServiceFunction(name));
}

int32_t TwiceId() {
  static const int32_t id =
      FuncCallService<int32_t (*)(const char*)>("zpxRegisterFunctionA")("Test.Twice");
  return id;
}

}  // namespace

__attribute__((constructor)) static void FuncCallLibraryLoaded() {
  static const char* const needed[] = {
      "zpxRegisterFunctionA", "zpxRegisterFuncProvider", "zpxSubscribeToFuncProvider",
      "zpxCallBlockFunction", "zpxCallBlockFunctionDelayed", nullptr};
  ZpxBindAndReport(0x00010000, false, needed);
}

ZPX_MODEL_EXPORT int32_t FuncCallServer(int32_t mode, ZPX_BLOCKDATA* data, void* modeData) {
  switch (mode) {
    case ZPX_BFM_MODEL:
      return FuncCallService<int32_t (*)(int32_t, int32_t)>("zpxRegisterFuncProvider")(TwiceId(),
                                                                                      0);
    case ZPX_BFM_CHECKFUNCSUPPORT:
      return *static_cast<int32_t*>(modeData) == TwiceId() ? 1 : 0;
    case ZPX_BFM_FUNCTIONCALL: {
      auto* call = static_cast<ZPX_FUNCTIONCALLDATA*>(modeData);
      if (call->Function != TwiceId()) return 0;
      if (call->Data) *static_cast<int32_t*>(call->Data) *= 2;
      data->Tag = reinterpret_cast<void*>(reinterpret_cast<intptr_t>(data->Tag) +
                                          (call->Delayed ? 100 : 1));
      return 7;
    }
    default:
      return 0;
  }
}

ZPX_MODEL_EXPORT int32_t FuncCallClient(int32_t mode, ZPX_BLOCKDATA* data, void*) {
  if (mode != ZPX_BFM_MODEL) return 0;
  auto subscribe =
      FuncCallService<ZPX_FUNCPROVIDERLINK* (*)(int32_t)>("zpxSubscribeToFuncProvider");
  auto call = FuncCallService<int32_t (*)(void*, int32_t, void*)>("zpxCallBlockFunction");
  auto later =
      FuncCallService<void (*)(void*, int32_t, void*, int32_t)>("zpxCallBlockFunctionDelayed");
  ZPX_FUNCPROVIDERLINK* link = subscribe(TwiceId());
  if (!link || !link->Block) return 0;
  int32_t value = 21;
  const int32_t answer = call(link->Block, link->FuncId, &value);
  data->Tag = reinterpret_cast<void*>(static_cast<intptr_t>(value * 100 + answer));
  later(link->Block, link->FuncId, &value, sizeof value);
  return 0;
}
