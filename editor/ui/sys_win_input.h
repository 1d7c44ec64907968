#pragma once
// The scheme window's handlers take mouse buttons and shift states in the
// window's own numbering; Qt events are translated here.

#include <QPoint>
#include <QPointF>
#include <Qt>

#include <cstdint>

#include "editor/scheme_view.h"

// 0 left, 1 right, 2 middle.
inline int32_t SysWinButtonOf(Qt::MouseButton button) {
  switch (button) {
    case Qt::RightButton:
      return 1;
    case Qt::MiddleButton:
      return 2;
    default:
      return 0;
  }
}

// Shift-state bits: 1 Shift, 2 Alt, 4 Ctrl, 8 left, 16 right, 32 middle.
inline int32_t SysWinShiftOf(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons) {
  int32_t shift = 0;
  if (modifiers & Qt::ShiftModifier) shift |= 1;
  if (modifiers & Qt::AltModifier) shift |= 2;
  if (modifiers & Qt::ControlModifier) shift |= 4;
  if (buttons & Qt::LeftButton) shift |= 8;
  if (buttons & Qt::RightButton) shift |= 16;
  if (buttons & Qt::MiddleButton) shift |= 32;
  return shift;
}

// The press is the second of a double click.
inline constexpr int32_t kSysWinShiftDouble = 64;

// Mouse modes of the window (what a press, move and release mean now).
enum : int32_t {
  kSysWinModeIdle = 0,
  kSysWinModeZoom = 1,
  kSysWinModeBand = 2,
  kSysWinModeMove = 3,
  kSysWinModeGrabbed = 4,
  kSysWinModeTransient = 5,
  // A dropped end waits for the choice in the variable menu.
  kSysWinModeVarMenu = 6,
  kSysWinModeRubberLine = 7,
  kSysWinModeConnDraw = 8,
  // The press that starts a bus (Edit menu).
  kSysWinModeBusStart = 9,
  kSysWinModeResize = 10,
  kSysWinModeZoomBand = 11,
  kSysWinModePrintZoneWait = 12,
  kSysWinModePrintZoneDrag = 13,
  kSysWinModePrintZoneEdge = 14,
  kSysWinModeScroll = 15,
  kSysWinModeScrollDrag = 16,
};

// Paint-box coordinates of a viewport point: workspace pixels in the normal
// mode, pixels of the visible area in the large-zoom mode.
inline QPoint SysWinPaintBoxPoint(const TSchemeView& view, const QPointF& at) {
  const QPoint p = at.toPoint();
  if (view.LargeZoom) return p;
  return QPoint(p.x() + view.ScrollX, p.y() + view.ScrollY);
}
