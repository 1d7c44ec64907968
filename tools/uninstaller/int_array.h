#pragma once
// The uninstaller's growable array of 32-bit integers (the package
// references of the installed-files database): it grows by a fixed step
// when full and frees its storage when its last entry goes.

#include <cstdint>
#include <memory>

namespace uninstaller {

class TIntArray {
 public:
  explicit TIntArray(int32_t growthStep = 10) : growthStep_(growthStep > 0 ? growthStep : 1) {}
  TIntArray(const TIntArray&) = delete;
  TIntArray& operator=(const TIntArray&) = delete;

  // Frees the storage; the growth step stays.
  void Clear();
  // Exactly n entries (the old ones are lost when new storage is made);
  // with `fill` each becomes `value`.
  void SetCount(int32_t n, int32_t value, bool fill);
  void Add(int32_t value);
  // The first index holding the value, -1 when none.
  int32_t IndexOf(int32_t value) const;
  // An index out of range is ignored; the last entry going frees the
  // storage.
  void Delete(int32_t index);

  int32_t Count() const { return count_; }
  int32_t Capacity() const { return capacity_; }
  int32_t operator[](int32_t index) const { return items_[index]; }
  int32_t* Data() { return items_.get(); }
  const int32_t* Data() const { return items_.get(); }

 private:
  std::unique_ptr<int32_t[]> items_;
  int32_t capacity_ = 0;
  int32_t growthStep_;
  int32_t count_ = 0;
};

}  // namespace uninstaller
