#pragma once
// Watches a run for a model call that does not return. While it is armed,
// a thread of its own looks a few times per `wait` at the run's cycle
// counter and at the block whose model is being called (the top of the
// block-call stack; with no model call in progress its base block, null in
// a run without windows). When neither has changed for `wait` while a model
// is called, that block goes to `onStalled`, on the watchdog's thread, once
// per arming. So it may stay armed from the models' start to their cleanup:
// a long stretch of the program's own work (reading a large scheme) calls
// no model and is never taken for a stall. The calculating thread pays
// nothing for it: the counter is the one every cycle advances anyway, the
// block the one every model call sets.
//
// The stalled thread cannot be stopped from outside; `onStalled` decides
// what becomes of the program (a run without windows reports the block and
// ends the process).

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>

class TBlock;

class TModelCallWatchdog {
 public:
  using TStalledFn = std::function<void(TBlock* block, int32_t cycles)>;

  TModelCallWatchdog(std::chrono::milliseconds wait, TStalledFn onStalled);
  // Stops the watchdog's thread and waits for it (it only waits on its
  // own condition, so this is short).
  ~TModelCallWatchdog();
  TModelCallWatchdog(const TModelCallWatchdog&) = delete;
  TModelCallWatchdog& operator=(const TModelCallWatchdog&) = delete;

  // From now on a model call must return, or the run's counter move,
  // within every `wait`; armed again, the wait begins afresh.
  void Arm();
  // The run has ended: nothing is watched until the next Arm.
  void Disarm();

 private:
  void Watch();

  const std::chrono::milliseconds wait_;
  const TStalledFn onStalled_;
  std::mutex mutex_;
  std::condition_variable changed_;
  bool armed_ = false;
  bool stop_ = false;
  uint64_t arming_ = 0;  // counts the Arm calls
  std::thread thread_;
};

// The block whose model the calculating thread is calling now, read from
// another thread while that thread does not come back (the value does not
// change then); the stack's base block when no model call is in progress.
TBlock* BlockOfStalledModelCall();
