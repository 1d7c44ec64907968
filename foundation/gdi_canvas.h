#pragma once
// TCanvas: the drawing surface of block pictures, blocks and connections.
// It paints through a QPainter but keeps the classic raster rules that the
// picture code and its files are built on:
// - figures take two corners (x1, y1)-(x2, y2) and exclude the right and
//   bottom edge: Rectangle(0, 0, 11, 11) covers the pixels 0..10;
// - a line from P1 to P2 leaves out P2, so the segments of a polyline meet
//   without painting a joint twice;
// - arcs, pies and chords take the rays through two points, counter-clockwise
//   from the first to the second (true polar angles, also on an ellipse);
// - pen mode "not" inverts what the pen and the brush cover and copy mode
//   "source invert" XORs an image onto the surface, so drawing the same
//   figure or image twice puts every pixel back;
// - texts are placed by the top-left corner of their cell and turned about it
//   by the escapement (tenths of a degree, counter-clockwise);
// - colours are COLORREF values; system colours resolve through the palette.
// Antialiasing stays off: raster operations need exact pixels.

#include <QFont>
#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/points.h"

class QPainter;
class QPaintDevice;

enum TPenMode : uint8_t { pmCopy = 0, pmNot = 1 };
enum TCopyMode : uint8_t { cmSrcCopy = 0, cmSrcInvert = 1 };

class TCanvas {
 public:
  // Paints on `device` (an image, a back buffer) until the canvas goes.
  explicit TCanvas(QPaintDevice* device);
  // Paints through a painter that the caller holds (a widget's paint event,
  // a printer page); its state is saved here and put back at the end.
  explicit TCanvas(QPainter* painter);
  ~TCanvas();
  TCanvas(const TCanvas&) = delete;
  TCanvas& operator=(const TCanvas&) = delete;

  QPainter* Painter() const { return painter_; }

  // --- Pen, brush and modes ---
  // Classic styles: 0 solid, 1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot,
  // 5 no line; a width below 1 is 1; wide dashed pens keep their dashes.
  void SetPen(uint32_t color, uint8_t style, int32_t width);
  uint32_t PenColor() const { return penColor_; }
  uint8_t PenStyle() const { return penStyle_; }
  int32_t PenWidth() const { return penWidth_; }
  void SetPenMode(TPenMode mode) { penMode_ = mode; }
  TPenMode PenMode() const { return penMode_; }
  void SetBrush(uint32_t color);  // a solid fill
  void SetClearBrush();           // figures are not filled
  bool BrushClear() const { return brushClear_; }
  uint32_t BrushColor() const { return brushColor_; }
  void SetCopyMode(TCopyMode mode) { copyMode_ = mode; }
  TCopyMode CopyMode() const { return copyMode_; }

  // --- Lines and figures ---
  void MoveTo(int32_t x, int32_t y) { penPos_ = TPoint{x, y}; }
  // A line from the pen position to (x, y), that point left out; the pen
  // position moves there.
  void LineTo(int32_t x, int32_t y);
  TPoint PenPos() const { return penPos_; }
  void Rectangle(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
  // Corners rounded by an ellipse of `w` × `h`.
  void RoundRect(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t w, int32_t h);
  void Ellipse(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
  // The part of the ellipse in (x1, y1)-(x2, y2) from the ray through
  // (x3, y3) counter-clockwise to the ray through (x4, y4); equal rays give
  // the whole ellipse. Arc draws the curve, Pie closes it through the
  // centre, Chord with a straight line; both fill with the brush.
  void Arc(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3, int32_t y3, int32_t x4,
           int32_t y4);
  void Pie(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3, int32_t y3, int32_t x4,
           int32_t y4);
  void Chord(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3, int32_t y3, int32_t x4,
             int32_t y4);
  // Closed and filled by the alternate (even-odd) rule.
  void Polygon(const std::vector<TPoint>& points);
  // Open; the last point is left out like the end of LineTo.
  void Polyline(const std::vector<TPoint>& points);
  // Cubic Bezier pieces: the first point, then three points per piece.
  void PolyBezier(const std::vector<TPoint>& points);
  // Fills (x1, y1)-(x2, y2), edges excluded, with the brush; no pen.
  void FillRect(int32_t x1, int32_t y1, int32_t x2, int32_t y2);

  // --- Images, by the copy mode ---
  void Draw(int32_t x, int32_t y, const QImage& image);
  // Stretched to (x1, y1)-(x2, y2) without smoothing.
  void StretchDraw(int32_t x1, int32_t y1, int32_t x2, int32_t y2, const QImage& image);

  // --- Texts ---
  void SetFont(const QFont& font, uint32_t color);
  const QFont& Font() const { return font_; }
  // Escapement in tenths of a degree, counter-clockwise.
  void SetTextAngle(int32_t tenths) { textAngle_ = tenths; }
  // Width and height of the text's cell in the current font (unturned).
  QSize TextExtent(const QString& text) const;
  // The cell's top-left corner at (x, y).
  void TextOut(int32_t x, int32_t y, const QString& text);
  // The same, clipped to `clip` (right and bottom edges excluded).
  void TextRect(const QRect& clip, int32_t x, int32_t y, const QString& text);

 private:
  void PrepareFigure();  // pen, brush and composition for a figure
  void PrepareImage();   // composition for an image
  void ArcFigure(int kind, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3, int32_t y3,
                 int32_t x4, int32_t y4);

  std::unique_ptr<QPainter> ownPainter_;
  QPainter* painter_ = nullptr;
  bool restorePainter_ = false;
  uint32_t penColor_ = 0;
  uint8_t penStyle_ = 0;
  int32_t penWidth_ = 1;
  TPenMode penMode_ = pmCopy;
  uint32_t brushColor_ = 0xFFFFFF;
  bool brushClear_ = false;
  TCopyMode copyMode_ = cmSrcCopy;
  TPoint penPos_;
  QFont font_;
  uint32_t fontColor_ = 0;
  int32_t textAngle_ = 0;
};
