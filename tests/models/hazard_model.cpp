// Models that fail in the ways that leave something behind: a crash or an
// exception while they hold the scheme lock, a crash or a stack overflow in
// a callback the program runs under the lock for them, abort(), a model
// that does not return until told to, and model threads whose callbacks
// crash or throw. Each fails in the test's own call mode (1000) and in its
// model step; other modes answer 0.

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <stdexcept>
#include <thread>

#include "model_binding.h"

namespace {

constexpr int32_t kHazardTestMode = 1000;

decltype(&zpxLockBlockData) gHazardLock = nullptr;
decltype(&zpxBlockDataSyncCall) gHazardSyncCall = nullptr;
decltype(&zpxAuxThreadStart) gHazardThreadStart = nullptr;

std::atomic<int32_t> gHazardHangEntered{0};
std::atomic<int32_t> gHazardHangRelease{0};
std::atomic<int32_t> gHazardThreadSteps{0};

bool HazardMode(int32_t mode) { return mode == kHazardTestMode || mode == ZPX_BFM_MODEL; }

// Read at run time: the compiler cannot see the store goes nowhere.
int* volatile gHazardNowhere = nullptr;

[[gnu::noinline]] void HazardCrash() { *gHazardNowhere = 1; }

int32_t ZPX_CALL HazardCrashingCallback(void*) {
  HazardCrash();
  return 0;
}

// Always true; read at run time, so the recursion has no visible end.
volatile bool gHazardKeepRecursing = true;

[[gnu::noinline]] int32_t HazardRecurse(int32_t depth) {
  volatile char frame[512];
  frame[0] = static_cast<char>(depth);
  if (!gHazardKeepRecursing) return frame[0];
  return HazardRecurse(depth + 1) + frame[0];
}

int32_t ZPX_CALL HazardOverflowingCallback(void*) { return HazardRecurse(0); }

void ZPX_CALL HazardCrashingRun(void*, intptr_t, int32_t*) {
  gHazardThreadSteps.fetch_add(1);
  HazardCrash();
}

void ZPX_CALL HazardThrowingRun(void*, intptr_t, int32_t*) {
  gHazardThreadSteps.fetch_add(1);
  throw std::runtime_error("thread run failed");
}

void ZPX_CALL HazardQuietRun(void*, intptr_t, int32_t*) { gHazardThreadSteps.fetch_add(1); }

void ZPX_CALL HazardThrowingEnd(void*, intptr_t, int32_t*) {
  gHazardThreadSteps.fetch_add(10);
  throw std::runtime_error("thread end failed");
}

void ZPX_CALL HazardCrashingEnd(void*, intptr_t, int32_t*) {
  gHazardThreadSteps.fetch_add(10);
  HazardCrash();
}

}  // namespace

__attribute__((constructor)) static void HazardLibraryLoaded() {
  static const char* const kNeeded[] = {"zpxLockBlockData", "zpxBlockDataSyncCall",
                                        "zpxAuxThreadStart", nullptr};
  if (!ZpxBindAndReport(0x00010000, false, kNeeded)) return;
  gHazardLock = reinterpret_cast<decltype(gHazardLock)>(ZpxServiceFunction("zpxLockBlockData"));
  gHazardSyncCall =
      reinterpret_cast<decltype(gHazardSyncCall)>(ZpxServiceFunction("zpxBlockDataSyncCall"));
  gHazardThreadStart =
      reinterpret_cast<decltype(gHazardThreadStart)>(ZpxServiceFunction("zpxAuxThreadStart"));
}

ZPX_MODEL_EXPORT int32_t HazardLockCrash(int32_t mode, ZPX_BLOCKDATA*, void*) {
  if (!HazardMode(mode)) return 0;
  gHazardLock();
  gHazardLock();
  HazardCrash();
  return 0;
}

ZPX_MODEL_EXPORT int32_t HazardLockThrow(int32_t mode, ZPX_BLOCKDATA*, void*) {
  if (!HazardMode(mode)) return 0;
  gHazardLock();
  throw std::runtime_error("failed while holding the lock");
}

ZPX_MODEL_EXPORT int32_t HazardSyncCrash(int32_t mode, ZPX_BLOCKDATA*, void*) {
  if (!HazardMode(mode)) return 0;
  return gHazardSyncCall(&HazardCrashingCallback, nullptr);
}

ZPX_MODEL_EXPORT int32_t HazardSyncOverflow(int32_t mode, ZPX_BLOCKDATA*, void*) {
  if (!HazardMode(mode)) return 0;
  return gHazardSyncCall(&HazardOverflowingCallback, nullptr);
}

ZPX_MODEL_EXPORT int32_t HazardAbort(int32_t mode, ZPX_BLOCKDATA*, void*) {
  if (!HazardMode(mode)) return 0;
  std::abort();
}

// Does not return until HazardReleaseHang is called.
ZPX_MODEL_EXPORT int32_t HazardHang(int32_t mode, ZPX_BLOCKDATA*, void*) {
  if (!HazardMode(mode)) return 0;
  gHazardHangEntered.fetch_add(1);
  while (gHazardHangRelease.load() == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  return 1;
}

// Starts a model thread: mode 1000 + n picks its callbacks.
ZPX_MODEL_EXPORT int32_t HazardThreads(int32_t mode, ZPX_BLOCKDATA*, void*) {
  switch (mode) {
    case 1001: return gHazardThreadStart(&HazardCrashingRun, nullptr, 0) ? 1 : 0;
    case 1002: return gHazardThreadStart(&HazardThrowingRun, nullptr, 0) ? 1 : 0;
    case 1003: return gHazardThreadStart(&HazardQuietRun, &HazardThrowingEnd, 0) ? 1 : 0;
    case 1004: return gHazardThreadStart(&HazardQuietRun, &HazardCrashingEnd, 0) ? 1 : 0;
    default: return 0;
  }
}

// What the tests steer and read (not model functions).
ZPX_MODEL_EXPORT int32_t HazardHangEntered() { return gHazardHangEntered.load(); }
ZPX_MODEL_EXPORT void HazardReleaseHang(int32_t release) {
  gHazardHangRelease.store(release);
  if (!release) gHazardHangEntered.store(0);
}
ZPX_MODEL_EXPORT int32_t HazardThreadSteps() { return gHazardThreadSteps.load(); }
