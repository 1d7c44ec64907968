// A library whose load-time code crashes: the program must refuse it and
// go on loading others.

#include "model_binding.h"

namespace {
int* volatile gLoadCrashTarget = nullptr;
}  // namespace

__attribute__((constructor)) static void LoadCrashLibraryLoaded() { *gLoadCrashTarget = 1; }

ZPX_MODEL_EXPORT int32_t NeverCalled(int32_t, ZPX_BLOCKDATA*, void*) { return 0; }
