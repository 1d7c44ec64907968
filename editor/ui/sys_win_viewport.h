#pragma once
// The viewport of the scheme window: the scroll position's range and steps,
// and the large-zoom mode, in which the window's own scroll bars range over
// the zoomed workspace and the view shows only the visible area.

#include <QPoint>

#include <cstdint>

#include "foundation/e_rect.h"

class TSysWinForm;

class TSysWinViewport {
 public:
  explicit TSysWinViewport(TSysWinForm& form) : form_(form) {}
  TSysWinViewport(const TSysWinViewport&) = delete;
  TSysWinViewport& operator=(const TSysWinViewport&) = delete;

  // The scroll position and its range (paint-box pixels of the workspace).
  void SetScrollX(int32_t value);
  void SetScrollY(int32_t value);
  void SetScrollMaxX(int32_t value);
  void SetScrollMaxY(int32_t value);
  int32_t ScrollLimitX() const;
  int32_t ScrollLimitY() const;
  // The large-zoom mode: the window's own bars over the visible area.
  void SetLargeZoom(bool on, double factor);
  void UpdateLargeZoomBars(double factor);
  void LZ_HorzScrollBarChange();
  void LZ_CornerPanelDblClick();
  // A scroll step in pixels or in the bars' small steps.
  void ScrollByX(int32_t delta, bool inPixels);
  void ScrollByY(int32_t delta, bool inPixels);
  // The screen point of a workspace point, and the visible part of the
  // workspace.
  QPoint ScreenCoords(int32_t x, int32_t y);
  TERect VisibleWorkRect();

  void ScrollByLines(int32_t dx, int32_t dy);

 private:
  TSysWinForm& form_;
};
