// Walks over dynamic variables for the models' enumerations.

#include "scheme/dyn_var_enumeration.h"

#include <vector>

#include "scheme/block.h"
#include "scheme/dyn_vars.h"
#include "scheme/macro_block.h"
#include "variables/struct_var.h"

namespace {

int32_t OfferDynVar(TDVReal* variable, TBlock* owner, const TDynVarEnumCallbacks& callbacks,
                    void* user) {
  // A function provider has no value object, so its value pointer is null; only the two Ex forms
  // receive it.
  void* valueVar = variable->ValueVar && variable->ValueVar->FieldCount() > 0
                       ? static_cast<void*>(variable->ValueVar->GetField(0))
                       : nullptr;
  void* creator = variable->Creator;
  // Each branch returns, so a variable is offered once even when several forms are set. With none
  // set the answer is 0 and nothing is counted.
  if (callbacks.Utf8)
    return callbacks.Utf8(variable->Name.Utf8Chars(), owner, creator, variable->Type.Utf8Chars(),
                          user);
  if (callbacks.Wide)
    return callbacks.Wide(variable->Name.WideChars(), owner, creator, variable->Type.WideChars(),
                          user);
  if (callbacks.Utf8Ex)
    return callbacks.Utf8Ex(valueVar, variable->Name.Utf8Chars(), owner, creator,
                            variable->Type.Utf8Chars(), user);
  if (callbacks.WideEx)
    return callbacks.WideEx(valueVar, variable->Name.WideChars(), owner, creator,
                            variable->Type.WideChars(), user);
  return 0;
}

}  // namespace

bool IsReservedDynVar(const TDVElement* element) {
  const std::string& type = element->TypeUtf8();
  return !type.empty() && type[0] == '$';
}

bool OfferDynVarToCallbacks(TDVReal* variable, TBlock* owner,
                            const TDynVarEnumCallbacks& callbacks, void* user) {
  try {
    return OfferDynVar(variable, owner, callbacks, user) != 0;
  } catch (...) {
    // A failing callback does not end the enumeration.
    return false;
  }
}

int32_t EnumerateDynVarContainer(TDVRealContainer* container, TBlock* owner,
                                 const TDynVarEnumCallbacks& callbacks, void* user) {
  if (!container) return 0;
  int32_t count = 0;
  // A callback may create or delete variables: the walk runs over a copy and
  // offers only variables that are still in the container.
  const std::vector<TDVElement*> elements = container->Elements;
  for (TDVElement* element : elements) {
    // The address is looked up among the live elements before the element is read, because a
    // callback may have deleted it. The container test then drops one that now belongs elsewhere.
    // The look-up accepts real variables alone, which the cast below relies on.
    if (!IsDynVarObject(element) || element->Container != container) continue;
    if (IsReservedDynVar(element)) continue;
    if (OfferDynVarToCallbacks(static_cast<TDVReal*>(element), owner, callbacks, user)) ++count;
  }
  return count;
}

int32_t EnumerateBlockDynVars(TBlock* block, bool withParents,
                              const TDynVarEnumCallbacks& callbacks, void* user) {
  int32_t count = 0;
  for (TBlock* at = block; at; at = at->Parent) {
    // The callback gets the block that owns the variable, not the one the walk began with. The
    // withParents test follows this call, so the first block is walked in either case.
    count += EnumerateDynVarContainer(at->DynVarsReal, at, callbacks, user);
    if (!withParents) break;
  }
  return count;
}

TBlock* FindDynVarSubscriberBlock(TDVReal* variable, TDynVarSubscriberCallback callback,
                                  void* user) {
  if (!variable || !callback) return nullptr;
  std::vector<TDVRequest*> requests;
  // The list is complete before the first callback, so unsubscribing cannot disturb the loop
  // itself.
  variable->CollectRequests(requests);
  for (TDVRequest* request : requests) {
    // A callback may unsubscribe: every request is looked up before use.
    if (!IsLiveDynVarRequest(request) || !request->Container) continue;
    TBlock* block = request->Container->Owner;
    // Zero stops the walk here, whereas in the enumerations above it only leaves a variable
    // uncounted. Null therefore means that no callback answered 0, or that there was nothing to
    // call.
    if (callback(block, &request->Link, user) == 0) return block;
  }
  return nullptr;
}
