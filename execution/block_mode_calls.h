#pragma once
// A block's calls to its model by occasion: mouse and key events, the
// hit-test question, resizing, hints, setup, help, the run's start, stop
// and reset, edit mode, remote messages, timers, panels, queued commands
// and another block's function calls. Each is one pass through the
// model-call gate with the mode's own record and its own use of the
// model's answer. A failed call counts as a refusal: not taken, not
// selected, size kept, no hint.
// Called on a subsystem, start, stop, reset, edit mode, leaving edit mode
// and global-parameter changes pass through its whole tree as well.
// The calls about a connection are in connections/block_conn_calls.h.

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/e_rect.h"

class QPainter;
class TBlock;
class TMacroBlock;
struct ZPX_FUNCTIONCALLDATA;
struct ZPX_KEYDATA;
struct ZPX_PANDESCRIPTION;
struct ZPX_STARTSTOPDATA;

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

// Key modes 120, 121, 220 and 221 with the window's record; skipped for a
// block whose record flags have bit 0x20. True when the model took the key
// (answered non-zero).
bool BlockCallModelMode(TBlock* block, int32_t mode, ZPX_KEYDATA& record);

// The pop-up hint (mode 18), asked only with the model option "hint". The
// time-outs (ms) go in and come back as the model left them; the zone is
// the area the hint stays valid in, right and bottom one past it.
struct THintZone {
  int32_t Left = 0;
  int32_t Top = 0;
  int32_t Right = 0;
  int32_t Bottom = 0;
};
struct THintRequest {
  const TBlockCallGeometry* Geometry = nullptr;  // null: origin 0, empty rectangle
  int32_t X = 0;
  int32_t Y = 0;
  int32_t ReshowTimeout = 0;
  int32_t HideTimeout = 0;
  THintZone Zone;     // out, with a hint text
  std::string Text;   // out: the model's hint text (UTF-8), else empty
};
// True when the model answered 0 (show the hint).
bool BlockCallPopupHint(TBlock* block, THintRequest& request);

// Mode 3 after a rename, with the previous name; a refused model hears it.
void BlockCallRename(TBlock* block, const std::string& previousName);
// Mode 5; a refused model is asked too when its record flags have 0x200.
// True when the model answered non-zero.
bool BlockCallSetup(TBlock* block);
// Mode 6: the model's answer, -1 when it was not called or failed.
int32_t BlockCallRemoteMsg(TBlock* block, const std::string& text, int32_t value,
                           const std::string& controller);
// The block's rectangle changed: its window hears of it, the model (mode
// 40) only when `callModel`.
void BlockCallResized(TBlock* block, bool callModel);
// A property dialog's OK changed the block's look or the model's drawing
// size: the rectangle at the block's position with that size is offered to
// the model with the bottom-right handle, width and height free (the block
// itself resized when the model draws it, else only the rectangle), then
// the block and its model hear of the resize.
void BlockCallDialogResize(TBlock* block, bool modelDrawn, int32_t width, int32_t height);
// Mode 12, after the reset that happens whether or not the model runs: the
// root marks the scheme as reset, the variables go back to their defaults
// (unless the record flags have 0x20000000), the suspended option is
// cleared. A subsystem does this for itself, then for every child.
void BlockCallResetCalc(TBlock* block);
// Mode 16 entering edit mode, 17 entering calculation mode; children first.
void BlockCallEditMode(TBlock* block, bool edit);
// Mode 32: the larger of the model's answer and the leave answer models
// raised during the call; a model answering 1 is listed as asking to stay
// in edit mode. A subsystem: the largest answer of its tree, children first.
int32_t BlockCallLeavingEditMode(TBlock* block);
// Raises the program-wide leave answer of the call in progress (the
// largest value given wins).
void RaiseLeaveEditAnswer(int32_t value);
struct TStayInEditRequest {
  std::string FullName;
  int32_t Count = 0;
};
// Blocks that asked to stay in edit mode; read and emptied when
// calculation mode is entered.
std::vector<TStayInEditRequest>& StayInEditRequests();
// Modes 33 and 38: true when the model showed its help or example.
bool BlockCallHelp(TBlock* block);
bool BlockCallShowExample(TBlock* block);
// Mode 39 with the changed parameter; the block, then a subsystem's tree.
void BlockCallGlobalParamChange(TBlock* block, void* parameter);
// Mode 41 for a queued program command: its number and text.
void BlockCallDelayedCommand(TBlock* block, int32_t flags, const std::string& text);
// What the window and the run control hear of these calls; by default
// nothing.
class TBlockCallNotices {
 public:
  virtual ~TBlockCallNotices();
  // The root subsystem was reset: the main window's reset mark is set and
  // the run's cycle parity becomes 1.
  virtual void RootReset(TMacroBlock* root) {}
  // The block's rectangle changed (its subsystem's window redraws it).
  virtual void BlockRectChanged(TBlock* block) {}
};
// Installs `notices` (not owned); null restores the default.
TBlockCallNotices* InstallBlockCallNotices(TBlockCallNotices* notices);
TBlockCallNotices* BlockCallNotices();
