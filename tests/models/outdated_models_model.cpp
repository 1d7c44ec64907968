// A model that tells the Wv3 template service, as a compiler module does
// while a scheme loads, that the scheme holds outdated models: in its
// after-load call it sends request 8 to "ProcessVarAndFunc" of the Wv3
// library twice. The library is to ask its question once, when the program
// tells its tool modules that the scheme has been loaded.

#include "model_binding.h"

namespace {

using TExecToolExt = int32_t(ZPX_CALL*)(int32_t, const char*, const char*, ZPX_TOOLEXTCALLDATA*);

TExecToolExt gExecToolExt = nullptr;

void ReportOutdatedModels() {
  ZPX_TOOLEXTCALLDATA record{};
  record.servSize = sizeof record;
  record.Command = 8;
  gExecToolExt(0, "ProcessVarAndFunc", "$DLL$\\Wv3.dll", &record);
}

}  // namespace

__attribute__((constructor)) static void OutdatedModelsBind() {
  const char* const extra[] = {"zpxExecToolExtA", nullptr};
  if (!ZpxBindAndReport(0x00010000, false, extra)) return;
  gExecToolExt = reinterpret_cast<TExecToolExt>(ZpxServiceFunction("zpxExecToolExtA"));
}

ZPX_MODEL_EXPORT int32_t OutdatedModels(int32_t mode, ZPX_BLOCKDATA*, void*) {
  if (mode == ZPX_BFM_AFTERLOAD && gExecToolExt) {
    ReportOutdatedModels();
    ReportOutdatedModels();
  }
  return 0;
}
