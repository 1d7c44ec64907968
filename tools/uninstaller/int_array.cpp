#include "tools/uninstaller/int_array.h"

#include <algorithm>

namespace uninstaller {

void TIntArray::Clear() {
  items_.reset();
  capacity_ = 0;
  count_ = 0;
}

void TIntArray::SetCount(int32_t n, int32_t value, bool fill) {
  if (n < 0) n = 0;
  if (!items_ || n >= capacity_) {
    items_.reset(n > 0 ? new int32_t[static_cast<size_t>(n)]() : nullptr);
    capacity_ = n;
  }
  count_ = n;
  if (fill) std::fill_n(items_.get(), n, value);
}

void TIntArray::Add(int32_t value) {
  if (count_ >= capacity_) {
    const int32_t capacity = capacity_ + growthStep_;
    std::unique_ptr<int32_t[]> items(new int32_t[static_cast<size_t>(capacity)]());
    if (count_ > 0) std::copy_n(items_.get(), count_, items.get());
    items_ = std::move(items);
    capacity_ = capacity;
  }
  items_[count_++] = value;
}

int32_t TIntArray::IndexOf(int32_t value) const {
  for (int32_t i = 0; i < count_; ++i)
    if (items_[i] == value) return i;
  return -1;
}

void TIntArray::Delete(int32_t index) {
  if (index < 0 || index >= count_) return;
  std::copy(items_.get() + index + 1, items_.get() + count_, items_.get() + index);
  if (--count_ == 0) Clear();
}

}  // namespace uninstaller
