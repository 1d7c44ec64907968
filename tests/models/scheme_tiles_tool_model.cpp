// A tool module for the tests: a call with a text and a number (a
// controlling program's or zpxExecToolA's) saves the root subsystem's
// picture as tiles through zpxSaveSystemBitmapA. The text is the file name
// template; the number's low 16 bits are the side of the square tiles and
// its high bits the zoom in percent (0: 100).

#include "model_binding.h"

namespace {

const char* const kSchemeTilesServices[] = {"zpxGetRootSystem", "zpxSaveSystemBitmapA", nullptr};

}  // namespace

ZPX_MODEL_EXPORT int32_t SaveSchemeTiles(int32_t mode, ZPX_TOOLMODULEDATA*, void* param) {
  if ((mode != 10 && mode != 11) || !param) return 1;
  const auto* call = static_cast<const ZPX_TOOLCALLDATA*>(param);
  auto root = reinterpret_cast<decltype(&zpxGetRootSystem)>(ZpxServiceFunction("zpxGetRootSystem"));
  auto save =
      reinterpret_cast<decltype(&zpxSaveSystemBitmapA)>(ZpxServiceFunction("zpxSaveSystemBitmapA"));
  if (!root || !save || !call->StringA) return 1;
  const int32_t side = call->Value & 0xFFFF;
  const int32_t percent = (call->Value >> 16) & 0xFFFF;
  ZPX_SAVESYSBMPDATA record{};
  record.servSize = sizeof record;
  record.Block = root(nullptr);
  record.Flags = ZPX_SAVESYSBMP_MAKEFOLDER;
  record.PicWidth = side;
  record.PicHeight = side;
  record.FileNameA = call->StringA;
  record.Zoom = percent > 0 ? percent / 100.0 : 1.0;
  save(&record);
  // Staying loaded: 0 would unload the module.
  return 1;
}

__attribute__((constructor)) static void SchemeTilesToolBind() {
  ZpxBindAndReport(0x00010000, false, kSchemeTilesServices);
}
