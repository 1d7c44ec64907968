// Models that fail: by a C++ exception in their model step, in their
// initialisation or in their variable check, by a memory fault in their
// model step (only a gate that catches faults may call that one), or by a
// model step, a start or a cleanup that never returns.

#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include "model_binding.h"

__attribute__((constructor)) static void FaultLibraryLoaded() {
  ZpxBindAndReport(0x00010000, false, nullptr);
}

ZPX_MODEL_EXPORT int32_t FaultThrow(int32_t mode, ZPX_BLOCKDATA*, void*) {
  if (mode == ZPX_BFM_MODEL) throw std::runtime_error("model step failed");
  return 0;
}

ZPX_MODEL_EXPORT int32_t FaultInit(int32_t mode, ZPX_BLOCKDATA*, void*) {
  if (mode == ZPX_BFM_INIT) throw std::runtime_error("initialisation failed");
  return 0;
}

ZPX_MODEL_EXPORT int32_t FaultCheck(int32_t mode, ZPX_BLOCKDATA*, void*) {
  if (mode == ZPX_BFM_VARCHECK) throw std::runtime_error("variable check failed");
  return 0;
}

ZPX_MODEL_EXPORT int32_t FaultSegv(int32_t mode, ZPX_BLOCKDATA* data, void*) {
  if (mode == ZPX_BFM_MODEL) {
    volatile int* nowhere = nullptr;
    *nowhere = static_cast<int>(data->Width);
  }
  return 0;
}

namespace {

// Never cleared: the loop below reads it on every turn and so does not end.
volatile bool gFaultHangForEver = true;

}  // namespace

// FaultHang {Start, Ready, n, y}: y counts the steps, and step n does not
// return.
ZPX_MODEL_EXPORT int32_t FaultHang(int32_t mode, ZPX_BLOCKDATA* data, void*) {
  if (mode != ZPX_BFM_MODEL || !data->VarTreeData) return 0;
  char* values = static_cast<char*>(data->VarTreeData);
  double n, y;
  __builtin_memcpy(&n, values + 2, sizeof n);
  __builtin_memcpy(&y, values + 10, sizeof y);
  y += 1;
  __builtin_memcpy(values + 10, &y, sizeof y);
  if (y >= n)
    while (gFaultHangForEver) {
    }
  return 0;
}

// FaultHangAtStart and FaultHangAtCleanup: the model's start (as its block
// is read) or its cleanup (as the scheme goes) does not return.
ZPX_MODEL_EXPORT int32_t FaultHangAtStart(int32_t mode, ZPX_BLOCKDATA*, void*) {
  if (mode == ZPX_BFM_INIT)
    while (gFaultHangForEver) {
    }
  return 0;
}

ZPX_MODEL_EXPORT int32_t FaultHangAtCleanup(int32_t mode, ZPX_BLOCKDATA*, void*) {
  if (mode == ZPX_BFM_CLEANUP)
    while (gFaultHangForEver) {
    }
  return 0;
}

namespace {

// Tells the test the moment the hang begins: the file named by
// ZPX_TEST_HANG_MARK is made just before the step stops returning.
void MarkHangBegun() {
  if (const char* mark = std::getenv("ZPX_TEST_HANG_MARK")) {
    if (FILE* f = std::fopen(mark, "w")) std::fclose(f);
  }
}

}  // namespace

// FaultHangMasked and FaultHangPaused: the first step does not return. It
// blocks every signal and spins (Masked), or sleeps in pause() for ever
// (Paused).
ZPX_MODEL_EXPORT int32_t FaultHangMasked(int32_t mode, ZPX_BLOCKDATA* data, void*) {
  if (mode != ZPX_BFM_MODEL) return 0;
  MarkHangBegun();
  sigset_t all;
  sigfillset(&all);
  pthread_sigmask(SIG_BLOCK, &all, nullptr);
  (void)data;
  while (gFaultHangForEver) {
  }
  return 0;
}

ZPX_MODEL_EXPORT int32_t FaultHangPaused(int32_t mode, ZPX_BLOCKDATA* data, void*) {
  if (mode != ZPX_BFM_MODEL) return 0;
  MarkHangBegun();
  (void)data;
  while (gFaultHangForEver) pause();
  return 0;
}
