/*
 * Keeps a counted set of name hashes in one open-addressed table, where a zero word ends a probe.
 * Claim and Release move a name's count up and down and keep the totals of used and shared slots
 * in step with it. Lookups all go through Find, whose result equal to the table size means absent.
 */
#include "scheme/child_name_index.h"

#include <functional>

#include "foundation/open_table_slots.h"

uint64_t TChildNameIndex::HashOf(std::string_view name) {
  return static_cast<uint64_t>(std::hash<std::string_view>()(name));
}

size_t TChildNameIndex::Find(uint64_t hash) const {
  if (slots_.empty()) return 0;
  const size_t n = slots_.size();
  for (size_t i = OpenTableHome(hash, n);; i = OpenTableNext(i, n)) {
    // The probe has no other exit than a hit or a free slot, so the table must never be full;
    // Claim grows it beforehand.
    if (slots_[i].Word == 0) return n;
    if (slots_[i].Hash == hash) return i;
  }
}

bool TChildNameIndex::MayContain(std::string_view name) const {
  return Find(HashOf(name)) < slots_.size();
}

void TChildNameIndex::Grow() { Rehash(OpenTableGrown(slots_.size())); }

void TChildNameIndex::Reserve(size_t names) {
  const size_t size = OpenTableSlotsFor(names, slots_.size());
  if (size != slots_.size()) Rehash(size);
}

void TChildNameIndex::Rehash(size_t size) {
  std::vector<TSlot> old;
  old.swap(slots_);
  slots_.assign(size, TSlot());
  for (const TSlot& slot : old) {
    if (slot.Word == 0) continue;
    size_t i = OpenTableHome(slot.Hash, size);
    while (slots_[i].Word != 0) i = OpenTableNext(i, size);
    slots_[i] = slot;
  }
}

bool TChildNameIndex::Claim(std::string_view name, void* holder) {
  const uint64_t hash = HashOf(name);
  const size_t found = Find(hash);
  if (found < slots_.size()) {
    const int32_t count = slots_[found].Count() + 1;
    // Only the step from one to two makes a hash shared; a third claim leaves the total alone, and
    // Release undoes it at two to one.
    if (count == 2) ++shared_;
    slots_[found].SetCount(count);
    return false;
  }
  // Growing moves every entry, so the size and home slot are worked out only afterwards.
  if (!OpenTableHolds(slots_.size(), used_ + 1)) Grow();
  const size_t n = slots_.size();
  size_t i = OpenTableHome(hash, n);
  while (slots_[i].Word != 0) i = OpenTableNext(i, n);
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
  const size_t n = slots_.size();
  for (size_t j = OpenTableNext(i, n); slots_[j].Word != 0; j = OpenTableNext(j, n)) {
    // With 8 slots, the hole at 6 and j wrapped to 1, an entry with home 7 stays, while one with
    // home 5 moves into the hole, since its probe would otherwise stop there.
    const size_t home = OpenTableHome(slots_[j].Hash, n);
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
  // A shared slot's word holds its count, which storing a holder would overwrite.
  if (i < slots_.size() && slots_[i].Count() == 1) slots_[i].SetHolder(holder);
}
