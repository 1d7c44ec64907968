#pragma once
// Where the frames of block panels lie over the scheme window's work area.
// A panel keeps its position in scheme units and its size in pixels, or in
// scheme units when it scales with the zoom; a frame lies in the
// coordinates of the visible area, so the scroll position is taken off.
// While the user moves or resizes a frame it is kept inside the work area.

#include <cstdint>
#include <string>

#include "foundation/e_rect.h"

struct TPanelPlacement {
  int32_t Order = 0;
  int32_t PLeft = 0;
  int32_t PTop = 0;
  int32_t PWidth = 0;
  int32_t PHeight = 0;
  bool Visible = false;
  bool Scalable = false;
};

// The frame's bounds for the zoom and the scroll position.
TERect HelperFrameBounds(const TPanelPlacement& panel, double zoom, int32_t scrollX,
                         int32_t scrollY);
// The frame's bounds back in scheme units; false for a zero zoom.
bool HelperFrameToScheme(const TERect& frame, double zoom, int32_t scrollX, int32_t scrollY,
                         TERect& scheme);

// The work area in frame coordinates.
struct THelperFrameLimits {
  int32_t Left = 0;
  int32_t Top = 0;
  int32_t Right = 0;
  int32_t Bottom = 0;
};
THelperFrameLimits HelperFrameLimits(int32_t scrollX, int32_t scrollY, int32_t workWidth,
                                     int32_t workHeight, double zoom);
// Resizing: an edge beyond the area pulls the size back to it.
void ClampHelperFrameRect(const THelperFrameLimits& limits, int32_t& x, int32_t& y,
                          int32_t& height, int32_t& width);
// Moving: the frame keeps its size and stays inside (for a frame larger
// than the area the right and bottom limits win).
void ClampHelperFramePos(const THelperFrameLimits& limits, int32_t& x, int32_t& y,
                         int32_t height, int32_t width);

// The component name of the frame made as the window's `count`-th.
std::string HelperFrameName(int32_t count);
