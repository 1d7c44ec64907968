#pragma once
// Zoom limits of a subsystem's editor: the drawing area of a window holds
// at most 32766 pixels each way, so the workspace size bounds the zoom.
// A workspace side below 1 counts as 1 (a side typed as text reads as 0).

#include <cstdint>

class TMacroBlock;

inline constexpr int32_t kMaxDrawingExtent = 32766;

// The zoom factors a stored scheme may give a subsystem: from a hundredth
// of the smallest zoom the editor offers (1 %) up to one scheme unit
// spanning the whole range of 32-bit screen coordinates (the editor takes
// any zoom typed, beyond the drawing area too). Others are refused when
// read.
inline constexpr double kSmallestStoredZoom = 1e-4;
inline constexpr double kLargestStoredZoom = 2147483647.0;

// Whether the workspace, rounded at that zoom factor (1.0 = 100 %), is
// wider or higher than the drawing area.
bool WorkspaceZoomTooLarge(int32_t width, int32_t height, double factor);
// The largest whole percent that still fits.
int32_t WorkspaceMaxZoomPercent(int32_t width, int32_t height);

bool ZoomTooLarge(const TMacroBlock& subsystem, double factor);
bool ZoomPercentTooLarge(const TMacroBlock& subsystem, double percent);
int32_t MaxZoomPercent(const TMacroBlock& subsystem);
