// The parameters of one channel of a bus: name, type letter, structure
// type, flag word, matrix depth and remark, as the variable services give
// them for a block's variable.

#include "connections/bus.h"
#include "scheme/connection.h"
#include "service_api/service_handles.h"
#include "service_api/zpx_model_api.h"
#include "variables/var.h"

namespace {

TVar* BusChannelParamsVar(void* handle, int32_t channel) {
  TConnection* c = ServiceConnection(handle);
  auto* bus = c && c->GetKind() == cnkBus ? dynamic_cast<TBus*>(c) : nullptr;
  if (!bus || channel < 0 || channel >= bus->ChannelCount()) return nullptr;
  return bus->ChannelVar(channel);
}

}  // namespace

extern "C" {

int32_t zpxGetBusChannelParamsA(void* bus, int32_t channel, const char** name, char* letter,
                                const char** structName, int32_t* flags, int32_t* depth,
                                const char** remark) {
  try {
    TVar* var = BusChannelParamsVar(bus, channel);
    if (!var) return 0;
    uint8_t flagByte = 0;
    var->GetParams(name, nullptr, remark, nullptr, structName, nullptr, &flagByte, letter, depth);
    if (flags) *flags = flagByte;
    return 1;
  } catch (...) {
    return 0;
  }
}

int32_t zpxGetBusChannelParamsW(void* bus, int32_t channel, const ZPX_WCHAR** name, char* letter,
                                const ZPX_WCHAR** structName, int32_t* flags, int32_t* depth,
                                const ZPX_WCHAR** remark) {
  try {
    TVar* var = BusChannelParamsVar(bus, channel);
    if (!var) return 0;
    uint8_t flagByte = 0;
    var->GetParams(nullptr, name, nullptr, remark, nullptr, structName, &flagByte, letter, depth);
    if (flags) *flags = flagByte;
    return 1;
  } catch (...) {
    return 0;
  }
}

}  // extern "C"
