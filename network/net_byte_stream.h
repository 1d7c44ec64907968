#pragma once
// The byte stream a TCP packet is read from and written to: a connected,
// non-blocking socket in the program, a memory stream in tests and in the
// fuzz target.

#include <cstdint>

class TNetByteStream {
 public:
  virtual ~TNetByteStream() = default;
  // Up to `count` bytes into `into`; the number given, 0 when none is
  // available now.
  virtual int32_t ReceiveBytes(uint8_t* into, int32_t count) = 0;
  // Offers `count` bytes; the number the stream took (0 to `count`).
  virtual int32_t SendBytes(const uint8_t* bytes, int32_t count) = 0;
  // Sends what SendBytes gathered; nothing to do for a stream that sends
  // at once. Every run of sends ends with it.
  virtual void Flush() {}
};
