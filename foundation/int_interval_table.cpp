/*
 * Stores a set of 32-bit values as runs in two parallel arrays, where one index describes one run.
 * Include and Contains start with FindRun; when no run starts at the value, its insertion index d
 * means that only run d - 1 can cover the value or end right before it, and only run d can begin
 * right after it. Include extends or merges these neighbours where it can and calls InsertRunAt
 * only when neither touches the value.
 */
#include "foundation/int_interval_table.h"

#include <cstring>
#include <memory>

namespace {

// End of a run: the first value after it (64-bit, so a run that ends at
// 4294967295 does not wrap around to 0).
inline uint64_t RunEnd(uint32_t start, uint32_t length) { return uint64_t(start) + length; }

}  // namespace

TIntIntervalTable::~TIntIntervalTable() { Clear(); }

void TIntIntervalTable::Clear() {
  delete[] Starts;
  delete[] Lengths;
  Starts = nullptr;
  Lengths = nullptr;
  Count = 0;
  Capacity = 0;
}

int32_t TIntIntervalTable::FindRun(uint32_t value, int32_t* insertAt) const {
  int32_t at = 0;
  int32_t result = -1;
  if (Count > 0) {
    if (Starts[0] == value) {
      result = 0;
    } else if (value < Starts[0]) {
      at = 0;
    } else if (Count == 1) {
      at = 1;
    } else if (Starts[Count - 1] == value) {
      result = Count - 1;
    } else if (value > Starts[Count - 1]) {
      at = Count;
    } else {
      // Starts[low] < value < Starts[high] holds throughout, so once the two are adjacent, high is
      // the insertion index. With starts 10, 20, 30, 40 and value 25, mid 1 raises low, mid 2
      // lowers high, and the result is 2.
      int32_t low = 0, high = Count - 1;
      while (high - low > 1) {
        const int32_t mid = (low + high) / 2;
        if (Starts[mid] == value) {
          result = mid;
          break;
        }
        if (Starts[mid] > value)
          high = mid;
        else
          low = mid;
      }
      at = high;
    }
  }
  if (result < 0 && insertAt) *insertAt = at;
  return result;
}

void TIntIntervalTable::Include(uint32_t v) {
  int32_t d = 0;
  if (FindRun(v, &d) >= 0) return;
  const uint64_t next = uint64_t(v) + 1;
  if (d == Count) {
    if (Count > 0) {
      const int32_t last = Count - 1;
      const uint64_t end = RunEnd(Starts[last], Lengths[last]);
      if (v < end) return;
      if (v == end) {
        ++Lengths[last];
        return;
      }
    }
  } else if (d == 0) {
    if (Starts[0] == next) {
      Starts[0] = v;
      ++Lengths[0];
      return;
    }
  } else {
    const int32_t p = d - 1;
    const uint64_t e = RunEnd(Starts[p], Lengths[p]);
    if (v < e) return;
    if (v == e) {
      ++Lengths[p];
      // The value may have closed a gap of one, and touching runs must become one: with runs 5-7
      // and 9-10, including 8 makes the first length 4, then 6, and entry d is removed.
      if (Starts[d] == next) {
        Lengths[p] += Lengths[d];
        const size_t tail = static_cast<size_t>(Count - d - 1);
        std::memmove(Starts + d, Starts + d + 1, tail * sizeof(uint32_t));
        std::memmove(Lengths + d, Lengths + d + 1, tail * sizeof(uint32_t));
        --Count;
      }
      return;
    }
    if (Starts[d] == next) {
      Starts[d] = v;
      ++Lengths[d];
      return;
    }
  }
  InsertRunAt(d);
  // The opened slot can still hold the numbers of the run that was moved up, so both arrays must
  // be set.
  Starts[d] = v;
  Lengths[d] = 1;
}

void TIntIntervalTable::IncludeValid(int32_t value) {
  if (value >= 0) Include(static_cast<uint32_t>(value));
}

bool TIntIntervalTable::Contains(uint32_t value) const {
  int32_t d = 0;
  if (FindRun(value, &d) >= 0) return true;
  return d > 0 && value < RunEnd(Starts[d - 1], Lengths[d - 1]);
}

uint32_t TIntIntervalTable::FirstFree(bool fromZero) const {
  if (Count == 0) return fromZero ? 0 : 1;
  if (fromZero) return Starts[0] > 0 ? 0 : Lengths[0];
  // Runs never touch, so the value behind the first run is free: start 1 with length 3 gives 4,
  // and start 0 with length 1 gives 1.
  return Starts[0] >= 2 ? 1 : Starts[0] + Lengths[0];
}

void TIntIntervalTable::InsertRunAt(int32_t index) {
  const int32_t step = GrowthStep > 0 ? GrowthStep : 1;
  if (index < 0) index = 0;
  if (index > Count) index = Count;
  if (!Starts) {
    // Both blocks stay in local owners until the second allocation has succeeded; a throw then
    // frees the first and leaves the members untouched.
    std::unique_ptr<uint32_t[]> starts(new uint32_t[static_cast<size_t>(step)]());
    std::unique_ptr<uint32_t[]> lengths(new uint32_t[static_cast<size_t>(step)]());
    Starts = starts.release();
    Lengths = lengths.release();
    Capacity = step;
    Count = 1;
    return;
  }
  const size_t tail = static_cast<size_t>(Count - index);
  if (Count < Capacity) {
    std::memmove(Starts + index + 1, Starts + index, tail * sizeof(uint32_t));
    std::memmove(Lengths + index + 1, Lengths + index, tail * sizeof(uint32_t));
  } else {
    const int32_t cap = Capacity + step;
    std::unique_ptr<uint32_t[]> starts(new uint32_t[static_cast<size_t>(cap)]());
    std::unique_ptr<uint32_t[]> lengths(new uint32_t[static_cast<size_t>(cap)]());
    const size_t head = static_cast<size_t>(index);
    std::memcpy(starts.get(), Starts, head * sizeof(uint32_t));
    std::memcpy(starts.get() + index + 1, Starts + index, tail * sizeof(uint32_t));
    std::memcpy(lengths.get(), Lengths, head * sizeof(uint32_t));
    std::memcpy(lengths.get() + index + 1, Lengths + index, tail * sizeof(uint32_t));
    delete[] Starts;
    delete[] Lengths;
    Starts = starts.release();
    Lengths = lengths.release();
    Capacity = cap;
  }
  ++Count;
}
