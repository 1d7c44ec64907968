// Blocks with and without context-menu items of their own:
//   ContextItemsOwner: registers one item, "Пункт блока" (data 7), for its
//     block's context menu when the block is made; choosing it appends
//     "menu <data>" to the file named by ZPX_MENU_REPORT.
//   ContextItemsNone: registers nothing and answers every call with 0.

#include <cstdio>
#include <cstdlib>

#include "model_binding.h"

namespace {

using TRegisterContextItem = void*(ZPX_CALL*)(const char*, int32_t, int32_t);

TRegisterContextItem gRegisterContextItem = nullptr;

void Report(int32_t function) {
  const char* path = std::getenv("ZPX_MENU_REPORT");
  if (!path) return;
  if (std::FILE* file = std::fopen(path, "ab")) {
    std::fprintf(file, "menu %d\n", function);
    std::fclose(file);
  }
}

}  // namespace

__attribute__((constructor)) static void ContextItemsLoaded() {
  const char* const needed[] = {"zpxRegisterContextMenuItemA", nullptr};
  if (!ZpxBindAndReport(0x00010000, false, needed)) return;
  gRegisterContextItem =
      reinterpret_cast<TRegisterContextItem>(ZpxServiceFunction("zpxRegisterContextMenuItemA"));
}

ZPX_MODEL_EXPORT int32_t ContextItemsOwner(int32_t mode, ZPX_BLOCKDATA*, void* modeData) {
  if (!gRegisterContextItem) return 0;
  if (mode == ZPX_BFM_INIT) {
    gRegisterContextItem("Пункт блока", 7, 0);
  } else if (mode == ZPX_BFM_MENUFUNCTION && modeData) {
    Report(static_cast<const ZPX_MENUFUNCDATA*>(modeData)->Function);
  }
  return 0;
}

ZPX_MODEL_EXPORT int32_t ContextItemsNone(int32_t, ZPX_BLOCKDATA*, void*) { return 0; }
