// Sum: y = a + b over the variables {a, b, y}; any other layout is refused
// without a message. Reports no version.

#include "model_binding.h"

ZPX_MODEL_EXPORT int32_t Sum(int32_t mode, ZPX_BLOCKDATA* data, void* modeData) {
  switch (mode) {
    case ZPX_BFM_VARCHECK:
      return ZpxTypeIs(modeData, "{DDD}") ? 0 : 1;
    case ZPX_BFM_MODEL:
      ZpxOutput(data, 2, ZpxInput(data, 0) + ZpxInput(data, 1));
      return 0;
    default:
      return 0;
  }
}
