/*
 * Keeps the modified mark and answers whether an automatic save is due, by comparing tick
 * differences from the first change and from the last failed save.
 */
#include "shell/auto_save_clock.h"

#include <chrono>

namespace {
uint32_t AutoSaveSteadyTickMs() {
  using namespace std::chrono;
  return static_cast<uint32_t>(
      duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}
}  // namespace

TAutoSaveClock::TAutoSaveClock() : tick_(AutoSaveSteadyTickMs) {}

bool TAutoSaveClock::SetModified(bool modified) {
  if (modified) {
    if (modified_) return false;
    modified_ = true;
    firstChange_ = Now();
    return true;
  }
  modified_ = false;
  failed_ = false;
  return true;
}

bool TAutoSaveClock::SaveDue(int32_t autoSaveMin, bool running, bool timerTick) const {
  if (!modified_ || running) return false;
  const uint32_t now = Now();
  const uint32_t limit = static_cast<uint32_t>(autoSaveMin < 0 ? 0 : autoSaveMin) * 60000u;
  // With one minute set, a timer tick 59,900 ms after the change counts as 60,400 and is due. The
  // 64-bit sum keeps the slack from wrapping.
  const uint64_t elapsed =
      uint64_t{static_cast<uint32_t>(now - firstChange_)} + (timerTick ? kTimerTickSlackMs : 0u);
  if (limit >= elapsed) return false;
  if (failed_ && static_cast<uint32_t>(now - lastFailure_) < kTimerPeriodMs) return false;
  return true;
}
