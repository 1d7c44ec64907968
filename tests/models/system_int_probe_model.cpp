// A model that reads one of the program's values by kind, as a model
// library asks the program about its settings:
//   SystemIntProbe {Start, Ready, n, y}: y = zpxGetSystemInt(n) in every
//     step.
//   SystemIntSetupProbe {Start, Ready, n, y}: y = zpxGetSystemInt(21) as
//     it answered while the model was set up (its INIT call).
//   SystemPathProbe {Start, Ready, n, y}: in its first step shows the text
//     zpxGetSystemPathA(n) between brackets in a message box; y = the length
//     of that text as it was while the model was set up (its INIT call).

#include <cstring>

#include "model_binding.h"

namespace {

constexpr int kSystemIntProbeFirstDouble = 2;

using TSystemIntProbeGet = int32_t(ZPX_CALL*)(int32_t);
using TSystemPathProbeGet = const char*(ZPX_CALL*)(uint32_t);
using TSystemPathProbeBox = int32_t(ZPX_CALL*)(const char*, const char*, int32_t);
TSystemIntProbeGet gSystemIntProbeGet = nullptr;
TSystemPathProbeGet gSystemPathProbeGet = nullptr;
TSystemPathProbeBox gSystemPathProbeBox = nullptr;
bool gSystemPathProbeShown = false;
int32_t gSystemIntSetupAnswer = -1;
double gSystemPathSetupLength = -1;

double SystemProbeKind(ZPX_BLOCKDATA* data) {
  double kind;
  __builtin_memcpy(&kind, static_cast<char*>(data->VarTreeData) + kSystemIntProbeFirstDouble,
                   sizeof kind);
  return kind;
}

void SystemProbeAnswer(ZPX_BLOCKDATA* data, double answer) {
  char* values = static_cast<char*>(data->VarTreeData);
  __builtin_memcpy(values + kSystemIntProbeFirstDouble + 8, &answer, sizeof answer);
  values[1] = 1;
}

}  // namespace

__attribute__((constructor)) static void SystemIntProbeLibraryLoaded() {
  const char* const needed[] = {"zpxGetSystemInt", "zpxGetSystemPathA", "zpxMessageBoxA", nullptr};
  if (!ZpxBindAndReport(0x00010000, false, needed)) return;
  gSystemIntProbeGet = reinterpret_cast<TSystemIntProbeGet>(ZpxServiceFunction("zpxGetSystemInt"));
  gSystemPathProbeGet =
      reinterpret_cast<TSystemPathProbeGet>(ZpxServiceFunction("zpxGetSystemPathA"));
  gSystemPathProbeBox = reinterpret_cast<TSystemPathProbeBox>(ZpxServiceFunction("zpxMessageBoxA"));
}

ZPX_MODEL_EXPORT int32_t SystemIntProbe(int32_t mode, ZPX_BLOCKDATA* data, void*) {
  if (mode != ZPX_BFM_MODEL || !gSystemIntProbeGet) return 0;
  SystemProbeAnswer(data, gSystemIntProbeGet(static_cast<int32_t>(SystemProbeKind(data))));
  return 0;
}

ZPX_MODEL_EXPORT int32_t SystemIntSetupProbe(int32_t mode, ZPX_BLOCKDATA* data, void*) {
  if (!gSystemIntProbeGet) return 0;
  if (mode == ZPX_BFM_INIT) gSystemIntSetupAnswer = gSystemIntProbeGet(21);
  if (mode == ZPX_BFM_MODEL) SystemProbeAnswer(data, gSystemIntSetupAnswer);
  return 0;
}

ZPX_MODEL_EXPORT int32_t SystemPathProbe(int32_t mode, ZPX_BLOCKDATA* data, void*) {
  if (!gSystemPathProbeGet || !data->VarTreeData) return 0;
  const uint32_t kind = static_cast<uint32_t>(SystemProbeKind(data));
  const char* path = gSystemPathProbeGet(kind);
  if (!path) path = "(null)";
  if (mode == ZPX_BFM_INIT) gSystemPathSetupLength = static_cast<double>(std::strlen(path));
  if (mode != ZPX_BFM_MODEL) return 0;
  if (!gSystemPathProbeShown) {
    gSystemPathProbeShown = true;
    char text[1024] = "[";
    std::strncat(text, path, sizeof text - 3);
    std::strcat(text, "]");
    gSystemPathProbeBox(text, "path", 0);
  }
  SystemProbeAnswer(data, gSystemPathSetupLength);
  return 0;
}

// What SystemPathProbe saw while it was set up, for a test that loads the
// scheme in the program's own process.
ZPX_MODEL_EXPORT double SystemPathProbeSetupLength() { return gSystemPathSetupLength; }
