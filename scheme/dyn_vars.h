#pragma once
// Dynamic variables: named, typed values that a block holds at run time and
// that other blocks reach by name and type without a connection. Every
// block has three containers: its real variables, the placeholders waiting
// in it for a name that does not exist there yet, and its own
// subscriptions. A subscription (or placeholder) is bound to a source: a
// real variable, whose value it then shows, or a placeholder, whose link
// (waiting, or whatever the placeholder's own chain reaches) it copies.
// Function providers are real variables without a value named "$F_<id>".

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/dual_string.h"
#include "model_api/zpx_service_records.h"

class TBlock;
class TDVContainer;
class TDVRequest;
class TStructVar;

class TDVElement {
 public:
  TDVElement(const std::string& name, const std::string& type, bool searchUp);
  virtual ~TDVElement();
  TDVElement(const TDVElement&) = delete;
  TDVElement& operator=(const TDVElement&) = delete;

  // 0x1234 for a real variable, 0 for everything else.
  virtual int32_t Signature() const { return 0; }
  // A placeholder without subscribers, a subscription with count 0.
  virtual bool IsUnused() const { return false; }
  // Subscriptions reached through this element (each once).
  virtual void CollectRequests(std::vector<TDVRequest*>& list) {}
  // The full names of the blocks whose subscriptions are reached through
  // this element, each once, appended in the order the subscriptions come.
  virtual void CollectBlockNames(std::vector<std::string>& names) {}
  // The link this element shows changed; a placeholder passes it on.
  virtual void LinkChanged() {}

  const std::string& NameUtf8() const { return Name.RawUtf8(); }
  const std::string& TypeUtf8() const { return Type.RawUtf8(); }
  // The link records show nothing (waiting); names and types stay.
  void ClearLink();

  TDualString Name;
  TDualString Type;
  bool SearchUp = false;
  class TDVSource* Source = nullptr;  // what this element is bound to
  TDVContainer* Container = nullptr;
  ZPX_DYNVARLINK Link{};
  ZPX_FUNCPROVIDERLINK FuncLink{};
  TBlock* LinkCreator = nullptr;  // the creating block, travels with the link
};

// An element others bind to.
class TDVSource : public TDVElement {
 public:
  using TDVElement::TDVElement;
  ~TDVSource() override;
  void CollectRequests(std::vector<TDVRequest*>& list) override;
  void CollectBlockNames(std::vector<std::string>& names) override;
  // Appends the element to the subscribers and makes it show this source.
  void AddLinked(TDVElement* element);
  void RemoveLinked(TDVElement* element);
  // Makes the element show what this source shows.
  virtual void BindSubscriber(TDVElement* element) = 0;

  std::vector<TDVElement*> Subscribers;  // not owned
};

class TDVReal : public TDVSource {
 public:
  using TDVSource::TDVSource;
  ~TDVReal() override;
  int32_t Signature() const override { return 0x1234; }
  void BindSubscriber(TDVElement* element) override;
  // The value memory of the first field, null for a function provider.
  void* ValueData() const { return Values; }

  bool OwnerOnly = false;
  TBlock* Creator = nullptr;
  TStructVar* ValueVar = nullptr;  // one field of the variable's type; owned
  uint8_t* Values = nullptr;       // laid out by ValueVar
  TBlock* ProviderBlock = nullptr;
  int32_t ProviderFuncId = 0;
};

class TDVFictive : public TDVSource {
 public:
  using TDVSource::TDVSource;
  bool IsUnused() const override { return Subscribers.empty(); }
  void BindSubscriber(TDVElement* element) override;
  void LinkChanged() override;
};

class TDVRequest : public TDVElement {
 public:
  TDVRequest(const std::string& name, const std::string& type, bool searchUp, TBlock* start)
      : TDVElement(name, type, searchUp), StartBlock(start) {}
  bool IsUnused() const override { return RefCount <= 0; }
  void CollectRequests(std::vector<TDVRequest*>& list) override;
  void CollectBlockNames(std::vector<std::string>& names) override;

  int32_t RefCount = 1;
  TBlock* StartBlock = nullptr;  // where the search starts (the provider)
};

// Elements of one kind held by one block, oldest first.
class TDVContainer {
 public:
  explicit TDVContainer(TBlock* owner) : Owner(owner) {}
  // Deletes the elements, newest first.
  virtual ~TDVContainer();
  TDVContainer(const TDVContainer&) = delete;
  TDVContainer& operator=(const TDVContainer&) = delete;

  // First element of that exact name (and type, unless `type` is empty).
  TDVElement* FindByName(const std::string& name);
  TDVElement* FindByNameType(const std::string& name, const std::string& type);
  // Takes the element in as the newest.
  void Add(TDVElement* element);
  // Takes the element out without deleting it.
  void Remove(TDVElement* element);
  // Deletes the elements that report themselves unused, when marked.
  void Cleanup();
  // Unlinks and deletes one element: its subscribers are bound again at
  // the owner block.
  void DeleteElement(TDVElement* element);
  int32_t Count() const { return static_cast<int32_t>(Elements.size()); }

  TBlock* Owner;
  bool CleanupPending = false;
  std::vector<TDVElement*> Elements;  // owned
};

class TDVRealContainer : public TDVContainer {
 public:
  using TDVContainer::TDVContainer;
  TDVReal* FindReal(const std::string& name) {
    return static_cast<TDVReal*>(FindByName(name));
  }
  // Deletes every variable the block created here.
  void DeleteCreatedBy(TBlock* block);
};

class TDVFictiveContainer : public TDVContainer {
 public:
  using TDVContainer::TDVContainer;
  // First placeholder with the flag and name whose type is empty or equal.
  TDVFictive* FindWaiting(const std::string& name, const std::string& type, bool searchUp);
};

class TDVRequestContainer : public TDVContainer {
 public:
  using TDVContainer::TDVContainer;
  TDVRequest* FindRequest(const std::string& name, const std::string& type, TBlock* start,
                          bool searchUp);
  TDVRequest* FindRequestByLink(const ZPX_DYNVARLINK* link);
  // An existing equal subscription counts once more; a new one is bound at
  // the start block.
  TDVRequest* AddRequest(const std::string& name, const std::string& type, TBlock* start,
                         bool searchUp);
  // Counts down; deleted at 0. False when there is no such subscription.
  bool ReleaseRequest(TDVRequest* request);
};

// Binds an element that lost its source again at `block`; while the block
// is being destroyed, at its nearest ancestor that is not (search-up
// elements only); the others are left showing nothing.
void RebindDynVarElement(TBlock* block, TDVElement* element);
// Whether the pointer is a live real dynamic variable (handles from models
// are looked up, never dereferenced).
bool IsDynVarObject(const void* pointer);
// Calls `visit` for the live real dynamic variables until one answers
// true; true when one did.
bool FindAmongRealDynVars(bool (*visit)(TDVReal* variable, void* data), void* data);
// Whether the pointer is a live subscription.
bool IsLiveDynVarRequest(const void* pointer);
// The live element whose link record is `link`; null for anything else (the
// pointer is compared with the live elements' links, never read).
TDVElement* DynVarElementByLink(const void* link);
// Calls every subscription of the variable in the change mode.
void NotifyDynVarSubscribers(TDVReal* variable);
// Calls each subscription of the list that is still alive in the change
// mode, once.
void NotifyDynVarRequests(const std::vector<TDVRequest*>& requests);
