/*
 * Keeps timers in a doubly linked list, oldest first, fires those whose period has passed and
 * reports when the next one falls due. Poll serves block starts, model calls and window refreshes,
 * PollMainThread the ctkMainModel kind; both then stop, restart or delete the fired timer by its
 * AfterFire action. Since a model may change the set from inside its own timer call, the Firing
 * and Touched marks carry such requests back to the poll. Running counts the running timers, and
 * code that deletes one lowers it first. AdjustRefresh stretches refresh periods from measured
 * durations.
 */
#include "execution/calc_timers.h"

#include "execution/calc_wake_event.h"
#include "execution/sync_actions.h"
#include "execution/sync_refresh_window.h"
#include "foundation/sync_actions_request.h"
#include "model_api/zpx_call_modes.h"
#include "platform/file_time.h"
#include "platform/window_messages.h"
#include "scheme/block.h"
#include "scheme/model_call_gate.h"
#include "scheme/viewport_set.h"

namespace {

// Clears the firing mark also when the owner's call throws.
struct TTimerFiringMark {
  explicit TTimerFiringMark(TCalcTimer* t) : timer(t) { timer->Firing = 1; }
  ~TTimerFiringMark() { timer->Firing = 0; }
  TCalcTimer* timer;
};

// While the mark stands, DeleteTimer and DeleteOwnerTimers leave this timer in memory, so the poll
// can still read it after the model returns.
void CallOwnerTimer(TCalcTimer* timer) {
  TTimerFiringMark mark(timer);
  if (timer->Owner) timer->Owner->CallModelInMode(ZPX_BFM_TIMER, timer, bhlOthers, nullptr, nullptr);
}

}  // namespace

TCalcTimer::~TCalcTimer() {
  if (Set) Set->Unlink(this);
  if (IsRefreshWithOwner()) Owner->RemoveTimer(this);
  // Fire queues refresh actions that carry this pointer, so the queue is told before the memory
  // goes.
  SyncActions().TimerDeleted(this);
  if (TViewportSet* ports = ViewportSet()) ports->DropRecord(this);
}

TCalcTimerSet::~TCalcTimerSet() { Clear(); }

uint32_t TCalcTimerSet::Now() const { return TickFn ? TickFn() : TickCount32(); }

void TCalcTimerSet::Link(TCalcTimer* timer) {
  timer->Set = this;
  timer->Older = Newest;
  timer->Newer = nullptr;
  if (Newest) {
    Newest->Newer = timer;
  } else {
    Oldest = timer;
  }
  Newest = timer;
}

void TCalcTimerSet::Unlink(TCalcTimer* timer) {
  if (timer->Older) {
    timer->Older->Newer = timer->Newer;
  } else {
    Oldest = timer->Newer;
  }
  if (timer->Newer) {
    timer->Newer->Older = timer->Older;
  } else {
    Newest = timer->Older;
  }
  timer->Older = timer->Newer = nullptr;
  timer->Set = nullptr;
}

void TCalcTimerSet::PostMainTimersRearm() const {
  PostUserMessage(SyncActionsReceiver(), kUserMsgBlockTimers);
}

TCalcTimer* TCalcTimerSet::SetTimer(TCalcTimer* existing, TBlock* owner, uint32_t period,
                                    int32_t options, bool running, bool windowTimer) {
  TCalcTimer* timer = existing;
  if (timer) {
    if (timer->Running) --Running;
    // Owner is replaced below, so a refresh timer leaves its old owner while the field still names
    // it.
    if (timer->IsRefreshWithOwner()) timer->Owner->RemoveTimer(timer);
    timer->Touched = 1;
  } else {
    timer = new TCalcTimer;
    Link(timer);
  }
  timer->Owner = owner;
  timer->Period = period;
  timer->NominalPeriod = period;
  // The option word splits into three fields: 0x131 gives AfterFire 1 (ctaStop), Kind 0x30
  // (ctkRefresh) and Flags 0x100 (kCalcTimerFixedPeriod).
  timer->AfterFire = options & 0xF;
  timer->Kind = options & 0xF0;
  timer->Flags = options & 0xFF00;
  timer->Start = Now();
  timer->Running = running ? 1 : 0;
  timer->AverageTime = -1.0;
  timer->WindowTimer = windowTimer ? 1 : 0;
  if (running) {
    ++Running;
    if (timer->Kind == ctkMainModel) PostMainTimersRearm();
  }
  if (timer->IsRefreshWithOwner()) owner->AddTimer(timer);
  return timer;
}

