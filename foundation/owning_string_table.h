#pragma once
// A string table whose record per key is an object the table owns: found by
// key, made on first use under its key, and deleted when the table is
// cleared or destroyed. Tables of groups, objects and the like derive from
// TOwningStringTable<T> and name its operations after what they hold.

#include <cstdint>

#include "foundation/string_table.h"

// The part that does not depend on the object's type.
class TObjectStringTable : public TStringTable {
 public:
  TObjectStringTable() { OwnsKeys = true; }

  int32_t ItemDataSize() const override;
  // Deletes every object, then clears the table.
  void Clear() override;

 protected:
  void* ObjectRecord(int32_t index) const;        // null outside 0..Count-1
  void* FindObjectRecord(const char* key) const;  // null for a null or absent key
  // The object under `key`, or a new one from `make` inserted under it (and
  // destroyed again when the insertion fails); *added tells which.
  void* FindOrAddObjectRecord(const char* key, bool* added, void* (*make)());
  virtual void DestroyObject(void* object) = 0;
};

template <class T>
class TOwningStringTable : public TObjectStringTable {
 public:
  ~TOwningStringTable() override { TObjectStringTable::Clear(); }

  T* ItemAt(int32_t index) const { return static_cast<T*>(ObjectRecord(index)); }
  T* FindItem(const char* key) const { return static_cast<T*>(FindObjectRecord(key)); }
  T* FindOrAddItem(const char* key, bool* added = nullptr) {
    return static_cast<T*>(
        FindOrAddObjectRecord(key, added, [] { return static_cast<void*>(new T()); }));
  }

 protected:
  void DestroyObject(void* object) override { delete static_cast<T*>(object); }
};
