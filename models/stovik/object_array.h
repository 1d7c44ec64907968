/*
 * Lets a derived array decide, through CreateItem, which type of item is made on demand, while the
 * base handles slots and lifetime. Items are deleted through their base class, hence its virtual
 * destructor.
 */
#pragma once
// An owning array of polymorphic items that may be refilled in place.

#include <cstdint>

namespace stovik {

class TObjectArrayItem {
 public:
  virtual ~TObjectArrayItem() = default;
};

class TObjectArray {
 public:
  TObjectArray() = default;
  TObjectArray(const TObjectArray&) = delete;
  TObjectArray& operator=(const TObjectArray&) = delete;
  // The default makes nothing, so ItemAt then returns only items that were added.
  virtual TObjectArrayItem* CreateItem() { return nullptr; }
  virtual ~TObjectArray() { Clear(); }

  int32_t Add(TObjectArrayItem* item);
  void SetCapacity(int32_t n);
  void EnsureCapacity(int32_t n);
  TObjectArrayItem* ItemAt(int32_t n);
  void DeleteFrom(int32_t start);
  void DeleteAt(int32_t i);
  void Clear();

  // Slots below Count may be null after DeleteAt.
  TObjectArrayItem** Items = nullptr;
  int32_t Capacity = 0;
  int32_t GrowBy = 10;
  int32_t Count = 0;
};

}  // namespace stovik
