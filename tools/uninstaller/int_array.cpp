/*
 * Frees, resizes and shortens the array while keeping Items, Capacity and Count in step.
 */
#include "tools/uninstaller/int_array.h"

#include <algorithm>

namespace uninstaller {

void TIntArray::Clear() {
  delete[] Items;
  Items = nullptr;
  Capacity = 0;
  Count = 0;
}

void TIntArray::SetCount(int32_t n, int32_t value, bool fill) {
  if (n < 0) n = 0;
  if (fill) {
    Fill(n, value);
    return;
  }
  if (!Items || n >= Capacity) {
    int32_t* items = new int32_t[static_cast<size_t>(n > 0 ? n : 1)]();
    delete[] Items;
    Items = items;
    Capacity = n;
  }
  Count = n;
}

void TIntArray::Delete(int32_t index) {
  if (index < 0 || index >= Count) return;
  // Moves the tail down one place: deleting index 1 of {4, 7, 9} leaves {4, 9}.
  std::copy(Items + index + 1, Items + Count, Items + index);
  if (--Count == 0) Clear();
}

}  // namespace uninstaller
