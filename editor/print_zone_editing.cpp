/*
 * Finds, draws and switches the print zone's frame in the scheme window. Hit testing and drawing
 * both start from PrintZoneFrameOf, so the handles lie where the bands appear. The versions taking
 * a subsystem read its zone and zoom and pass them to the versions taking a rectangle; the last
 * two functions change the subsystem but draw nothing.
 */
#include "editor/print_zone_editing.h"

#include <QPainter>

#include "scheme/macro_block.h"

namespace {
// Half the width of a handle band, in pixels.
constexpr int32_t kPrintZoneGrip = 4;
// Gap between the pieces of a side.
constexpr int32_t kPrintZoneGap = 2;

// Inverts the pixels from (x0, y0) up to, not including, (x1, y1).
void InvertPrintZoneBand(QPainter& canvas, int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
  // In a narrow frame the middle piece has no length left and is skipped.
  if (x1 <= x0 || y1 <= y0) return;
  // The caller's raster operation inverts what is there, so the colour has no effect.
  canvas.fillRect(QRect(x0, y0, x1 - x0, y1 - y0), Qt::black);
}
}  // namespace

TPrintZoneFrame PrintZoneFrameOf(const TERect& zone, double zoom) {
  TPrintZoneFrame f;
  // Left 10 and width 20 at zoom 1.5 give L = 13 and R = 46.
  f.L = static_cast<int32_t>((zone.Left - 1.0) * zoom);
  f.T = static_cast<int32_t>((zone.Top - 1.0) * zoom);
  f.R = static_cast<int32_t>((double(zone.Left) + zone.Width + 1.0) * zoom);
  f.B = static_cast<int32_t>((double(zone.Top) + zone.Height + 1.0) * zoom);
  return f;
}

TERect SubsystemPrintZoneRect(const TMacroBlock* subsystem) {
  if (!subsystem) return TERect();
  const TMacroBlock::TPrintZone& zone = subsystem->PrintZone;
  return TERect(zone.Left, zone.Top, zone.Width, zone.Height);
}

int32_t PrintZoneHandleAt(const TERect& zone, double zoom, int32_t x, int32_t y) {
  if (zone.IsEmpty()) return pzhNone;
  const TPrintZoneFrame f = PrintZoneFrameOf(zone, zoom);
  const int32_t g = kPrintZoneGrip;
  if (x < f.L - g || x > f.R + g || y < f.T - g || y > f.B + g) return pzhNone;
  // Points strictly inside are no handle: the grip covers the edge and four pixels outside it.
  if (f.L < x && x < f.R && f.T < y && y < f.B) return pzhNone;
  // Corners reach four pixels along each side. In a tiny frame left is tested before right and top
  // before bottom.
  if (x < f.L + g) return y < f.T + g ? pzhTopLeft : y > f.B - g ? pzhBottomLeft : pzhLeft;
  if (x > f.R - g) return y < f.T + g ? pzhTopRight : y > f.B - g ? pzhBottomRight : pzhRight;
  return y < f.T + g ? pzhTop : pzhBottom;
}

int32_t PrintZoneHandleAt(const TMacroBlock* subsystem, int32_t x, int32_t y) {
  if (!subsystem) return pzhNone;
  return PrintZoneHandleAt(SubsystemPrintZoneRect(subsystem), subsystem->Zoom, x, y);
}

void DrawPrintZoneFrame(QPainter& canvas, const TERect& zone, double zoom, int32_t shiftX,
                        int32_t shiftY) {
  if (zone.IsEmpty()) return;
  TPrintZoneFrame f = PrintZoneFrameOf(zone, zoom);
  f.L -= shiftX;
  f.R -= shiftX;
  f.T -= shiftY;
  f.B -= shiftY;
  const int32_t g = kPrintZoneGrip;
  const int32_t gap = kPrintZoneGap;
  canvas.save();
  canvas.setCompositionMode(QPainter::RasterOp_NotDestination);
  // With L = 13 and R = 46 the pieces run 9 to 17, 19 to 40 and 42 to 50.
  for (const int32_t y0 : {f.T - g, f.B}) {
    InvertPrintZoneBand(canvas, f.L - g, y0, f.L + g, y0 + g);
    InvertPrintZoneBand(canvas, f.L + g + gap, y0, f.R - g - gap, y0 + g);
    InvertPrintZoneBand(canvas, f.R - g, y0, f.R + g, y0 + g);
  }
  // The columns stay between T and B, clear of the rows when the frame is at least four pixels
  // high; a pixel inverted twice would disappear.
  for (const int32_t x0 : {f.L - g, f.R}) {
    InvertPrintZoneBand(canvas, x0, f.T, x0 + g, f.T + g);
    InvertPrintZoneBand(canvas, x0, f.T + g + gap, x0 + g, f.B - g - gap);
    InvertPrintZoneBand(canvas, x0, f.B - g, x0 + g, f.B);
  }
  canvas.restore();
}

void DrawPrintZoneFrame(QPainter& canvas, const TMacroBlock* subsystem, int32_t shiftX,
                        int32_t shiftY) {
  if (subsystem)
    DrawPrintZoneFrame(canvas, SubsystemPrintZoneRect(subsystem), subsystem->Zoom, shiftX, shiftY);
}

void ClearPrintZone(TMacroBlock* subsystem) {
  if (!subsystem) return;
  subsystem->PrintZone = TMacroBlock::TPrintZone();
  // Clears this one bit and keeps the other editor flags.
  subsystem->EditorFlags &= ~uint32_t(efShowPrintZone);
}

void ToggleShowPrintZone(TMacroBlock* subsystem) {
  if (subsystem) subsystem->EditorFlags ^= uint32_t(efShowPrintZone);
}
