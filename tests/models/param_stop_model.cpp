// A model that stops the run over its parameter, as a model library does
// when it finds a parameter it cannot work with: it says why in a message
// box and asks the program to stop the calculation.
//   ParamStop {Start, Ready, n, y}: y counts the steps; at step n (or at
//     the first step when n < 1) the parameter is refused.

#include <cstdlib>

#include "model_binding.h"

namespace {

constexpr int kParamStopFirstDouble = 2;

using TParamStopMessageBox = int32_t(ZPX_CALL*)(const char*, const char*, int32_t);
using TParamStopStopCalc = void(ZPX_CALL*)(void);

TParamStopMessageBox gParamStopMessageBox = nullptr;
TParamStopStopCalc gParamStopStopCalc = nullptr;

double ParamStopValue(ZPX_BLOCKDATA* data, int index) {
  double value;
  __builtin_memcpy(&value,
                   static_cast<char*>(data->VarTreeData) + kParamStopFirstDouble + 8 * index,
                   sizeof value);
  return value;
}

void ParamStopSet(ZPX_BLOCKDATA* data, int index, double value) {
  char* values = static_cast<char*>(data->VarTreeData);
  __builtin_memcpy(values + kParamStopFirstDouble + 8 * index, &value, sizeof value);
  values[1] = 1;
}

}  // namespace

__attribute__((constructor)) static void ParamStopLibraryLoaded() {
  const char* const needed[] = {"zpxMessageBoxA", "zpxStopCalc", nullptr};
  if (!ZpxBindAndReport(0x00010000, false, needed)) return;
  gParamStopMessageBox =
      reinterpret_cast<TParamStopMessageBox>(ZpxServiceFunction("zpxMessageBoxA"));
  gParamStopStopCalc = reinterpret_cast<TParamStopStopCalc>(ZpxServiceFunction("zpxStopCalc"));
}

ZPX_MODEL_EXPORT int32_t ParamStop(int32_t mode, ZPX_BLOCKDATA* data, void*) {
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
      ParamStopSet(data, 1, static_cast<double>(*count));
      const double n = ParamStopValue(data, 0);
      if (n < 1 || static_cast<double>(*count) >= n) {
        gParamStopMessageBox("Недопустимое значение параметра n", nullptr, 48);
        gParamStopStopCalc();
      }
      return 0;
    }
    default:
      return 0;
  }
}
