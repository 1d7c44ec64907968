/*
 * Manages one heap block, with size_ as the part in use and capacity_ as the length allocated.
 */
#include "tools/uninstaller/byte_buffer.h"

namespace uninstaller {

void TByteBuffer::Clear() {
  block_.reset();
  size_ = capacity_ = 0;
}

void TByteBuffer::SetSize(uint32_t size, bool exact) {
  if (!exact && capacity_ >= size && block_) {
    size_ = size;
    return;
  }
  // Dropping the old block and zeroing the counts first leaves an empty, consistent buffer should
  // new throw.
  block_.reset();
  size_ = capacity_ = 0;
  if (size == 0) return;
  block_.reset(new uint8_t[size]);
  size_ = capacity_ = size;
}

}  // namespace uninstaller
