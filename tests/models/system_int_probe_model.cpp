// A model that reads one of the program's values by kind, as a model
// library asks the program about its settings:
//   SystemIntProbe {Start, Ready, n, y}: y = zpxGetSystemInt(n) in every
//     step.

#include "model_binding.h"

namespace {

constexpr int kSystemIntProbeFirstDouble = 2;

using TSystemIntProbeGet = int32_t(ZPX_CALL*)(int32_t);
TSystemIntProbeGet gSystemIntProbeGet = nullptr;

}  // namespace

__attribute__((constructor)) static void SystemIntProbeLibraryLoaded() {
  const char* const needed[] = {"zpxGetSystemInt", nullptr};
  if (!ZpxBindAndReport(0x00010000, false, needed)) return;
  gSystemIntProbeGet = reinterpret_cast<TSystemIntProbeGet>(ZpxServiceFunction("zpxGetSystemInt"));
}

ZPX_MODEL_EXPORT int32_t SystemIntProbe(int32_t mode, ZPX_BLOCKDATA* data, void*) {
  if (mode != ZPX_BFM_MODEL || !gSystemIntProbeGet) return 0;
  char* values = static_cast<char*>(data->VarTreeData);
  double kind;
  __builtin_memcpy(&kind, values + kSystemIntProbeFirstDouble, sizeof kind);
  const double answer = gSystemIntProbeGet(static_cast<int32_t>(kind));
  __builtin_memcpy(values + kSystemIntProbeFirstDouble + 8, &answer, sizeof answer);
  values[1] = 1;
  return 0;
}
