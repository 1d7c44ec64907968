#include "execution/cycle_clock.h"

#include <time.h>

#include <thread>

namespace {

// The monotonic clock TickCount32 counts in milliseconds.
uint64_t CycleClockNowNs() {
  struct timespec ts {};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return uint64_t(ts.tv_sec) * 1'000'000'000u + uint64_t(ts.tv_nsec);
}

// Far more cycles than fit in a span would leave Stop untouched but make
// the first read after a change of pace late.
constexpr uint32_t kCycleClockLongestStride = 1u << 16;

}  // namespace

void TCycleClock::Read() {
  nowNs_ = CycleClockNowNs();
  if (lastYieldNs_ == 0) lastYieldNs_ = nowNs_;
  lastReadNs_ = nowNs_;
  tick_ = uint32_t(nowNs_ / 1'000'000u);
  left_ = stride_;
}

void TCycleClock::ReadAndAdapt() {
  const uint64_t before = lastReadNs_;
  Read();
  const uint64_t elapsed = nowNs_ - before;
  if (elapsed < kCycleClockSpanNs / 2) {
    if (stride_ < kCycleClockLongestStride) stride_ *= 2;
  } else if (elapsed > kCycleClockSpanNs * 2) {
    // Slower cycles (or a wait in between): read sooner at once.
    stride_ = uint32_t(uint64_t(stride_) * kCycleClockSpanNs / elapsed);
    if (stride_ == 0) stride_ = 1;
  }
  left_ = stride_;
}

bool TCycleClock::YieldWhenDue() {
  if (nowNs_ - lastYieldNs_ < kCycleYieldPeriodNs) return false;
  std::this_thread::yield();
  lastYieldNs_ = nowNs_;
  return true;
}
