/*
 * Keeps raw pointers in a manually managed array that Add enlarges through SetCapacity when it is
 * full.
 */
#include "v_list.h"

#include <algorithm>
#include <cstring>

namespace wv3 {

// Both bounds end up at least 1 and in order, as std::clamp needs, so a full list grows by at
// least one slot.
TVList::TVList(int32_t growthMin, int32_t growthMax)
    : GrowthMin(std::max(growthMin, 1)), GrowthMax(std::max(growthMax, std::max(growthMin, 1))) {}

TVList::~TVList() { delete[] Items; }

void TVList::Clear() {
  delete[] Items;
  Items = nullptr;
  Count = Capacity = 0;
}

void TVList::SetCapacity(int32_t n) {
  if (n < Count) n = Count;
  if (n == Capacity) return;
  void** items = n > 0 ? new void*[static_cast<size_t>(n)] : nullptr;
  if (Count > 0) std::memcpy(items, Items, sizeof(void*) * static_cast<size_t>(Count));
  delete[] Items;
  Items = items;
  Capacity = n;
}

int32_t TVList::IndexOf(const void* p) const {
  for (int32_t i = 0; i < Count; ++i)
    if (Items[i] == p) return i;
  return -1;
}

int32_t TVList::Add(void* p, bool onlyIfAbsent, bool* added) {
  if (onlyIfAbsent) {
    const int32_t at = IndexOf(p);
    if (at >= 0) {
      if (added) *added = false;
      return at;
    }
  }
  // With the default bounds 10 and 500, an empty list gets 10 slots, a full one of 100 grows to
  // 150 and one of 2000 to 2500.
  if (Count == Capacity) SetCapacity(Count + std::clamp(Count / 2, GrowthMin, GrowthMax));
  Items[Count] = p;
  if (added) *added = true;
  return Count++;
}

}  // namespace wv3
