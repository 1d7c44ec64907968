#pragma once
// Memory streams over one contiguous buffer: a growable buffer the stream
// owns (scratch areas, measured sections), or a view over a caller's memory
// that never grows (clipboard data, buffers handed in by models, undo
// records). GetSize is the capacity, not the bytes written: after writing,
// take GetPosition as the length.

#include <cstdint>

#include "foundation/base_io.h"

class TLocalMemIO : public TBaseIO {
 public:
  static constexpr int32_t AdaptiveStep = -1;
  static constexpr int32_t DefaultMinStep = 1024;
  static constexpr int32_t DefaultMaxStep = 0x100000;

  TLocalMemIO() = default;
  ~TLocalMemIO() override;

  // Writes past the end grow an owned buffer; a view or a buffer that cannot
  // grow refuses the write and copies nothing.
  bool Write(const void* buffer, int32_t count) override;
  // Copies what remains up to `count`; false when fewer bytes remained.
  bool Read(void* buffer, int32_t count) override;
  int32_t GetPosition() override { return position_; }
  int32_t GetSize() override { return size_; }
  // Clamped into the buffer: below 0 gives 0, at or past the end the last
  // byte, an empty buffer 0.
  void Seek(int32_t position) override;
  void Close() override;

  // Works over the caller's buffer: not owned, never grows.
  void Attach(void* buffer, int32_t size);
  // An owned buffer of `size` bytes with a fixed growth step (0 grows exactly
  // to what a write needs). Throws std::bad_alloc when memory runs out.
  void Create(int32_t size, int32_t step);
  // An owned buffer with adaptive growth; limits above 0 replace the current
  // ones. The buffer doubles (by at least the minimum step) up to the maximum
  // step, then grows by the maximum step or a quarter of its size, whichever
  // is more. Throws std::bad_alloc when memory runs out.
  void CreateAdaptive(int32_t size, int32_t minimum, int32_t maximum);
  void SetGrowthLimits(int32_t minimum, int32_t maximum);
  // Takes `count` bytes from `source` into a new owned buffer; true for 0
  // (no buffer). A count the source cannot hold fails before allocating.
  bool LoadFrom(int32_t count, TBaseIO* source);

  char* Buffer() const { return buffer_; }
  bool Owned() const { return owned_ != 0; }
  int32_t GrowthStep() const { return step_; }
  int32_t MinimumStep() const { return minStep_; }
  int32_t MaximumStep() const { return maxStep_; }

 private:
  void Grow(int64_t required);

  char* buffer_ = nullptr;
  int32_t size_ = 0;
  int32_t position_ = 0;
  uint8_t owned_ = 0;
  int32_t step_ = 0;
  int32_t minStep_ = DefaultMinStep;
  int32_t maxStep_ = DefaultMaxStep;
};

// Reads like TLocalMemIO; every read shows the percentage read in the main
// window's caption (in steps of 5 %) and passes (position, size) to a
// controlling program while that is active. The caption comes back when the
// stream goes.
class TLocalMemIOProgress : public TLocalMemIO {
 public:
  ~TLocalMemIOProgress() override;
  bool Read(void* buffer, int32_t count) override;

 private:
  int32_t shownStep_ = -1;
};
