#pragma once
// What the XG drawing functions keep beside the canvas: the classic canvas
// has a font colour, a text angle, a pen position and an inside-frame pen
// that a QPainter lacks. The state belongs to one canvas and starts afresh
// when another canvas becomes current. Also the plain mappings from the
// classic pen, brush, mix-mode and font codes to Qt, the arc angles and
// the placement of an icon on a block, so that they are checked apart from
// any canvas. Drawing runs on the main thread; nothing here locks.

#include <QPainter>
#include <QPoint>
#include <QRect>

#include <cstdint>

struct TXGCanvasState {
  const QPainter* Canvas = nullptr;  // the canvas the values belong to
  const QPaintDevice* Device = nullptr;  // and the surface it painted then
  uint32_t FontColor = 0;            // COLORREF
  int32_t FontAngle = 0;             // tenths of a degree, counter-clockwise
  uint8_t FontCharset = 1;
  QPoint PenPos;
};

// The state of `canvas`: the kept one when it belongs to that canvas,
// otherwise a fresh one (font colour from the canvas's pen, angle 0, pen
// position (0, 0)).
TXGCanvasState& XGStateOf(QPainter* canvas);
// Forgets the kept state: the next call starts afresh.
void XGForgetState();

// Pen styles: 0 solid, 1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot and 6 inside
// frame stay; every other value is 5, no line.
uint8_t XGPenStyleCode(int32_t style);
// The mode of a classic binary raster operation (1 to 16); any other value
// copies the pen. `drawsNothing` (may be null) tells the operation that
// leaves the destination alone (11).
QPainter::CompositionMode XGMixMode(int32_t rop2, bool* drawsNothing);
// Brush styles: 1 solid, 2 backward diagonal, 3 cross, 4 diagonal cross,
// 5 forward diagonal, 6 horizontal, 7 vertical; any other value no fill.
Qt::BrushStyle XGBrushStyle(int32_t style);

// The rectangle Qt draws for the classic shape corners (x1, y1)-(x2, y2):
// the right and bottom edges lie inside, one pixel before x2 and y2; the
// corners in either order.
QRect XGShapeRect(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
// Start and span (1/16 degree, counter-clockwise) of the arc of the ellipse
// in `rect` from the ray through (x3, y3) to the ray through (x4, y4);
// equal rays give the full ellipse.
void XGArcAngles(const QRect& rect, int32_t x3, int32_t y3, int32_t x4, int32_t y4,
                 int32_t* start16, int32_t* span16);

// One axis of an icon placed in a block: negative alignment at start +
// delta × zoom, positive at start + extent − icon − delta × zoom, 0 centred
// (the halving truncating toward zero). Products rounded to pixels.
int32_t XGIconPlace(int32_t start, int32_t extent, int32_t icon, int32_t delta, double zoom,
                    int32_t align);

// Font parts of the XG font functions.
enum : uint32_t {
  xgfColor = 0x4,
  xgfFace = 0x10,
  xgfSize = 0x20,
  xgfHeight = 0x40,
  xgfCharset = 0x80,
  xgfAngle = 0x100,
  xgfBold = 0x400,
  xgfItalic = 0x800,
  xgfUnderline = 0x1000,
  xgfStrikeOut = 0x2000,
  xgfAngleTenths = 0x4000,
};
// The parts a mask of 0 selects: all but the size and the tenths angle.
constexpr uint32_t kXGFontAllParts = xgfColor | xgfFace | xgfHeight | xgfCharset | xgfAngle |
                                     xgfBold | xgfItalic | xgfUnderline | xgfStrikeOut;

// The values of one XG font call.
struct TXGFontRequest {
  uint32_t Parts = 0;
  QString Face;
  int32_t SizeOrHeight = 0;
  uint32_t Color = 0;
  int32_t Charset = 1;
  int32_t Angle = 0;
  bool Bold = false, Italic = false, Underline = false, StrikeOut = false;
};
// Applies the selected parts to the font and the state (colour, character
// set, angle in tenths), then the font quality option.
void XGApplyFontRequest(const TXGFontRequest& request, QFont& font, TXGCanvasState& state);
