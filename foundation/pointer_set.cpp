#include "foundation/pointer_set.h"

#include <cstdint>

#include "foundation/open_table_slots.h"

namespace {

// Objects are aligned, so the low bits carry nothing: mix them all in.
size_t PointerSetHash(const void* p) {
  uint64_t x = reinterpret_cast<uintptr_t>(p);
  x ^= x >> 33;
  x *= 0xff51afd7ed558ccdULL;
  x ^= x >> 33;
  return static_cast<size_t>(x);
}

}  // namespace

size_t TPointerSet::SlotOf(const void* p) const {
  const size_t n = slots_.size();
  size_t i = OpenTableHome(PointerSetHash(p), n);
  while (slots_[i] && slots_[i] != p) i = OpenTableNext(i, n);
  return i;
}

void TPointerSet::Grow() {
  std::vector<const void*> old;
  old.swap(slots_);
  slots_.assign(OpenTableGrown(old.size()), nullptr);
  for (const void* p : old)
    if (p) slots_[SlotOf(p)] = p;
}

bool TPointerSet::Insert(const void* p) {
  if (!p) return false;
  // At most seven eighths full: probe runs stay short with the mixing hash,
  // and a set of every live block of a large scheme stays small.
  if (!OpenTableHolds(slots_.size(), count_ + 1)) Grow();
  const size_t i = SlotOf(p);
  if (slots_[i]) return false;
  slots_[i] = p;
  ++count_;
  return true;
}

bool TPointerSet::Contains(const void* p) const {
  if (!p || slots_.empty()) return false;
  return slots_[SlotOf(p)] != nullptr;
}

bool TPointerSet::Erase(const void* p) {
  if (!p || slots_.empty()) return false;
  const size_t n = slots_.size();
  size_t hole = SlotOf(p);
  if (!slots_[hole]) return false;
  slots_[hole] = nullptr;
  --count_;
  // Later members of the same probe run move back into the hole, so every
  // lookup still reaches its pointer without tombstones.
  for (size_t j = OpenTableNext(hole, n); slots_[j]; j = OpenTableNext(j, n)) {
    const size_t home = OpenTableHome(PointerSetHash(slots_[j]), n);
    // Movable when its home does not lie cyclically in (hole, j].
    const bool between = hole <= j ? (home > hole && home <= j) : (home > hole || home <= j);
    if (!between) {
      slots_[hole] = slots_[j];
      slots_[j] = nullptr;
      hole = j;
    }
  }
  return true;
}
