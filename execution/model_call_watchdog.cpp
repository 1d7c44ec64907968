/*
 * Runs a thread that sleeps while disarmed and otherwise samples the cycle counter and the current
 * block, reporting a block once both have stood still for the whole wait. The mutex guards the
 * armed and stop flags and the arming count, and each change to them wakes the thread through the
 * condition variable.
 */
#include "execution/model_call_watchdog.h"

#include <algorithm>
#include <utility>

#include "execution/block_call_stack.h"
#include "execution/calc_run_state.h"

namespace {

// Often enough that a stall is seen soon after the wait has passed, rarely
// enough to cost nothing.
constexpr std::chrono::milliseconds kLongestLook{250};

}  // namespace

TModelCallWatchdog::TModelCallWatchdog(std::chrono::milliseconds wait, TStalledFn onStalled)
    : wait_(std::max(wait, std::chrono::milliseconds(1))),
      onStalled_(std::move(onStalled)),
      thread_([this] { Watch(); }) {}

// Must not run on the watchdog's own thread, which cannot join itself; a callback in progress is
// waited for.
TModelCallWatchdog::~TModelCallWatchdog() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stop_ = true;
  }
  changed_.notify_all();
  thread_.join();
}

void TModelCallWatchdog::Arm() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    armed_ = true;
    // Arming while already armed leaves `armed_` unchanged, so only the count tells Watch to start
    // afresh.
    ++arming_;
  }
  changed_.notify_all();
}

void TModelCallWatchdog::Disarm() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    armed_ = false;
  }
  changed_.notify_all();
}

void TModelCallWatchdog::Watch() {
  using Clock = std::chrono::steady_clock;
  // A wait of 800 ms gives a look every 100 ms, 4000 ms is held to 250, and 5 ms is raised from 0
  // to 1.
  const std::chrono::milliseconds look = std::clamp(wait_ / 8, std::chrono::milliseconds(1),
                                                    kLongestLook);
  const std::atomic<int32_t>& cycles = CalcRun().CycleCount;
  std::unique_lock<std::mutex> lock(mutex_);
  while (!stop_) {
    if (!armed_) {
      changed_.wait(lock, [this] { return stop_ || armed_; });
      continue;
    }
    const uint64_t arming = arming_;
    int32_t seen = cycles.load(std::memory_order_relaxed);
    TBlock* seenBlock = BlockOfStalledModelCall();
    Clock::time_point since = Clock::now();
    while (true) {
      changed_.wait_for(lock, look, [&] { return stop_ || !armed_ || arming_ != arming; });
      if (stop_ || !armed_ || arming_ != arming) break;
      const int32_t now = cycles.load(std::memory_order_relaxed);
      TBlock* const block = BlockOfStalledModelCall();
      const Clock::time_point at = Clock::now();
      // The run moved on, another model is called, or none is: the wait
      // begins again.
      if (now != seen || block != seenBlock || !block) {
        seen = now;
        seenBlock = block;
        since = at;
        continue;
      }
      if (at - since < wait_) continue;
      // Cleared before the lock is released, so an Arm made during the callback is kept; holding
      // the lock there would block that Arm.
      armed_ = false;
      lock.unlock();
      if (onStalled_) onStalled_(block, now);
      lock.lock();
      break;
    }
  }
}

TBlock* BlockOfStalledModelCall() { return BFStack().CurrentBlock(); }
