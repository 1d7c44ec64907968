#include "foundation/global_mem_io.h"

#include <cstring>
#include <limits>

TGlobalMemIO::~TGlobalMemIO() { TGlobalMemIO::Close(); }

bool TGlobalMemIO::Write(const void* buffer, int32_t count) {
  if (data_ == nullptr || count < 0 || int64_t(position_) + count > size_) return false;
  if (count > 0) std::memcpy(data_ + position_, buffer, size_t(count));
  position_ += count;
  return true;
}

bool TGlobalMemIO::Read(void* buffer, int32_t count) {
  if (data_ == nullptr || count < 0 || int64_t(position_) + count > size_) return false;
  if (count > 0) std::memcpy(buffer, data_ + position_, size_t(count));
  position_ += count;
  return true;
}

void TGlobalMemIO::Seek(int32_t position) {
  if (size_ <= 0 || position < 0)
    position_ = 0;
  else if (position >= size_)
    position_ = size_ - 1;
  else
    position_ = position;
}

void TGlobalMemIO::Close() {
  data_ = nullptr;
  size_ = 0;
  position_ = 0;
  handle_ = nullptr;
}

void TGlobalMemIO::Attach(QByteArray* block) {
  Close();
  if (block == nullptr) return;
  handle_ = block;
  data_ = block->data();  // detaches a shared block so writes stay private
  const qsizetype size = block->size();
  size_ = size > std::numeric_limits<int32_t>::max() ? std::numeric_limits<int32_t>::max()
                                                     : int32_t(size);
}
