#pragma once
// A map from object addresses to numbers kept in one flat table (open
// addressing, linear probing): built over a few hundred thousand objects
// and cleared again without one allocation per object. The addresses are
// only compared, never followed; the null address is no key.

#include <cstddef>
#include <cstdint>
#include <vector>

class TPointerSlotMap {
 public:
  void Clear() {
    if (size_ + removed_ > 0) cells_.assign(cells_.size(), TCell{});
    size_ = removed_ = 0;
  }
  void Reserve(size_t count) {
    if (count * 2 > cells_.size()) Grow(count);
  }
  size_t Size() const { return size_; }

  // The number of `key`, or -1.
  int32_t Find(const void* key) const {
    if (cells_.empty() || !key) return -1;
    const size_t mask = cells_.size() - 1;
    for (size_t at = Hash(key) & mask;; at = (at + 1) & mask) {
      const TCell& cell = cells_[at];
      if (cell.Key == key) return cell.Value;
      if (!cell.Key) return -1;
    }
  }
  void Set(const void* key, int32_t value) {
    if (!key) return;
    if ((size_ + removed_ + 1) * 5 > cells_.size() * 3) Grow(size_ + 1);
    const size_t mask = cells_.size() - 1;
    size_t free = SIZE_MAX;
    for (size_t at = Hash(key) & mask;; at = (at + 1) & mask) {
      TCell& cell = cells_[at];
      if (cell.Key == key) {
        cell.Value = value;
        return;
      }
      if (cell.Key == Removed() && free == SIZE_MAX) free = at;
      if (!cell.Key) {
        if (free == SIZE_MAX) {
          free = at;
        } else {
          --removed_;
        }
        cells_[free] = TCell{key, value};
        ++size_;
        return;
      }
    }
  }
  void Erase(const void* key) {
    if (cells_.empty() || !key) return;
    const size_t mask = cells_.size() - 1;
    for (size_t at = Hash(key) & mask;; at = (at + 1) & mask) {
      TCell& cell = cells_[at];
      if (!cell.Key) return;
      if (cell.Key == key) {
        cell.Key = Removed();
        --size_;
        ++removed_;
        return;
      }
    }
  }

 private:
  struct TCell {
    const void* Key = nullptr;
    int32_t Value = 0;
  };
  static const void* Removed() { return reinterpret_cast<const void*>(uintptr_t(1)); }
  static size_t Hash(const void* key) {
    uint64_t h = uint64_t(reinterpret_cast<uintptr_t>(key));
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccdull;
    h ^= h >> 33;
    return size_t(h);
  }
  // Lays the table anew for `count` keys (at most 60 % full), without the
  // removed marks.
  void Grow(size_t count) {
    size_t capacity = 16;
    while (capacity * 3 < (count + 1) * 5) capacity *= 2;
    if (capacity <= cells_.size() && removed_ == 0) capacity = cells_.size() * 2;
    std::vector<TCell> old(capacity);
    old.swap(cells_);
    size_ = removed_ = 0;
    for (const TCell& cell : old)
      if (cell.Key && cell.Key != Removed()) Set(cell.Key, cell.Value);
  }

  std::vector<TCell> cells_;
  size_t size_ = 0;
  size_t removed_ = 0;
};
