#pragma once
// The clock of the calculation loops. Reading the time costs about as much
// as a whole cycle of a small scheme, so a loop reads it only after as many
// cycles as take about kCycleClockSpanNs, a count that adapts to the
// cycles' length (every cycle when cycles take longer). Cycles that turn
// slow all at once cannot stretch that: every cycle also looks at the
// kernel's coarse clock (a few nanoseconds, resolution one kernel tick)
// and reads at once when it has moved on by kCycleClockLongestNs.
// The loops do by this clock what they do by elapsed time: give the
// processor to other threads, the adaptive-refresh check, the event bursts
// of the main-thread loop and the synchronisation of the calculation
// thread. Stop never waits for it: the loops look at the stop flag after
// every cycle.

#include <cstdint>

// About how long the loop runs between two reads of the clock.
constexpr uint64_t kCycleClockSpanNs = 50'000;
// The longest a loop goes without reading the clock (plus one coarse tick).
constexpr uint64_t kCycleClockLongestNs = 2'000'000;
// How often a loop gives the processor to other threads that wait for it.
constexpr uint64_t kCycleYieldPeriodNs = 1'000'000;

class TCycleClock {
 public:
  TCycleClock() { Read(); }

  // Counts a finished cycle: true when the clock was read after it.
  bool CycleDone() {
    if (--left_ != 0 && !Overdue()) return false;
    ReadAndAdapt();
    return true;
  }
  // Reads the clock now (after a wait or a burst), without adapting.
  void Read();

  // The tick count (milliseconds, as TickCount32) of the last read.
  uint32_t Tick() const { return tick_; }
  // The monotonic time of the last read, in nanoseconds.
  uint64_t NowNs() const { return nowNs_; }
  // Yields the processor when a yield period has passed since the last
  // yield (as of the last read); true when it yielded.
  bool YieldWhenDue();

 private:
  void ReadAndAdapt();
  // The coarse clock has moved on too far since the last read.
  bool Overdue() const;

  uint64_t nowNs_ = 0;
  uint64_t lastCoarseNs_ = 0;
  uint64_t lastReadNs_ = 0;
  uint64_t lastYieldNs_ = 0;
  uint32_t tick_ = 0;
  uint32_t stride_ = 1;
  uint32_t left_ = 1;
};
