#include "tools/copier/pointer_list.h"

#include <algorithm>

namespace copier {

TVList::~TVList() { Clear(); }

void TVList::Clear() {
  delete[] items_;
  items_ = nullptr;
  count_ = 0;
  capacity_ = 0;
}

void TVList::SetCapacity(int32_t n) {
  if (n <= 0) {
    Clear();
    return;
  }
  auto** items = new void*[static_cast<size_t>(n)]();
  const int32_t keep = std::min(count_, n);
  std::copy(items_, items_ + keep, items);
  delete[] items_;
  items_ = items;
  count_ = keep;
  capacity_ = n;
}

int32_t TVList::IndexOf(const void* p) const {
  for (int32_t i = 0; i < count_; ++i)
    if (items_[i] == p) return i;
  return -1;
}

int32_t TVList::Add(void* p, bool onlyIfAbsent, bool* added) {
  if (onlyIfAbsent) {
    const int32_t index = IndexOf(p);
    if (index >= 0) {
      if (added) *added = false;
      return index;
    }
  }
  if (count_ == capacity_)
    SetCapacity(capacity_ + std::clamp(count_ / 2, kGrowthMinimum, kGrowthMaximum));
  items_[count_] = p;
  if (added) *added = true;
  return count_++;
}

int32_t TVList::AddToFreeSlot(void* p, bool onlyIfAbsent) {
  if (onlyIfAbsent) {
    const int32_t index = IndexOf(p);
    if (index >= 0) return index;
  }
  for (int32_t i = 0; i < count_; ++i)
    if (items_[i] == nullptr) {
      items_[i] = p;
      return i;
    }
  return Add(p);
}

void TVList::SetItem(int32_t index, void* p) {
  if (index >= 0 && index < count_) items_[index] = p;
}

void TwoDwordsAdd(TTwoDwords& counter, uint32_t n) {
  const uint32_t before = counter.Low;
  counter.Low += n;
  if (counter.Low < before) ++counter.High;
}

}  // namespace copier
