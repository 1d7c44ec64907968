#pragma once
// A block's calls to its model by occasion: mouse events, the hit-test
// question, resizing, and another block's function calls. Each is one pass
// through the model-call gate with the mode's own record and its own use of
// the model's answer. A failed call counts as a refusal: not taken, not
// selected, size kept.

#include <cstdint>

#include "foundation/e_rect.h"

class TBlock;
struct ZPX_FUNCTIONCALLDATA;

// The block's place in the window the event came from.
struct TBlockCallGeometry {
  int32_t BlockX = 0;
  int32_t BlockY = 0;
  TERect Rect;
};

struct TMouseEventArgs {
  const TBlockCallGeometry* Geometry = nullptr;  // null: origin 0, empty rectangle
  int32_t X = 0;
  int32_t Y = 0;
  int32_t Event = 100;   // 100 down, 101 up, 102 move, 103 double click
  int32_t Button = 0;    // 1 left, 2 right, 4 middle
  int32_t Shift = 0;     // 0x1, 0x2, 0x4 the buttons, key bits above
  int32_t Viewport = 0;
  bool OnName = false;
  int32_t CallMode = -1; // the external variant 105..108, or negative for Event
};

struct TMouseEventResult {
  bool Taken = false;
  bool Captured = false;  // the model keeps the mouse
  bool Popup = false;     // show the block's context menu
};

TMouseEventResult BlockMouseEvent(TBlock* block, const TMouseEventArgs& args);

// Whether the point inside the block's rectangle belongs to its shape: true
// when the model answered 0 or was not called.
bool BlockCallMouseSelect(TBlock* block, int32_t x, int32_t y, int32_t originX, int32_t originY,
                          double zoom);

// Resize handles: 2 top-left, 3 top, 4 top-right, 5 right, 6 bottom-right,
// 7 bottom, 8 bottom-left, 9 left; others offer nothing.
bool ResizeHandleOffersWidth(int32_t handle);
bool ResizeHandleOffersHeight(int32_t handle);

// Offers the rectangle to the model (mode 7, or 8 while dragging); when it
// accepts, `rect` takes its size, the edges opposite the handle staying.
// True when the model accepted.
bool BlockCallResizeRect(TBlock* block, TERect& rect, int32_t handle, bool widthLocked,
                         bool heightLocked, bool dragging = false);
// The same for the block's own rectangle: position and size change.
bool BlockCallResize(TBlock* block, const TERect& proposed, int32_t handle, bool widthLocked,
                     bool heightLocked);

// Mode 14: true when the model answered non-zero.
bool BlockCallCheckFuncSupport(TBlock* block, int32_t function);
// Mode 15 with the current canvas of the stack: the model's answer, 0 when
// not called or failed.
int32_t BlockCallFunctionCall(TBlock* block, ZPX_FUNCTIONCALLDATA& record);
