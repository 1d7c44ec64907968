#pragma once
// TIntArray: a growable array of 32-bit integers with a fixed growth step,
// used for lists of identifiers and, filled with one value, as a table of
// marks. Usually embedded by value in its owner. Allocation failures leave
// the array as it was and propagate as std::bad_alloc.

#include <cstdint>

class TIntArray {
 public:
  TIntArray() = default;
  ~TIntArray();
  TIntArray(const TIntArray&) = delete;
  TIntArray& operator=(const TIntArray&) = delete;

  // n entries of `value`; new storage of exactly n entries unless n is
  // below the present capacity.
  void Fill(int32_t n, int32_t value);
  void Add(int32_t value);
  int32_t IndexOf(int32_t value) const;

  int32_t* Items = nullptr;
  int32_t Capacity = 0;
  int32_t GrowthStep = 10;  // a step below 1 grows by one entry
  int32_t Count = 0;
};
