// A model that shows standard icons of the program's first image list (the
// variable-tree list, icon codes 0 to 0xFFF):
//   StdIcons (no variables): over its picture (ZPX_BFM_DRAWADDITIONAL) it
//     fills a strip of magenta (255, 0, 255) 18 points high along the
//     picture's top and draws in it, from the left, icons 27 to 36 and 61
//     to 63, each at (left + 2 + 18 i, top + 1) for the i-th of them.

#include "model_binding.h"

namespace {

using TSetBrushStyle = void(ZPX_CALL*)(uint32_t, int32_t, uint32_t);
using TSetPenStyle = void(ZPX_CALL*)(uint32_t, int32_t, int32_t, uint32_t, int32_t);
using TFillRect = void(ZPX_CALL*)(int32_t, int32_t, int32_t, int32_t);
using TDrawStdIcon = void(ZPX_CALL*)(int32_t, int32_t, int32_t);

constexpr uint32_t kMagenta = 0xFF00FF;
constexpr int32_t kIcons[] = {27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 61, 62, 63};
constexpr int32_t kIconCount = sizeof kIcons / sizeof kIcons[0];

TSetBrushStyle gSetBrushStyle = nullptr;
TSetPenStyle gSetPenStyle = nullptr;
TFillRect gFillRect = nullptr;
TDrawStdIcon gDrawStdIcon = nullptr;

}  // namespace

__attribute__((constructor)) static void StdIconsLoaded() {
  const char* const needed[] = {"zpxXGSetBrushStyle", "zpxXGSetPenStyle", "zpxXGFillRect",
                                "zpxXGDrawStdIcon", nullptr};
  if (!ZpxBindAndReport(0x00010000, false, needed)) return;
  gSetBrushStyle = reinterpret_cast<TSetBrushStyle>(ZpxServiceFunction("zpxXGSetBrushStyle"));
  gSetPenStyle = reinterpret_cast<TSetPenStyle>(ZpxServiceFunction("zpxXGSetPenStyle"));
  gFillRect = reinterpret_cast<TFillRect>(ZpxServiceFunction("zpxXGFillRect"));
  gDrawStdIcon = reinterpret_cast<TDrawStdIcon>(ZpxServiceFunction("zpxXGDrawStdIcon"));
}

ZPX_MODEL_EXPORT int32_t StdIcons(int32_t mode, ZPX_BLOCKDATA*, void* modeData) {
  if (!gDrawStdIcon || mode != ZPX_BFM_DRAWADDITIONAL || !modeData) return 0;
  const auto* draw = static_cast<const ZPX_DRAWDATA*>(modeData);
  gSetPenStyle(0, 0, 1, kMagenta, 0);
  gSetBrushStyle(0, 1, kMagenta);
  gFillRect(draw->Left, draw->Top, draw->Left + 2 + 18 * kIconCount, draw->Top + 18);
  for (int32_t i = 0; i < kIconCount; ++i)
    gDrawStdIcon(draw->Left + 2 + 18 * i, draw->Top + 1, kIcons[i]);
  return 0;
}
