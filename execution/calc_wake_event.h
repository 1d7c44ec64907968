#pragma once
// The calculation's wake event: a manual-reset event the calculation thread
// sleeps on between cycles when nothing is due. Every release of the scheme
// lock, every firing timer and Stop set it. It exists from the start of a
// run (when sleeping is allowed) to its end.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>

#include "execution/scheme_lock.h"

class TRunWakeEvent : public TCalcWakeEvent {
 public:
  void Set() override;
  // Inline while the event is not set (every cycle of a busy calculation
  // thread): one load.
  void Reset() {
    if (setSeen_.load()) ResetSet();
  }
  // Waits up to `ms` milliseconds; true when the event was set.
  bool Wait(uint32_t ms);
  bool IsSet();

 private:
  void ResetSet();

  std::mutex mutex_;
  std::condition_variable changed_;
  bool set_ = false;
  // `set_` as seen without the mutex: a Reset of an event that is not set
  // (every cycle of a busy calculation thread) takes no lock.
  std::atomic<bool> setSeen_{false};
};

// The run's event, or null outside a run with sleeping. Setting it also
// hands it to the scheme lock.
TRunWakeEvent* CurrentCalcWakeEvent();
void SetCurrentCalcWakeEvent(TRunWakeEvent* event);
// Sets the run's event when it exists.
void WakeCalculation();
