/*
 * Stores time and value pairs in a circular block, dropping stale entries at the old end and
 * appending at the new one. Head marks the oldest entry, and positions wrap at Capacity.
 */
#include "ring_buffer.h"

#include <new>

#include "service_table.h"

namespace stovik {

namespace {
constexpr long kMaxRingDoubles = 266338304;
}

// Copies no entries and leaves Count and Head alone, so it is meant for an empty ring.
void TRingBuffer::SetCapacity(int32_t n) {
  if (n < 0 || 2L * n > kMaxRingDoubles) throw std::bad_alloc();
  delete[] Entries;
  Entries = n > 0 ? new double[2 * static_cast<size_t>(n)] : nullptr;
  Capacity = n;
}

void TRingBuffer::Add(double time, double value, double tolerance) {
  if (tolerance != HugeDouble) {
    while (Count > 0 && tolerance > 0) {
      const double oldest = ValueAt(0);
      // Trimming stops at the first entry within the band, so later entries outside it stay. For
      // value 5 and tolerance 0.5, the history 1, 4.8, 7 loses only the 1.
      if (oldest >= value - tolerance && oldest <= value + tolerance) break;
      --Count;
      if (++Head >= Capacity) Head = 0;
    }
  }
  if (Count == Capacity) {
    const long grown = Count > 0 ? 2L * Count : 100;
    if (2 * grown > kMaxRingDoubles) throw std::bad_alloc();
    auto* fresh = new double[2 * static_cast<size_t>(grown)];
    // Entries are unrolled oldest first while Head and Capacity still describe the old block; Head
    // can then restart at 0.
    for (int32_t k = 0; k < Count; ++k) {
      fresh[2 * k] = TimeAt(k);
      fresh[2 * k + 1] = ValueAt(k);
    }
    delete[] Entries;
    Entries = fresh;
    Capacity = static_cast<int32_t>(grown);
    Head = 0;
  }
  // With Capacity 100, Head 98 and Count 5 the new entry goes to slot 3. The growth above ensures
  // that Capacity is not zero here.
  const int32_t at = (Head + Count) % Capacity;
  Entries[2 * at] = time;
  Entries[2 * at + 1] = value;
  ++Count;
}

}  // namespace stovik
