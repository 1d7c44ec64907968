// The XG drawing functions: pen, brush and font of the current canvas (the
// canvas of the model call in progress), shapes and texts in the canvas's
// drawing coordinates, clipping, the standard icons, the calling block's
// picture, bitmaps and block coordinates on the canvas. Shapes follow the classic
// canvas: the right and bottom edges of a rectangle lie one pixel inside,
// texts are placed by their top-left corner and fill their box with the
// brush unless the brush is clear.

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPolygon>
#include <QRegion>
#include <QString>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "execution/block_call_stack.h"
#include "foundation/color_refs.h"
#include "foundation/font_heights.h"
#include "foundation/font_options.h"
#include "foundation/gdi_canvas.h"
#include "foundation/scaled_pen.h"
#include "scheme/block.h"
#include "scheme/block_draw_context.h"
#include "scheme/macro_block.h"
#include "scheme/model_call_gate.h"
#include "service_api/model_text_results.h"
#include "service_api/service_handles.h"
#include "service_api/xg_canvas_state.h"
#include "service_api/xg_drawing_hooks.h"
#include "service_api/zpx_model_api.h"

namespace {

// Draws for a model on the painter of the block call in progress, which is looked up again on each
// call; without one the drawing functions do nothing. Pen settings live both in the call's pen
// record and in the painter, while the font colour, the text angle and the line position are kept
// in the painter's TXGCanvasState. Settings must therefore precede the shapes and texts meant to
// use them. The A and W exports differ only in text conversion and share templates. The
// coordinates of an icon or point on a block come from the draw context during a draw call and
// from the block itself otherwise.
QPainter* XGCanvas() { return BFStack().CurrentCanvas(); }

// The pen record of the current entry, which the pen functions keep up to
// date together with the canvas's pen.
TBFPen* XGPenRecord() { return BFStack().MutableCurrentPen(); }

// Pen parts.
enum : uint32_t { xgpStyle = 1, xgpWidth = 2, xgpColor = 4, xgpMode = 8 };
// Brush parts.
enum : uint32_t { xgbStyle = 1, xgbColor = 4 };

// Rebuilds the painter's pen from the whole record, so a caller updates the record first. Width 1
// gets a cosmetic pen, which stays one device pixel wide at any scaling of the canvas; other
// widths, 0 included, go to SetScaledPen. The flat cap keeps dashes and dots from growing into
// their gaps.
void XGSetPen(QPainter* canvas, const TBFPen& record) {
  if (record.Width == 1) {
    QPen pen(ColorRefToQColor(record.Color));
    pen.setWidth(1);
    pen.setCosmetic(true);
    pen.setCapStyle(Qt::FlatCap);
    switch (record.Style) {
      case 1: pen.setStyle(Qt::DashLine); break;
      case 2: pen.setStyle(Qt::DotLine); break;
      case 3: pen.setStyle(Qt::DashDotLine); break;
      case 4: pen.setStyle(Qt::DashDotDotLine); break;
      case 5: pen.setStyle(Qt::NoPen); break;
      // The inside-frame style 6 lands here too: at width 1 it is a plain solid line, and
      // XGPenShapeRect makes no inset for it either.
      default: pen.setStyle(Qt::SolidLine); break;
    }
    canvas->setPen(pen);
  } else {
    SetScaledPen(canvas, record.Color, record.Style, record.Width);
  }
}

// The shape rectangle; for an inside-frame pen the line's centre runs half
// the pen width inside the corners, so that the whole line stays within.
QRectF XGPenShapeRect(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  const TBFPen* pen = BFStack().CurrentPen();
  if (pen && pen->Style == 6 && pen->Width > 1) {
    // With width 4 and corners (10, 10) and (30, 20), half is 2 and the result starts at (12, 12)
    // with size 16 by 6, so the stroke covers exactly 10 to 30 and 10 to 20.
    const double half = pen->Width / 2.0;
    // The minimum and the absolute difference accept the corners in either order. The limit of 0
    // covers a box narrower than its pen: 3 wide with a pen of 10 would otherwise give a width of
    // -7.
    return QRectF(std::min(x1, x2) + half, std::min(y1, y2) + half,
                  std::max(0.0, std::abs(x2 - x1) - 2 * half),
                  std::max(0.0, std::abs(y2 - y1) - 2 * half));
  }
  return QRectF(XGShapeRect(x1, y1, x2, y2));
}

// Runs `draw` with the copy mode: fills and texts of the classic canvas do
// not follow the pen's mix mode.
template <class F>
void XGWithCopyMode(QPainter* canvas, F draw) {
  // Only the composition mode is put back, which is cheaper than a full save; anything else that
  // draw changes on the painter stays changed.
  const QPainter::CompositionMode mode = canvas->compositionMode();
  canvas->setCompositionMode(QPainter::CompositionMode_SourceOver);
  draw();
  canvas->setCompositionMode(mode);
}

// Draws one line of text with its background. Everything happens between save and restore, because
// the clip, the rotation and the text colour set as pen must not reach the model's next shape.
// With a clip box the whole box is filled, unrotated; without one only the text's own extent is
// filled, and it turns with the text.
void XGTextAt(QPainter* canvas, int32_t x, int32_t y, const QString& text, const QRect* clip) {
  TXGCanvasState& state = XGStateOf(canvas);
  canvas->save();
  canvas->setCompositionMode(QPainter::CompositionMode_SourceOver);
  // An existing clip, such as one from zpxXGSetClipRect, is narrowed rather than replaced, so that
  // text in a box cannot paint outside it.
  if (clip) canvas->setClipRect(*clip, canvas->hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
  const QFontMetrics metrics(canvas->font());
  const QBrush brush = canvas->brush();
  // This has to come before the translation, since the box is given in the canvas's coordinates
  // and not relative to (x, y).
  if (clip && brush.style() != Qt::NoBrush) canvas->fillRect(*clip, brush.color());
  canvas->translate(x, y);
  // The angle is counted in tenths of a degree counter-clockwise, while QPainter turns clockwise
  // in degrees: 900 becomes rotate(-90) and the text runs upwards.
  if (state.FontAngle != 0) canvas->rotate(-state.FontAngle / 10.0);
  if (!clip && brush.style() != Qt::NoBrush)
    canvas->fillRect(QRect(0, 0, metrics.horizontalAdvance(text), metrics.height()),
                     brush.color());
  canvas->setPen(ColorRefToQColor(state.FontColor));
  // QPainter places text by its baseline; moving down by the ascent puts the top of the line at
  // (x, y).
  canvas->drawText(0, metrics.ascent(), text);
  canvas->restore();
}

// Has no general definition: only the two character types below are supported, and a use with
// another type fails to link.
template <class TChar>
QString XGText(const TChar* text);
template <>
QString XGText<char>(const char* text) {
  return ModelTextA(text);
}
template <>
QString XGText<ZPX_WCHAR>(const ZPX_WCHAR* text) {
  return ModelTextW(text);
}

template <class TChar>
void XGTextOut(int32_t x, int32_t y, const TChar* text) {
  QPainter* canvas = XGCanvas();
  if (!canvas || !text) return;
  XGTextAt(canvas, x, y, XGText(text), nullptr);
}

// Text cut to a box; without a box it behaves as XGTextOut does. The position is separate from the
// box, so the text may start outside it and be partly cut off.
template <class TChar>
void XGTextRect(int32_t x, int32_t y, const TChar* text, const ZPX_XGRECT* rect) {
  QPainter* canvas = XGCanvas();
  if (!canvas || !text) return;
  if (!rect) {
    XGTextAt(canvas, x, y, XGText(text), nullptr);
    return;
  }
  // The record's right and bottom edges are exclusive, whereas this QRect constructor takes the
  // last pixel inside: left 0 and right 10 give columns 0 to 9.
  const QRect clip(QPoint(rect->left, rect->top), QPoint(rect->right - 1, rect->bottom - 1));
  XGTextAt(canvas, x, y, XGText(text), &clip);
}

// Works on a copy of the painter's font and sets it back at the end, as a QPainter's font cannot
// be changed in place. The canvas state goes along with the request because QFont has no room for
// a text colour or an angle.
template <class TChar>
void XGSetFont(uint32_t parts, const TChar* face, int32_t sizeOrHeight, uint32_t color,
               int32_t charset, int32_t angle, int32_t bold, int32_t italic, int32_t underline,
               int32_t strikeOut) {
  QPainter* canvas = XGCanvas();
  if (!canvas) return;
  TXGFontRequest request;
  request.Parts = parts;
  request.Face = XGText(face);
  request.SizeOrHeight = sizeOrHeight;
  request.Color = color;
  request.Charset = charset;
  request.Angle = angle;
  request.Bold = bold != 0;
  request.Italic = italic != 0;
  request.Underline = underline != 0;
  request.StrikeOut = strikeOut != 0;
  QFont font = canvas->font();
  XGApplyFontRequest(request, font, XGStateOf(canvas));
  canvas->setFont(font);
}

// The A and W records share these field names and differ in the face name, so the caller converts
// the face and passes it in. Unlike XGSetFont there is no part mask: each call replaces the
// family, height, styles, colour and angle together.
template <class TLogFont>
void XGSetLogFont(const TLogFont* record, uint32_t color, const QString& face) {
  QPainter* canvas = XGCanvas();
  if (!canvas || !record) return;
  TXGCanvasState& state = XGStateOf(canvas);
  QFont font = canvas->font();
  font.setFamily(face);
  SetFontHeight(font, record->lfHeight);
  // The weight is reduced to two steps: 400 gives a normal font, 600 and 700 a bold one.
  font.setBold(record->lfWeight >= 600);
  font.setItalic(record->lfItalic != 0);
  font.setUnderline(record->lfUnderline != 0);
  font.setStrikeOut(record->lfStrikeOut != 0);
  font.setStyleStrategy(FontQualityStrategy(record->lfQuality));
  state.FontCharset = record->lfCharSet;
  // The escapement is already in tenths of a degree, the unit XGTextAt expects, and needs no
  // conversion.
  state.FontAngle = record->lfEscapement;
  state.FontColor = color;
  canvas->setFont(font);
}

// Runs before XGSetLogFont has looked at the record, as its result is an argument of that call, so
// null has to be handled here too.
QString XGFaceOfA(const ZPX_LOGFONTA* record) {
  if (!record) return QString();
  // The length is limited to 32 because a name that fills the whole field has no terminating zero.
  return QString::fromUtf8(record->lfFaceName, static_cast<qsizetype>(
                                                   strnlen(record->lfFaceName, 32)));
}

QString XGFaceOfW(const ZPX_LOGFONTW* record) {
  if (!record) return QString();
  qsizetype n = 0;
  while (n < 32 && record->lfFaceName[n]) ++n;
  return QString::fromUtf16(record->lfFaceName, n);
}

// Sets the font from a service record, scaled by zoom: SizePriority chooses the point size,
// otherwise the pixel height counts. A Height of 15 at zoom 1.5 is 22.5, rounds to 23 and is
// passed on as -23. The text angle in the canvas state is not touched, so an earlier angle stays
// in force.
void XGSetFontByRecord(const ZPX_SERVFONTPARAMS* record, double zoom, bool wide) {
  QPainter* canvas = XGCanvas();
  // servSize is the size the library allocated. A shorter record is ignored as a whole, since the
  // copy below reads all of it.
  if (!canvas || !record || record->servSize < static_cast<int32_t>(sizeof(ZPX_SERVFONTPARAMS)))
    return;
  ZPX_SERVFONTPARAMS copy;
  // The caller's record is const, so the closing zeros are written into a copy. They stop the
  // conversions below, which read up to a zero, even when a name field came without one.
  std::memcpy(&copy, record, sizeof copy);
  copy.NameA[255] = 0;
  copy.NameW[255] = 0;
  TXGCanvasState& state = XGStateOf(canvas);
  QFont font = canvas->font();
  font.setFamily(wide ? QString::fromUtf16(copy.NameW) : QString::fromUtf8(copy.NameA));
  state.FontCharset = EffectiveFontCharset(static_cast<uint8_t>(copy.CharSet));
  // The record's height is the character height in pixels.
  if (copy.SizePriority)
    SetFontHeight(font, FontHeightFromPoints(static_cast<int32_t>(std::lround(copy.Size * zoom))));
  else
    SetFontHeight(font, -static_cast<int32_t>(std::lround(copy.Height * zoom)));
  state.FontColor = copy.Color;
  font.setBold(copy.Bold != 0);
  font.setItalic(copy.Italic != 0);
  font.setUnderline(copy.Underline != 0);
  font.setStrikeOut(copy.StrikeOut != 0);
  ApplyFontQuality(&font);
  canvas->setFont(font);
}

// Measures with the current font, or with the application's default font when there is no canvas,
// so it can be called outside drawing. The height belongs to the font and does not depend on the
// text; the angle is not taken into account.
template <class TChar>
void XGTextSize(const TChar* text, int32_t* width, int32_t* height) {
  QPainter* canvas = XGCanvas();
  const QFontMetrics metrics(canvas ? canvas->font() : QFont());
  const QString s = XGText(text);
  if (width) *width = metrics.horizontalAdvance(s);
  if (height) *height = metrics.height();
}

// The common guard of the shape functions: without a canvas the body is not run at all.
template <class F>
void XGDraw(F draw) {
  if (QPainter* canvas = XGCanvas()) draw(canvas);
}

// The count must not be negative and the points must not be null; XGPolyShape checks both before
// calling.
QPolygon XGPolygonOf(const ZPX_XGPOINT* points, int32_t count) {
  QPolygon polygon(count);
  for (int32_t i = 0; i < count; ++i) polygon.setPoint(i, points[i].x, points[i].y);
  return polygon;
}

// Arcs, pies and chords: the bounding rectangle and the two points that give
// the start and end angles; `draw` takes the pen-adjusted rectangle.
template <class F>
void XGArcShape(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3, int32_t y3,
                int32_t x4, int32_t y4, F draw) {
  XGDraw([&](QPainter* c) {
    int32_t start = 0, span = 0;
    // The angles come from the full rectangle, not from the one inset for the pen, so the pen
    // width does not shift where an arc begins or ends. normalized() lets the corners come in any
    // order. QPainter reads start and span in sixteenths of a degree, a quarter turn being 1440.
    XGArcAngles(QRect(QPoint(x1, y1), QPoint(x2, y2)).normalized(), x3, y3, x4, y4, &start,
                &span);
    draw(c, XGPenShapeRect(x1, y1, x2, y2), start, span);
  });
}

// Polygons and polylines: 0 without a canvas or with fewer than two points.
template <class F>
int32_t XGPolyShape(const ZPX_XGPOINT* points, int32_t count, F draw) {
  QPainter* canvas = XGCanvas();
  if (!canvas || !points || count < 2) return 0;
  draw(canvas, XGPolygonOf(points, count));
  return 1;
}

// Without a gate installed the answer is false, the same as when no calculation mode is on.
bool XGCalcMode() {
  TModelCallGate* gate = ModelCallGate();
  return gate && gate->CalcMode();
}

// The zoom belongs to the subsystem that contains the block; a block without a parent counts as
// unzoomed.
double XGBlockZoom(const TBlock* block) { return block->Parent ? block->Parent->Zoom : 1.0; }

}  // namespace

extern "C" {

// Changes the selected parts and keeps the others. With parts 2 and width 3, only the record's
// width changes, and the pen is then rebuilt with the old style and colour.
void ZPX_CALL zpxXGSetPenStyle(uint32_t parts, int32_t style, int32_t width, uint32_t color,
                               int32_t mode) {
  QPainter* canvas = XGCanvas();
  TBFPen* record = XGPenRecord();
  if (!canvas || !record) return;
  if (parts == 0) parts = xgpStyle | xgpWidth | xgpColor | xgpMode;
  // The mix mode is not part of the record: it is held by the painter as its composition mode,
  // which is why fills and texts have to switch it off for themselves.
  if (parts & xgpMode) canvas->setCompositionMode(XGMixMode(mode, nullptr));
  if (parts & xgpStyle) record->Style = XGPenStyleCode(style);
  if (parts & xgpColor) record->Color = color;
  if (parts & xgpWidth) record->Width = width;
  // Needed even when a single part changed, because the width decides between the cosmetic and the
  // scaled pen.
  XGSetPen(canvas, *record);
}

// Starts from the painter's brush, so a part that is not selected keeps its value.
void ZPX_CALL zpxXGSetBrushStyle(uint32_t parts, int32_t style, uint32_t color) {
  QPainter* canvas = XGCanvas();
  if (!canvas) return;
  if (parts == 0) parts = xgbStyle | xgbColor;
  QBrush brush = canvas->brush();
  bool clear = false;
  if (parts & xgbStyle) {
    brush.setStyle(XGBrushStyle(style));
    clear = brush.style() == Qt::NoBrush;
  }
  // Choosing no fill leaves the old colour in the brush, ready for a later call that sets only a
  // style. A call with the colour part alone stores the colour even in a clear brush, which stays
  // clear.
  if ((parts & xgbColor) && !clear) brush.setColor(ColorRefToQColor(color));
  canvas->setBrush(brush);
}

void ZPX_CALL zpxXGSetFontA(uint32_t parts, const char* face, int32_t sizeOrHeight,
                            uint32_t color, int32_t charset, int32_t angle, int32_t bold,
                            int32_t italic, int32_t underline, int32_t strikeOut) {
  XGSetFont(parts, face, sizeOrHeight, color, charset, angle, bold, italic, underline, strikeOut);
}

void ZPX_CALL zpxXGSetFontW(uint32_t parts, const ZPX_WCHAR* face, int32_t sizeOrHeight,
                            uint32_t color, int32_t charset, int32_t angle, int32_t bold,
                            int32_t italic, int32_t underline, int32_t strikeOut) {
  XGSetFont(parts, face, sizeOrHeight, color, charset, angle, bold, italic, underline, strikeOut);
}

void ZPX_CALL zpxXGSetLogFontA(const struct ZPX_LOGFONTA* font, uint32_t color) {
  XGSetLogFont(font, color, XGFaceOfA(font));
}

void ZPX_CALL zpxXGSetLogFontW(const struct ZPX_LOGFONTW* font, uint32_t color) {
  XGSetLogFont(font, color, XGFaceOfW(font));
}

void ZPX_CALL zpxXGSetFontByParStrA(const struct ZPX_SERVFONTPARAMS* font, double zoom) {
  XGSetFontByRecord(font, zoom, false);
}

void ZPX_CALL zpxXGSetFontByParStrW(const struct ZPX_SERVFONTPARAMS* font, double zoom) {
  XGSetFontByRecord(font, zoom, true);
}

// Gives the size of the height without its sign, which in font heights only tells how the number
// is meant.
int32_t ZPX_CALL zpxXGFontSizeToHeight(int32_t size) {
  return std::abs(FontHeightFromPoints(size));
}

void ZPX_CALL zpxXGGetTextSizeA(const char* text, int32_t* width, int32_t* height) {
  XGTextSize(text, width, height);
}

void ZPX_CALL zpxXGGetTextSizeW(const ZPX_WCHAR* text, int32_t* width, int32_t* height) {
  XGTextSize(text, width, height);
}

void ZPX_CALL zpxXGRectangle(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  XGDraw([&](QPainter* c) { c->drawRect(XGPenShapeRect(x1, y1, x2, y2)); });
}

void ZPX_CALL zpxXGFillRect(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  XGDraw([&](QPainter* c) {
    const QBrush brush = c->brush();
    if (brush.style() == Qt::NoBrush) return;
    // Without the copy mode a pen set to some other raster operation would mix the fill with what
    // is already on the canvas.
    XGWithCopyMode(c, [&] {
      // The second corner is exclusive, hence the -1: (0, 0) to (10, 10) fills 10 by 10 pixels,
      // columns and rows 0 to 9.
      c->fillRect(QRect(QPoint(x1, y1), QPoint(x2 - 1, y2 - 1)).normalized(), brush);
    });
  });
}

void ZPX_CALL zpxXGRoundRect(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t cornerWidth,
                             int32_t cornerHeight) {
  XGDraw([&](QPainter* c) {
    // The corner arguments are the full width and height of the corner ellipse, while Qt takes
    // radii: a cornerWidth of 8 becomes a radius of 4.
    c->drawRoundedRect(XGPenShapeRect(x1, y1, x2, y2), cornerWidth / 2.0, cornerHeight / 2.0);
  });
}

void ZPX_CALL zpxXGInvertRect(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  XGDraw([&](QPainter* c) {
    const QPainter::CompositionMode mode = c->compositionMode();
    // This operation inverts the destination and ignores the source, so the black below has no
    // effect on the result. Inverting the same rectangle twice brings the old picture back.
    c->setCompositionMode(QPainter::RasterOp_NotDestination);
    c->fillRect(QRect(QPoint(x1, y1), QPoint(x2 - 1, y2 - 1)).normalized(), Qt::black);
    c->setCompositionMode(mode);
  });
}

void ZPX_CALL zpxXGEllipse(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  XGDraw([&](QPainter* c) { c->drawEllipse(XGPenShapeRect(x1, y1, x2, y2)); });
}

void ZPX_CALL zpxXGArc(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3, int32_t y3,
                       int32_t x4, int32_t y4) {
  // drawArc strokes the curve and leaves the brush unused; the pie and the chord below close their
  // outline and fill it.
  XGArcShape(x1, y1, x2, y2, x3, y3, x4, y4,
             [](QPainter* c, const QRectF& r, int start, int span) { c->drawArc(r, start, span); });
}

void ZPX_CALL zpxXGPie(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3, int32_t y3,
                       int32_t x4, int32_t y4) {
  XGArcShape(x1, y1, x2, y2, x3, y3, x4, y4,
             [](QPainter* c, const QRectF& r, int start, int span) { c->drawPie(r, start, span); });
}

void ZPX_CALL zpxXGChord(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3, int32_t y3,
                         int32_t x4, int32_t y4) {
  XGArcShape(x1, y1, x2, y2, x3, y3, x4, y4,
             [](QPainter* c, const QRectF& r, int start, int span) {
               c->drawChord(r, start, span);
             });
}

int32_t ZPX_CALL zpxXGPolygon(const struct ZPX_XGPOINT* points, int32_t count) {
  // Joins the last point to the first and fills the inside with the brush; the polyline below
  // stays open and unfilled.
  return XGPolyShape(points, count, [](QPainter* c, const QPolygon& p) { c->drawPolygon(p); });
}

int32_t ZPX_CALL zpxXGPolyline(const struct ZPX_XGPOINT* points, int32_t count) {
  return XGPolyShape(points, count, [](QPainter* c, const QPolygon& p) { c->drawPolyline(p); });
}

void ZPX_CALL zpxXGTriangle(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3,
                            int32_t y3) {
  const ZPX_XGPOINT points[3] = {{x1, y1}, {x2, y2}, {x3, y3}};
  zpxXGPolygon(points, 3);
}

void ZPX_CALL zpxXGMoveTo(int32_t x, int32_t y) {
  // QPainter has no current position, so it is remembered in the canvas state for zpxXGLineTo;
  // nothing is drawn here.
  XGDraw([&](QPainter* c) { XGStateOf(c).PenPos = QPoint(x, y); });
}

void ZPX_CALL zpxXGLineTo(int32_t x, int32_t y) {
  XGDraw([&](QPainter* c) {
    TXGCanvasState& state = XGStateOf(c);
    c->drawLine(state.PenPos, QPoint(x, y));
    // The end becomes the next start: a move to (0, 0) followed by lines to (10, 0) and (10, 10)
    // draws two joined segments.
    state.PenPos = QPoint(x, y);
  });
}

void ZPX_CALL zpxXGSetPixel(int32_t x, int32_t y) {
  XGDraw([&](QPainter* c) {
    const QColor color = c->pen().color();
    // Filling a rectangle, rather than drawing a point, keeps the pen's width and style out of it.
    // The square is one unit of the drawing coordinates, so it grows with the canvas's scaling.
    XGWithCopyMode(c, [&] { c->fillRect(QRect(x, y, 1, 1), color); });
  });
}

void ZPX_CALL zpxXGTextOutA(int32_t x, int32_t y, const char* text) { XGTextOut(x, y, text); }

void ZPX_CALL zpxXGTextOutW(int32_t x, int32_t y, const ZPX_WCHAR* text) {
  XGTextOut(x, y, text);
}

void ZPX_CALL zpxXGTextRectA(int32_t x, int32_t y, const char* text,
                             const struct ZPX_XGRECT* rect) {
  XGTextRect(x, y, text, rect);
}

void ZPX_CALL zpxXGTextRectW(int32_t x, int32_t y, const ZPX_WCHAR* text,
                             const struct ZPX_XGRECT* rect) {
  XGTextRect(x, y, text, rect);
}

// Reads the draw context and needs no canvas. The caller's own record is filled and returned, so
// nothing has to be freed.
struct ZPX_XGRECT* ZPX_CALL zpxXGGetVisibleRect(struct ZPX_XGRECT* rect) {
  if (!rect) return nullptr;
  const int32_t* visible = BlockDrawContext().VisibleRect;
  rect->left = visible[0];
  rect->top = visible[1];
  rect->right = visible[2];
  rect->bottom = visible[3];
  return rect;
}

void ZPX_CALL zpxXGSetClipRect(const struct ZPX_XGRECT* rect) {
  QPainter* canvas = XGCanvas();
  TBlockDrawContext& context = BlockDrawContext();
  if (!rect) {
    // Clipping is switched off only when this function switched it on, as ModelClip records; a
    // clip set elsewhere survives a null call.
    if (context.ModelClip && canvas) canvas->setClipping(false);
    context.ModelClip = false;
    return;
  }
  if (!canvas) return;
  // The rectangle in device coordinates: the canvas's device origin is the
  // visible rectangle's top-left corner.
  const QRect device(QPoint(rect->left - context.VisibleRect[0], rect->top - context.VisibleRect[1]),
                     QPoint(rect->right - context.VisibleRect[0] - 1,
                            rect->bottom - context.VisibleRect[1] - 1));
  bool invertible = false;
  const QTransform toLogical = canvas->deviceTransform().inverted(&invertible);
  // setClipRegion expects logical coordinates, so the device rectangle goes back through the
  // inverse transform and the painter maps it forward to the same pixels. A transform without an
  // inverse, such as a scale of 0, leaves the rectangle as it is. The new region replaces the
  // previous clip.
  canvas->setClipRegion(invertible ? toLogical.map(QRegion(device)) : QRegion(device));
  context.ModelClip = true;
}

void ZPX_CALL zpxXGDrawStdIcon(int32_t x, int32_t y, int32_t code) {
  DrawStdIcon(XGCanvas(), x, y, code);
}

void ZPX_CALL zpxXGDrawStdIconOnBlock(void* block, int32_t horizontal, int32_t vertical,
                                      int32_t code, int32_t dx, int32_t dy) {
  const TStdImageList* list = nullptr;
  // An unknown icon ends the call before any block is looked up; the list is also needed below for
  // the icon's size.
  if (!StdIconOfCode(code, &list, nullptr)) return;
  // The function is called through a C interface, so an exception must not travel out into the
  // library; a failure simply draws no icon.
  try {
    TBlock* target = ServiceBlockOrCaller(block);
    QPainter* canvas = XGCanvas();
    if (!target || !canvas) return;
    const double zoom = XGBlockZoom(target);
    const bool calcMode = XGCalcMode();
    // Inside a draw call the block lies where that call draws it.
    const TBlockDrawContext& context = BlockDrawContext();
    const int32_t ox = context.Drawing ? context.OriginX : 0;
    const int32_t oy = context.Drawing ? context.OriginY : 0;
    const TERect rect = calcMode ? target->GetDrawRect(ox, oy, zoom, true, false, false)
                                 : target->GetDrawRect(ox, oy, zoom, false, true, true);
    // Both axes use the same placement rule, each with its own start and extent of the block. The
    // size comes from the list, as all its images share one.
    const int32_t x = XGIconPlace(rect.Left, rect.Width, list->Width, dx, zoom, horizontal);
    const int32_t y = XGIconPlace(rect.Top, rect.Height, list->Height, dy, zoom, vertical);
    DrawStdIcon(canvas, x, y, code);
  } catch (...) {
  }
}

// Draws on a painter the caller names instead of the current canvas. The cast cannot check the
// handle, which must be a live QPainter or null.
void ZPX_CALL zpxXGDrawStdIconDC(void* dc, int32_t x, int32_t y, int32_t code) {
  DrawStdIcon(static_cast<QPainter*>(dc), x, y, code);
}

int32_t ZPX_CALL zpxXGGetStdIconSize(int32_t code, int32_t* width, int32_t* height) {
  const TStdImageList* list = nullptr;
  const bool found = StdIconOfCode(code, &list, nullptr);
  // The outputs are written even for an unknown icon, as 0, so a caller that ignores the result
  // still reads a defined size.
  if (width) *width = found ? list->Width : 0;
  if (height) *height = found ? list->Height : 0;
  return found ? 1 : 0;
}

void ZPX_CALL zpxXGDrawBlockPicture(int32_t x, int32_t y, double angle, double scale,
                                    double zoom, int32_t variables) {
  TBlock* block = ServiceBlockOrCaller(nullptr);
  QPainter* canvas = XGCanvas();
  if (!block || !canvas || !block->Picture) return;
  // The picture draws with its own pens and fonts; the model's stay set.
  canvas->save();
  XGDrawingHooks()->DrawBlockPicture(block, canvas, x, y, angle, scale, zoom, variables != 0);
  canvas->restore();
}

int32_t ZPX_CALL zpxXGDrawBitmap(int32_t x, int32_t y, void* bitmap) {
  // A bitmap handle is the address of a QImage on this platform.
  const QImage* image = static_cast<const QImage*>(bitmap);
  QPainter* canvas = XGCanvas();
  // A painter that has not begun on a device counts as no canvas. This comes before the test for
  // an empty image, so an empty bitmap gives 1 only where drawing would have been possible.
  if (!image || !canvas || !canvas->isActive()) return 0;
  if (image->isNull()) return 1;  // nothing to copy
  try {
    // A plain copy of the source pixels, whatever mix mode the pen has;
    // the canvas's pen, brush and modes are put back afterwards.
    TCanvas copy(canvas);
    copy.SetCopyMode(cmSrcCopy);
    copy.Draw(x, y, *image);
  } catch (...) {
    return 0;
  }
  return 1;
}

int32_t ZPX_CALL zpxXGCalcBlockPointCoords(int32_t x, int32_t y, int32_t* outX, int32_t* outY) {
  TBlock* block = ServiceBlockOrCaller(nullptr);
  if (!block) return 0;
  int32_t rx = 0, ry = 0;
  const TBlockDrawContext& context = BlockDrawContext();
  if (context.Drawing) {
    // The point is relative to the block: its position is added, the sum is zoomed and rounded,
    // and the origin comes last, unzoomed. With x 10, PosX 100, Zoom 1.5 and OriginX 5 the result
    // is 165 + 5 = 170.
    rx = context.OriginX + static_cast<int32_t>(std::lround((x + context.PosX) * context.Zoom));
    ry = context.OriginY + static_cast<int32_t>(std::lround((y + context.PosY) * context.Zoom));
  } else {
    const TPoint at = block->GetDisplacedPos(TPoint{0, 0}, XGCalcMode(), false, XGBlockZoom(block));
    rx = at.x;
    ry = at.y;
  }
  // Either output may be null; without a block the function has already returned and both keep
  // their old values.
  if (outX) *outX = rx;
  if (outY) *outY = ry;
  return ry;
}

}  // extern "C"
