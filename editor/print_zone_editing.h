#pragma once
// The print zone in the scheme window: which of its eight handles lies
// under a point, its inverted frame (drawn twice, the picture is back) and
// the commands that clear and show it. The zone is in scheme units; the
// frame lies one unit outside it on every side.

#include <cstdint>

#include "foundation/e_rect.h"

class QPainter;
class TMacroBlock;

// Handle codes.
enum : int32_t {
  pzhNone = 0,
  pzhTopLeft = 2,
  pzhTop = 3,
  pzhTopRight = 4,
  pzhRight = 5,
  pzhBottomRight = 6,
  pzhBottom = 7,
  pzhBottomLeft = 8,
  pzhLeft = 9,
};

// The frame in pixels at a zoom, each edge truncated toward zero.
struct TPrintZoneFrame {
  int32_t L = 0;
  int32_t T = 0;
  int32_t R = 0;
  int32_t B = 0;
};
TPrintZoneFrame PrintZoneFrameOf(const TERect& zone, double zoom);

// The subsystem's print zone as a rectangle (empty when width or height is
// below 0).
TERect SubsystemPrintZoneRect(const TMacroBlock* subsystem);

// The handle under a paint-box point; pzhNone for an empty zone.
int32_t PrintZoneHandleAt(const TERect& zone, double zoom, int32_t x, int32_t y);
// The same for the subsystem's zone at its zoom; pzhNone without one.
int32_t PrintZoneHandleAt(const TMacroBlock* subsystem, int32_t x, int32_t y);

// Inverts the frame's bands, each side cut in three pieces; the frame is
// moved by minus (shiftX, shiftY) (the scroll position in the large-zoom
// mode). Nothing for an empty zone.
void DrawPrintZoneFrame(QPainter& canvas, const TERect& zone, double zoom, int32_t shiftX = 0,
                        int32_t shiftY = 0);
// The subsystem's zone at its zoom.
void DrawPrintZoneFrame(QPainter& canvas, const TMacroBlock* subsystem, int32_t shiftX = 0,
                        int32_t shiftY = 0);

// "Отключить зону печати": no zone, not shown, not used for printing.
void ClearPrintZone(TMacroBlock* subsystem);
// "Показывать зону печати": toggles whether the window shows the zone.
void ToggleShowPrintZone(TMacroBlock* subsystem);
