#include "foundation/byte_array_io.h"
#include "foundation/stream_field_copy.h"
#include "platform/page_prefault.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <new>
#include <utility>

namespace {
// A large array's pages are made present this many bytes at a time.
constexpr int64_t kPrefaultStep = 1 << 20;
}  // namespace

bool TByteArrayIO::Write(const void* buffer, int32_t count) {
  if (count < 0) return false;
  const int64_t end = int64_t(position_) + count;
  if (end > room_) {
    if (end > std::numeric_limits<int32_t>::max()) return false;
    // The array doubles: each byte is moved a bounded number of times in
    // all.
    const int64_t room = std::min<int64_t>(std::max<int64_t>({end, 2 * int64_t(room_), 1024}),
                                           std::numeric_limits<int32_t>::max());
    if (!Grow(room) && !Grow(end)) return false;  // without the spare room, what the write needs
  }
  if (end > present_) PrefaultAhead(end);
  CopyStreamField(data_ + position_, buffer, count);
  position_ = int32_t(end);
  size_ = std::max(size_, position_);
  return true;
}

void TByteArrayIO::Reserve(int64_t bytes) {
  bytes = std::min<int64_t>(bytes, std::numeric_limits<int32_t>::max());
  if (bytes > room_) Grow(bytes);  // without the room, the writes grow as they go
}

bool TByteArrayIO::Grow(int64_t room) {
  try {
    bytes_.resize(qsizetype(room));
  } catch (const std::bad_alloc&) {
    return false;  // the array is as it was
  }
  data_ = bytes_.data();
  room_ = int32_t(room);
  // What was written was copied along; the rest may be fresh.
  present_ = std::min(present_, size_);
  return true;
}

void TByteArrayIO::PrefaultAhead(int64_t end) {
  if (room_ < int64_t(kPrefaultWorthFrom)) {
    present_ = room_;  // a small array: its pages fault in as they are written
    return;
  }
  const int64_t ahead = std::min<int64_t>(room_, std::max<int64_t>(end, present_) + kPrefaultStep);
  PrefaultForWriting(data_ + present_, size_t(ahead - present_));
  present_ = int32_t(ahead);
}

bool TByteArrayIO::Read(void* buffer, int32_t count) {
  if (count < 0) return false;
  const int32_t n = std::min(count, std::max(size_ - position_, int32_t(0)));
  if (n > 0) {
    std::memcpy(buffer, data_ + position_, size_t(n));
    position_ += n;
  }
  return n == count;
}

void TByteArrayIO::Seek(int32_t position) { position_ = std::clamp(position, int32_t(0), size_); }

void TByteArrayIO::Close() {
  bytes_ = QByteArray();
  data_ = nullptr;
  size_ = room_ = position_ = present_ = 0;
}

QByteArray TByteArrayIO::TakeBytes() {
  bytes_.truncate(size_);
  // The spare room of the last growth goes back (a shrink in place).
  bytes_.squeeze();
  QByteArray bytes = std::exchange(bytes_, QByteArray());
  Close();
  return bytes;
}
