#pragma once
// Records a model receives with the mouse and resize calls of a block; every
// field sits in an 8-byte slot, as the model interface lays them out.

#include <cstddef>
#include <cstdint>

#include "scheme/record_slots.h"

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

enum : int32_t {
  ZPX_BFM_RESIZE = 7,
  ZPX_BFM_RESIZING = 8,
  ZPX_BFM_MOUSEDOWN = 100,
  ZPX_BFM_MOUSEUP = 101,
  ZPX_BFM_MOUSEMOVE = 102,
  ZPX_BFM_MOUSEDBLCLICK = 103,
  ZPX_BFM_MOUSESELECT = 104,
};
