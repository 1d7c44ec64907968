#pragma once
// The records a model receives with the events of its block: the mouse,
// resizing, keys, start and stop of a run, the pop-up hint, remote
// messages, the block panel, queued commands, the notices of a subsystem
// (workspace size, layer configuration) and a translation pass.

#include "model_api/zpx_api_base.h"

// The mouse record of modes 100 to 108 and 200 to 203 (120 bytes): the
// point in the window, the block's origin and rectangle there, the zoom,
// the button and shift state, the block name's number, the event and the
// window's viewport.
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
ZPX_STATIC_ASSERT(sizeof(struct ZPX_MOUSEDATA) == 120, "record size");
ZPX_STATIC_ASSERT(offsetof(struct ZPX_MOUSEDATA, DoubleZoom) == 96, "slot");
ZPX_STATIC_ASSERT(offsetof(struct ZPX_MOUSEDATA, Viewport) == 112, "slot");

struct ZPX_RESIZEDATA {
  ZPX_SLOT_I32(HorzResize);
  ZPX_SLOT_I32(VertResize);
  ZPX_SLOT_I32(newWidth);
  ZPX_SLOT_I32(newHeight);
  ZPX_SLOT_I32(GridDx);
  ZPX_SLOT_I32(GridDy);
  ZPX_SLOT_I32(SnapToGrid);
};
ZPX_STATIC_ASSERT(sizeof(struct ZPX_RESIZEDATA) == 56, "record size");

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
ZPX_STATIC_ASSERT(sizeof(struct ZPX_KEYDATA) == 56, "record size");

// Start and stop of a run (modes 10 and 11).
struct ZPX_STARTSTOPDATA {
  ZPX_SLOT_I32(FirstStart);
  ZPX_SLOT_I32(Loop);
};
ZPX_STATIC_ASSERT(sizeof(struct ZPX_STARTSTOPDATA) == 16, "record size");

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
ZPX_STATIC_ASSERT(sizeof(struct ZPX_POPUPHINTDATA) == 128, "record size");
ZPX_STATIC_ASSERT(offsetof(struct ZPX_POPUPHINTDATA, DoubleZoom) == 120, "slot");

// A remote message (mode 6).
struct ZPX_REMOTEMSGDATA {
  ZPX_SLOT_TEXT(String);
  ZPX_SLOT_I32(Value);
  ZPX_SLOT_TEXT(ControllerName);
};
ZPX_STATIC_ASSERT(sizeof(struct ZPX_REMOTEMSGDATA) == 40, "record size");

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
  ZPX_SLOT_TEXT(Caption);
};
ZPX_STATIC_ASSERT(sizeof(struct ZPX_PANDESCRIPTION) == 160, "record size");

// Mode 29: 0 created, 1 closing, 2 resized, 3 moved, 4 paint.
struct ZPX_PANOPERATION {
  ZPX_SLOT_I32(Operation);
  ZPX_SLOT_PTR(struct ZPX_PANDESCRIPTION*, Panel);
};
ZPX_STATIC_ASSERT(sizeof(struct ZPX_PANOPERATION) == 16, "record size");

// A queued program command for the block (mode 41).
struct ZPX_BLOCKDELAYEDCALLDATA {
  ZPX_SLOT_I32(Flags);
  ZPX_SLOT_TEXT(Text);
};


// The notices a subsystem sends to its own model and to its children: its
// workspace size changed (mode 34), its layer configuration changed (35).
struct ZPX_SYSWORKWIDTHCHANGE {
  ZPX_SLOT_PTR(void*, Sys);
  ZPX_SLOT_I32(OldWidth);
  ZPX_SLOT_I32(OldHeight);
  ZPX_SLOT_I32(NewWidth);
  ZPX_SLOT_I32(NewHeight);
};
ZPX_STATIC_ASSERT(offsetof(struct ZPX_SYSWORKWIDTHCHANGE, OldWidth) == 8, "slot");
ZPX_STATIC_ASSERT(offsetof(struct ZPX_SYSWORKWIDTHCHANGE, OldHeight) == 16, "slot");
ZPX_STATIC_ASSERT(offsetof(struct ZPX_SYSWORKWIDTHCHANGE, NewWidth) == 24, "slot");
ZPX_STATIC_ASSERT(offsetof(struct ZPX_SYSWORKWIDTHCHANGE, NewHeight) == 32, "slot");
ZPX_STATIC_ASSERT(sizeof(struct ZPX_SYSWORKWIDTHCHANGE) == 40, "record size");

struct ZPX_LAYERCONFIGCHANGE {
  ZPX_SLOT_PTR(void*, Sys);
  ZPX_SLOT_I32(OwnConfig);
  ZPX_SLOT_TEXT(ConfigName);
  ZPX_SLOT_I32(ConfigNum);
};
ZPX_STATIC_ASSERT(offsetof(struct ZPX_LAYERCONFIGCHANGE, OwnConfig) == 8, "slot");
ZPX_STATIC_ASSERT(offsetof(struct ZPX_LAYERCONFIGCHANGE, ConfigNameA) == 16, "slot");
ZPX_STATIC_ASSERT(offsetof(struct ZPX_LAYERCONFIGCHANGE, ConfigNameW) == 24, "slot");
ZPX_STATIC_ASSERT(offsetof(struct ZPX_LAYERCONFIGCHANGE, ConfigNum) == 32, "slot");
ZPX_STATIC_ASSERT(sizeof(struct ZPX_LAYERCONFIGCHANGE) == 40, "record size");


// A translation pass (mode 37): 1 while the texts are collected, 0 while
// they are applied.
struct ZPX_TRANSLATEDATA {
  int32_t Save ZPX_SLOT_DEFAULT(0);
  int32_t Reserved ZPX_SLOT_DEFAULT(0);
};
ZPX_STATIC_ASSERT(sizeof(struct ZPX_TRANSLATEDATA) == 8, "record size");
