// A block's calls to its model by occasion.

#include "execution/block_mode_calls.h"

#include <cmath>

#include "execution/block_mode_call_core.h"
#include "model_api/zpx_call_modes.h"
#include "model_api/zpx_event_records.h"
#include "model_api/zpx_service_records.h"
#include "scheme/block.h"
#include "scheme/macro_block.h"
#include "scheme/model_call_gate.h"

namespace {

// Read from the block data flags after a mouse call and reported as Captured.
constexpr uint32_t kModeCallKeepsMouse = 0x4;

// For calls that need no canvas of their own and skip a refused model: Canvas stays null and
// EvenRefused false.
bool CallBlockSimply(TBlock* block, int32_t mode, void* record, TModelCanvas canvas,
                     int32_t& answer, bool askRedraw) {
  TBlockModeCall call;
  call.Mode = mode;
  call.Record = record;
  call.CanvasKind = canvas;
  call.AskRedraw = askRedraw;
  return CallBlockByMode(block, call, answer);
}

}  // namespace

// The calls in this file that reach the model all end here. Since 0 is also a real answer, and for
// mouse and resize calls means acceptance, callers that care about failure must test the returned
// bool and not the answer alone.
bool CallBlockByMode(TBlock* block, const TBlockModeCall& how, int32_t& answer) {
  answer = 0;
  TModelCallGate* gate = ModelCallGate();
  if (!gate || !block || !block->ModelFunc) return false;
  if (block->ModelState == 1 && !how.EvenRefused) return false;
  block->FillBlockData();
  // Set after FillBlockData, so that the refill cannot overwrite the request.
  if (how.AskRedraw) block->BlockData.Flags |= kModeCallRedraw;
  TModelCall call;
  call.Block = block;
  call.Mode = how.Mode;
  call.Record = how.Record;
  call.CanvasKind = how.CanvasKind;
  call.Canvas = how.Canvas;
  int32_t result = 0;
  const bool ok = gate->Call(call, result);
  answer = ok ? result : 0;
  return ok;
}

// A model can decline the redraw by clearing the bit during its call. The block must not be null;
// one without a parent has nothing to mark.
void HonourRedrawRequest(TBlock* block) {
  if ((block->BlockData.Flags & kModeCallRedraw) && block->Parent)
    block->Parent->MarkForRefresh();
}

TMouseEventResult BlockMouseEvent(TBlock* block, const TMouseEventArgs& args) {
  TMouseEventResult result;
  if (!block || !block->CanCallModel() || !(block->ModelFlags & bmMouse)) return result;
  // Moves with no button held go only to models with bmPass. Key bits do not count as buttons:
  // Shift 0x8 gives 0 under the mask 0x7.
  if (args.Event == ZPX_BFM_MOUSEMOVE && !(args.Shift & 0x7) && !(block->ModelFlags & bmPass))
    return result;
  // CallMode replaces only the mode of the call; the record still names the event. With CallMode
  // 105 and Event 100 the model is called in mode 105 and reads MouseEvent 100.
  const int32_t mode = args.CallMode >= 0 ? args.CallMode : args.Event;
  ZPX_MOUSEDATA record{};
  record.x = args.X;
  record.y = args.Y;
  if (args.Geometry) {
    record.BlockX = args.Geometry->BlockX;
    record.BlockY = args.Geometry->BlockY;
    record.Left = args.Geometry->Rect.Left;
    record.Top = args.Geometry->Rect.Top;
    record.Width = args.Geometry->Rect.Width;
    record.Height = args.Geometry->Rect.Height;
  } else {
    record.Width = -1;
    record.Height = -1;
  }
  if (block->Parent) {
    // The percentage is cut, not rounded: a zoom of 0.755 gives 75, and DoubleZoom carries the
    // exact value. Without a parent both stay 0.
    record.IntZoom = static_cast<int32_t>(std::trunc(block->Parent->Zoom * 100.0));
    record.DoubleZoom = block->Parent->Zoom;
  }
  int32_t button = args.Button;
  // For a move the button comes from the held-button bits and args.Button is ignored. Left wins
  // over right and right over middle, so Shift 0x6 gives button 2.
  if (args.Event == ZPX_BFM_MOUSEMOVE) {
    if (args.Shift & 0x1) button = 1;
    else if (args.Shift & 0x2) button = 2;
    else if (args.Shift & 0x4) button = 4;
    else button = 0;
  }
  record.Button = button;
  record.Shift = args.Shift;
  record.BlockName = args.OnName ? 1 : 0;
  record.MouseEvent = args.Event;
  record.Viewport = args.Viewport;
  int32_t answer = 1;
  // CallBlockByMode zeroes the answer on failure, and 0 would read as taken, so 1 is put back.
  if (!CallBlockSimply(block, mode, &record, TModelCanvas::Base, answer, true)) answer = 1;
  result.Captured = (block->BlockData.Flags & kModeCallKeepsMouse) != 0;
  // Answer 2 counts only for a right button press, where it asks for the context menu; with any
  // other event the block has not taken it. Otherwise only 0 means taken.
  if (answer == 2) {
    result.Popup = args.Event == ZPX_BFM_MOUSEDOWN && args.Button == 2;
    result.Taken = result.Popup;
  } else {
    result.Taken = answer == 0;
  }
  HonourRedrawRequest(block);
  return result;
}

