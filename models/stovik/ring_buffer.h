#pragma once
// Per-state rings of (time, value) entries that keep, for the transient
// detection, the history since the value last entered its tube.

#include <cstdint>

#include "object_array.h"

namespace stovik {

class TRingBuffer : public TObjectArrayItem {
 public:
  TRingBuffer() = default;
  TRingBuffer(const TRingBuffer&) = delete;
  TRingBuffer& operator=(const TRingBuffer&) = delete;
  ~TRingBuffer() override { delete[] Entries; }

  // Drops old entries outside [value − T, value + T] (not for T huge), then
  // appends (time, value), growing the ring when it is full.
  void Add(double time, double value, double tolerance);
  void SetCapacity(int32_t n);
  void Empty() { Count = Head = 0; }
  // Entry k (0 the oldest).
  double TimeAt(int32_t k) const { return Entries[2 * ((Head + k) % Capacity)]; }
  double ValueAt(int32_t k) const { return Entries[2 * ((Head + k) % Capacity) + 1]; }

  double* Entries = nullptr;  // pairs of doubles
  int32_t Capacity = 0;
  int32_t Count = 0;
  int32_t Head = 0;
};

class TRingBuffersArray : public TObjectArray {
 public:
  TObjectArrayItem* CreateItem() override { return new TRingBuffer(); }
  TRingBuffer* Buffer(int32_t i) const { return static_cast<TRingBuffer*>(Items[i]); }
};

}  // namespace stovik
