#include "foundation/seq_buf_io.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace {
constexpr int64_t kMaxSeqStream = std::numeric_limits<int32_t>::max();
}  // namespace

TLocalMemSeqBufIO::~TLocalMemSeqBufIO() { TLocalMemSeqBufIO::Close(); }

TLMSeqBuffer* TLocalMemSeqBufIO::NewBlock(int32_t number) {
  auto* block = new TLMSeqBuffer;
  try {
    block->Data.reset(new char[size_t(blockSize_)]);
  } catch (...) {
    delete block;
    throw;
  }
  block->Number = number;
  return block;
}

bool TLocalMemSeqBufIO::Write(const void* buffer, int32_t count) {
  if (count < 0 || int64_t(position_) + count > kMaxSeqStream) return false;
  if (first_ == nullptr) {
    first_ = NewBlock(0);
    current_ = first_;
    offset_ = 0;
    position_ = 0;
    count_ = 1;
  } else if (current_ == nullptr) {
    // After a read ran off the end: go on at the end of the chain.
    Seek(std::numeric_limits<int32_t>::max());
  }
  const char* src = static_cast<const char*>(buffer);
  int32_t left = count;
  while (left > 0) {
    const int32_t room = blockSize_ - offset_;
    if (left <= room) {
      std::memcpy(current_->Data.get() + offset_, src, size_t(left));
      offset_ += left;
      position_ += left;
      return true;
    }
    TLMSeqBuffer* next = current_->Next;
    if (next == nullptr) {
      // Written back into the chain after a Seek: reuse the blocks that follow.
      next = NewBlock(current_->Number + 1);
      current_->Next = next;
      ++count_;
    }
    std::memcpy(current_->Data.get() + offset_, src, size_t(room));
    src += room;
    left -= room;
    position_ += room;
    current_ = next;
    offset_ = 0;
  }
  return true;
}

bool TLocalMemSeqBufIO::Read(void* buffer, int32_t count) {
  if (current_ == nullptr || count < 0) return false;
  char* dst = static_cast<char*>(buffer);
  int32_t left = count;
  while (true) {
    const int32_t room = blockSize_ - offset_;
    if (left <= room) {
      if (left > 0) std::memcpy(dst, current_->Data.get() + offset_, size_t(left));
      offset_ += left;
      position_ += left;
      return true;
    }
    std::memcpy(dst, current_->Data.get() + offset_, size_t(room));
    dst += room;
    left -= room;
    position_ += room;
    current_ = current_->Next;
    offset_ = 0;
    if (current_ == nullptr) return false;
  }
}

int32_t TLocalMemSeqBufIO::GetSize() {
  return int32_t(std::min<int64_t>(int64_t(count_) * blockSize_, kMaxSeqStream));
}

void TLocalMemSeqBufIO::Seek(int32_t position) {
  const int64_t capacity = int64_t(count_) * blockSize_;
  if (position <= 0 || first_ == nullptr) {
    current_ = first_;
    offset_ = 0;
    position_ = 0;
    return;
  }
  TLMSeqBuffer* block = first_;
  if (position < capacity) {
    const int32_t number = position / blockSize_;
    while (block->Number < number && block->Next != nullptr) block = block->Next;
    current_ = block;
    offset_ = position % blockSize_;
    position_ = position;
    return;
  }
  while (block->Next != nullptr) block = block->Next;
  current_ = block;
  offset_ = blockSize_;
  position_ = int32_t(std::min(capacity, kMaxSeqStream));
}

void TLocalMemSeqBufIO::Close() {
  TLMSeqBuffer* block = first_;
  while (block != nullptr) {
    TLMSeqBuffer* next = block->Next;
    delete block;
    block = next;
  }
  first_ = nullptr;
  current_ = nullptr;
  blockSize_ = DefaultBlockSize;
  count_ = 0;
  position_ = 0;
  offset_ = 0;
}

void TLocalMemSeqBufIO::SetBlockSize(int32_t n) {
  Close();
  if (n < 0)
    blockSize_ = DefaultBlockSize;
  else if (n <= 5)
    blockSize_ = 5;
  else
    blockSize_ = n;
}

bool TLocalMemSeqBufIO::CopyData(void* buffer, int32_t count) {
  if (count < 0) return false;
  char* dst = static_cast<char*>(buffer);
  int32_t copied = 0;
  for (TLMSeqBuffer* block = first_; block != nullptr && copied < count; block = block->Next) {
    const int32_t used = (block == current_) ? offset_ : blockSize_;
    const int32_t n = std::min(used, count - copied);
    std::memcpy(dst + copied, block->Data.get(), size_t(n));
    copied += n;
    if (block == current_) break;
  }
  return copied == count;
}
