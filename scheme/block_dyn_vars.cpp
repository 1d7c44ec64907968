// TBlock: the dynamic variables it holds, the placeholders waiting in it,
// its own subscriptions, and function providers.

#include <vector>

#include "scheme/block.h"
#include "scheme/dyn_vars.h"
#include "scheme/global_block_lists.h"
#include "scheme/macro_block.h"
#include "variables/struct_var.h"
#include "variables/var_factory.h"

namespace {

std::string FuncProviderName(int32_t functionId) {
  return "$F_" + std::to_string(functionId);
}
const char kFuncProviderType[] = "$F_";

// The nearest block from `block` up that is not being destroyed.
TBlock* LiveBlockAtOrAbove(TBlock* block) {
  while (block && (block->Options & boDestroying)) block = block->Parent;
  return block;
}

}  // namespace

void RebindDynVarElement(TBlock* block, TDVElement* element) {
  if (!element) return;
  TBlock* at = block;
  if (at && (at->Options & boDestroying)) {
    // The block is going away: nothing may stay bound into it. A search-up
    // element looks again further up; any other one waits on nothing.
    at = element->SearchUp ? LiveBlockAtOrAbove(at->Parent) : nullptr;
    if (auto* request = dynamic_cast<TDVRequest*>(element))
      if (request->StartBlock == block) request->StartBlock = at;
  }
  if (!at) {
    element->Source = nullptr;
    element->ClearLink();
    element->LinkChanged();
    return;
  }
  at->ResolveDynVarLink(element);
}

TDVRealContainer* TBlock::DynRealVars() {
  if (!DynVarsReal) DynVarsReal = new TDVRealContainer(this);
  return DynVarsReal;
}

TDVFictiveContainer* TBlock::DynPlaceholders() {
  TDVFictiveContainer*& placeholders = Side().DynVarsFictive;
  if (!placeholders) placeholders = new TDVFictiveContainer(this);
  return placeholders;
}

TDVRequestContainer* TBlock::DynRequests() {
  if (!DynVarsRequests) DynVarsRequests = new TDVRequestContainer(this);
  return DynVarsRequests;
}

void TBlock::ResolveDynVarLink(TDVElement* element) {
  if (!element) return;
  const std::string& name = element->NameUtf8();
  const std::string& type = element->TypeUtf8();
  TDVRealContainer* reals = DynRealVars();
  reals->Cleanup();
  if (TDVElement* real = reals->FindByNameType(name, type)) {
    static_cast<TDVSource*>(real)->AddLinked(element);
    return;
  }
  TDVFictiveContainer* waiting = DynPlaceholders();
  waiting->Cleanup();
  if (TDVFictive* placeholder = waiting->FindWaiting(name, type, element->SearchUp)) {
    placeholder->AddLinked(element);
    return;
  }
  auto* placeholder = new TDVFictive(name, type, element->SearchUp);
  waiting->Add(placeholder);
  if (element->SearchUp) {
    if (TBlock* up = LiveBlockAtOrAbove(Parent)) up->ResolveDynVarLink(placeholder);
  }
  placeholder->AddLinked(element);
}

TDVReal* TBlock::CreateDynamicVar(TBlock* creator, const std::string& name,
                                  const std::string& type, bool ownerOnly,
                                  const char* initialValueText) {
  TDVRealContainer* reals = DynRealVars();
  if (reals->FindReal(name)) return nullptr;
  // The value is a structure of exactly one field of the given type.
  const std::string description = "{" + type + "}";
  size_t position = 0;
  TVar* built = VarFromTypeString(description, position);
  if (!built || built->TypeLetter() != '{' || position != description.size() ||
      static_cast<TStructVar*>(built)->FieldCount() != 1 ||
      !static_cast<TStructVar*>(built)->GetField(0)) {
    delete built;
    return nullptr;
  }
  auto* variable = new TDVReal(name, type, false);
  variable->OwnerOnly = ownerOnly;
  variable->Creator = creator;
  variable->ValueVar = static_cast<TStructVar*>(built);
  variable->ValueVar->InitValue(&variable->Values);
  reals->Add(variable);
  // Waiting subscribers link to the new variable.
  TDVFictiveContainer* waiting = DynPlaceholders();
  for (bool searchUp : {false, true})
    if (TDVFictive* placeholder = waiting->FindWaiting(name, type, searchUp))
      waiting->DeleteElement(placeholder);
  if (initialValueText && variable->Values) {
    TVar* field = variable->ValueVar->GetField(0);
    field->ParseDefaultText(initialValueText);
    field->ResetToDefault(variable->Values);
  }
  NotifyDynVarSubscribers(variable);
  return variable;
}

