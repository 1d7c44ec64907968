// Models over a model block's own variable layout: the signals "Start" and
// "Ready" (one byte each) and then doubles, packed. Each sets "Ready" so
// the block's outputs are carried every step.
//   ChainCounter {Start, Ready, y}: y counts the steps (kept in its data).
//   ChainGain {Start, Ready, u, k, y}: y = k * u.

#include <cstdlib>

#include "model_binding.h"

namespace {

constexpr int kChainFirstDouble = 2;

double ChainValue(ZPX_BLOCKDATA* data, int index) {
  double value;
  __builtin_memcpy(&value, static_cast<char*>(data->VarTreeData) + kChainFirstDouble + 8 * index,
                   sizeof value);
  return value;
}

void ChainSet(ZPX_BLOCKDATA* data, int index, double value) {
  char* values = static_cast<char*>(data->VarTreeData);
  __builtin_memcpy(values + kChainFirstDouble + 8 * index, &value, sizeof value);
  values[1] = 1;
}

}  // namespace

__attribute__((constructor)) static void ChainLinkLibraryLoaded() {
  ZpxBindAndReport(0x00010000, false, nullptr);
}

ZPX_MODEL_EXPORT int32_t ChainCounter(int32_t mode, ZPX_BLOCKDATA* data, void*) {
  switch (mode) {
    case ZPX_BFM_INIT:
      data->BlockData = std::calloc(1, sizeof(int64_t));
      return data->BlockData ? 0 : 1;
    case ZPX_BFM_CLEANUP:
      std::free(data->BlockData);
      data->BlockData = nullptr;
      return 0;
    case ZPX_BFM_MODEL: {
      auto* count = static_cast<int64_t*>(data->BlockData);
      ++*count;
      ChainSet(data, 0, static_cast<double>(*count));
      return 0;
    }
    default:
      return 0;
  }
}

ZPX_MODEL_EXPORT int32_t ChainGain(int32_t mode, ZPX_BLOCKDATA* data, void*) {
  if (mode == ZPX_BFM_MODEL) ChainSet(data, 2, ChainValue(data, 1) * ChainValue(data, 0));
  return 0;
}
