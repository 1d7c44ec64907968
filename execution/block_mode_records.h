#pragma once
// Records a model receives with the calls of a block by occasion; every
// field sits in an 8-byte slot, as the model interface lays them out.

#include <cstddef>
#include <cstdint>

#include "scheme/record_slots.h"

#ifndef ZPX_MOUSEDATA_DEFINED
#define ZPX_MOUSEDATA_DEFINED
struct ZPX_MOUSEDATA {
  ZPX_SLOT_I32(x);
  ZPX_SLOT_I32(y);
  ZPX_SLOT_I32(BlockX);
  ZPX_SLOT_I32(BlockY);
  ZPX_SLOT_I32(Left);
  ZPX_SLOT_I32(Top);
  ZPX_SLOT_I32(Width);
  ZPX_SLOT_I32(Height);
  ZPX_SLOT_I32(IntZoom);
  ZPX_SLOT_I32(Button);
  ZPX_SLOT_I32(Shift);
  ZPX_SLOT_I32(BlockName);
  double DoubleZoom;
  ZPX_SLOT_I32(MouseEvent);
  ZPX_SLOT_I32(Viewport);
};
#endif
static_assert(sizeof(ZPX_MOUSEDATA) == 120);
static_assert(offsetof(ZPX_MOUSEDATA, DoubleZoom) == 96);
static_assert(offsetof(ZPX_MOUSEDATA, Viewport) == 112);

struct ZPX_RESIZEDATA {
  ZPX_SLOT_I32(HorzResize);
  ZPX_SLOT_I32(VertResize);
  ZPX_SLOT_I32(newWidth);
  ZPX_SLOT_I32(newHeight);
  ZPX_SLOT_I32(GridDx);
  ZPX_SLOT_I32(GridDy);
  ZPX_SLOT_I32(SnapToGrid);
};
static_assert(sizeof(ZPX_RESIZEDATA) == 56);

// Key events (modes 120, 121, 220, 221), built by the window.
struct ZPX_KEYDATA {
  ZPX_SLOT_I32(KeyCode);
  ZPX_SLOT_I32(Repeat);
  ZPX_SLOT_I32(RepeatCount);
  ZPX_SLOT_I32(Shift);
  ZPX_SLOT_I32(KeyEvent);
  ZPX_SLOT_I32(Handled);
  ZPX_SLOT_I32(Viewport);
};
static_assert(sizeof(ZPX_KEYDATA) == 56);

// Start and stop of a run (modes 10 and 11).
struct ZPX_STARTSTOPDATA {
  ZPX_SLOT_I32(FirstStart);
  ZPX_SLOT_I32(Loop);
};
static_assert(sizeof(ZPX_STARTSTOPDATA) == 16);

// The block's pop-up hint (mode 18): the point, the block's origin and
// rectangle, the hint zone and the two time-outs (ms) the model may change.
struct ZPX_POPUPHINTDATA {
  ZPX_SLOT_I32(x);
  ZPX_SLOT_I32(y);
  ZPX_SLOT_I32(BlockX);
  ZPX_SLOT_I32(BlockY);
  ZPX_SLOT_I32(Left);
  ZPX_SLOT_I32(Top);
  ZPX_SLOT_I32(Width);
  ZPX_SLOT_I32(Height);
  ZPX_SLOT_I32(HZLeft);
  ZPX_SLOT_I32(HZTop);
  ZPX_SLOT_I32(HZWidth);
  ZPX_SLOT_I32(HZHeight);
  ZPX_SLOT_I32(ReshowTimeout);
  ZPX_SLOT_I32(HideTimeout);
  ZPX_SLOT_I32(IntZoom);
  double DoubleZoom;
};
static_assert(sizeof(ZPX_POPUPHINTDATA) == 128);
static_assert(offsetof(ZPX_POPUPHINTDATA, DoubleZoom) == 120);

// A remote message (mode 6).
struct ZPX_REMOTEMSGDATA {
  ZPX_SLOT_PTR(const char*, StringA);
  ZPX_SLOT_PTR(const char16_t*, StringW);
  ZPX_SLOT_I32(Value);
  ZPX_SLOT_PTR(const char*, ControllerNameA);
  ZPX_SLOT_PTR(const char16_t*, ControllerNameW);
};
static_assert(sizeof(ZPX_REMOTEMSGDATA) == 40);

