/*
 * Binds subscriptions to named variables and keeps their link records current as variables,
 * placeholders and subscriptions come and go. A source lists the elements bound to it and writes
 * its state into their links; a placeholder passes each such change down to its own subscribers,
 * so it reaches the end of a chain. Elements enter a shared set on construction and leave it on
 * destruction, and pointers that may be stale are checked against that set before they are read. A
 * bound element is removed through DeleteElement, which detaches it from its source and binds its
 * subscribers again.
 */
#include "scheme/dyn_vars.h"

#include <algorithm>
#include <unordered_set>

#include "foundation/dyn_var_link.h"
#include "scheme/block.h"
#include "scheme/model_call_gate.h"
#include "variables/struct_var.h"

namespace {

// Every live element, so that handles from models and subscriptions
// collected before a model call can be checked without touching them.
std::unordered_set<const void*>& LiveDynVarElements() {
  // Never destroyed, so an element that dies during program exit can still erase itself.
  static auto* elements = new std::unordered_set<const void*>;  // lives to the end
  return *elements;
}

}  // namespace

TDVElement::TDVElement(const std::string& name, const std::string& type, bool searchUp)
    : SearchUp(searchUp) {
  Name.SetUtf8(name);
  Type.SetUtf8(type);
  // The link takes these from Name and Type once; changing either text later means setting these
  // four fields again.
  Link.VarNameA = Name.Utf8Chars();
  Link.VarNameW = Name.WideChars();
  Link.VarTypeA = Type.Utf8Chars();
  Link.VarTypeW = Type.WideChars();
  LiveDynVarElements().insert(this);
}

TDVElement::~TDVElement() { LiveDynVarElements().erase(this); }

void TDVElement::ClearLink() {
  InitDynVarLink(&Link);
  FuncLink.Block = nullptr;
  ClearDynVarHandle(FuncLink.FuncId);
  LinkCreator = nullptr;
}

TDVSource::~TDVSource() {
  // Subscribers still listed are left showing nothing rather than a freed
  // source (the container rebinds them before it deletes a source).
  for (TDVElement* e : Subscribers) {
    e->Source = nullptr;
    e->ClearLink();
  }
}

void TDVSource::CollectRequests(std::vector<TDVRequest*>& list) {
  for (TDVElement* e : Subscribers) e->CollectRequests(list);
}

void TDVSource::CollectBlockNames(std::vector<std::string>& names) {
  for (TDVElement* e : Subscribers) e->CollectBlockNames(names);
}

// The element must have no source yet: an earlier one is not told and would keep it in its list.
void TDVSource::AddLinked(TDVElement* element) {
  Subscribers.push_back(element);
  element->Source = this;
  BindSubscriber(element);
}

void TDVSource::RemoveLinked(TDVElement* element) {
  auto it = std::find(Subscribers.begin(), Subscribers.end(), element);
  if (it == Subscribers.end()) return;
  Subscribers.erase(it);
  if (element->Source == this) element->Source = nullptr;
  // Only a mark is left here; Cleanup does the deleting. It matters for placeholders, since a real
  // variable does not report itself unused.
  if (Subscribers.empty() && Container) Container->CleanupPending = true;
}

TDVReal::~TDVReal() {
  if (ValueVar) {
    // The value is released through the layout that ValueVar holds, so this comes before the
    // delete.
    ValueVar->ReleaseValue(&Values);
    delete ValueVar;
  }
}

void TDVReal::BindSubscriber(TDVElement* element) {
  element->Link.Data = Values;
  element->Link.Var = ValueVar && ValueVar->FieldCount() > 0 ? ValueVar->GetField(0) : nullptr;
  element->Link.Provider = Container ? Container->Owner : nullptr;
  element->Link.UID = this;
  element->FuncLink.Block = ProviderBlock;
  element->FuncLink.FuncId = ProviderFuncId;
  element->LinkCreator = Creator;
  // Must come last: a placeholder passes on the fields just written.
  element->LinkChanged();
}

