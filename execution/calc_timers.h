#pragma once
// Calculation timers: block and window timers that start a block, call its
// model in the TIMER mode or refresh a window at a set rate, all kept in one
// program-wide set that the calculation loop polls once a cycle while any of
// them runs. Refresh timers take part in adaptive refresh: their periods
// are lengthened while window refresh takes too large a share of the run
// time and shortened again down to their nominal periods.
//
// The set is used under the scheme lock (or by the main-thread loop, while
// no other thread calculates). Ticks are 32-bit milliseconds compared in
// unsigned arithmetic, so the wrap-around does no harm.

#include <cstdint>

#include "scheme/block_refresh.h"

class TBlock;
class TCalcTimerSet;

// Dispatch kinds (bits 0xF0 of the option word).
enum : int32_t {
  ctkStart = 16,      // the owner's start request
  ctkModel = 32,      // the owner's model in the TIMER mode, on the polling thread
  ctkRefresh = 48,    // window refresh (deferred to the main thread off it)
  ctkMainModel = 64,  // the owner's model in the TIMER mode, main thread only
};

// After-fire actions (low four bits of the option word); other values delete.
enum : int32_t { ctaStop = 1, ctaRestart = 2 };

// Exempts a refresh timer from adaptive refresh.
constexpr int32_t kCalcTimerFixedPeriod = 0x100;

class TCalcTimer : public TWinRefreshTimer {
 public:
  // Unlinks from the set, unregisters a refresh timer from its owner and
  // tells the action queue; the callers keep the running count.
  ~TCalcTimer() override;

  TBlock* Owner = nullptr;
  uint32_t Period = 0;
  uint32_t Start = 0;
  int32_t Running = 0;
  int32_t AfterFire = 0;
  int32_t Kind = 0;
  int32_t Flags = 0;
  TCalcTimer* Older = nullptr;
  TCalcTimer* Newer = nullptr;
  TCalcTimerSet* Set = nullptr;
  uint8_t Touched = 0;
  uint8_t Firing = 0;
  uint8_t WindowTimer = 0;
  uint32_t NominalPeriod = 0;
  // The smoothed refresh duration is TWinRefreshTimer::AverageTime (-1.0
  // while not measured).

  bool IsRefreshWithOwner() const { return Kind == ctkRefresh && Owner != nullptr; }
  int32_t OptionWord() const { return (AfterFire & 0xF) | (Kind & 0xF0) | (Flags & 0xFF00); }
};

// The record a model receives with a timer's description.
struct TTimerDescriptionRecord {
  int32_t servSize = 0;
  uint32_t Delay = 0;
  uint32_t StartTime = 0;
  int32_t On = 0;
  int32_t Mode = 0;
};

class TCalcTimerSet {
 public:
  TCalcTimerSet() = default;
  ~TCalcTimerSet();
  TCalcTimerSet(const TCalcTimerSet&) = delete;
  TCalcTimerSet& operator=(const TCalcTimerSet&) = delete;

  TCalcTimer* SetTimer(TCalcTimer* existing, TBlock* owner, uint32_t period, int32_t options,
                       bool running, bool windowTimer);
  void DeleteTimer(TCalcTimer* timer, TBlock* owner);
  void StopTimer(TCalcTimer* timer);
  void RestartTimer(TCalcTimer* timer, uint32_t period);
  bool Contains(const TCalcTimer* timer) const;
  int32_t Describe(const TCalcTimer* timer, TTimerDescriptionRecord* record) const;
  void DeleteOwnerTimers(TBlock* owner, bool force);
  // Fires the due running timers (kind 64 excepted); true when a next due
  // time exists, written to `nextDue` (a tick) when asked for.
  bool Poll(bool mainThread, uint32_t* nextDue);
  // Fires the due running timers of kind 64; the next due time in ms from
  // now.
  bool PollMainThread(uint32_t* nextDueMs);
  // Periods back to nominal; refresh durations of owned timers unmeasured.
  void ResetRefresh();
  // Adaptive adjustment with target time T, elapsed E and refresh time R.
  // `excess` and `estimate` give X and N back for the caption (optional).
  void AdjustRefresh(double target, double elapsed, double refreshTime, double* excess = nullptr,
                     double* estimate = nullptr);
  bool AllNominal() const;
  void Clear();

  int32_t RunningCount() const { return Running; }

  // The tick source (tests replace it); null is the system's tick count.
  uint32_t (*TickFn)() = nullptr;

 private:
  friend class TCalcTimer;
  uint32_t Now() const;
  void Link(TCalcTimer* timer);
  void Unlink(TCalcTimer* timer);
  void Fire(TCalcTimer* timer, bool mainThread);
  void PostMainTimersRearm() const;

  TCalcTimer* Oldest = nullptr;
  TCalcTimer* Newest = nullptr;
  int32_t Running = 0;
};

// The program's one set.
TCalcTimerSet& CalcTimers();

// The main window's private message that re-arms its block-timer service.
constexpr int32_t kUserMsgBlockTimers = 4;