// The pointer is compared with the list's members before it is read, so a timer already gone, or
// one of another owner, is ignored.
void TCalcTimerSet::DeleteTimer(TCalcTimer* timer, TBlock* owner) {
  for (TCalcTimer* t = Oldest; t; t = t->Newer) {
    if (t != timer || t->Owner != owner) continue;
    if (t->Firing) {
      // The poll deletes it when the owner's call returns.
      t->AfterFire = 0;
      return;
    }
    if (t->Running) --Running;
    delete t;
    return;
  }
}

void TCalcTimerSet::StopTimer(TCalcTimer* timer) {
  if (timer->Running) --Running;
  timer->Running = 0;
  // Tells a poll that is firing this timer that the model has set its state itself.
  timer->Touched = 1;
}

void TCalcTimerSet::RestartTimer(TCalcTimer* timer, uint32_t period) {
  if (!timer->Running) ++Running;
  timer->Running = 1;
  timer->Touched = 1;
  // Period 0 resumes with the old period and start tick. A timer started at 1000 with period 500
  // and resumed at 1700 is thus due at the next poll.
  if (period == 0) return;
  timer->Period = period;
  timer->NominalPeriod = period;
  timer->Start = Now();
  if (timer->Kind == ctkMainModel) PostMainTimersRearm();
}

bool TCalcTimerSet::Contains(const TCalcTimer* timer) const {
  if (!timer) return false;
  for (const TCalcTimer* t = Oldest; t; t = t->Newer)
    if (t == timer) return true;
  return false;
}

// Returns 1 for a timer of the set even when the record is null or too short; the record is then
// left as it was.
int32_t TCalcTimerSet::Describe(const TCalcTimer* timer, TTimerDescriptionRecord* record) const {
  if (!Contains(timer)) return 0;
  if (record && record->servSize >= int32_t(offsetof(TTimerDescriptionRecord, Mode) + sizeof(int32_t))) {
    record->Delay = timer->Period;
    record->StartTime = timer->Start;
    record->On = timer->Running;
    record->Mode = timer->OptionWord();
  }
  return 1;
}

void TCalcTimerSet::DeleteOwnerTimers(TBlock* owner, bool force) {
  TCalcTimer* t = Oldest;
  while (t) {
    TCalcTimer* next = t->Newer;
    if (t->Owner == owner && (force || !t->WindowTimer)) {
      if (t->Firing) {
        // Action 0 makes the poll delete the timer once its model call is over.
        t->AfterFire = 0;
      } else {
        if (t->Running) --Running;
        delete t;
      }
    }
    t = next;
  }
}

void TCalcTimerSet::Fire(TCalcTimer* timer, bool mainThread) {
  switch (timer->Kind) {
    case ctkStart:
      if (timer->Owner) timer->Owner->SetStartSignal();
      break;
    case ctkModel:
      CallOwnerTimer(timer);
      break;
    case ctkRefresh:
      if (!timer->Owner) break;
      if (mainThread) {
        timer->Owner->CallWinRefresh(false, timer, false);
      } else {
        SyncActions().Add(new TSyncRefreshWindow(timer->Owner, timer, 0, 0, 0), true);
      }
      break;
    default:
      break;
  }
}

bool TCalcTimerSet::Poll(bool mainThread, uint32_t* nextDue) {
  uint32_t smallest = 0;
  bool found = false;
  uint32_t now = Now();
  TCalcTimer* t = Oldest;
  while (t) {
    TCalcTimer* next = t->Newer;
    now = Now();
    t->Touched = 0;
    // Unsigned subtraction survives the tick's wrap: start 4294967000 and now 300 give 596 passed,
    // so a period of 500 is due.
    if (t->Running && now - t->Start >= t->Period) {
      if (t->Kind != ctkStart && t->Kind != ctkModel && t->Kind != ctkRefresh) {
        t = next;
        continue;
      }
      WakeCalculation();
      Fire(t, mainThread);
      // The owner's call may have deleted timers after this one.
      next = t->Newer;
      now = Now();
      if (t->AfterFire == ctaStop) {
        // A timer that its model stopped, restarted or set again during the call keeps the state
        // the model gave it.
        if (!t->Touched && t->Running) {
          t->Running = 0;
          --Running;
        }
      } else if (t->AfterFire == ctaRestart) {
        // Counts from now, not from the missed due time: period 100, start 1000, polled at 1130 is
        // next due at 1230, so late polls cause no burst of firings.
        t->Start = now;
      } else {
        // Other actions delete, including the 0 that a delete request made during the call left
        // here.
        if (t->Running) --Running;
        delete t;
        t = next;
        continue;
      }
    }
    if (t->Running) {
      const uint32_t left = t->Start + t->Period - now;
      const uint32_t passed = now - t->Start;
      // A zero period fails the first test, so such a timer gives no next due time.
      if (passed < t->Period && left != 0 && (!found || left < smallest)) {
        smallest = left;
        found = true;
      }
    }
    t = next;
  }
  // An absolute tick, which may wrap like the others; PollMainThread gives the remaining
  // milliseconds instead.
  if (found && nextDue) *nextDue = now + smallest;
  return found;
}

