#pragma once
// One of the byte streams between the program and its controlling program
// (arguments, replies or events). Reading and writing move whole counts of
// bytes or fail; a failure is final for the value being moved, and says
// why in Failure.

#include <cstddef>
#include <cstdint>
#include <string>

class TRemoteStream {
 public:
  virtual ~TRemoteStream();
  // Reads exactly `count` bytes; false when the stream failed or ended.
  virtual bool ReadExact(void* buffer, size_t count) = 0;
  // Writes all `count` bytes; false when that failed.
  virtual bool WriteAll(const void* bytes, size_t count) = 0;

  // Why the last read or write failed, in words; empty before any failed.
  std::string Failure;
};

// A stream over a file descriptor of this program (a pipe the controlling
// program let it inherit). The end of the stream and a value that has not
// gone through within `timeoutMs` are failures. A write never waits for
// the reader beyond that, and once a write failed (the value on the stream
// cut short) every later write fails at once.
class TFdRemoteStream : public TRemoteStream {
 public:
  explicit TFdRemoteStream(int fd = -1, int timeoutMs = 30000) : fd_(fd), timeoutMs_(timeoutMs) {}
  int Fd() const { return fd_; }
  bool ReadExact(void* buffer, size_t count) override;
  bool WriteAll(const void* bytes, size_t count) override;

 private:
  int fd_;
  int timeoutMs_;
  bool writeBroken_ = false;
};

// A stream in memory: reads take the bytes of `input` in order, writes are
// appended to `Output`. `FailWritesAfter` (>= 0) makes writes fail once
// that many bytes were written.
class TMemoryRemoteStream : public TRemoteStream {
 public:
  explicit TMemoryRemoteStream(std::string input = std::string()) : input_(std::move(input)) {}
  bool ReadExact(void* buffer, size_t count) override;
  bool WriteAll(const void* bytes, size_t count) override;
  size_t Remaining() const { return input_.size() - at_; }

  std::string Output;
  int64_t FailWritesAfter = -1;

 private:
  std::string input_;
  size_t at_ = 0;
};
