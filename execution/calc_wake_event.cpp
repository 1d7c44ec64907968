/*
 * Implements a manual-reset event with a mutex and a condition variable, and holds the run's
 * current event in an atomic pointer through which WakeCalculation sets it.
 */
#include "execution/calc_wake_event.h"

#include <atomic>
#include <chrono>

namespace {
std::atomic<TRunWakeEvent*> gRunWakeEvent{nullptr};
}  // namespace

void TRunWakeEvent::Set() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    set_ = true;
    setSeen_.store(true);
  }
  changed_.notify_all();
}

void TRunWakeEvent::ResetSet() {
  // A Set racing with this lands after it either way.
  std::lock_guard<std::mutex> lock(mutex_);
  set_ = false;
  setSeen_.store(false);
}

bool TRunWakeEvent::Wait(uint32_t ms) {
  std::unique_lock<std::mutex> lock(mutex_);
  // The predicate filters out spurious wake-ups and returns at once for an event already set; set_
  // stays true until ResetSet.
  return changed_.wait_for(lock, std::chrono::milliseconds(ms), [this] { return set_; });
}

bool TRunWakeEvent::IsSet() {
  std::lock_guard<std::mutex> lock(mutex_);
  return set_;
}

TRunWakeEvent* CurrentCalcWakeEvent() { return gRunWakeEvent.load(); }

void SetCurrentCalcWakeEvent(TRunWakeEvent* event) {
  gRunWakeEvent.store(event);
  SB_SetWakeEvent(event);
}

void WakeCalculation() {
  if (TRunWakeEvent* event = gRunWakeEvent.load()) event->Set();
}
