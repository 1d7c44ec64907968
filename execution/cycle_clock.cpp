#include "execution/cycle_clock.h"

#include <time.h>

#include <algorithm>
#include <thread>

namespace {

uint64_t CycleClockNs(clockid_t clock) {
  struct timespec ts {};
  clock_gettime(clock, &ts);
  return uint64_t(ts.tv_sec) * 1'000'000'000u + uint64_t(ts.tv_nsec);
}

// The monotonic clock TickCount32 counts in milliseconds.
uint64_t CycleClockNowNs() { return CycleClockNs(CLOCK_MONOTONIC); }
// The same clock as of the kernel's last tick: no hardware read.
uint64_t CycleClockCoarseNs() { return CycleClockNs(CLOCK_MONOTONIC_COARSE); }

// A bound on the count of cycles between two reads.
constexpr uint32_t kCycleClockLongestStride = 1u << 16;

}  // namespace

void TCycleClock::Read() {
  lastCoarseNs_ = CycleClockCoarseNs();
  nowNs_ = CycleClockNowNs();
  if (lastYieldNs_ == 0) lastYieldNs_ = nowNs_;
  lastReadNs_ = nowNs_;
  tick_ = uint32_t(nowNs_ / 1'000'000u);
  left_ = stride_;
}

void TCycleClock::ReadAndAdapt() {
  // The cycles since the last read: all of the count, or fewer when the
  // coarse clock called the read early.
  const uint64_t cycles = stride_ - left_;
  const uint64_t before = lastReadNs_;
  Read();
  const uint64_t elapsed = nowNs_ - before;
  if (elapsed < kCycleClockSpanNs / 2) {
    if (stride_ < kCycleClockLongestStride) stride_ *= 2;
  } else if (elapsed > kCycleClockSpanNs * 2) {
    // Slower cycles (or a wait in between): read sooner at once.
    stride_ = uint32_t(std::max<uint64_t>(1, cycles * kCycleClockSpanNs / elapsed));
  }
  left_ = stride_;
}

bool TCycleClock::Overdue() const {
  return CycleClockCoarseNs() - lastCoarseNs_ >= kCycleClockLongestNs;
}

bool TCycleClock::YieldWhenDue() {
  if (nowNs_ - lastYieldNs_ < kCycleYieldPeriodNs) return false;
  std::this_thread::yield();
  lastYieldNs_ = nowNs_;
  return true;
}