bool TCalcTimerSet::PollMainThread(uint32_t* nextDueMs) {
  uint32_t smallest = 0;
  bool found = false;
  TCalcTimer* t = Oldest;
  while (t) {
    TCalcTimer* next = t->Newer;
    uint32_t now = Now();
    t->Touched = 0;
    if (t->Kind != ctkMainModel || !t->Running) {
      t = next;
      continue;
    }
    if (now - t->Start >= t->Period) {
      CallOwnerTimer(t);
      // Read again because the model may have deleted or added timers after this one.
      next = t->Newer;
      now = Now();
      if (t->AfterFire == ctaStop) {
        if (!t->Touched && t->Running) {
          t->Running = 0;
          --Running;
        }
      } else if (t->AfterFire == ctaRestart) {
        t->Start = now;
      } else {
        if (t->Running) --Running;
        delete t;
        t = next;
        continue;
      }
    }
    if (t->Running && now - t->Start < t->Period) {
      const uint32_t left = t->Start + t->Period - now;
      if (!found || left < smallest) {
        smallest = left;
        found = true;
      }
    }
    t = next;
  }
  if (found && nextDueMs) *nextDueMs = smallest;
  return found;
}

void TCalcTimerSet::ResetRefresh() {
  for (TCalcTimer* t = Oldest; t; t = t->Newer) {
    if (t->Owner) t->AverageTime = -1.0;
    t->Period = t->NominalPeriod;
  }
}

// Spreads the excess X = refreshTime - target over the refresh timers by their share of the
// estimated load N. With elapsed 1000, average 20 and period 100, N is 200; for refreshTime 200
// and target 100, X is 100, the change is 1000*20*100/(100*200) = 100, and the period becomes 200.
void TCalcTimerSet::AdjustRefresh(double target, double elapsed, double refreshTime,
                                  double* excess, double* estimate) {
  const double x = refreshTime - target;
  // The period test guards the divisions below, and a negative average means that no duration has
  // been measured yet.
  auto eligible = [](const TCalcTimer* t) {
    return t->Kind == ctkRefresh && t->Owner && t->Period != 0 &&
           !(t->Flags & kCalcTimerFixedPeriod) && t->AverageTime >= 0.0;
  };
  double n = 0;
  for (TCalcTimer* t = Oldest; t; t = t->Newer)
    if (eligible(t)) n += elapsed * t->AverageTime / t->Period;
  if (excess) *excess = x;
  if (estimate) *estimate = n;
  // Too little load to share out; returning here also keeps the division by n below away from
  // zero.
  if (n < 1.0) {
    for (TCalcTimer* t = Oldest; t; t = t->Newer) t->Period = t->NominalPeriod;
    return;
  }
  for (TCalcTimer* t = Oldest; t; t = t->Newer) {
    if (!eligible(t)) continue;
    int64_t change = static_cast<int64_t>(elapsed * t->AverageTime * x / (t->Period * n));
    // A change cut to nothing while refresh stays below its target: a fixed
    // step back towards the nominal period, so a slowed timer recovers.
    if (change == 0 && x < 0) change = -100;
    // Summed in 64 bits so that neither a negative change nor a large one wraps before the limits
    // apply.
    int64_t period = int64_t(t->Period) + change;
    if (period < int64_t(t->NominalPeriod)) period = t->NominalPeriod;
    if (period > int64_t(UINT32_MAX)) period = UINT32_MAX;
    t->Period = uint32_t(period);
  }
}

bool TCalcTimerSet::AllNominal() const {
  for (const TCalcTimer* t = Oldest; t; t = t->Newer)
    if (t->Period != t->NominalPeriod) return false;
  return true;
}

// The timer's destructor unlinks it and so moves Oldest on, which is what ends the loop.
void TCalcTimerSet::Clear() {
  while (Oldest) {
    TCalcTimer* t = Oldest;
    if (t->Running) --Running;
    delete t;
  }
  Running = 0;
}

TCalcTimerSet& CalcTimers() {
  static TCalcTimerSet set;
  return set;
}
