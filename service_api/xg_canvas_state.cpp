// The XG drawing state kept beside the canvas and the mappings from the
// classic drawing codes to Qt.

#include "service_api/xg_canvas_state.h"

#include <QFont>

#include <cmath>
#include <numbers>

#include "foundation/color_refs.h"
#include "foundation/font_heights.h"
#include "foundation/font_options.h"

namespace {

// One state serves the whole program, so values set for one canvas are lost once another canvas
// asks for its state.
TXGCanvasState gXGCanvasState;

// std::lround takes halves away from zero: 2.5 becomes 3 and -2.5 becomes -3.
int32_t XGRounded(double value) { return static_cast<int32_t>(std::lround(value)); }

// The parametric angle (degrees) of the ellipse point on the ray through
// (x, y) from the centre; y grows downward on the canvas.
double XGEllipseAngle(const QRect& rect, int32_t x, int32_t y) {
  // Uses the width, not right(), because QRect::right() is left + width - 1 and would shift the
  // centre by half a pixel.
  const double cx = rect.left() + (rect.width()) / 2.0;
  const double cy = rect.top() + (rect.height()) / 2.0;
  const double a = rect.width() / 2.0;
  const double b = rect.height() / 2.0;
  const double dx = x - cx;
  const double dy = cy - y;
  // Scaling dy by a and dx by b turns the ray's angle into the ellipse parameter that Qt's arcs
  // use. In a 200 by 100 rectangle at (0, 0), the point (200, 0) has dx 100 and dy 50, so both
  // products are 5000 and the result is 45 degrees, not the ray's own 26.6. The 1.0 stands in for
  // a zero half-axis, which would wipe out the other coordinate.
  double t = std::atan2(dy * (a > 0 ? a : 1.0), dx * (b > 0 ? b : 1.0)) * 180.0 / std::numbers::pi;
  if (t < 0) t += 360.0;
  return t;
}

}  // namespace

TXGCanvasState& XGStateOf(QPainter* canvas) {
  const QPaintDevice* device = canvas ? canvas->device() : nullptr;
  // The device is compared too, because the same painter object can end on one surface and begin
  // on another.
  if (gXGCanvasState.Canvas != canvas || gXGCanvasState.Device != device) {
    gXGCanvasState = TXGCanvasState();
    gXGCanvasState.Canvas = canvas;
    gXGCanvasState.Device = device;
    // A null canvas has no pen to read, so its state keeps font colour 0.
    if (canvas) gXGCanvasState.FontColor = QColorToColorRef(canvas->pen().color());
  }
  return gXGCanvasState;
}

// Also clears the canvas pointer. This matters when a new painter may get the address of a
// destroyed one on the same device, as XGStateOf compares only pointers.
void XGForgetState() { gXGCanvasState = TXGCanvasState(); }

uint8_t XGPenStyleCode(int32_t style) {
  switch (style) {
    case 0:
    case 1:
    case 2:
    case 3:
    case 4:
    // The cast is reached only for the listed values, so a larger number cannot wrap into a valid
    // style: 256 gives 5, not 0.
    case 6: return static_cast<uint8_t>(style);
    default: return 5;
  }
}

QPainter::CompositionMode XGMixMode(int32_t rop2, bool* drawsNothing) {
  // Written on every call, so the caller need not preset the flag.
  if (drawsNothing) *drawsNothing = rop2 == 11;
  switch (rop2) {
    case 1: return QPainter::RasterOp_ClearDestination;            // black
    case 2: return QPainter::RasterOp_NotSourceAndNotDestination;  // not (pen or dest)
    case 3: return QPainter::RasterOp_NotSourceAndDestination;     // dest and not pen
    case 4: return QPainter::RasterOp_NotSource;                   // not pen
    case 5: return QPainter::RasterOp_SourceAndNotDestination;     // pen and not dest
    case 6: return QPainter::RasterOp_NotDestination;              // not dest
    case 7: return QPainter::RasterOp_SourceXorDestination;        // pen xor dest
    case 8: return QPainter::RasterOp_NotSourceOrNotDestination;   // not (pen and dest)
    case 9: return QPainter::RasterOp_SourceAndDestination;        // pen and dest
    case 10: return QPainter::RasterOp_NotSourceXorDestination;    // not (pen xor dest)
    case 11: return QPainter::CompositionMode_Destination;         // dest unchanged
    case 12: return QPainter::RasterOp_NotSourceOrDestination;     // dest or not pen
    case 14: return QPainter::RasterOp_SourceOrNotDestination;     // pen or not dest
    case 15: return QPainter::RasterOp_SourceOrDestination;        // pen or dest
    case 16: return QPainter::RasterOp_SetDestination;             // white
    default: return QPainter::CompositionMode_SourceOver;          // 13 and others: copy
  }
}

