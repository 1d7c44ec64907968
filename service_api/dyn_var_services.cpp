// Service functions over the dynamic variables of blocks. Every refusal is
// silent (0 or null).

#include <string>

#include "foundation/utf_codec.h"
#include "scheme/block.h"
#include "scheme/dyn_vars.h"
#include "scheme/live_blocks.h"
#include "scheme/macro_block.h"
#include "service_api/service_handles.h"
#include "service_api/zpx_model_api.h"

namespace {

std::string DynVarText(const char* text) { return text ? std::string(text) : std::string(); }

std::string DynVarText(const ZPX_WCHAR* text) {
  if (!text) return std::string();
  char* utf8 = WideToUtf8Alloc(text);
  std::string out = utf8 ? utf8 : "";
  FreeCodecBuffer(utf8);
  return out;
}

// The calling block; outside a model call the root subsystem.
TBlock* DynVarCaller() {
  if (TBlock* caller = ServiceBlockOrCaller(nullptr)) return caller;
  return ServiceRootSystem();
}

// The block an owner choice names for `caller`; null when invalid or missing.
TBlock* DynVarOwner(TBlock* caller, int32_t choice, bool parentFallsBack) {
  if (!caller) return nullptr;
  switch (choice) {
    case 0:
      return caller;
    case 1:
      if (caller->Parent) return caller->Parent;
      return parentFallsBack ? caller : nullptr;
    case 2:
      return ServiceRootSystem();
    default:
      return nullptr;
  }
}

bool DynVarNameAllowed(const std::string& name) { return !name.empty() && name[0] != '$'; }

// The new variable, or null; `ownerOut` receives its owner.
TDVReal* CreateDynVarIn(int32_t choice, const std::string& name, const std::string& type,
                        int32_t protectedVar, const char* initialValue, TBlock** ownerOut) {
  if (!DynVarNameAllowed(name) || type.empty()) return nullptr;
  TBlock* caller = DynVarCaller();
  TBlock* owner = DynVarOwner(caller, choice, false);
  if (!owner) return nullptr;
  try {
    TDVReal* variable = owner->CreateDynamicVar(caller, name, type, protectedVar != 0,
                                                initialValue);
    if (ownerOut) *ownerOut = owner;
    return variable;
  } catch (...) {
    return nullptr;
  }
}

void* CreateDynVar(int32_t choice, const std::string& name, const std::string& type,
                   int32_t protectedVar, const char* initialValue) {
  TDVReal* variable = CreateDynVarIn(choice, name, type, protectedVar, initialValue, nullptr);
  return variable ? variable->Values : nullptr;
}

// Creates the variable and subscribes the calling block to it where it was
// made, without searching further.
intptr_t CreateAndSubscribeDynVar(int32_t choice, const std::string& name,
                                  const std::string& type, int32_t protectedVar,
                                  const char* initialValue) {
  TBlock* owner = nullptr;
  TDVReal* variable = CreateDynVarIn(choice, name, type, protectedVar, initialValue, &owner);
  if (!variable) return 0;
  try {
    TBlock* caller = DynVarCaller();
    TDVRequest* request =
        caller ? caller->DynRequests()->AddRequest(name, variable->TypeUtf8(), owner, false)
               : nullptr;
    return request ? reinterpret_cast<intptr_t>(&request->Link) : 0;
  } catch (...) {
    return 0;
  }
}

// Deletes the variable a live link shows (its owner and name read from the
// program's own element, never from the model's pointer) and drops the
// calling block's subscription of that link.
int32_t DeleteDynVarByLink(const ZPX_DYNVARLINK* link) {
  TDVElement* element = DynVarElementByLink(link);
  if (!element) return 0;
  TBlock* caller = DynVarCaller();
  if (!caller) return 0;
  try {
    auto* owner = static_cast<TBlock*>(element->Link.Provider);
    if (!owner || !IsLiveBlock(owner)) return 0;
    const std::string name = element->NameUtf8();
    if (!DynVarNameAllowed(name)) return 0;
    if (!owner->DeleteDynamicVar(name, caller)) return 0;
    if (caller->DynVarsRequests)
      if (TDVRequest* request = caller->DynVarsRequests->FindRequestByLink(link))
        caller->DynVarsRequests->ReleaseRequest(request);
    return 1;
  } catch (...) {
    return 0;
  }
}

int32_t DeleteDynVar(int32_t choice, const std::string& name) {
  if (!DynVarNameAllowed(name)) return 0;
  TBlock* caller = DynVarCaller();
  TBlock* owner = DynVarOwner(caller, choice, false);
  if (!owner) return 0;
  try {
    return owner->DeleteDynamicVar(name, caller) ? 1 : 0;
  } catch (...) {
    return 0;
  }
}

intptr_t SubscribeDynVar(int32_t choice, const std::string& name, const std::string& type,
                         int32_t search) {
  if (!DynVarNameAllowed(name) || type.empty()) return 0;
  TBlock* caller = DynVarCaller();
  TBlock* start = DynVarOwner(caller, choice, true);
  if (!start) return 0;
  try {
    TDVRequest* request = nullptr;
    if (type == "*")
      request = caller->SubscribeToDynamicVar(name, start);
    else
      request = caller->DynRequests()->AddRequest(name, type, start, search != 0);
    return request ? reinterpret_cast<intptr_t>(&request->Link) : 0;
  } catch (...) {
    return 0;
  }
}

}  // namespace