bool TBlock::DeleteDynamicVar(const std::string& name, TBlock* caller) {
  if (!DynVarsReal) return false;
  TDVReal* variable = DynVarsReal->FindReal(name);
  if (!variable) return false;
  if (variable->OwnerOnly && variable->Creator != caller) return false;
  // Its subscribers wait again with Data null; the deletion calls none of
  // them (a model learns it from its link).
  DynVarsReal->DeleteElement(variable);
  return true;
}

TDVRequest* TBlock::SubscribeToDynamicVar(const std::string& name, TBlock* provider) {
  if (!provider || !provider->DynVarsReal) return nullptr;
  TDVReal* variable = provider->DynVarsReal->FindReal(name);
  if (!variable) return nullptr;
  return DynRequests()->AddRequest(name, variable->TypeUtf8(), provider, false);
}

TDVReal* TBlock::AddFunctionProvider(TBlock* provider, int32_t functionId) {
  const std::string name = FuncProviderName(functionId);
  TDVRealContainer* reals = DynRealVars();
  if (reals->FindReal(name)) return nullptr;
  auto* variable = new TDVReal(name, kFuncProviderType, false);
  variable->OwnerOnly = true;
  variable->Creator = provider;
  variable->ProviderBlock = provider;
  variable->ProviderFuncId = functionId;
  reals->Add(variable);
  TDVFictiveContainer* waiting = DynPlaceholders();
  for (bool searchUp : {false, true})
    if (TDVFictive* placeholder = waiting->FindWaiting(name, kFuncProviderType, searchUp))
      waiting->DeleteElement(placeholder);
  return variable;
}

bool TBlock::RemoveFunctionProvider(TBlock* provider, int32_t functionId) {
  if (!DynVarsReal) return false;
  TDVReal* variable = DynVarsReal->FindReal(FuncProviderName(functionId));
  if (!variable) return false;
  if (variable->OwnerOnly && variable->Creator != provider) return false;
  DynVarsReal->DeleteElement(variable);
  // A registration refused while this one held the function takes over.
  if (GetKind() == bkSubsystem && !(Options & boDestroying)) {
    try {
      static_cast<TMacroBlock*>(this)->RemoveFuncProvider(functionId);
    } catch (...) {
    }
  }
  return true;
}

TDVRequest* TBlock::SubscribeToFuncProvider(int32_t functionId, bool searchUp) {
  if (!Parent) return nullptr;
  return DynRequests()->AddRequest(FuncProviderName(functionId), kFuncProviderType, Parent,
                                   searchUp);
}

void TBlock::UnsubscribeFromFuncProvider(int32_t functionId) {
  if (!DynVarsRequests) return;
  const std::string name = FuncProviderName(functionId);
  // A subscription made for the own subsystem alone is released as well
  // (looking only for the search-up one would keep it notifying forever).
  TDVRequest* request = DynVarsRequests->FindRequest(name, kFuncProviderType, Parent, true);
  if (!request) request = DynVarsRequests->FindRequest(name, kFuncProviderType, Parent, false);
  if (request) DynVarsRequests->ReleaseRequest(request);
}

void TBlock::ReleaseBlockServices() {
  Options |= boDestroying;
  GlobalBlockLists().RemoveBlockFromAll(this);
  // Subscriptions of other blocks that reach this block's variables and
  // placeholders, or the variables it made in its subsystems, wait again
  // with Data null; as with any deletion of a variable, none is called.
  delete DynVarsRequests;
  DynVarsRequests = nullptr;
  if (side_) {
    delete side_->DynVarsFictive;
    side_->DynVarsFictive = nullptr;
  }
  delete DynVarsReal;
  DynVarsReal = nullptr;
  // The variables and function providers it made in its subsystems go too.
  for (TBlock* up = Parent; up; up = up->Parent)
    if (up->DynVarsReal) up->DynVarsReal->DeleteCreatedBy(this);
}
