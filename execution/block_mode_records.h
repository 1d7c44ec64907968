#pragma once
// Records a model receives with the mouse and resize calls of a block; every
// field sits in an 8-byte slot, as the model interface lays them out.

#include <cstddef>
#include <cstdint>

#define ZPX_MODE_SLOT(name) union { int32_t name; uint64_t name##Slot; }

struct ZPX_MOUSEDATA {
  ZPX_MODE_SLOT(x);
  ZPX_MODE_SLOT(y);
  ZPX_MODE_SLOT(BlockX);
  ZPX_MODE_SLOT(BlockY);
  ZPX_MODE_SLOT(Left);
  ZPX_MODE_SLOT(Top);
  ZPX_MODE_SLOT(Width);
  ZPX_MODE_SLOT(Height);
  ZPX_MODE_SLOT(IntZoom);
  ZPX_MODE_SLOT(Button);
  ZPX_MODE_SLOT(Shift);
  ZPX_MODE_SLOT(BlockName);
  double DoubleZoom;
  ZPX_MODE_SLOT(MouseEvent);
  ZPX_MODE_SLOT(Viewport);
};
static_assert(sizeof(ZPX_MOUSEDATA) == 120);
static_assert(offsetof(ZPX_MOUSEDATA, DoubleZoom) == 96);
static_assert(offsetof(ZPX_MOUSEDATA, Viewport) == 112);

struct ZPX_RESIZEDATA {
  ZPX_MODE_SLOT(HorzResize);
  ZPX_MODE_SLOT(VertResize);
  ZPX_MODE_SLOT(newWidth);
  ZPX_MODE_SLOT(newHeight);
  ZPX_MODE_SLOT(GridDx);
  ZPX_MODE_SLOT(GridDy);
  ZPX_MODE_SLOT(SnapToGrid);
};
static_assert(sizeof(ZPX_RESIZEDATA) == 56);
#undef ZPX_MODE_SLOT

enum : int32_t {
  ZPX_BFM_RESIZE = 7,
  ZPX_BFM_RESIZING = 8,
  ZPX_BFM_MOUSEDOWN = 100,
  ZPX_BFM_MOUSEUP = 101,
  ZPX_BFM_MOUSEMOVE = 102,
  ZPX_BFM_MOUSEDBLCLICK = 103,
  ZPX_BFM_MOUSESELECT = 104,
};
