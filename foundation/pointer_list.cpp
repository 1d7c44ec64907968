/*
 * Keeps Count entries in a heap array of Capacity slots, where only the first Count slots hold
 * meaningful values. Adding goes through Grow and SetCapacity, which move the entries to a new
 * block, so a pointer into Items is stale after any call that may reallocate. Removal comes in two
 * kinds: ClearPointer leaves a null and keeps the indexes, while Delete and Pack close the gap and
 * shift later entries.
 */
#include "foundation/pointer_list.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "foundation/message_services.h"

namespace {

// Storage for n entries. A failed allocation shows the out-of-memory message
// and ends the program's current work; the list is left as it was.
void** AllocItems(int32_t n) {
  auto* p = new (std::nothrow) void*[static_cast<size_t>(n)];
  if (!p) {
    OutOfMemoryMsg(true);
    throw std::bad_alloc();  // the fatal message never returns
  }
  return p;
}

}  // namespace

TVList::~TVList() { delete[] Items; }

void TVList::Clear() {
  delete[] Items;
  Items = nullptr;
  Count = 0;
  Capacity = 0;
}

// The new block is allocated before the old one is touched, so a failure loses nothing. With Count
// 8, a request for 5 drops the last three entries.
void TVList::SetCapacity(int32_t n) {
  if (n <= 0) {
    Clear();
    return;
  }
  // Callers ask for at least Count; a smaller request keeps the first n.
  void** items = AllocItems(n);
  if (n < Count) Count = n;
  if (Count > 0) std::memcpy(items, Items, sizeof(void*) * static_cast<size_t>(Count));
  delete[] Items;
  Items = items;
  Capacity = n;
}

void TVList::EnsureCapacity(int32_t n) {
  if (Capacity < n) SetCapacity(n);
}

void TVList::SetCountNull(int32_t n) {
  if (n <= Count) return;
  EnsureCapacity(n);
  for (int32_t i = Count; i < n; ++i) Items[i] = nullptr;
  Count = n;
}

int32_t TVList::IndexOf(const void* p) const {
  for (int32_t i = 0; i < Count; ++i)
    if (Items[i] == p) return i;
  return -1;
}

// Grows by half of Count, held between GrowthMin and GrowthMax. With the defaults, 0 goes to 10,
// 100 to 150 and 2000 to 2500. GrowthMax is applied last and wins over a larger GrowthMin; the
// final check guarantees at least one new slot, which Add relies on.
void TVList::Grow() {
  int32_t step = Count / 2;
  step = std::max(step, GrowthMin);
  step = std::min(step, GrowthMax);
  if (step < 1) step = 1;
  SetCapacity(Count + step);
}

int32_t TVList::Add(void* p, bool onlyIfAbsent, bool* added) {
  if (onlyIfAbsent) {
    const int32_t at = IndexOf(p);
    if (at >= 0) {
      if (added) *added = false;
      return at;
    }
  }
  if (Count == Capacity) Grow();
  Items[Count] = p;
  if (added) *added = true;
  return Count++;
}

int32_t TVList::AddNotNull(void* p, bool onlyIfAbsent, bool* added) {
  if (!p) {
    if (added) *added = false;
    return -1;
  }
  return Add(p, onlyIfAbsent, added);
}

int32_t TVList::AddToFreeSlot(void* p, bool onlyIfAbsent) {
  // The whole list is searched before a slot is taken, since p may stand behind the first null.
  if (onlyIfAbsent) {
    const int32_t at = IndexOf(p);
    if (at >= 0) return at;
  }
  for (int32_t i = 0; i < Count; ++i) {
    if (!Items[i]) {
      Items[i] = p;
      return i;
    }
  }
  return Add(p);
}

void TVList::SetItem(int32_t index, void* p) {
  if (Items && index >= 0 && index < Count) Items[index] = p;
}

void* TVList::GetItem(int32_t index) const {
  if (!Items || index < 0 || index >= Count) return nullptr;
  return Items[index];
}

bool TVList::ClearPointer(const void* p) {
  bool found = false;
  for (int32_t i = 0; i < Count; ++i) {
    if (Items[i] == p) {
      Items[i] = nullptr;
      found = true;
    }
  }
  return found;
}

void TVList::Delete(int32_t index) {
  if (!Items || index < 0 || index >= Count) return;
  std::memmove(Items + index, Items + index + 1,
               sizeof(void*) * static_cast<size_t>(Count - index - 1));
  --Count;
}

void TVList::Pack() {
  int32_t live = 0;
  for (int32_t i = 0; i < Count; ++i)
    if (Items[i]) ++live;
  if (live == 0) {
    Clear();
    return;
  }
  // Without nulls the block stays, spare capacity included; otherwise the entries move in order to
  // a block of exactly `live` slots.
  if (live == Count) return;
  void** items = AllocItems(live);
  int32_t k = 0;
  for (int32_t i = 0; i < Count; ++i)
    if (Items[i]) items[k++] = Items[i];
  delete[] Items;
  Items = items;
  Count = Capacity = live;
}

// Only nulls at the end go, so the indexes of the remaining entries hold.
void TVList::TrimNulls(bool freeIfEmpty) {
  if (!Items) return;
  while (Count > 0 && !Items[Count - 1]) --Count;
  if (Count == 0 && freeIfEmpty) Clear();
}

// Selection sort with at most Count - 1 swaps. Equal entries may change their relative order, and
// null entries are passed to `compare` like any other.
void TVList::Sort(CompareFn compare, bool ascending) {
  for (int32_t i = 0; i + 1 < Count; ++i) {
    void* best = Items[i];
    int32_t bestIndex = i;
    for (int32_t k = i + 1; k < Count; ++k) {
      const int32_t r = compare(Items[k], best);
      if (ascending ? r < 0 : r > 0) {
        best = Items[k];
        bestIndex = k;
      }
    }
    if (bestIndex != i) std::swap(Items[i], Items[bestIndex]);
  }
}

void TVList::Reverse() {
  if (!Items || Count <= 1) return;
  std::reverse(Items, Items + Count);
}

void TVList::Move(int32_t from, int32_t to) {
  if (!Items || Count <= 1) return;
  from = std::clamp(from, 0, Count - 1);
  to = std::clamp(to, 0, Count - 1);
  if (from == to) return;
  // Saved first because the shift overwrites its slot: moving 0 to 2 in a, b, c, d gives b, c, a,
  // d.
  void* p = Items[from];
  if (from < to)
    std::memmove(Items + from, Items + from + 1, sizeof(void*) * static_cast<size_t>(to - from));
  else
    std::memmove(Items + to + 1, Items + to, sizeof(void*) * static_cast<size_t>(from - to));
  Items[to] = p;
}