extern "C" {

void* zpxCreateDynamicVarA(int32_t owner, const char* name, const char* typeText,
                           int32_t protectedVar, const char* initialValue) {
  return CreateDynVar(owner, DynVarText(name), DynVarText(typeText), protectedVar, initialValue);
}

void* zpxCreateDynamicVarW(int32_t owner, const ZPX_WCHAR* name, const ZPX_WCHAR* typeText,
                           int32_t protectedVar, const ZPX_WCHAR* initialValue) {
  const std::string value = DynVarText(initialValue);
  return CreateDynVar(owner, DynVarText(name), DynVarText(typeText), protectedVar,
                      initialValue ? value.c_str() : nullptr);
}

int32_t zpxDeleteDynamicVarA(int32_t owner, const char* name) {
  return DeleteDynVar(owner, DynVarText(name));
}

int32_t zpxDeleteDynamicVarW(int32_t owner, const ZPX_WCHAR* name) {
  return DeleteDynVar(owner, DynVarText(name));
}

intptr_t zpxSubscribeToDynamicVarA(int32_t owner, const char* name, const char* typeText,
                                   int32_t search) {
  return SubscribeDynVar(owner, DynVarText(name), DynVarText(typeText), search);
}

intptr_t zpxSubscribeToDynamicVarW(int32_t owner, const ZPX_WCHAR* name,
                                   const ZPX_WCHAR* typeText, int32_t search) {
  return SubscribeDynVar(owner, DynVarText(name), DynVarText(typeText), search);
}

intptr_t zpxCreateAndSubscribeDVA(int32_t owner, const char* name, const char* typeText,
                                  int32_t protectedVar, const char* initialValue) {
  return CreateAndSubscribeDynVar(owner, DynVarText(name), DynVarText(typeText), protectedVar,
                                  initialValue);
}

intptr_t zpxCreateAndSubscribeDVW(int32_t owner, const ZPX_WCHAR* name, const ZPX_WCHAR* typeText,
                                  int32_t protectedVar, const ZPX_WCHAR* initialValue) {
  const std::string value = DynVarText(initialValue);
  return CreateAndSubscribeDynVar(owner, DynVarText(name), DynVarText(typeText), protectedVar,
                                  initialValue ? value.c_str() : nullptr);
}

int32_t zpxDeleteDVByLink(ZPX_DYNVARLINK* link) { return DeleteDynVarByLink(link); }

void zpxUnsubscribeFromDynamicVar(ZPX_DYNVARLINK* link) {
  TBlock* caller = DynVarCaller();
  if (!caller || !link || !caller->DynVarsRequests) return;
  try {
    // Only a request of the calling block itself is counted down.
    if (TDVRequest* request = caller->DynVarsRequests->FindRequestByLink(link))
      caller->DynVarsRequests->ReleaseRequest(request);
  } catch (...) {
  }
}

void zpxNotifyDynVarSubscribers(ZPX_DYNVARLINK* link) {
  try {
    // Any live subscription's link names the variable (a writer may hold a
    // link that the subscriber enumeration handed it); the link and its
    // variable are found among the live ones before either is read.
    TDVElement* element = DynVarElementByLink(link);
    if (!element || !IsDynVarObject(element->Link.UID)) return;
    NotifyDynVarSubscribers(static_cast<TDVReal*>(element->Link.UID));
  } catch (...) {
  }
}

}  // extern "C"
