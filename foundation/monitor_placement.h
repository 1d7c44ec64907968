#pragma once
// Keeping a window that is about to appear inside the work area of the
// monitor where it is to appear. Rectangles of work areas have their right
// and bottom edges outside (left + width, top + height); a point on any edge
// counts as inside.

#include <cstdint>
#include <vector>

#include "platform/win_rect.h"

// The work area of the first area that holds (x, y) takes the rectangle:
// its left edge is moved right onto the area's left edge when left of it,
// then left onto right edge - width when it passes the right edge (so a
// wider rectangle ends on the right edge); the same for top. False (left
// and top unchanged) when no area holds the point.
bool FitRectToAreas(int32_t& left, int32_t& top, int32_t width, int32_t height, int32_t x,
                    int32_t y, const std::vector<RECT>& areas);

// The monitors' work areas, the primary monitor's first; none without a
// graphical application.
std::vector<RECT> MonitorWorkAreas();

// The same over the monitors' work areas in the platform's order.
bool FitRectToMonitor(int32_t& left, int32_t& top, int32_t width, int32_t height, int32_t x,
                      int32_t y);
// FitRectToMonitor; when no monitor holds the point, the rectangle is
// centred on the (primary) screen, halves truncated toward zero.
void PlaceRectOnScreen(int32_t& left, int32_t& top, int32_t width, int32_t height, int32_t x,
                       int32_t y);
// The centring rule alone.
void CentreRectOnScreen(int32_t& left, int32_t& top, int32_t width, int32_t height,
                        int32_t screenWidth, int32_t screenHeight);
