/*
 * Holds owned pointers in a slot array that grows on demand, either through Add or by ItemAt
 * creating the items still lacking. Removing items keeps the slots for reuse; Clear alone releases
 * both.
 */
#include "object_array.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <new>

namespace stovik {

namespace {
constexpr int32_t kMaxObjectSlots = 0x1FC00000;
}

// Ownership passes to the array only on success; null is refused with -1. A GrowBy of zero or less
// still grows by one slot.
int32_t TObjectArray::Add(TObjectArrayItem* item) {
  if (!item) return -1;
  if (Count == Capacity) SetCapacity(Capacity + (GrowBy > 0 ? GrowBy : 1));
  Items[Count] = item;
  return Count++;
}

// n must not be below Count, since all Count pointers are copied. Allocating first leaves the
// array intact if new throws.
void TObjectArray::SetCapacity(int32_t n) {
  if (n > kMaxObjectSlots || n < 0) throw std::bad_array_new_length();
  auto** slots = n > 0 ? new TObjectArrayItem*[static_cast<size_t>(n)]() : nullptr;
  if (Count > 0) std::memcpy(slots, Items, sizeof(TObjectArrayItem*) * static_cast<size_t>(Count));
  delete[] Items;
  Items = slots;
  Capacity = n;
}

void TObjectArray::EnsureCapacity(int32_t n) {
  if (Capacity <= n) SetCapacity(n);
}

TObjectArrayItem* TObjectArray::ItemAt(int32_t n) {
  if (n < 0) return nullptr;
  // The slot array at least doubles when it grows, so that taking the
  // items one after another copies it a few times only.
  if (n >= Capacity) {
    // 64-bit arithmetic keeps n + 1 from overflowing. At capacity 10, n = 10 gives 20 slots and n
    // = 50 gives 51.
    const int64_t needed = int64_t{n} + 1;
    const int64_t doubled = std::min<int64_t>(int64_t{Capacity} * 2, kMaxObjectSlots);
    SetCapacity(static_cast<int32_t>(std::min<int64_t>(std::max(needed, doubled), INT32_MAX)));
  }
  // Every position up to n gets an item, not just n itself. An existing position emptied by
  // DeleteAt is returned as null.
  while (Count < n + 1) {
    if (Add(CreateItem()) < 0) return nullptr;  // an array that makes no items
  }
  return Items[n];
}

void TObjectArray::DeleteFrom(int32_t start) {
  if (start < 0 || start >= Count) return;
  for (int32_t i = start; i < Count; ++i) {
    delete Items[i];
    Items[i] = nullptr;
  }
  Count = start;
}

// Other items keep their indices, so a removal in the middle leaves a null slot. Trailing nulls
// are then trimmed: of three items, deleting 1 keeps Count at 3, and deleting 2 next drops it to
// 1.
void TObjectArray::DeleteAt(int32_t i) {
  if (i < 0 || i >= Count || !Items[i]) return;
  delete Items[i];
  Items[i] = nullptr;
  while (Count > 0 && !Items[Count - 1]) --Count;
}

void TObjectArray::Clear() {
  for (int32_t i = 0; i < Count; ++i) delete Items[i];
  delete[] Items;
  Items = nullptr;
  Capacity = 0;
  Count = 0;
}

}  // namespace stovik
