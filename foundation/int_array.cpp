/*
 * Keeps the entries in one heap block; Fill and Add allocate the new block before freeing the old
 * one, so a throwing allocation leaves the array usable as it was.
 */
#include "foundation/int_array.h"

#include <algorithm>
#include <cstring>

TIntArray::~TIntArray() { delete[] Items; }

void TIntArray::Fill(int32_t n, int32_t value) {
  if (n < 0) n = 0;
  if (!Items || n >= Capacity) {
    int32_t* items = new int32_t[static_cast<size_t>(n > 0 ? n : 1)];
    delete[] Items;
    Items = items;
    Capacity = n;
  }
  std::fill(Items, Items + n, value);
  Count = n;
}

void TIntArray::Add(int32_t value) {
  if (Count >= Capacity) {
    const int32_t cap = Capacity + (GrowthStep > 0 ? GrowthStep : 1);
    int32_t* items = new int32_t[static_cast<size_t>(cap)];
    // Items can still be null while Count is 0, and memcpy must not get a null source.
    if (Count > 0) std::memcpy(items, Items, sizeof(int32_t) * static_cast<size_t>(Count));
    delete[] Items;
    Items = items;
    Capacity = cap;
  }
  Items[Count++] = value;
}

int32_t TIntArray::IndexOf(int32_t value) const {
  for (int32_t i = 0; i < Count; ++i)
    if (Items[i] == value) return i;
  return -1;
}
