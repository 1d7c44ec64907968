#pragma once
// An owned byte block.

#include <cstdint>
#include <memory>

namespace uninstaller {

class TByteBuffer {
 public:
  TByteBuffer() = default;
  virtual ~TByteBuffer() = default;
  TByteBuffer(const TByteBuffer&) = delete;
  TByteBuffer& operator=(const TByteBuffer&) = delete;

  // No block, size 0.
  virtual void Clear();
  // Exact: a new block of exactly `size` bytes (none for 0). Otherwise a
  // block at least that large is kept and only the size changes. The
  // contents are never kept when a new block is made.
  virtual void SetSize(uint32_t size, bool exact);

  uint8_t* Data() const { return block_.get(); }
  uint32_t Size() const { return size_; }

 private:
  std::unique_ptr<uint8_t[]> block_;
  uint32_t size_ = 0;
  uint32_t capacity_ = 0;
};

}  // namespace uninstaller