bool BlockCallMouseSelect(TBlock* block, int32_t x, int32_t y, int32_t originX, int32_t originY,
                          double zoom) {
  // A block that cannot call its model is hit anywhere in its rectangle.
  if (!block || !block->CanCallModel()) return true;
  ZPX_MOUSEDATA record{};
  record.x = x;
  record.y = y;
  // Position is scaled, then rounded to the nearest pixel: origin 10, X 25 and zoom 1.5 give 10 +
  // 38 = 48.
  record.BlockX = originX + static_cast<int32_t>(std::lround(block->X * zoom));
  record.BlockY = originY + static_cast<int32_t>(std::lround(block->Y * zoom));
  record.Width = -1;
  record.Height = -1;
  record.IntZoom = static_cast<int32_t>(std::trunc(zoom * 100.0));
  record.DoubleZoom = zoom;
  record.Button = 1;
  record.MouseEvent = ZPX_BFM_MOUSESELECT;
  int32_t answer = 0;
  // A failed model does not claim the point.
  if (!CallBlockSimply(block, ZPX_BFM_MOUSESELECT, &record, TModelCanvas::Base, answer, false))
    return false;
  return answer == 0;
}

// Corner handles 2, 4, 6 and 8 are in both this list and the height list; 5 and 9 change only the
// width, 3 and 7 only the height.
bool ResizeHandleOffersWidth(int32_t handle) {
  switch (handle) {
    case 2: case 4: case 5: case 6: case 8: case 9: return true;
    default: return false;
  }
}

bool ResizeHandleOffersHeight(int32_t handle) {
  switch (handle) {
    case 2: case 3: case 4: case 6: case 7: case 8: return true;
    default: return false;
  }
}

bool BlockCallResizeRect(TBlock* block, TERect& rect, int32_t handle, bool widthLocked,
                         bool heightLocked, bool dragging) {
  if (!block || !block->CanCallModel()) return false;
  ZPX_RESIZEDATA record{};
  record.HorzResize = ResizeHandleOffersWidth(handle) && !widthLocked ? 1 : 0;
  record.VertResize = ResizeHandleOffersHeight(handle) && !heightLocked ? 1 : 0;
  record.newWidth = rect.Width;
  record.newHeight = rect.Height;
  // A step of 1 stands when there is no parent or its grid is not positive, so the model never
  // receives a zero or negative step.
  record.GridDx = 1;
  record.GridDy = 1;
  if (TMacroBlock* parent = block->Parent) {
    if (parent->GridX > 0) record.GridDx = parent->GridX;
    if (parent->GridY > 0) record.GridDy = parent->GridY;
    record.SnapToGrid = (parent->EditorFlags & efSnap) ? 1 : 0;
  }
  int32_t answer = 0;
  // On failure or a non-zero answer the caller's rectangle is left untouched.
  if (!CallBlockSimply(block, dragging ? ZPX_BFM_RESIZING : ZPX_BFM_RESIZE, &record,
                       TModelCanvas::Base, answer, false) ||
      answer != 0)
    return false;
  // The model leaves its chosen size in the record. The shift must come before the old size is
  // overwritten: dragging the left edge with Left 100 and Width 50 to a width of 60 moves Left to
  // 90, so the right edge stays at 150.
  if (handle == 2 || handle == 8 || handle == 9) rect.Left += rect.Width - record.newWidth;
  if (handle == 2 || handle == 3 || handle == 4) rect.Top += rect.Height - record.newHeight;
  rect.Width = record.newWidth;
  rect.Height = record.newHeight;
  return true;
}

bool BlockCallResize(TBlock* block, const TERect& proposed, int32_t handle, bool widthLocked,
                     bool heightLocked) {
  // Works on a copy, so the block changes only after the model has accepted.
  TERect rect = proposed;
  if (!BlockCallResizeRect(block, rect, handle, widthLocked, heightLocked)) return false;
  block->X = rect.Left;
  block->Y = rect.Top;
  block->BlockData.Width = rect.Width;
  block->BlockData.Height = rect.Height;
  return true;
}

bool BlockCallCheckFuncSupport(TBlock* block, int32_t function) {
  return block && block->SupportsFunction(function);
}

int32_t BlockCallFunctionCall(TBlock* block, ZPX_FUNCTIONCALLDATA& record) {
  int32_t answer = 0;
  // A function called while its caller draws draws on the same canvas.
  CallBlockSimply(block, ZPX_BFM_FUNCTIONCALL, &record, TModelCanvas::StackTop, answer, false);
  // A result of 0 may be the model's own answer or a call that was not made or failed; the caller
  // cannot tell them apart here.
  return answer;
}
