// SineSource: y = sin(t) with t advancing by 0.1 per model step, over the
// variables {y}.

#include <cmath>
#include <cstdlib>

#include "model_binding.h"

// Reports the library to the program as it loads, then gives a sine source whose time is kept in
// BlockData, allocated at INIT, advanced by the model steps and freed at CLEANUP.
__attribute__((constructor)) static void SignalSourceLibraryLoaded() {
  ZpxBindAndReport(0x00010000, false, nullptr);
}

ZPX_MODEL_EXPORT int32_t SineSource(int32_t mode, ZPX_BLOCKDATA* data, void* modeData) {
  switch (mode) {
    case ZPX_BFM_INIT:
      data->BlockData = std::calloc(1, sizeof(double));
      return data->BlockData ? 0 : 1;
    case ZPX_BFM_CLEANUP:
      std::free(data->BlockData);
      data->BlockData = nullptr;
      return 0;
    case ZPX_BFM_VARCHECK:
      return ZpxTypeIs(modeData, "{D}") ? 0 : 2;
    case ZPX_BFM_MODEL: {
      auto* t = static_cast<double*>(data->BlockData);
      *t += 0.1;
      // Time moves first, so the first step after INIT outputs sin(0.1), not sin(0).
      ZpxOutput(data, 0, std::sin(*t));
      return 0;
    }
    default:
      return 0;
  }
}
