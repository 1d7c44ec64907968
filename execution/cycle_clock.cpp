#include "execution/cycle_clock.h"

#include <dlfcn.h>
#include <time.h>

#include <algorithm>
#include <atomic>
#include <thread>

namespace {

using TClockReadFn = int (*)(clockid_t, struct timespec*);

// The kernel's own clock function, mapped into every process: the C
// library's clock_gettime calls it too, after a few checks of its own that a
// read every cycle need not repeat. Without it, the C library's function.
TClockReadFn FindClockRead() {
  if (void* kernel = dlopen("linux-vdso.so.1", RTLD_NOW | RTLD_NOLOAD)) {
    void* read = dlvsym(kernel, "__vdso_clock_gettime", "LINUX_2.6");
    dlclose(kernel);
    if (read) return reinterpret_cast<TClockReadFn>(read);
  }
  return &clock_gettime;
}

int FirstClockRead(clockid_t clock, struct timespec* ts);

// Found at the first read (whichever thread makes it; each finds the same).
std::atomic<TClockReadFn> gClockRead{&FirstClockRead};

int FirstClockRead(clockid_t clock, struct timespec* ts) {
  const TClockReadFn read = FindClockRead();
  gClockRead.store(read, std::memory_order_relaxed);
  return read(clock, ts);
}

// Inline: every cycle of a loop reads the coarse clock.
__attribute__((always_inline)) inline uint64_t CycleClockNs(clockid_t clock) {
  struct timespec ts {};
  if (gClockRead.load(std::memory_order_relaxed)(clock, &ts) != 0) clock_gettime(clock, &ts);
  return uint64_t(ts.tv_sec) * 1'000'000'000u + uint64_t(ts.tv_nsec);
}

// The monotonic clock TickCount32 counts in milliseconds.
uint64_t CycleClockNowNs() { return CycleClockNs(CLOCK_MONOTONIC); }
// The same clock as of the kernel's last tick: no hardware read.
__attribute__((always_inline)) inline uint64_t CycleClockCoarseNs() {
  return CycleClockNs(CLOCK_MONOTONIC_COARSE);
}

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
