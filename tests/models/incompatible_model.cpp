// A library built for a program with a service function this one lacks: it
// declares itself incompatible while it is being loaded.

#include "model_binding.h"

__attribute__((constructor)) static void IncompatibleLibraryLoaded() {
  static const char* const kNeeded[] = {"zpxFunctionOfAFutureVersion", nullptr};
  if (!ZpxBindAndReport(0x00090001, false, kNeeded)) {
    auto report =
        reinterpret_cast<zpxReportVersion_t>(ZpxServiceFunction("zpxReportVersion"));
    if (report) report(0x00090001, ZPX_SERVICE_VERSION_DATE);
  }
}

ZPX_MODEL_EXPORT int32_t Model(int32_t, ZPX_BLOCKDATA*, void*) { return 0; }
