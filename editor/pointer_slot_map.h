#pragma once
// A map from object addresses to numbers kept in one flat table (open
// addressing, linear probing): built over a few hundred thousand objects
// and cleared again without one allocation per object. The addresses are
// only compared, never followed; the null address is no key.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "foundation/open_table_slots.h"

class TPointerSlotMap {
 public:
  void Clear() {
    if (size_ + removed_ > 0) keys_.assign(keys_.size(), nullptr);
    size_ = removed_ = 0;
  }
  void Reserve(size_t count) {
    if (!OpenTableHolds(keys_.size(), count)) Grow(count);
  }
  size_t Size() const { return size_; }
  int32_t Find(const void* key) const {
    if (keys_.empty() || !key) return -1;
    const size_t n = keys_.size();
    for (size_t at = OpenTableHome(Hash(key), n);; at = OpenTableNext(at, n)) {
      const void* cell = keys_[at];
      if (cell == key) return values_[at];
      if (!cell) return -1;
    }
  }
  void Set(const void* key, int32_t value) {
    if (!key) return;
    if (!OpenTableHolds(keys_.size(), size_ + removed_ + 1)) Grow(size_ + 1);
    const size_t n = keys_.size();
    size_t free = SIZE_MAX;
    for (size_t at = OpenTableHome(Hash(key), n);; at = OpenTableNext(at, n)) {
      const void* cell = keys_[at];
      if (cell == key) {
        values_[at] = value;
        return;
      }
      if (cell == Removed() && free == SIZE_MAX) free = at;
      if (!cell) {
        if (free == SIZE_MAX) {
          free = at;
        } else {
          --removed_;
        }
        keys_[free] = key;
        values_[free] = value;
        ++size_;
        return;
      }
    }
  }
  void Erase(const void* key) {
    if (keys_.empty() || !key) return;
    const size_t n = keys_.size();
    for (size_t at = OpenTableHome(Hash(key), n);; at = OpenTableNext(at, n)) {
      const void* cell = keys_[at];
      if (!cell) return;
      if (cell == key) {
        keys_[at] = Removed();
        --size_;
        ++removed_;
        return;
      }
    }
  }

 private:
  static const void* Removed() { return reinterpret_cast<const void*>(uintptr_t(1)); }
  static size_t Hash(const void* key) {
    uint64_t h = uint64_t(reinterpret_cast<uintptr_t>(key));
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccdull;
    h ^= h >> 33;
    return size_t(h);
  }
  // At most seven eighths full: the window's index holds one cell per
  // object of the scheme and one per block with connection ends.
  void Grow(size_t count) {
    size_t capacity = OpenTableSlotsFor(count + 1);
    if (capacity <= keys_.size() && removed_ == 0) capacity = OpenTableGrown(keys_.size());
    std::vector<const void*> oldKeys(capacity, nullptr);
    std::vector<int32_t> oldValues(capacity);
    oldKeys.swap(keys_);
    oldValues.swap(values_);
    size_ = removed_ = 0;
    for (size_t i = 0; i < oldKeys.size(); ++i)
      if (oldKeys[i] && oldKeys[i] != Removed()) Set(oldKeys[i], oldValues[i]);
  }

  // Keys and numbers side by side in two tables, 12 bytes a cell (one
  // table of pairs would pad each to 16).
  std::vector<const void*> keys_;
  std::vector<int32_t> values_;
  size_t size_ = 0;
  size_t removed_ = 0;
};
