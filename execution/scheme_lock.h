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
// below 0 and the lock is never released for its owner. Each thread keeps
// its own hold count, so no thread can take away another thread's holds.
//
// The main thread never waits for the lock without a bound: when another
// thread (a model that does not return) keeps it past the bound, the main
// thread reports the model as not responding and goes on without the hold;
// until that thread lets the lock go, further waits of the main thread end
// at once. The release that matches such an acquire changes nothing.

#include <atomic>
#include <cstdint>

#include "execution/engine_linkage.h"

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

// The calling thread's holds. A fault contained in model code restores
// them to their number before the call (SB_RestoreThreadHolds): the jump
// out of the model skipped the releases that would have matched.
ZPX_ENGINE_THREAD_DATA extern thread_local constinit int32_t gSchemeLockThreadHolds;
inline int32_t SB_ThreadHolds() { return gSchemeLockThreadHolds; }
// Takes or releases the calling thread's holds until it has `holds`.
void SB_RestoreThreadHolds(int32_t holds);

// The main thread's bound for one wait (ms); past it the engine host's
// ModelNotResponding is called, once per stall.
constexpr uint32_t kSchemeLockMainWaitMs = 10000;
void SB_SetMainThreadWaitBound(uint32_t ms);
uint32_t SB_MainThreadWaitBound();
// Main thread, from a timer of its own (every second or so): a stall is
// reported as a wait past the bound reports it once another thread has
// kept the lock for the bound without letting it go once, whether or not
// the main thread asked for the lock meanwhile; its later waits end at
// once. Reads a few counters; never waits.
void SB_WatchForStall();

// Threads blocked in an acquire, waiting for another thread to let the
// lock go (the main thread counts only while it waits within its bound).
// A thread that holds the lock across many short stretches of work (the
// calculation thread over a batch of cycles) reads this between them and
// lets the lock go when somebody waits: a relaxed load, nothing more.
extern constinit std::atomic<int32_t> gSchemeLockWaiters;
inline bool SB_OthersWaiting() { return gSchemeLockWaiters.load(std::memory_order_relaxed) > 0; }
// Called right after the calling thread released the lock completely:
// gives the processor away while another thread waits and has not taken
// the lock yet, for at most `boundMs`, so that a waiter woken by the
// release gets the lock before the caller takes it again.
void SB_LetWaitersIn(uint32_t boundMs);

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
