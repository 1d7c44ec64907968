#include "scheme/child_name_index.h"

#include <functional>

uint64_t TChildNameIndex::HashOf(std::string_view name) {
  return static_cast<uint64_t>(std::hash<std::string_view>()(name));
}

size_t TChildNameIndex::Find(uint64_t hash) const {
  if (slots_.empty()) return 0;
  const size_t mask = slots_.size() - 1;
  for (size_t i = static_cast<size_t>(hash) & mask;; i = (i + 1) & mask) {
    if (slots_[i].Word == 0) return slots_.size();
    if (slots_[i].Hash == hash) return i;
  }
}

bool TChildNameIndex::MayContain(std::string_view name) const {
  return Find(HashOf(name)) < slots_.size();
}

void TChildNameIndex::Grow() { Rehash(slots_.empty() ? 16 : slots_.size() * 2); }

void TChildNameIndex::Reserve(size_t names) {
  size_t size = slots_.empty() ? 16 : slots_.size();
  while (names * 8 > size * 7) size *= 2;
  if (size != slots_.size()) Rehash(size);
}

void TChildNameIndex::Rehash(size_t size) {
  std::vector<TSlot> old;
  old.swap(slots_);
  slots_.assign(size, TSlot());
  const size_t mask = slots_.size() - 1;
  for (const TSlot& slot : old) {
    if (slot.Word == 0) continue;
    size_t i = static_cast<size_t>(slot.Hash) & mask;
    while (slots_[i].Word != 0) i = (i + 1) & mask;
    slots_[i] = slot;
  }
}

bool TChildNameIndex::Claim(std::string_view name, void* holder) {
  const uint64_t hash = HashOf(name);
  const size_t found = Find(hash);
  if (found < slots_.size()) {
    const int32_t count = slots_[found].Count() + 1;
    if (count == 2) ++shared_;
    slots_[found].SetCount(count);
    return false;
  }
  if ((used_ + 1) * 8 > slots_.size() * 7) Grow();
  const size_t mask = slots_.size() - 1;
  size_t i = static_cast<size_t>(hash) & mask;
  while (slots_[i].Word != 0) i = (i + 1) & mask;
  slots_[i].Hash = hash;
  slots_[i].SetHolder(holder);
  ++used_;
  return true;
}

void TChildNameIndex::Release(std::string_view name) {
  size_t i = Find(HashOf(name));
  if (i >= slots_.size()) return;
  const int32_t count = slots_[i].Count() - 1;
  if (count == 1) --shared_;
  if (count > 0) {
    slots_[i].SetCount(count);
    return;
  }
  // Backward-shift deletion keeps every probe run unbroken.
  const size_t mask = slots_.size() - 1;
  for (size_t j = (i + 1) & mask; slots_[j].Word != 0; j = (j + 1) & mask) {
    const size_t home = static_cast<size_t>(slots_[j].Hash) & mask;
    // Move the entry at j into the hole when its home is not within (i, j].
    const bool homeBetween = i <= j ? (home > i && home <= j) : (home > i || home <= j);
    if (!homeBetween) {
      slots_[i] = slots_[j];
      i = j;
    }
  }
  slots_[i] = TSlot();
  --used_;
}

void TChildNameIndex::Clear() {
  slots_.clear();
  slots_.shrink_to_fit();
  used_ = 0;
  shared_ = 0;
}

void* TChildNameIndex::Holder(std::string_view name) const {
  const size_t i = Find(HashOf(name));
  return i < slots_.size() ? slots_[i].Holder() : nullptr;
}

void TChildNameIndex::RememberHolder(std::string_view name, void* holder) {
  const size_t i = Find(HashOf(name));
  if (i < slots_.size() && slots_[i].Count() == 1) slots_[i].SetHolder(holder);
}
