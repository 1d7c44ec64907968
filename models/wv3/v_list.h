#pragma once
// The library's pointer list: a growable array of pointers with the few
// operations the library uses. It does not own what the pointers point to.

#include <cstdint>

namespace wv3 {

class TVList {
 public:
  explicit TVList(int32_t growthMin = 10, int32_t growthMax = 500);
  ~TVList();
  TVList(const TVList&) = delete;
  TVList& operator=(const TVList&) = delete;

  // Frees the item array: count and capacity 0.
  void Clear();
  // Room for `n` items (never fewer than the count).
  void SetCapacity(int32_t n);
  int32_t IndexOf(const void* p) const;
  // Appends `p` (only when absent if `onlyIfAbsent`); the index of `p` and,
  // in `added`, whether it was appended. A full list grows by half its
  // count, within the growth bounds.
  int32_t Add(void* p, bool onlyIfAbsent = false, bool* added = nullptr);

  void** Items = nullptr;
  int32_t Count = 0;
  int32_t Capacity = 0;

 private:
  int32_t GrowthMin, GrowthMax;
};

}  // namespace wv3
