// The scheme lock over a recursive mutex, with its count and holder.

#include "execution/scheme_lock.h"

#include <atomic>
#include <cstdio>
#include <mutex>

#include "execution/delayed_calls_runner.h"
#include "execution/engine_host.h"
#include "foundation/debug_log.h"

namespace {

std::recursive_mutex* gSchemeLock = nullptr;
// Changed only by the holder; read by others as a hint.
std::atomic<int32_t> gSchemeLockCount{0};
std::atomic<uint32_t> gSchemeLockerThread{0};
std::atomic<TCalcWakeEvent*> gSchemeLockWakeEvent{nullptr};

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

bool CallerHoldsSchemeLock() {
  return gSchemeLockCount.load() > 0 && gSchemeLockerThread.load() == EngineThreadId();
}

void ReleaseSchemeLock(bool wake) {
  if (!gSchemeLock || !CallerHoldsSchemeLock()) return;
  // Only the holder changes the count, and the mutex orders the holders:
  // a plain update suffices (a calculation thread takes the lock every
  // cycle).
  gSchemeLockCount.store(gSchemeLockCount.load(std::memory_order_relaxed) - 1,
                         std::memory_order_relaxed);
  gSchemeLock->unlock();
  if (!wake) return;
  if (TCalcWakeEvent* event = gSchemeLockWakeEvent.load()) event->Set();
}

void TakeSchemeLockOnce() {
  gSchemeLock->lock();
  gSchemeLockCount.store(gSchemeLockCount.load(std::memory_order_relaxed) + 1,
                         std::memory_order_relaxed);
  gSchemeLockerThread.store(EngineThreadId(), std::memory_order_relaxed);
}

}  // namespace

TCalcWakeEvent::~TCalcWakeEvent() = default;

void SB_Create() {
  delete gSchemeLock;
  gSchemeLock = new std::recursive_mutex;
  gSchemeLockCount.store(0);
}

void SB_Destroy() {
  delete gSchemeLock;
  gSchemeLock = nullptr;
  gSchemeLockCount.store(0);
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

int32_t SB_LockCount() { return gSchemeLockCount.load(); }

uint32_t SB_LockerThreadId() { return gSchemeLockerThread.load(); }

void SB_SetWakeEvent(TCalcWakeEvent* event) { gSchemeLockWakeEvent.store(event); }

int32_t SB_UnlockAndCall(TUnlockAndCallFn callback, intptr_t data, int32_t* result) {
  LogSchemeLockLine("SB_UnlockAndCall", 0, false);
  if (!OnEngineMainThread() || !callback) return 0;
  int32_t answer = 0;
  if (!gSchemeLock || gSchemeLockCount.load() == 0 ||
      gSchemeLockerThread.load() != EngineMainThreadId()) {
    answer = callback(data);
  } else {
    TDelayedCallsRunner* runner = DelayedCallsRunner();
    const bool wasRunning = runner && runner->Running();
    // Counted first: once the last hold is gone another thread may take
    // the lock and raise the count.
    const int32_t holds = gSchemeLockCount.load();
    for (int32_t i = 0; i < holds; ++i) {
      gSchemeLockCount.fetch_sub(1);
      gSchemeLock->unlock();
    }
    struct TRetakeSchemeLock {
      int32_t Holds;
      TDelayedCallsRunner* Runner;
      bool WasRunning;
      ~TRetakeSchemeLock() {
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
