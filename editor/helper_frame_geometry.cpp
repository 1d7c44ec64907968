/*
 * Converts a panel's placement between scheme units and the pixels of the scrolled view, and keeps
 * a moved or resized frame within the work area. The way out multiplies by the zoom and then takes
 * the scroll off; the way back adds the scroll before dividing, so the two must change together.
 * The limits use the same frame coordinates, which is why both clamp functions can compare them
 * directly.
 */
#include "editor/helper_frame_geometry.h"

#include "foundation/geometry_helpers.h"

TERect HelperFrameBounds(const TPanelPlacement& panel, double zoom, int32_t scrollX,
                         int32_t scrollY) {
  TERect r;
  r.Left = TruncateToInt32(panel.PLeft * zoom) - scrollX;
  r.Top = TruncateToInt32(panel.PTop * zoom) - scrollY;
  r.Width = panel.Scalable ? TruncateToInt32(panel.PWidth * zoom) : panel.PWidth;
  r.Height = panel.Scalable ? TruncateToInt32(panel.PHeight * zoom) : panel.PHeight;
  return r;
}

bool HelperFrameToScheme(const TERect& frame, double zoom, int32_t scrollX, int32_t scrollY,
                         TERect& scheme) {
  if (zoom == 0.0) return false;
  // The scroll is added first: a frame at 120 with scroll 30 and zoom 1.5 gives 150 / 1.5 = 100.
  scheme.Left = TruncateToInt32((frame.Left + scrollX) / zoom);
  scheme.Top = TruncateToInt32((frame.Top + scrollY) / zoom);
  scheme.Width = TruncateToInt32(frame.Width / zoom);
  scheme.Height = TruncateToInt32(frame.Height / zoom);
  return true;
}

THelperFrameLimits HelperFrameLimits(int32_t scrollX, int32_t scrollY, int32_t workWidth,
                                     int32_t workHeight, double zoom) {
  THelperFrameLimits limits;
  limits.Left = -scrollX;
  limits.Top = -scrollY;
  limits.Right = limits.Left + TruncateToInt32(workWidth * zoom);
  limits.Bottom = limits.Top + TruncateToInt32(workHeight * zoom);
  return limits;
}

void ClampHelperFrameRect(const THelperFrameLimits& limits, int32_t& x, int32_t& y,
                          int32_t& height, int32_t& width) {
  if (x < limits.Left) {
    // The width is cut before x moves, so the right edge stays: x -10, width 50 and Left 0 give x
    // 0, width 40.
    width -= limits.Left - x;
    x = limits.Left;
  }
  if (y < limits.Top) {
    height -= limits.Top - y;
    y = limits.Top;
  }
  if (x + width > limits.Right) width = limits.Right - x;
  if (y + height > limits.Bottom) height = limits.Bottom - y;
}

void ClampHelperFramePos(const THelperFrameLimits& limits, int32_t& x, int32_t& y,
                         int32_t height, int32_t width) {
  if (x < limits.Left) x = limits.Left;
  if (y < limits.Top) y = limits.Top;
  if (x + width > limits.Right) x = limits.Right - width;
  if (y + height > limits.Bottom) y = limits.Bottom - height;
}

std::string HelperFrameName(int32_t count) { return "_helperframe" + std::to_string(count); }
