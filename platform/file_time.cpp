/*
 * Turns readings of the POSIX clocks into 100-nanosecond file times and a 32-bit millisecond
 * count.
 */
#include "platform/file_time.h"

namespace {
// Seconds from 1601-01-01 to 1970-01-01.
constexpr int64_t kEpochDifference = 11644473600LL;
constexpr int64_t kTicksPerSecond = 10000000LL;
}  // namespace

FILETIME FileTimeFromTimespec(const struct timespec& ts) {
  const int64_t seconds = static_cast<int64_t>(ts.tv_sec) + kEpochDifference;
  // Checked while still signed: once cast to unsigned, a time before 1601 would become a huge tick
  // count.
  if (seconds < 0) return FILETIME{};
  // 1970-01-01 plus 250 ns gives 11644473600 * 10000000 + 2; the odd 50 ns are dropped.
  return FileTimeFromTicks(static_cast<uint64_t>(seconds) * kTicksPerSecond +
                           static_cast<uint64_t>(ts.tv_nsec / 100));
}

FILETIME CurrentFileTime() {
  struct timespec ts {};
  clock_gettime(CLOCK_REALTIME, &ts);
  return FileTimeFromTimespec(ts);
}

uint32_t TickCount32() {
  struct timespec ts {};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  const uint64_t ms = static_cast<uint64_t>(ts.tv_sec) * 1000u + static_cast<uint64_t>(ts.tv_nsec) / 1000000u;
  return static_cast<uint32_t>(ms);
}
