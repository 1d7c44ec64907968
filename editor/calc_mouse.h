#pragma once
// The mouse of a scheme window in the calculation mode: the window does
// not edit, its mouse events go to the block models, which act as the
// switches, sliders and buttons drawn in the scheme. The block under the
// mouse is found through the rectangles of the last calculation-mode
// paint; a model (or the subsystem's own) may keep the mouse captured.

#include <cstdint>

#include "model_api/zpx_call_modes.h"

class TBlock;
class TBlockRectCache;
class TMacroBlock;

class TCalcMouse {
 public:
  // Events as the models get them.
  static constexpr int32_t kDown = ZPX_BFM_MOUSEDOWN;
  static constexpr int32_t kUp = ZPX_BFM_MOUSEUP;
  static constexpr int32_t kMove = ZPX_BFM_MOUSEMOVE;
  static constexpr int32_t kDoubleClick = ZPX_BFM_MOUSEDBLCLICK;

  struct TOutcome {
    bool Taken = false;
    bool Repaint = false;
    // A right click no model took: the context menu opens (with this
    // block's own items when set).
    bool PopupMenu = false;
    TBlock* MenuBlock = nullptr;
    // A double click no model took while the calculation is stopped: the
    // program enters the editing mode, selecting `HitBlock` when set.
    bool EnterEditMode = false;
    TBlock* HitBlock = nullptr;
  };

  // `button`: 0 left, 1 right, 2 middle; `shift`: the window's bits (1
  // Shift, 2 Alt, 4 Ctrl, 8 left, 16 right, 32 middle held); (x, y) in
  // workspace pixels.
  TOutcome Dispatch(TMacroBlock* system, const TBlockRectCache& cache, int32_t button,
                    int32_t shift, int32_t x, int32_t y, int32_t event);

  // The mouse-flags word models get: bit 0 left, 1 right, 2 middle held,
  // bit 3 Shift, 4 Alt, 5 Ctrl.
  static int32_t MouseFlags(int32_t shift);

  void ClearCapture();
  // The block (or the object the subsystem named) that keeps the mouse.
  TBlock* Capture = nullptr;
  bool CaptureArea = false;
  bool CaptureBySystem = false;
};
