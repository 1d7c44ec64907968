// Counter: counts its model steps in its own data and shows the count in
// its one variable {y}. A debug build.

#include <cstdlib>

#include "model_binding.h"

__attribute__((constructor)) static void CounterLibraryLoaded() {
  ZpxBindAndReport(0x00010002, true, nullptr);
}

ZPX_MODEL_EXPORT int32_t Counter(int32_t mode, ZPX_BLOCKDATA* data, void* modeData) {
  switch (mode) {
    case ZPX_BFM_INIT:
      data->BlockData = std::calloc(1, sizeof(int64_t));
      return data->BlockData ? 0 : 1;
    case ZPX_BFM_CLEANUP:
      std::free(data->BlockData);
      data->BlockData = nullptr;
      return 0;
    case ZPX_BFM_VARCHECK:
      return ZpxTypeIs(modeData, "{D}") ? 0 : 2;
    case ZPX_BFM_MODEL: {
      auto* count = static_cast<int64_t*>(data->BlockData);
      ++*count;
      ZpxOutput(data, 0, static_cast<double>(*count));
      return 0;
    }
    default:
      return 0;
  }
}
