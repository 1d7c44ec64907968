// Models over a model block's own variable layout: the signals "Start" and
// "Ready" (one byte each) and then doubles, packed. Each sets "Ready" so
// the block's outputs are carried every step.
//   ChainCounter {Start, Ready, y}: y counts the steps (kept in its data);
//     a reset of the calculation starts the count again.
//   ChainGain {Start, Ready, u, k, y}: y = k * u.
//   KeptCounter {Start, Ready, y}: ChainCounter whose count is saved with
//     the scheme ("count N" in its data) and goes on from there when the
//     scheme is opened again (a reset starts it again all the same).
//   ChainStop {Start, Ready, n, y}: y counts the steps (again from a
//     reset); at step n the
//     calculation is asked to stop (the step is the run's last). A remote
//     message (a controller's call) saves the whole scheme as a block file
//     under the name the message's text gives; the answer is the save's.

#include <cstdlib>
#include <cstring>

#include "model_api/zpx_event_records.h"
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
    case ZPX_BFM_RESETCALC:
      if (data->BlockData) *static_cast<int64_t*>(data->BlockData) = 0;
      return 0;
    default:
      return 0;
  }
}

ZPX_MODEL_EXPORT int32_t ChainGain(int32_t mode, ZPX_BLOCKDATA* data, void*) {
  if (mode == ZPX_BFM_MODEL) ChainSet(data, 2, ChainValue(data, 1) * ChainValue(data, 0));
  return 0;
}

namespace {

// Bound on first use: the other models of this library need no service
// function beyond the version report.
template <typename Function>
Function* KeptCounterService(const char* name) {
  return reinterpret_cast<Function*>(ZpxServiceFunction(name));
}

// The count from the block's saved text: "count" followed by a number.
bool KeptCounterRead(const char* text, int64_t& count) {
  const char* word = text ? std::strstr(text, "count") : nullptr;
  if (!word) return false;
  char* end = nullptr;
  const long long value = std::strtoll(word + 5, &end, 10);
  if (end == word + 5 || value < 0) return false;
  count = value;
  return true;
}

}  // namespace

ZPX_MODEL_EXPORT int32_t KeptCounter(int32_t mode, ZPX_BLOCKDATA* data, void* extra) {
  auto* count = static_cast<int64_t*>(data->BlockData);
  switch (mode) {
    case ZPX_BFM_SAVETXT:
      if (auto* write = KeptCounterService<decltype(zpxWriteWordValueTextA)>("zpxWriteWordValueTextA");
          write && count)
        write("count", static_cast<int32_t>(*count));
      return 0;
    case ZPX_BFM_LOADTXT:
      if (count) KeptCounterRead(static_cast<const char*>(extra), *count);
      return 0;
    default:
      return ChainCounter(mode, data, extra);
  }
}

ZPX_MODEL_EXPORT int32_t ChainStop(int32_t mode, ZPX_BLOCKDATA* data, void* extra) {
  if (mode == ZPX_BFM_REMOTEMSG) {
    const auto* message = static_cast<const ZPX_REMOTEMSGDATA*>(extra);
    auto* root = KeptCounterService<decltype(zpxGetRootSystem)>("zpxGetRootSystem");
    auto* save = KeptCounterService<decltype(zpxSaveBlockToFileA)>("zpxSaveBlockToFileA");
    if (!message || !message->StringA || !root || !save) return -1;
    void* scheme = root(nullptr);
    if (!scheme) return -2;
    return save(scheme, message->StringA, 0, nullptr);
  }
  if (mode != ZPX_BFM_MODEL) return ChainCounter(mode, data, extra);
  auto* count = static_cast<int64_t*>(data->BlockData);
  if (!count) return 0;
  ++*count;
  ChainSet(data, 1, static_cast<double>(*count));
  if (static_cast<double>(*count) >= ChainValue(data, 0))
    if (auto* stop = KeptCounterService<decltype(zpxStopCalc)>("zpxStopCalc")) stop();
  return 0;
}
