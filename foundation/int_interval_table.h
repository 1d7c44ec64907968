#pragma once
// TIntIntervalTable: a set of unsigned 32-bit values kept as sorted, disjoint
// runs (start, length) that never touch, so each set has one representation.
// Membership is a binary search; the smallest free value is constant time.
// Allocation failures leave the table as it was and propagate as
// std::bad_alloc.

#include <cstdint>

class TIntIntervalTable {
 public:
  TIntIntervalTable() = default;
  ~TIntIntervalTable();
  TIntIntervalTable(const TIntIntervalTable&) = delete;
  TIntIntervalTable& operator=(const TIntIntervalTable&) = delete;

  void Clear();
  // Index of the run that starts exactly at `value`; otherwise -1 and
  // *insertAt = the number of runs that start below it.
  int32_t FindRun(uint32_t value, int32_t* insertAt = nullptr) const;
  void Include(uint32_t value);
  // Include for values >= 0; negative values are ignored.
  void IncludeValid(int32_t value);
  // True when `value` is in the set.
  bool Contains(uint32_t value) const;
  // Smallest value >= 1 not in the set (>= 0 with fromZero).
  uint32_t FirstFree(bool fromZero) const;
  // Opens an uninitialised run slot at `index` in both arrays.
  void InsertRunAt(int32_t index);

  uint32_t* Starts = nullptr;   // strictly increasing
  uint32_t* Lengths = nullptr;  // each at least 1
  int32_t Count = 0;
  int32_t Capacity = 0;
  int32_t GrowthStep = 20;  // a step below 1 counts as 1
};
