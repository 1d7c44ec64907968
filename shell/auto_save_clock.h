#pragma once
// The modified mark of the loaded scheme and the timing of the automatic
// save. The first unsaved change takes the time (a 32-bit millisecond tick
// that wraps); later changes do not move it. The save is due at the first
// check after more than AutoSaveMin minutes have passed since then,
// measured in unsigned 32-bit arithmetic so the wrap does no harm.
//
// A save that left the scheme modified (a write error, a cancelled
// question) is not tried again before one more timer period has passed,
// instead of at once and again and again.

#include <cstdint>
#include <functional>

class TAutoSaveClock {
 public:
  using TTickSource = std::function<uint32_t()>;
  static constexpr uint32_t kTimerPeriodMs = 30000;
  // A timer tick stands for the moment it was due, and it may be seen a
  // little before the period is whole: the tick counter has whole
  // milliseconds, and a timer may round its moments (to whole seconds at
  // worst). So the tick at about the interval after the first change
  // counts as past it, and the save does not wait a whole period more.
  static constexpr uint32_t kTimerTickSlackMs = 500;

  // The system's tick by default.
  TAutoSaveClock();
  void SetTickSource(TTickSource source) { tick_ = std::move(source); }
  uint32_t Now() const { return tick_(); }

  // Sets the mark; the time of the first change is taken when it turns on.
  // True when the timer state must be brought up to date (the mark turned
  // on, or it is off).
  bool SetModified(bool modified);
  bool Modified() const { return modified_; }
  uint32_t FirstChangeTick() const { return firstChange_; }

  // Whether the timer should run: modified, auto-save on, a file name of
  // its own, no calculation running.
  static bool TimerWanted(bool modified, bool autoSave, bool untitled, bool running) {
    return modified && autoSave && !untitled && !running;
  }
  // One tick of the timer (timerTick) or the check made when the timer is
  // armed: true when the save is due now.
  bool SaveDue(int32_t autoSaveMin, bool running, bool timerTick = false) const;
  // The automatic save ran and the scheme stayed modified.
  void SaveFailed() { lastFailure_ = Now(); failed_ = true; }

 private:
  TTickSource tick_;
  bool modified_ = false;
  uint32_t firstChange_ = 0;
  bool failed_ = false;
  uint32_t lastFailure_ = 0;
};
