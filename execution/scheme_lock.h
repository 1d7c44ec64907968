#pragma once
// The scheme lock: one process-wide re-entrant lock guarding blocks, their
// variables, connections, timers and the queues tied to them against the
// threads that work on the scheme at once (main thread, calculation
// threads, threads of models). It keeps a hold count and the last holder.
// Releasing it wakes a calculation thread that sleeps between cycles.
//
// Site numbers name the call site for the debug log only. At debug level
// above 100 every operation writes one line with the values before it.
//
// A release by a thread that does not hold the lock (a model unlocking once
// too often, or from another thread) changes nothing: the count never goes
// below 0 and the lock is never released for its owner.

#include <cstdint>

// The calculation's wake event while a calculation runs with sleeping.
class TCalcWakeEvent {
 public:
  virtual ~TCalcWakeEvent();
  virtual void Set() = 0;
};

void SB_Create();
void SB_Destroy();
void SB_Acquire(int32_t site);
void SB_Release();
void SB_ReleaseNoWakeUp();
// True when SB_Acquire would not block (as far as unlocked reading tells).
bool SB_CanAcquireNow();

// A callback that models hand to the program: user data in, result out.
typedef int32_t (*TUnlockAndCallFn)(intptr_t data);
// On the main thread only: releases the main thread's holds completely,
// calls `callback(data)` and takes them again (also when the callback
// throws; the exception then passes on). 1 when the callback was called
// (its result stored through `result` when not null), else 0.
int32_t SB_UnlockAndCall(TUnlockAndCallFn callback, intptr_t data, int32_t* result);

int32_t SB_LockCount();
uint32_t SB_LockerThreadId();
bool SB_Exists();
// The wake event (not owned) or null; set by the calculation while it runs.
void SB_SetWakeEvent(TCalcWakeEvent* event);

// SB_Acquire for the life of the object, SB_Release after.
class TSchemeLockHold {
 public:
  explicit TSchemeLockHold(int32_t site) { SB_Acquire(site); }
  ~TSchemeLockHold() { SB_Release(); }
  TSchemeLockHold(const TSchemeLockHold&) = delete;
  TSchemeLockHold& operator=(const TSchemeLockHold&) = delete;
};