Qt::BrushStyle XGBrushStyle(int32_t style) {
  switch (style) {
    case 1: return Qt::SolidPattern;
    case 2: return Qt::BDiagPattern;
    case 3: return Qt::CrossPattern;
    case 4: return Qt::DiagCrossPattern;
    case 5: return Qt::FDiagPattern;
    case 6: return Qt::HorPattern;
    case 7: return Qt::VerPattern;
    default: return Qt::NoBrush;
  }
}

QRect XGShapeRect(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  const int32_t left = std::min(x1, x2), right = std::max(x1, x2);
  const int32_t top = std::min(y1, y2), bottom = std::max(y1, y2);
  // An outline drawn by Qt with a one-pixel pen reaches left + width, hence the extra 1. Corners
  // 10 and 20 give left 10 and width 9, so the last pixel is 19. Equal or adjacent corners would
  // give a negative size, which is held at 0.
  return QRect(left, top, std::max(0, right - left - 1), std::max(0, bottom - top - 1));
}

void XGArcAngles(const QRect& rect, int32_t x3, int32_t y3, int32_t x4, int32_t y4,
                 int32_t* start16, int32_t* span16) {
  const double start = XGEllipseAngle(rect, x3, y3);
  const double end = XGEllipseAngle(rect, x4, y4);
  // Turned into a counter-clockwise sweep above 0 and up to 360 degrees. From 90 to 0 the
  // difference is -90, which becomes 270, or 4320 sixteenths; equal angles become 360, or 5760.
  double span = end - start;
  while (span <= 0) span += 360.0;
  if (start16) *start16 = XGRounded(start * 16.0);
  if (span16) *span16 = XGRounded(span * 16.0);
}

int32_t XGIconPlace(int32_t start, int32_t extent, int32_t icon, int32_t delta, double zoom,
                    int32_t align) {
  // With start 10, extent 100, icon 32, delta 4 and zoom 1.5 the shift is 6. Negative alignment
  // gives 16, positive gives 72 and centred gives 44, where the shift plays no part.
  const int32_t shift = XGRounded(delta * zoom);
  if (align < 0) return start + shift;
  if (align > 0) return start + extent - icon - shift;
  return start + (extent - icon) / 2;
}

void XGApplyFontRequest(const TXGFontRequest& request, QFont& font, TXGCanvasState& state) {
  // A zero mask applies fields the caller left at their defaults as well, such as an empty face or
  // height 0.
  const uint32_t parts = request.Parts == 0 ? kXGFontAllParts : request.Parts;
  if (parts & xgfFace) font.setFamily(request.Face);
  if (parts & xgfSize) SetFontHeight(font, FontHeightFromPoints(request.SizeOrHeight));
  // Size and height share one field. When both bits are set, this later call decides and the value
  // counts as a height.
  if (parts & xgfHeight) SetFontHeight(font, request.SizeOrHeight);
  if (parts & xgfCharset)
    state.FontCharset = EffectiveFontCharset(static_cast<uint8_t>(request.Charset));
  // Colour, character set and angle go to the state rather than the font, so the drawing code must
  // read them from there.
  if (parts & xgfColor) state.FontColor = request.Color;
  if (parts & xgfBold) font.setBold(request.Bold);
  if (parts & xgfItalic) font.setItalic(request.Italic);
  if (parts & xgfUnderline) font.setUnderline(request.Underline);
  if (parts & xgfStrikeOut) font.setStrikeOut(request.StrikeOut);
  // Tenths win when both angle bits are set. An angle of 45 is stored as 45 (4.5 degrees) here and
  // as 450 through the whole-degree bit.
  if (parts & xgfAngleTenths)
    state.FontAngle = request.Angle;
  else if (parts & xgfAngle)
    state.FontAngle = request.Angle * 10;
  // Runs whatever parts were selected, after the other font changes.
  ApplyFontQuality(&font);
}
