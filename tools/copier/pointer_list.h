#pragma once
// The copier's growable list of untyped pointers. It owns its array, never
// what the entries point to; entries may be null. A full list grows by half
// its count, by at least 10 and at most 500 entries.

#include <cstdint>

namespace copier {

class TVList {
 public:
  TVList() = default;
  virtual ~TVList();
  TVList(const TVList&) = delete;
  TVList& operator=(const TVList&) = delete;

  int32_t Count() const { return count_; }
  int32_t Capacity() const { return capacity_; }
  void* Item(int32_t index) const { return index >= 0 && index < count_ ? items_[index] : nullptr; }

  void Clear();
  // n ≤ 0 clears; otherwise a new array of n entries keeping the first
  // entries (at most n of them).
  void SetCapacity(int32_t n);
  int32_t IndexOf(const void* p) const;
  int32_t Add(void* p, bool onlyIfAbsent = false, bool* added = nullptr);
  // The first null entry takes p, else it is appended.
  int32_t AddToFreeSlot(void* p, bool onlyIfAbsent = false);
  // An index out of range is ignored.
  void SetItem(int32_t index, void* p);

  static constexpr int32_t kGrowthMinimum = 10;
  static constexpr int32_t kGrowthMaximum = 500;

 private:
  void** items_ = nullptr;
  int32_t count_ = 0;
  int32_t capacity_ = 0;
};

// A 64-bit count held as two 32-bit words, the high word first: adds n to
// the low word and carries into the high word.
struct TTwoDwords {
  uint32_t High = 0;
  uint32_t Low = 0;
  uint64_t Value() const { return (static_cast<uint64_t>(High) << 32) | Low; }
};
void TwoDwordsAdd(TTwoDwords& counter, uint32_t n);

}  // namespace copier
