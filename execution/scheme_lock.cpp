// The scheme lock over a timed mutex taken once per thread; each thread
// counts its own nested holds.

#include "execution/scheme_lock.h"

#include <atomic>
#include <cstdio>
#include <chrono>
#include <mutex>
#include <thread>

#include "execution/delayed_calls_runner.h"
#include "execution/engine_host.h"
#include "execution/model_pass.h"
#include "foundation/debug_log.h"

namespace {

std::timed_mutex* gSchemeLock = nullptr;
// The holder's hold count, written only by the holder (0 when free); read
// by others as a hint.
std::atomic<int32_t> gSchemeLockCount{0};
std::atomic<uint32_t> gSchemeLockerThread{0};
std::atomic<TCalcWakeEvent*> gSchemeLockWakeEvent{nullptr};
// Counts the times the lock became free: a stall ends with the next one.
std::atomic<uint64_t> gSchemeLockFreed{0};
std::atomic<uint32_t> gMainThreadWaitBound{kSchemeLockMainWaitMs};
// Main thread only: the lock was kept past the bound and has not become
// free since; the value of gSchemeLockFreed then.
bool gMainThreadStalled = false;
uint64_t gMainThreadStalledAt = 0;
// Acquires of the calling thread that went on without the lock (main
// thread only in practice); their releases change nothing.
thread_local constinit int32_t tSchemeLockSkippedHolds = 0;

void LogSchemeLockLine(const char* operation, int32_t site, bool withSite) {
  if (LogLevel.load(std::memory_order_relaxed) <= 100) return;
  char line[160];
  if (withSite) {
    std::snprintf(line, sizeof line,
                  "%s(%d): LockCount=%d, GetCurrentThreadId=%u, LockerThreadId=%u", operation,
                  int(site), int(gSchemeLockCount.load()), unsigned(EngineThreadId()),
                  unsigned(gSchemeLockerThread.load()));
  } else {
    std::snprintf(line, sizeof line, "%s: LockCount=%d, GetCurrentThreadId=%u, LockerThreadId=%u",
                  operation, int(gSchemeLockCount.load()), unsigned(EngineThreadId()),
                  unsigned(gSchemeLockerThread.load()));
  }
  DebugLogWriteStr(QString::fromUtf8(line), true);
}

// Only the holder writes the holder's id, the count and the free counter,
// and the mutex orders the holders: plain stores suffice (a calculation
// thread takes the lock many times a second, so no locked instruction here).
void NoteSchemeLockTaken() {
  gSchemeLockerThread.store(EngineThreadId(), std::memory_order_relaxed);
  NoteModelPassHoldsChanging(gSchemeLockThreadHolds);
  gSchemeLockThreadHolds = 1;
  gSchemeLockCount.store(1, std::memory_order_relaxed);
}

// The main thread waits at most the bound; false when it goes on without
// the lock.
bool TakeSchemeLockOnMainThread() {
  if (gSchemeLock->try_lock()) {
    gMainThreadStalled = false;
    return true;
  }
  if (gMainThreadStalled && gSchemeLockFreed.load() == gMainThreadStalledAt) return false;
  const uint64_t freedBefore = gSchemeLockFreed.load();
  // Against the system clock: that wait is pthread_mutex_timedlock, which
  // thread checkers know (the steady clock's wait is not).
  const auto deadline = std::chrono::system_clock::now() +
                        std::chrono::milliseconds(gMainThreadWaitBound.load());
  gSchemeLockWaiters.fetch_add(1);
  const bool taken = gSchemeLock->try_lock_until(deadline);
  gSchemeLockWaiters.fetch_sub(1);
  if (taken) {
    gMainThreadStalled = false;
    return true;
  }
  // Still the same hold only when the lock never became free meanwhile.
  const uint64_t freedNow = gSchemeLockFreed.load();
  gMainThreadStalled = true;
  gMainThreadStalledAt = freedNow;
  if (freedNow == freedBefore) {
    EngineHost()->ModelNotResponding();
  }
  return false;
}

void TakeSchemeLockOnce() {
  if (gSchemeLockThreadHolds > 0) {
    NoteModelPassHoldsChanging(gSchemeLockThreadHolds);
    ++gSchemeLockThreadHolds;
    gSchemeLockCount.store(gSchemeLockThreadHolds);
    return;
  }
  if (OnEngineMainThread()) {
    if (!TakeSchemeLockOnMainThread()) {
      ++tSchemeLockSkippedHolds;
      return;
    }
  } else if (!gSchemeLock->try_lock()) {
    gSchemeLockWaiters.fetch_add(1);
    gSchemeLock->lock();
    gSchemeLockWaiters.fetch_sub(1);
  }
  NoteSchemeLockTaken();
}

// Gives the lock up completely (the caller holds it).
void FreeSchemeLock() {
  NoteModelPassHoldsChanging(gSchemeLockThreadHolds);
  gSchemeLockThreadHolds = 0;
  gSchemeLockCount.store(0, std::memory_order_relaxed);
  gSchemeLockFreed.store(gSchemeLockFreed.load(std::memory_order_relaxed) + 1,
                         std::memory_order_release);
  gSchemeLock->unlock();
}

void ReleaseSchemeLock(bool wake) {
  if (!gSchemeLock) return;
  if (gSchemeLockThreadHolds <= 0) {
    if (tSchemeLockSkippedHolds > 0) --tSchemeLockSkippedHolds;
    return;
  }
  if (gSchemeLockThreadHolds == 1) {
    FreeSchemeLock();
  } else {
    NoteModelPassHoldsChanging(gSchemeLockThreadHolds);
    --gSchemeLockThreadHolds;
    gSchemeLockCount.store(gSchemeLockThreadHolds);
  }
  if (!wake) return;
  if (TCalcWakeEvent* event = gSchemeLockWakeEvent.load()) event->Set();
}

void ForgetThreadSchemeLockHolds() {
  NoteModelPassHoldsChanging(gSchemeLockThreadHolds);
  gSchemeLockThreadHolds = 0;
  tSchemeLockSkippedHolds = 0;
  gMainThreadStalled = false;
}

}  // namespace

