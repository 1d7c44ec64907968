#include "remote/remote_stream.h"

#include <cstring>

#include "platform/handle_io.h"

TRemoteStream::~TRemoteStream() = default;

namespace {

std::string FdStreamFailure(THandleIoFailure why, bool reading, int timeoutMs) {
  switch (why) {
    case THandleIoFailure::TimedOut:
      return std::string(reading ? "the controlling program's arguments did not come"
                                 : "the controlling program did not read what was written to it") +
             " within " + std::to_string(timeoutMs / 1000) + " s";
    case THandleIoFailure::Ended:
      return reading ? "the argument stream ended" : "the controlling program closed its stream";
    default:
      return reading ? "the argument stream failed" : "the stream to the controlling program failed";
  }
}

}  // namespace

bool TFdRemoteStream::ReadExact(void* buffer, size_t count) {
  if (count == 0) return true;
  if (fd_ < 0) {
    Failure = "the program has no such stream";
    return false;
  }
  THandleIoFailure why = THandleIoFailure::None;
  if (ReadFdExact(fd_, buffer, count, timeoutMs_, &why)) return true;
  Failure = FdStreamFailure(why, true, timeoutMs_);
  return false;
}

bool TFdRemoteStream::WriteAll(const void* bytes, size_t count) {
  if (count == 0) return true;
  if (fd_ < 0) {
    Failure = "the program has no such stream";
    return false;
  }
  if (writeBroken_) return false;
  THandleIoFailure why = THandleIoFailure::None;
  if (WriteFdAll(fd_, bytes, count, timeoutMs_, &why)) return true;
  writeBroken_ = true;
  Failure = FdStreamFailure(why, false, timeoutMs_);
  return false;
}

bool TMemoryRemoteStream::ReadExact(void* buffer, size_t count) {
  if (count > input_.size() - at_) {
    at_ = input_.size();
    Failure = "the argument stream ended";
    return false;
  }
  if (count != 0) std::memcpy(buffer, input_.data() + at_, count);
  at_ += count;
  return true;
}

bool TMemoryRemoteStream::WriteAll(const void* bytes, size_t count) {
  if (FailWritesAfter >= 0 && Output.size() + count > static_cast<size_t>(FailWritesAfter)) {
    Failure = "the controlling program closed its stream";
    return false;
  }
  Output.append(static_cast<const char*>(bytes), count);
  return true;
}
