// Service functions that walk dynamic variables: the variables of a block
// (and of its enclosing subsystems), the variables a subsystem sees from
// the subsystems around it, and the subscribers of one variable.

#include "scheme/block.h"
#include "scheme/dyn_var_enumeration.h"
#include "scheme/dyn_vars.h"
#include "scheme/macro_block.h"
#include "service_api/service_handles.h"
#include "service_api/zpx_model_api.h"

namespace {

// The block a handle names for an enumeration; null stands for the root.
TBlock* DynVarEnumTarget(void* handle, TServiceBlockKind accept) {
  // Null goes straight to the root without passing ServiceBlock, so `accept` has no effect on it.
  // Both callers test the result for null before using it.
  if (!handle) return ServiceRootSystem();
  return ServiceBlock(handle, accept);
}

// Shared body of the four zpxEnumDynVars exports, which differ only in the callback they wrap.
// Only bit 0 of `flags` is read and handed on as a bool: 3 acts like 1, and 2 acts like 0. A
// refused handle gives 0 without any call to the callback.
int32_t EnumOwnDynVars(void* handle, int32_t flags, const TDynVarEnumCallbacks& callbacks,
                       void* user) {
  // The walk runs callbacks supplied by the model, and the exports above this function have C
  // linkage, so an exception has to end here and become a 0 result.
  try {
    TBlock* block = DynVarEnumTarget(handle, TServiceBlockKind::AnyBlock);
    if (!block) return 0;
    return EnumerateBlockDynVars(block, (flags & 1) != 0, callbacks, user);
  } catch (...) {
    return 0;
  }
}

int32_t EnumEnclosingDynVars(void* handle, const TDynVarEnumCallbacks& callbacks, void* user) {
  try {
    // The static_cast is valid only because the Subsystem kind is asked for, or the root is
    // returned for a null handle. Accepting AnyBlock here would let a plain block be used as a
    // TMacroBlock.
    auto* subsystem =
        static_cast<TMacroBlock*>(DynVarEnumTarget(handle, TServiceBlockKind::Subsystem));
    if (!subsystem) return 0;
    return subsystem->EnumExternalDynVars(subsystem, callbacks, user);
  } catch (...) {
    return 0;
  }
}

// Each of these four makers fills one member of the callback set, so the same walk can serve both
// text forms and both callback signatures. An export must use the maker that matches its callback
// type.
TDynVarEnumCallbacks DynVarCallbacksA(ZPX_ENUMDYNVARSPROCA callback) {
  TDynVarEnumCallbacks c;
  c.Utf8 = callback;
  return c;
}
TDynVarEnumCallbacks DynVarCallbacksW(ZPX_ENUMDYNVARSPROCW callback) {
  TDynVarEnumCallbacks c;
  c.Wide = callback;
  return c;
}
TDynVarEnumCallbacks DynVarCallbacksExA(ZPX_ENUMDYNVARSEXPROCA callback) {
  TDynVarEnumCallbacks c;
  c.Utf8Ex = callback;
  return c;
}
TDynVarEnumCallbacks DynVarCallbacksExW(ZPX_ENUMDYNVARSEXPROCW callback) {
  TDynVarEnumCallbacks c;
  c.WideEx = callback;
  return c;
}

}  // namespace

extern "C" {

// The result is whatever FindDynVarSubscriberBlock returns for the variable behind the link. Null
// also stands for a missing callback, a link that is not live and an exception.
void* zpxEnumDynVarSubscribers(ZPX_DYNVARLINK* link, ZPX_ENUMDYNVARSUBSCRIBERSPROC callback,
                               void* userData) {
  if (!callback) return nullptr;
  try {
    // The link must be a live element's, and its variable a live one, before
    // either is read.
    TDVElement* element = DynVarElementByLink(link);
    // The order matters: the element is tested before its Link is read, and IsDynVarObject tests
    // the raw UID pointer before the cast to TDVReal is relied on.
    if (!element || !IsDynVarObject(element->Link.UID)) return nullptr;
    return FindDynVarSubscriberBlock(static_cast<TDVReal*>(element->Link.UID), callback,
                                     userData);
  } catch (...) {
    return nullptr;
  }
}

// A null callback gives 0 before the block handle is looked at. The same test opens each of the
// enumeration exports below, so the shared bodies can count on a callback being set.
int32_t zpxEnumDynVarsA(void* block, int32_t flags, ZPX_ENUMDYNVARSPROCA callback, void* userData) {
  return callback ? EnumOwnDynVars(block, flags, DynVarCallbacksA(callback), userData) : 0;
}
int32_t zpxEnumDynVarsW(void* block, int32_t flags, ZPX_ENUMDYNVARSPROCW callback, void* userData) {
  return callback ? EnumOwnDynVars(block, flags, DynVarCallbacksW(callback), userData) : 0;
}
int32_t zpxEnumDynVarsExA(void* block, int32_t flags, ZPX_ENUMDYNVARSEXPROCA callback,
                          void* userData) {
  return callback ? EnumOwnDynVars(block, flags, DynVarCallbacksExA(callback), userData) : 0;
}
int32_t zpxEnumDynVarsExW(void* block, int32_t flags, ZPX_ENUMDYNVARSEXPROCW callback,
                          void* userData) {
  return callback ? EnumOwnDynVars(block, flags, DynVarCallbacksExW(callback), userData) : 0;
}

// The unnamed integer holds the place of the flags in the signature and is ignored, so its value
// cannot change the walk. A null subsystem means the root, as in the own-variable enumeration.
int32_t zpxEnumExternalDynVarsA(void* subsystem, int32_t, ZPX_ENUMDYNVARSPROCA callback,
                                void* userData) {
  return callback ? EnumEnclosingDynVars(subsystem, DynVarCallbacksA(callback), userData) : 0;
}
int32_t zpxEnumExternalDynVarsW(void* subsystem, int32_t, ZPX_ENUMDYNVARSPROCW callback,
                                void* userData) {
  return callback ? EnumEnclosingDynVars(subsystem, DynVarCallbacksW(callback), userData) : 0;
}
int32_t zpxEnumExternalDynVarsExA(void* subsystem, int32_t, ZPX_ENUMDYNVARSEXPROCA callback,
                                  void* userData) {
  return callback ? EnumEnclosingDynVars(subsystem, DynVarCallbacksExA(callback), userData) : 0;
}
int32_t zpxEnumExternalDynVarsExW(void* subsystem, int32_t, ZPX_ENUMDYNVARSEXPROCW callback,
                                  void* userData) {
  return callback ? EnumEnclosingDynVars(subsystem, DynVarCallbacksExW(callback), userData) : 0;
}

}  // extern "C"