thread_local constinit int32_t gSchemeLockThreadHolds = 0;
constinit std::atomic<int32_t> gSchemeLockWaiters{0};

TCalcWakeEvent::~TCalcWakeEvent() = default;

void SB_Create() {
  delete gSchemeLock;
  gSchemeLock = new std::timed_mutex;
  gSchemeLockCount.store(0);
  ForgetThreadSchemeLockHolds();
}

void SB_Destroy() {
  delete gSchemeLock;
  gSchemeLock = nullptr;
  gSchemeLockCount.store(0);
  ForgetThreadSchemeLockHolds();
}

bool SB_Exists() { return gSchemeLock != nullptr; }

void SB_Acquire(int32_t site) {
  LogSchemeLockLine("SB_Acquire", site, true);
  if (!gSchemeLock) return;
  TakeSchemeLockOnce();
}

void SB_Release() {
  LogSchemeLockLine("SB_Release", 0, false);
  ReleaseSchemeLock(true);
}

void SB_ReleaseNoWakeUp() {
  LogSchemeLockLine("SB_ReleaseNoWakeUp", 0, false);
  ReleaseSchemeLock(false);
}

bool SB_CanAcquireNow() {
  return gSchemeLockCount.load() == 0 || gSchemeLockerThread.load() == EngineThreadId();
}

void SB_LetWaitersIn(uint32_t boundMs) {
  if (!gSchemeLock || gSchemeLockThreadHolds > 0) return;
  // The holder's id stays after a release: another id there means another
  // thread has taken the lock since.
  const uint32_t self = EngineThreadId();
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(boundMs);
  while (SB_OthersWaiting() && gSchemeLockerThread.load(std::memory_order_relaxed) == self &&
         std::chrono::steady_clock::now() < deadline)
    std::this_thread::yield();
}

int32_t SB_LockCount() { return gSchemeLockCount.load(); }

uint32_t SB_LockerThreadId() { return gSchemeLockerThread.load(); }

void SB_SetWakeEvent(TCalcWakeEvent* event) { gSchemeLockWakeEvent.store(event); }

void SB_RestoreThreadHolds(int32_t holds) {
  if (!gSchemeLock || holds < 0) return;
  while (gSchemeLockThreadHolds > holds) ReleaseSchemeLock(true);
  while (gSchemeLockThreadHolds < holds) {
    const int32_t before = gSchemeLockThreadHolds;
    TakeSchemeLockOnce();
    if (gSchemeLockThreadHolds == before) break;  // the main thread went on without it
  }
}

void SB_SetMainThreadWaitBound(uint32_t ms) { gMainThreadWaitBound.store(ms); }

uint32_t SB_MainThreadWaitBound() { return gMainThreadWaitBound.load(); }

void SB_WatchForStall() {
  // Main thread only: the free count last seen and since when another
  // thread has held the lock without a release.
  static uint64_t seenFreed = 0;
  static std::chrono::steady_clock::time_point heldSince;
  if (!gSchemeLock || !OnEngineMainThread()) return;
  const uint64_t freed = gSchemeLockFreed.load(std::memory_order_acquire);
  const auto now = std::chrono::steady_clock::now();
  const bool heldByOther = gSchemeLockCount.load(std::memory_order_relaxed) > 0 &&
                           gSchemeLockerThread.load(std::memory_order_relaxed) != EngineThreadId();
  if (!heldByOther || freed != seenFreed) {
    seenFreed = freed;
    heldSince = now;
    return;
  }
  if (gMainThreadStalled && gMainThreadStalledAt == freed) return;  // told already
  if (now - heldSince < std::chrono::milliseconds(gMainThreadWaitBound.load())) return;
  gMainThreadStalled = true;
  gMainThreadStalledAt = freed;
  EngineHost()->ModelNotResponding();
}

int32_t SB_UnlockAndCall(TUnlockAndCallFn callback, intptr_t data, int32_t* result) {
  LogSchemeLockLine("SB_UnlockAndCall", 0, false);
  if (!OnEngineMainThread() || !callback) return 0;
  int32_t answer = 0;
  if (!gSchemeLock || gSchemeLockThreadHolds <= 0) {
    answer = callback(data);
  } else {
    TDelayedCallsRunner* runner = DelayedCallsRunner();
    const bool wasRunning = runner && runner->Running();
    const int32_t holds = gSchemeLockThreadHolds;
    FreeSchemeLock();
    struct TRetakeSchemeLock {
      int32_t Holds;
      TDelayedCallsRunner* Runner;
      bool WasRunning;
      ~TRetakeSchemeLock() {
        // Bounded like every wait of the main thread: holds it cannot get
        // back are counted as gone on without.
        for (int32_t i = 0; i < Holds; ++i) TakeSchemeLockOnce();
        if (Runner) {
          Runner->SetRunning(WasRunning);
          if (Runner->Pending()) EngineHost()->PostDelayedCallsRequest();
        }
      }
    } retake{holds, runner, wasRunning};
    answer = callback(data);
  }
  if (result) *result = answer;
  return 1;
}
