#pragma once
// File times in the Windows form the stored formats use: 100-nanosecond ticks
// since 1601-01-01 (UTC), kept as two unsigned 32-bit halves. Also the 32-bit
// millisecond tick count that time-outs are measured with.

#include <cstdint>
#include <ctime>

struct FILETIME {
  uint32_t dwLowDateTime = 0;
  uint32_t dwHighDateTime = 0;
};

inline uint64_t FileTimeTicks(const FILETIME& t) {
  return (static_cast<uint64_t>(t.dwHighDateTime) << 32) | t.dwLowDateTime;
}
inline FILETIME FileTimeFromTicks(uint64_t ticks) {
  FILETIME t;
  t.dwLowDateTime = static_cast<uint32_t>(ticks);
  t.dwHighDateTime = static_cast<uint32_t>(ticks >> 32);
  return t;
}

// A POSIX time (seconds and nanoseconds since 1970) as a file time; times
// before 1601 give 0.
FILETIME FileTimeFromTimespec(const struct timespec& ts);
// The current time (UTC) as a file time.
FILETIME CurrentFileTime();

// Milliseconds of CLOCK_MONOTONIC truncated to 32 bits; differences are taken
// in unsigned 32-bit arithmetic, so the wrap-around does no harm.
uint32_t TickCount32();
