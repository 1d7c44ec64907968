/*
 * Holds the stream defaults, the counting sink's range check and the bytes-left calculation.
 */
#include "foundation/base_io.h"

#include <limits>

TBaseIO::~TBaseIO() = default;

int32_t TBaseIO::ReadPartial(void* buffer, int32_t count) {
  const int32_t before = GetPosition();
  Read(buffer, count);
  // The result of Read is ignored; moving from 10 to 14 on a request for 8 gives 4.
  return GetPosition() - before;
}

QString TBaseIO::GetFileName() { return QString(); }

bool TEmptyIO::Write(const void*, int32_t count) {
  if (count < 0) return false;
  // Added in 64 bits so the sum cannot overflow before the test; a refused count leaves the
  // position alone.
  const int64_t end = int64_t(position_) + count;
  if (end > std::numeric_limits<int32_t>::max()) return false;  // streams stay below 2 GiB
  position_ = int32_t(end);
  if (position_ > highest_) highest_ = position_;
  return true;
}

// Reading moves on as writing does; no byte is handed out.
bool TEmptyIO::Read(void*, int32_t count) { return Write(nullptr, count); }

int64_t IOBytesLeft(TBaseIO* io) {
  if (io == nullptr) return 0;
  const int32_t size = io->GetSize();
  if (size < 0) return -1;
  const int64_t left = int64_t(size) - io->GetPosition();
  // A position past the end gives 0, since -1 means unknown.
  return left < 0 ? 0 : left;
}