void TDVFictive::BindSubscriber(TDVElement* element) {
  // Copied one by one because the name and type in the subscriber's link are its own.
  element->Link.Data = Link.Data;
  element->Link.Var = Link.Var;
  element->Link.Provider = Link.Provider;
  element->Link.UID = Link.UID;
  element->FuncLink = FuncLink;
  element->LinkCreator = LinkCreator;
  element->LinkChanged();
}

void TDVFictive::LinkChanged() {
  // The recursion runs down chains of placeholders and ends at subscriptions, whose LinkChanged
  // does nothing.
  for (TDVElement* e : Subscribers) BindSubscriber(e);
}

void TDVRequest::CollectRequests(std::vector<TDVRequest*>& list) {
  if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
}

void TDVRequest::CollectBlockNames(std::vector<std::string>& names) {
  if (!Container || !Container->Owner) return;
  std::string name = Container->Owner->GetFullName();
  if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(std::move(name));
}

// ------------------------------------------------------------- containers

TDVContainer::~TDVContainer() {
  while (!Elements.empty()) DeleteElement(Elements.back());
}

TDVElement* TDVContainer::FindByName(const std::string& name) {
  for (TDVElement* e : Elements)
    if (e->NameUtf8() == name) return e;
  return nullptr;
}

TDVElement* TDVContainer::FindByNameType(const std::string& name, const std::string& type) {
  for (TDVElement* e : Elements)
    if (e->NameUtf8() == name && (type.empty() || e->TypeUtf8() == type)) return e;
  return nullptr;
}

void TDVContainer::Add(TDVElement* element) {
  element->Container = this;
  Elements.push_back(element);
}

void TDVContainer::Remove(TDVElement* element) {
  auto it = std::find(Elements.begin(), Elements.end(), element);
  if (it != Elements.end()) Elements.erase(it);
  element->Container = nullptr;
}

void TDVContainer::Cleanup() {
  if (!CleanupPending) return;
  // Cleared before the deletions, so that a mark set by one of them lasts until the next call.
  CleanupPending = false;
  // Deleting one may mark this container again (a chain inside one block
  // does not occur, but stay safe): walk a copy.
  const std::vector<TDVElement*> copy = Elements;
  // An earlier deletion may have freed the element, so it is looked for in Elements before it is
  // asked anything.
  for (TDVElement* e : copy)
    if (std::find(Elements.begin(), Elements.end(), e) != Elements.end() && e->IsUnused())
      DeleteElement(e);
}

void TDVContainer::DeleteElement(TDVElement* element) {
  // Taken out first so that the rebinding below cannot find it here again.
  Remove(element);
  std::vector<TDVElement*> orphans;
  if (auto* source = dynamic_cast<TDVSource*>(element)) {
    // With the list emptied here, the source's destructor leaves these links alone, and
    // RebindDynVarElement decides what they show.
    orphans.swap(source->Subscribers);
    for (TDVElement* e : orphans) e->Source = nullptr;
  }
  if (element->Source) element->Source->RemoveLinked(element);
  delete element;
  for (TDVElement* e : orphans) RebindDynVarElement(Owner, e);
}

void TDVRealContainer::DeleteCreatedBy(TBlock* block) {
  const std::vector<TDVElement*> copy = Elements;
  for (TDVElement* e : copy) {
    if (std::find(Elements.begin(), Elements.end(), e) == Elements.end()) continue;
    if (static_cast<TDVReal*>(e)->Creator == block) DeleteElement(e);
  }
}

TDVFictive* TDVFictiveContainer::FindWaiting(const std::string& name, const std::string& type,
                                             bool searchUp) {
  // The wildcard is the placeholder's empty type, not the argument's: one waiting with no type
  // accepts "int", but one waiting for "int" refuses an empty type.
  for (TDVElement* e : Elements)
    if (e->SearchUp == searchUp && e->NameUtf8() == name &&
        (e->TypeUtf8().empty() || e->TypeUtf8() == type))
      return static_cast<TDVFictive*>(e);
  return nullptr;
}

