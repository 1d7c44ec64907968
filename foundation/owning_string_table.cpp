/*
 * Keeps one object pointer in each key's record and reaches the object through the base table's
 * lookup by key or index.
 */
#include "foundation/owning_string_table.h"

#include <cstring>

int32_t TObjectStringTable::ItemDataSize() const { return static_cast<int32_t>(sizeof(void*)); }

void TObjectStringTable::Clear() {
  // Objects go first, while the records that hold their pointers can still be read.
  for (int32_t i = 0; i < Count; ++i) DestroyObject(ObjectRecord(i));
  TStringTable::Clear();
}

void* TObjectStringTable::ObjectRecord(int32_t index) const {
  void* record = ItemRecord(index);
  if (!record) return nullptr;
  void* object = nullptr;
  std::memcpy(&object, record, sizeof object);
  return object;
}

void* TObjectStringTable::FindObjectRecord(const char* key) const {
  if (!key) return nullptr;
  const int32_t i = Find(key);
  return i >= 0 ? ObjectRecord(i) : nullptr;
}

void* TObjectStringTable::FindOrAddObjectRecord(const char* key, bool* added, void* (*make)()) {
  if (added) *added = false;
  const int32_t found = Find(key);
  if (found >= 0) return ObjectRecord(found);
  void* object = make();
  int32_t i = -1;
  try {
    i = Add(key);
  } catch (...) {
    // No record points to the new object yet, so nothing else would delete it.
    DestroyObject(object);
    throw;
  }
  std::memcpy(ItemRecord(i), &object, sizeof object);
  if (added) *added = true;
  return object;
}