// A block's panel frame as the panel describes it before each call.
struct ZPX_PANDESCRIPTION {
  ZPX_SLOT_I32(servSize);
  ZPX_SLOT_PTR(void*, Object);
  ZPX_SLOT_PTR(void*, Block);
  ZPX_SLOT_I32(PLeft);
  ZPX_SLOT_I32(PTop);
  ZPX_SLOT_I32(PWidth);
  ZPX_SLOT_I32(PHeight);
  ZPX_SLOT_I32(Order);
  ZPX_SLOT_I32(Visible);
  ZPX_SLOT_PTR(void*, Handle);
  ZPX_SLOT_I32(Width);
  ZPX_SLOT_I32(Height);
  ZPX_SLOT_I32(Border);
  ZPX_SLOT_I32(CloseButton);
  ZPX_SLOT_I32(Scalable);
  ZPX_SLOT_I32(Sizeable);
  ZPX_SLOT_I32(Moveable);
  ZPX_SLOT_I32(CaptionBar);
  ZPX_SLOT_PTR(const char*, CaptionA);
  ZPX_SLOT_PTR(const char16_t*, CaptionW);
};
static_assert(sizeof(ZPX_PANDESCRIPTION) == 160);

// Mode 29: 0 created, 1 closing, 2 resized, 3 moved, 4 paint.
struct ZPX_PANOPERATION {
  ZPX_SLOT_I32(Operation);
  ZPX_SLOT_PTR(ZPX_PANDESCRIPTION*, Panel);
};
static_assert(sizeof(ZPX_PANOPERATION) == 16);

// A queued program command for the block (mode 41).
struct ZPX_BLOCKDELAYEDCALLDATA {
  ZPX_SLOT_I32(Flags);
  ZPX_SLOT_PTR(const char*, TextA);
  ZPX_SLOT_PTR(const char16_t*, TextW);
};
static_assert(sizeof(ZPX_BLOCKDELAYEDCALLDATA) == 24);

#ifndef ZPX_BFM_BLOCK_EVENT_MODES_DEFINED
#define ZPX_BFM_BLOCK_EVENT_MODES_DEFINED
enum : int32_t {
  ZPX_BFM_RENAME = 3,
  ZPX_BFM_SETUP = 5,
  ZPX_BFM_REMOTEMSG = 6,
  ZPX_BFM_TIMER = 9,
  ZPX_BFM_STARTCALC = 10,
  ZPX_BFM_STOPCALC = 11,
  ZPX_BFM_RESETCALC = 12,
  ZPX_BFM_EDITMODE = 16,
  ZPX_BFM_CALCMODE = 17,
  ZPX_BFM_POPUPHINT = 18,
  ZPX_BFM_BLOCKPANEL = 29,
  ZPX_BFM_LEAVINGEDITMODE = 32,
  ZPX_BFM_HELP = 33,
  ZPX_BFM_SHOWEXAMPLE = 38,
  ZPX_BFM_GLOBALPARAMCHANGE = 39,
  ZPX_BFM_RESIZED = 40,
  ZPX_BFM_DELAYEDCALLCOMMAND = 41,
  ZPX_BFM_KEYDOWN = 120,
  ZPX_BFM_KEYUP = 121,
  ZPX_BFM_WINDOWKEYDOWN = 220,
  ZPX_BFM_WINDOWKEYUP = 221,
};
#endif

#ifndef ZPX_BFM_MOUSE_MODES_DEFINED
#define ZPX_BFM_MOUSE_MODES_DEFINED
enum : int32_t {
  ZPX_BFM_RESIZE = 7,
  ZPX_BFM_RESIZING = 8,
  ZPX_BFM_MOUSEDOWN = 100,
  ZPX_BFM_MOUSEUP = 101,
  ZPX_BFM_MOUSEMOVE = 102,
  ZPX_BFM_MOUSEDBLCLICK = 103,
  ZPX_BFM_MOUSESELECT = 104,
};
#endif