TDVRequest* TDVRequestContainer::FindRequest(const std::string& name, const std::string& type,
                                             TBlock* start, bool searchUp) {
  for (TDVElement* e : Elements) {
    auto* r = static_cast<TDVRequest*>(e);
    if (r->SearchUp == searchUp && r->StartBlock == start && r->NameUtf8() == name &&
        r->TypeUtf8() == type)
      return r;
  }
  return nullptr;
}

TDVRequest* TDVRequestContainer::FindRequestByLink(const ZPX_DYNVARLINK* link) {
  for (TDVElement* e : Elements)
    if (&e->Link == link) return static_cast<TDVRequest*>(e);
  return nullptr;
}

TDVRequest* TDVRequestContainer::AddRequest(const std::string& name, const std::string& type,
                                            TBlock* start, bool searchUp) {
  if (!start) return nullptr;
  if (TDVRequest* r = FindRequest(name, type, start, searchUp)) {
    ++r->RefCount;
    return r;
  }
  auto* r = new TDVRequest(name, type, searchUp, start);
  Add(r);
  // Bound after Add, so the subscription already has its container while the start block resolves
  // it.
  start->ResolveDynVarLink(r);
  return r;
}

bool TDVRequestContainer::ReleaseRequest(TDVRequest* request) {
  if (!request || request->Container != this) return false;
  // The count starts at 1, so two AddRequest calls with equal arguments take it to 2 and need two
  // releases.
  if (--request->RefCount <= 0) DeleteElement(request);
  return true;
}

// ---------------------------------------------------------------- helpers

bool IsDynVarObject(const void* pointer) {
  // The address is checked against the set before the cast, as a stale pointer must not be read.
  if (!pointer || !LiveDynVarElements().count(pointer)) return false;
  return static_cast<const TDVElement*>(pointer)->Signature() == 0x1234;
}

bool FindAmongRealDynVars(bool (*visit)(TDVReal* variable, void* data), void* data) {
  // The visitor must not create or delete elements, which would change the set under the loop. The
  // order of the visits is unspecified.
  for (const void* element : LiveDynVarElements()) {
    auto* live = static_cast<TDVElement*>(const_cast<void*>(element));
    if (live->Signature() == 0x1234 && visit(static_cast<TDVReal*>(live), data)) return true;
  }
  return false;
}

bool IsLiveDynVarRequest(const void* pointer) {
  if (!pointer || !LiveDynVarElements().count(pointer)) return false;
  // Placeholders and subscriptions share signature 0, so the dynamic type decides.
  return dynamic_cast<const TDVRequest*>(static_cast<const TDVElement*>(pointer)) != nullptr;
}

void NotifyDynVarRequests(const std::vector<TDVRequest*>& requests) {
  for (TDVRequest* r : requests) {
    // A model called earlier in the walk may have released this one.
    if (!IsLiveDynVarRequest(r) || !r->Container || !r->Container->Owner) continue;
    TBlock* block = r->Container->Owner;
    if (block->Options & boDestroying) continue;
    // The model gets the address of the link, which DynVarElementByLink can turn back into the
    // subscription.
    block->CallDynVarChange(&r->Link);
  }
}

void NotifyDynVarSubscribers(TDVReal* variable) {
  if (!variable) return;
  std::vector<TDVRequest*> requests;
  variable->CollectRequests(requests);
  NotifyDynVarRequests(requests);
}

// The search is linear, so its cost grows with the number of live elements in all blocks.
TDVElement* DynVarElementByLink(const void* link) {
  if (!link) return nullptr;
  // Only live elements are looked at; the model's pointer is compared, not read.
  for (const void* pointer : LiveDynVarElements()) {
    auto* element = static_cast<TDVElement*>(const_cast<void*>(pointer));
    if (static_cast<const void*>(&element->Link) == link) return element;
  }
  return nullptr;
}
