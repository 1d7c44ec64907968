/*
 * Manages the storage of the double and the integer array through one template that works directly
 * on the owner's fields. Storage grows by a fixed amount rather than by a factor, and elements
 * gained without a fill hold indeterminate values until they are written. Reallocation moves the
 * elements, so pointers into Items last only until the next call that may grow the array.
 */
#include "number_arrays.h"

#include <algorithm>
#include <cstring>

namespace stovik {

namespace {

// The operations of both arrays, written once over the element type. New
// storage is allocated before the old one is released wherever the rules
// ask the array to stay as it was after a failed allocation.
template <typename T>
struct NumberArrayOps {
  T*& items;
  int32_t& capacity;
  int32_t& count;

  // The first keep elements survive; keep must exceed neither the old nor the new capacity. The
  // fields change only after the allocation has succeeded.
  void Reallocate(int32_t newCapacity, int32_t keep) {
    T* fresh = new T[static_cast<size_t>(newCapacity)];
    if (keep > 0) std::memcpy(fresh, items, sizeof(T) * static_cast<size_t>(keep));
    delete[] items;
    items = fresh;
    capacity = newCapacity;
  }
  void Clear() {
    delete[] items;
    items = nullptr;
    capacity = 0;
    count = 0;
  }
  // Reallocates even when n would fit, leaving growBy spare slots: n = 5 with growBy 10 gives
  // capacity 15 and count 5.
  int32_t GrowTo(int32_t n, int32_t growBy) {
    Reallocate(n + growBy, count);
    count = n;
    return n;
  }
  // Below the current capacity the storage and its values stay. From the capacity upwards,
  // equality included, the old contents are dropped, not copied. Clearing first leaves a valid
  // empty array should the allocation throw.
  void Resize(int32_t n, bool empty) {
    if (items && n < capacity) {
      count = empty ? 0 : n;
      return;
    }
    Clear();
    if (n > 0) items = new T[static_cast<size_t>(n)];
    capacity = n > 0 ? n : 0;
    count = empty ? 0 : capacity;
  }
  // Adds no slack, and n equal to the capacity also reallocates, so Items may move even when the
  // size stays the same.
  void GrowExactly(int32_t n) {
    if (n >= capacity) Reallocate(n, count);
  }
  // A full array gains growBy slots, which must therefore be positive for the write below to have
  // room.
  void Push(T x, int32_t growBy) {
    if (count >= capacity) Reallocate(capacity + growBy, count);
    items[count++] = x;
  }
  // Shrinking only lowers the count and keeps the storage, so a later growth within the capacity
  // exposes the old values again.
  void SetCount(int32_t n, int32_t growBy) {
    if (n > count && n > capacity) {
      GrowTo(n, growBy);
    } else {
      count = n;
    }
  }
  // An index past the end extends the array and leaves the gap unset: with count 3, inserting at 6
  // gives count 7 and elements 3 to 5 unwritten. The index must not be negative.
  void Insert(int32_t index, T x, int32_t growBy) {
    if (index >= count) {
      SetCount(index + 1, growBy);
      items[index] = x;
      return;
    }
    if (count < capacity) {
      std::memmove(items + index + 1, items + index, sizeof(T) * static_cast<size_t>(count - index));
      items[index] = x;
    } else {
      // Both parts are copied around the gap straight into the new block, so no element moves
      // twice.
      const int32_t newCapacity = capacity + growBy;
      T* fresh = new T[static_cast<size_t>(newCapacity)];
      std::memcpy(fresh, items, sizeof(T) * static_cast<size_t>(index));
      fresh[index] = x;
      std::memcpy(fresh + index + 1, items + index, sizeof(T) * static_cast<size_t>(count - index));
      delete[] items;
      items = fresh;
      capacity = newCapacity;
    }
    ++count;
  }
  // Keeps the order of the rest and ignores a bad index. Removing the last remaining element also
  // releases the storage.
  void Delete(int32_t index) {
    if (index < 0 || index >= count || !items) return;
    std::memmove(items + index, items + index + 1, sizeof(T) * static_cast<size_t>(count - index - 1));
    if (--count == 0) Clear();
  }
  // Constant time, but the last element takes the freed place, so order is lost. The index is not
  // checked and must lie in 0..count-1; the storage stays even at count 0.
  void SwapDelete(int32_t index) {
    if (index < count - 1) items[index] = items[count - 1];
    --count;
  }
  void Assign(const T* otherItems, int32_t otherCount) {
    if (!otherItems || otherCount <= 0) {
      count = 0;
      return;
    }
    if (capacity < otherCount) {
      Clear();
      items = new T[static_cast<size_t>(otherCount)];
      capacity = otherCount;
    }
    std::memcpy(items, otherItems, sizeof(T) * static_cast<size_t>(otherCount));
    count = otherCount;
  }
};

}  // namespace

// The template holds references to the fields, so a temporary made for one call updates the array
// itself.
#define STOVIK_DOUBLE_OPS NumberArrayOps<double>{Items, Capacity, Count}
#define STOVIK_INT_OPS NumberArrayOps<int32_t>{Items, Capacity, Count}

int32_t TDoubleArray::GrowTo(int32_t n) { return STOVIK_DOUBLE_OPS.GrowTo(n, GrowBy); }
void TDoubleArray::Clear() { STOVIK_DOUBLE_OPS.Clear(); }
void TDoubleArray::Resize(int32_t n, bool empty) { STOVIK_DOUBLE_OPS.Resize(n, empty); }
void TDoubleArray::ResizeFill(int32_t n) {
  Resize(n, false);
  std::fill(Items, Items + Count, FillValue);
}
// Never shrinks the array. With fill false the added elements stay unset.
void TDoubleArray::SetCountFill(int32_t n, bool fill) {
  STOVIK_DOUBLE_OPS.GrowExactly(n);
  if (Count >= n) return;
  if (fill) std::fill(Items + Count, Items + n, FillValue);
  Count = n;
}
void TDoubleArray::Push(double x) { STOVIK_DOUBLE_OPS.Push(x, GrowBy); }
void TDoubleArray::SetCount(int32_t n) { STOVIK_DOUBLE_OPS.SetCount(n, GrowBy); }
void TDoubleArray::Insert(int32_t index, double x) { STOVIK_DOUBLE_OPS.Insert(index, x, GrowBy); }
void TDoubleArray::Delete(int32_t index) { STOVIK_DOUBLE_OPS.Delete(index); }
void TDoubleArray::SwapDelete(int32_t index) { STOVIK_DOUBLE_OPS.SwapDelete(index); }
void TDoubleArray::Assign(const TDoubleArray* other) {
  if (!other || other->Count <= 0) {
    Count = 0;
    return;
  }
  // The growth step is taken over along with the values, but only from a source that has elements.
  STOVIK_DOUBLE_OPS.Assign(other->Items, other->Count);
  GrowBy = other->GrowBy;
}
// Writing past the end pads with FillValue: with Count 2, index 5 fills elements 2 to 4 and makes
// Count 6.
void TDoubleArray::SetAt(int32_t index, double x) {
  if (index < 0) return;
  SetCountFill(index + 1, true);
  Items[index] = x;
}
// A negative n is refused with the array unchanged. SetCount may move the storage, so values must
// not point into this array.
bool TDoubleArray::AssignRaw(int32_t n, const double* values) {
  if (n < 0) return false;
  SetCount(n);
  if (n > 0) std::memcpy(Items, values, sizeof(double) * static_cast<size_t>(n));
  return true;
}

int32_t TIntegerArray::GrowTo(int32_t n) { return STOVIK_INT_OPS.GrowTo(n, kGrowBy); }
void TIntegerArray::Clear() { STOVIK_INT_OPS.Clear(); }
void TIntegerArray::Resize(int32_t n) { STOVIK_INT_OPS.Resize(n, false); }
void TIntegerArray::ResizeFill(int32_t n, int32_t value) {
  Resize(n);
  std::fill(Items, Items + Count, value);
}
// With Capacity 15, Count 3 and n = 5, elements 3 to 14 are filled and Count becomes 15, so
// callers cannot rely on Count being n.
void TIntegerArray::SetCountFill(int32_t n, int32_t value) {
  STOVIK_INT_OPS.GrowExactly(n);
  // The integer twin fills and takes in the whole capacity.
  if (Items) std::fill(Items + Count, Items + Capacity, value);
  Count = Capacity;
}
void TIntegerArray::Push(int32_t x) { STOVIK_INT_OPS.Push(x, kGrowBy); }
void TIntegerArray::SetCount(int32_t n) { STOVIK_INT_OPS.SetCount(n, kGrowBy); }
void TIntegerArray::Insert(int32_t index, int32_t x) { STOVIK_INT_OPS.Insert(index, x, kGrowBy); }
void TIntegerArray::Delete(int32_t index) { STOVIK_INT_OPS.Delete(index); }
void TIntegerArray::SwapDelete(int32_t index) { STOVIK_INT_OPS.SwapDelete(index); }
void TIntegerArray::Assign(const TIntegerArray* other) {
  if (!other || other->Count <= 0) {
    Count = 0;
    return;
  }
  STOVIK_INT_OPS.Assign(other->Items, other->Count);
}
int32_t TIntegerArray::IndexOf(int32_t v) const {
  for (int32_t i = 0; i < Count; ++i) {
    if (Items[i] == v) return i;
  }
  return -1;
}
// The linear search makes each call cost time proportional to Count.
void TIntegerArray::AddUnique(int32_t v) {
  if (IndexOf(v) < 0) Push(v);
}

#undef STOVIK_DOUBLE_OPS
#undef STOVIK_INT_OPS

}  // namespace stovik
