#include "helper_objects/helper_objects_set.h"

#include "helper_objects/helper_object.h"
#include "helper_objects/helper_window_work.h"
#include "variables/struct_holder.h"

THelperObjectsSet::~THelperObjectsSet() {
  DeleteAll();
  RemoveSchemeObjectListener(this);
}

void THelperObjectsSet::Link(THelperObject* object, THelperObjectsSet* set) {
  if (!object) return;
  Unlink(object);
  if (!set) return;
  object->Owner = set;
  object->Prev = set->last_;
  object->Next = nullptr;
  if (set->last_)
    set->last_->Next = object;
  else
    set->first_ = object;
  set->last_ = object;
  set->live_.insert(object);
}

void THelperObjectsSet::Unlink(THelperObject* object) {
  if (!object || !object->Owner) return;
  THelperObjectsSet* set = object->Owner;
  if (object->Prev)
    object->Prev->Next = object->Next;
  else
    set->first_ = object->Next;
  if (object->Next)
    object->Next->Prev = object->Prev;
  else
    set->last_ = object->Prev;
  set->live_.erase(object);
  object->Owner = nullptr;
  object->Next = nullptr;
  object->Prev = nullptr;
}

THelperObject* THelperObjectsSet::Find(const void* handle, int32_t typeCode) const {
  if (!handle || live_.find(handle) == live_.end()) return nullptr;
  // Only a registered handle is taken as an object.
  auto* object = static_cast<THelperObject*>(const_cast<void*>(handle));
  const int32_t code = object->TypeCode();
  if (code == 0 || (typeCode != 0 && code != typeCode)) return nullptr;
  return object;
}

void THelperObjectsSet::NotifyBlockDeleted(TBlock* block) {
  for (THelperObject* o = first_; o;) {
    THelperObject* next = o->Next;
    if (!o->Deleted) o->BlockDeleted(block);
    o = next;
  }
}

void THelperObjectsSet::NotifyConnDeleted(TConnection* connection) {
  for (THelperObject* o = first_; o;) {
    THelperObject* next = o->Next;
    if (!o->Deleted) o->ConnDeleted(connection);
    o = next;
  }
}

void THelperObjectsSet::NotifyStructRenamed(const std::string& oldName,
                                            const std::string& newName) {
  NotifyStructRenamed(oldName, SchemeStructTypes.FindByName(newName));
}

void THelperObjectsSet::NotifyStructRenamed(const std::string& oldName, TStructVar* newType) {
  for (THelperObject* o = first_; o;) {
    THelperObject* next = o->Next;
    if (!o->Deleted) o->StructRenamed(oldName, newType);
    o = next;
  }
}

void THelperObjectsSet::NotifyBlockVarsChanged(TBlock* block) {
  for (THelperObject* o = first_; o;) {
    THelperObject* next = o->Next;
    if (!o->Deleted) o->BlockVarsChanged(block);
    o = next;
  }
}

void THelperObjectsSet::RequestDelete(THelperObject* object) {
  if (!object) return;
  if (object->CanDeleteNow()) {
    delete object;
    return;
  }
  object->Deleted = true;
  object->DeletePending = true;
  // An object whose window keeps it from going off the main thread goes
  // there.
  if (!HelperWindowWorkRunsNow())
    RunHelperWindowWork(nullptr, [] { HelperObjects().DeletePending(); }, true);
}

void THelperObjectsSet::DeletePending() {
  for (THelperObject* o = first_; o;) {
    THelperObject* next = o->Next;
    if (o->DeletePending && o->CanDeleteNow()) delete o;
    o = next;
  }
}

void THelperObjectsSet::DeleteAll() {
  while (first_) delete first_;
}

THelperObjectsSet& HelperObjects() {
  static THelperObjectsSet* set = [] {
    // The listener list is made first, so it outlives the set, which takes
    // itself off the list when the program ends.
    AddSchemeObjectListener(nullptr);
    static THelperObjectsSet instance;
    AddSchemeObjectListener(&instance);
    return &instance;
  }();
  return *set;
}

void* LinkNewHelperObject(THelperObject* object) {
  if (!object) return nullptr;
  THelperObjectsSet::Link(object, &HelperObjects());
  return object;
}

THelperObject* HelperObjectOfHandle(const void* handle, int32_t typeCode) {
  return HelperObjects().Find(handle, typeCode);
}
