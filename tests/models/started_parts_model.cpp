// Models for schemes whose blocks do not all run every cycle, over a model
// block's own variable layout: the signals "Start" and "Ready" (one byte
// each) and then doubles, packed.
//   PulseCounter {Start, Ready, y}: y counts the steps; "Ready" is raised
//     only on every third step, so its outputs are carried then alone.
//   StartedCounter {Start, Ready, u, n, y}: n counts the steps the block was
//     started for, y takes u at each of them.

#include <cstdlib>

#include "model_binding.h"

namespace {

constexpr int kStartedFirstDouble = 2;

double StartedValue(ZPX_BLOCKDATA* data, int index) {
  double value;
  __builtin_memcpy(&value, static_cast<char*>(data->VarTreeData) + kStartedFirstDouble + 8 * index,
                   sizeof value);
  return value;
}

void StartedSet(ZPX_BLOCKDATA* data, int index, double value) {
  __builtin_memcpy(static_cast<char*>(data->VarTreeData) + kStartedFirstDouble + 8 * index, &value,
                   sizeof value);
}

// The count the block keeps in its data: made, started again at a reset
// of the calculation, freed.
int32_t StartedKeepCount(int32_t mode, ZPX_BLOCKDATA* data) {
  if (mode == ZPX_BFM_INIT) {
    data->BlockData = std::calloc(1, sizeof(int64_t));
    return data->BlockData ? 0 : 1;
  }
  if (mode == ZPX_BFM_RESETCALC) {
    if (data->BlockData) *static_cast<int64_t*>(data->BlockData) = 0;
    return 0;
  }
  std::free(data->BlockData);
  data->BlockData = nullptr;
  return 0;
}

}  // namespace

__attribute__((constructor)) static void StartedPartsLibraryLoaded() {
  ZpxBindAndReport(0x00010000, false, nullptr);
}

ZPX_MODEL_EXPORT int32_t PulseCounter(int32_t mode, ZPX_BLOCKDATA* data, void*) {
  switch (mode) {
    case ZPX_BFM_INIT:
    case ZPX_BFM_CLEANUP:
    case ZPX_BFM_RESETCALC:
      return StartedKeepCount(mode, data);
    case ZPX_BFM_MODEL: {
      const int64_t count = ++*static_cast<int64_t*>(data->BlockData);
      StartedSet(data, 0, static_cast<double>(count));
      static_cast<char*>(data->VarTreeData)[1] = count % 3 == 0 ? 1 : 0;
      return 0;
    }
    default:
      return 0;
  }
}

ZPX_MODEL_EXPORT int32_t StartedCounter(int32_t mode, ZPX_BLOCKDATA* data, void*) {
  switch (mode) {
    case ZPX_BFM_INIT:
    case ZPX_BFM_CLEANUP:
    case ZPX_BFM_RESETCALC:
      return StartedKeepCount(mode, data);
    case ZPX_BFM_MODEL: {
      const int64_t count = ++*static_cast<int64_t*>(data->BlockData);
      StartedSet(data, 1, static_cast<double>(count));
      StartedSet(data, 2, StartedValue(data, 0));
      static_cast<char*>(data->VarTreeData)[1] = 1;
      return 0;
    }
    default:
      return 0;
  }
}
