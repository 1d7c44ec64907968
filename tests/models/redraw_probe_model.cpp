// A model whose look changes outside a run and that asks for its redraw:
//   RedrawProbe (no variables): over its picture (ZPX_BFM_DRAWADDITIONAL)
//     it fills a strip 40 by 20 points at the picture's top left in the
//     colour of its state: blue (0, 0, 255) at first; red (255, 0, 0) once a
//     timer of its own has fired on the main thread, which the notice of
//     the calculation mode arms (300 ms, once); green (0, 255, 0) when the
//     notice of the editing mode comes after that. Each change asks for the
//     block's redraw (zpxForceBlockRedraw); nothing else repaints.

#include "model_binding.h"

namespace {

using TSetBrushStyle = void(ZPX_CALL*)(uint32_t, int32_t, uint32_t);
using TSetPenStyle = void(ZPX_CALL*)(uint32_t, int32_t, int32_t, uint32_t, int32_t);
using TFillRect = void(ZPX_CALL*)(int32_t, int32_t, int32_t, int32_t);
using TSetBlockTimer = void*(ZPX_CALL*)(void*, uint32_t, int32_t, int32_t);
using TForceBlockRedraw = void(ZPX_CALL*)(void*);

// The owner's model in the TIMER mode on the main thread, stopped after it fired.
constexpr int32_t kMainThreadOnce = 64 | 1;
constexpr uint32_t kColours[] = {0x0000FF, 0xFF0000, 0x00FF00};  // as 0xRRGGBB

TSetBrushStyle gSetBrushStyle = nullptr;
TSetPenStyle gSetPenStyle = nullptr;
TFillRect gFillRect = nullptr;
TSetBlockTimer gSetBlockTimer = nullptr;
TForceBlockRedraw gForceBlockRedraw = nullptr;
int gState = 0;
void* gTimer = nullptr;

// The drawing functions take colours as Windows does (0x00BBGGRR).
uint32_t Bgr(uint32_t rgb) {
  return ((rgb & 0xFF) << 16) | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF);
}

void Become(int state) {
  gState = state;
  gForceBlockRedraw(nullptr);
}

}  // namespace

__attribute__((constructor)) static void RedrawProbeLoaded() {
  const char* const needed[] = {"zpxXGSetBrushStyle", "zpxXGSetPenStyle", "zpxXGFillRect",
                                "zpxSetBlockTimer",   "zpxForceBlockRedraw", nullptr};
  if (!ZpxBindAndReport(0x00010000, false, needed)) return;
  gSetBrushStyle = reinterpret_cast<TSetBrushStyle>(ZpxServiceFunction("zpxXGSetBrushStyle"));
  gSetPenStyle = reinterpret_cast<TSetPenStyle>(ZpxServiceFunction("zpxXGSetPenStyle"));
  gFillRect = reinterpret_cast<TFillRect>(ZpxServiceFunction("zpxXGFillRect"));
  gSetBlockTimer = reinterpret_cast<TSetBlockTimer>(ZpxServiceFunction("zpxSetBlockTimer"));
  gForceBlockRedraw =
      reinterpret_cast<TForceBlockRedraw>(ZpxServiceFunction("zpxForceBlockRedraw"));
}

ZPX_MODEL_EXPORT int32_t RedrawProbe(int32_t mode, ZPX_BLOCKDATA*, void* modeData) {
  if (!gForceBlockRedraw) return 0;
  switch (mode) {
    case ZPX_BFM_DRAWADDITIONAL: {
      if (!modeData) return 0;
      const auto* draw = static_cast<const ZPX_DRAWDATA*>(modeData);
      const uint32_t colour = Bgr(kColours[gState]);
      gSetPenStyle(0, 0, 1, colour, 0);
      gSetBrushStyle(0, 1, colour);
      gFillRect(draw->Left, draw->Top, draw->Left + 40, draw->Top + 20);
      return 0;
    }
    case ZPX_BFM_CALCMODE:
      if (gState == 0) gTimer = gSetBlockTimer(gTimer, 300, kMainThreadOnce, 1);
      return 0;
    case ZPX_BFM_TIMER:
      Become(1);
      return 0;
    case ZPX_BFM_EDITMODE:
      if (gState == 1) Become(2);
      return 0;
    default:
      return 0;
  }
}
