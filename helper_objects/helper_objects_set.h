#pragma once
// THelperObjectsSet: every live helper object of the program, in the order
// of creation. It passes the scheme's notices on (deleted blocks and
// connections, renamed structure types, changed block variables), carries
// out deferred deletions, and is the registry of live objects: a handle a
// model passes in is looked up here before anything touches it, so a freed,
// forged or foreign handle is refused without being read.
//
// The set takes no lock: objects are made, used and deleted on the thread
// that makes the service call.

#include <cstdint>
#include <string>
#include <unordered_set>

#include "scheme/scheme_object_listeners.h"

class THelperObject;
class TStructVar;

class THelperObjectsSet : public TSchemeObjectListener {
 public:
  THelperObjectsSet() = default;
  // Deletes every object left.
  ~THelperObjectsSet() override;
  THelperObjectsSet(const THelperObjectsSet&) = delete;
  THelperObjectsSet& operator=(const THelperObjectsSet&) = delete;

  // Unlinks the object from the set that holds it, then appends it here
  // (`set` null: only unlinks).
  static void Link(THelperObject* object, THelperObjectsSet* set);
  static void Unlink(THelperObject* object);

  // The live object of `handle`, or null; with a code other than 0 only an
  // object of that kind. The handle is never read.
  THelperObject* Find(const void* handle, int32_t typeCode = 0) const;

  // Passes the notice to every object whose deletion is not pending, from
  // the oldest to the newest.
  void NotifyBlockDeleted(TBlock* block);
  void NotifyConnDeleted(TConnection* connection);
  // Looks the new name up among the scheme's structure types.
  void NotifyStructRenamed(const std::string& oldName, const std::string& newName);
  void NotifyStructRenamed(const std::string& oldName, TStructVar* newType);
  void NotifyBlockVarsChanged(TBlock* block);

  // Deletes the object at once when it allows, else marks it for the sweep.
  void RequestDelete(THelperObject* object);
  // The sweep: deletes every marked object that now allows it.
  void DeletePending();
  // Deletes every object whatever it answers (the scheme is closed).
  void DeleteAll();

  THelperObject* First() const { return first_; }
  THelperObject* Last() const { return last_; }
  size_t Count() const { return live_.size(); }

  // Scheme notices.
  void BlockDestroying(TBlock* block) override { NotifyBlockDeleted(block); }
  void ConnectionDestroying(TConnection* connection) override { NotifyConnDeleted(connection); }
  void BlockVarsChanged(TBlock* block) override { NotifyBlockVarsChanged(block); }

 private:
  THelperObject* first_ = nullptr;
  THelperObject* last_ = nullptr;
  std::unordered_set<const void*> live_;
};

// The program's set; made on first use, when it starts listening to the
// scheme's notices.
THelperObjectsSet& HelperObjects();

// A create function's last step: links a new object into the program's set
// and gives its handle.
void* LinkNewHelperObject(THelperObject* object);

// The live object of a model's handle, of the kind asked (0: any kind).
THelperObject* HelperObjectOfHandle(const void* handle, int32_t typeCode = 0);
template <class T>
T* HelperObjectAs(const void* handle, int32_t typeCode) {
  return static_cast<T*>(HelperObjectOfHandle(handle, typeCode));
}
