#include "remote/remote_stream.h"

#include <cstring>

#include "platform/handle_io.h"

TRemoteStream::~TRemoteStream() = default;

bool TFdRemoteStream::ReadExact(void* buffer, size_t count) {
  if (count == 0) return true;
  return fd_ >= 0 && ReadFdExact(fd_, buffer, count, timeoutMs_);
}

bool TFdRemoteStream::WriteAll(const void* bytes, size_t count) {
  if (count == 0) return true;
  return fd_ >= 0 && WriteFdAll(fd_, bytes, count, timeoutMs_);
}

bool TMemoryRemoteStream::ReadExact(void* buffer, size_t count) {
  if (count > input_.size() - at_) {
    at_ = input_.size();
    return false;
  }
  if (count != 0) std::memcpy(buffer, input_.data() + at_, count);
  at_ += count;
  return true;
}

bool TMemoryRemoteStream::WriteAll(const void* bytes, size_t count) {
  if (FailWritesAfter >= 0 && Output.size() + count > static_cast<size_t>(FailWritesAfter))
    return false;
  Output.append(static_cast<const char*>(bytes), count);
  return true;
}
