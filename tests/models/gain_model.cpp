// Gain: y = k * u over the variables {u, k, y} (three doubles).

#include "model_binding.h"

__attribute__((constructor)) static void GainLibraryLoaded() {
  ZpxBindAndReport(0x00020003, false, nullptr);
}

ZPX_MODEL_EXPORT int32_t Gain(int32_t mode, ZPX_BLOCKDATA* data, void* modeData) {
  switch (mode) {
    case ZPX_BFM_VARCHECK:
      return ZpxTypeIs(modeData, "{DDD}") ? 0 : 2;
    case ZPX_BFM_MODEL:
      ZpxOutput(data, 2, ZpxInput(data, 1) * ZpxInput(data, 0));
      return 0;
    default:
      return 0;
  }
}
