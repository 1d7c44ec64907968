// Service functions over the shared memory areas and remote operation sets
// of the calling block. Every refusal is silent.

#include <string>

#include "foundation/utf_codec.h"
#include "scheme/block.h"
#include "scheme/block_item_kinds.h"
#include "service_api/service_handles.h"
#include "service_api/zpx_model_api.h"

namespace {

// A null text becomes an empty string here, because building a std::string from a null pointer is
// undefined. The overload for wide text does the same, so the A and W entry points can share the
// helpers below.
std::string SharedAreaText(const char* text) { return text ? std::string(text) : std::string(); }

// The converter hands over a buffer that this function must release with FreeCodecBuffer, so the
// text is copied into `out` first. A null conversion result gives an empty string.
std::string SharedAreaText(const ZPX_WCHAR* text) {
  if (!text) return std::string();
  char* utf8 = WideToUtf8Alloc(text);
  std::string out = utf8 ? utf8 : "";
  FreeCodecBuffer(utf8);
  return out;
}

// The null handle selects the block being called now, so the area is linked to that block; outside
// a model call there is none and the result is null.
ZPX_SHAREDMEMPARAMS* JoinPlainArea(int32_t owner, const std::string& name, int32_t size) {
  TBlock* caller = ServiceBlockOrCaller(nullptr);
  if (!caller) return nullptr;
  try {
    return CreateSharedMemPlainLink(caller, owner, name, size);
  } catch (...) {
    // A failure while linking turns into null, as a refusal does, instead of travelling on as an
    // exception through the C entry points.
    return nullptr;
  }
}

ZPX_SHAREDMEMPARAMS* JoinTypedArea(int32_t owner, const std::string& name,
                                   const std::string& typeText) {
  TBlock* caller = ServiceBlockOrCaller(nullptr);
  if (!caller) return nullptr;
  try {
    return CreateSharedMemVarLink(caller, owner, name, typeText);
  } catch (...) {
    return nullptr;
  }
}

// Any nonzero `on` adds the set to the calling block and zero removes it.
void SetRemoteOpSet(const std::string& name, int32_t on) {
  TBlock* caller = ServiceBlockOrCaller(nullptr);
  if (!caller) return;
  try {
    if (on)
      caller->AddRemoteOpSet(name);
    else
      caller->RemoveRemoteOpSet(name);
  } catch (...) {
  }
}

}  // namespace

extern "C" {

ZPX_SHAREDMEMPARAMS* zpxCreateSharedMemPlainA(int32_t owner, const char* name, int32_t size) {
  return JoinPlainArea(owner, SharedAreaText(name), size);
}

ZPX_SHAREDMEMPARAMS* zpxCreateSharedMemPlainW(int32_t owner, const ZPX_WCHAR* name,
                                              int32_t size) {
  return JoinPlainArea(owner, SharedAreaText(name), size);
}

ZPX_SHAREDMEMPARAMS* zpxCreateSharedMemVarA(int32_t owner, const char* name,
                                            const char* typeText) {
  return JoinTypedArea(owner, SharedAreaText(name), SharedAreaText(typeText));
}

ZPX_SHAREDMEMPARAMS* zpxCreateSharedMemVarW(int32_t owner, const ZPX_WCHAR* name,
                                            const ZPX_WCHAR* typeText) {
  return JoinTypedArea(owner, SharedAreaText(name), SharedAreaText(typeText));
}

void zpxDeleteSharedMem(ZPX_SHAREDMEMPARAMS* params) {
  TBlock* caller = ServiceBlockOrCaller(nullptr);
  if (!caller || !params) return;
  try {
    // The calling block itself is asked to drop the link, so the request has to come while that
    // block is being called.
    caller->DeleteSharedMemLink(params);
  } catch (...) {
  }
}

void zpxNotifySharedMemUsers(ZPX_SHAREDMEMPARAMS* params) {
  TBlock* caller = ServiceBlockOrCaller(nullptr);
  if (!caller || !params) return;
  try {
    caller->NotifySharedMemUsers(params);
  } catch (...) {
  }
}

void* zpxEnumSharedMemUsers(ZPX_SHAREDMEMPARAMS* params, ZPX_SHAREDMEMUSERSPROC callback,
                            void* userData) {
  TBlock* caller = ServiceBlockOrCaller(nullptr);
  // The callback is checked along with the other arguments, so the enumeration starts with a
  // function to call. Null is also the answer after an exception.
  if (!caller || !params || !callback) return nullptr;
  try {
    return caller->EnumSharedMemUsers(params, callback, userData);
  } catch (...) {
    return nullptr;
  }
}

void zpxExecutesRemoteOpsSetA(const char* name, int32_t on) {
  SetRemoteOpSet(SharedAreaText(name), on);
}

// The wide name reaches the block as UTF-8, so a non-ASCII name passed to the A function must be
// UTF-8 too if both are to mean the same set.
void zpxExecutesRemoteOpsSetW(const ZPX_WCHAR* name, int32_t on) {
  SetRemoteOpSet(SharedAreaText(name), on);
}

}  // extern "C"
