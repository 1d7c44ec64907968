#pragma once
// How a connection shows itself in a subsystem window: window positions of
// its points, the drawing passes (segments, junctions, label, the models'
// markers and error marks), the selection marks, the hit test, bounds,
// rubber-band feedback while things are dragged, its label's measuring,
// drawing and anchoring, and the nearest-point queries on its segments.
// Window positions are origin + scheme position × zoom, truncated toward
// zero. Everything needs at least two points and one segment.

#include <cstdint>
#include <string>

#include "foundation/e_rect.h"
#include "foundation/points.h"

class QPainter;
class TConnPoint;
class TConnUserText;
class TConnectionStyle;
class TBus;
class TPlainConnection;
struct TLineGeometry;

// What a click in a subsystem window hit (shared with block hits).
struct TSchemeHitInfo {
  void* Block = nullptr;  // always null for a connection hit
  TPlainConnection* Connection = nullptr;
  uint8_t OnElement = 0;
  int32_t Index = 0;
  int32_t Kind = 0;
  int32_t HandleX = 0;
  int32_t HandleY = 0;
  uint8_t Vertical = 0;
  uint8_t Horizontal = 0;
};

enum : int32_t {
  chkNothing = 0,
  chkPoint = 1,
  chkControl1 = 2,
  chkControl2 = 3,
  chkPointLabel = 4,
  chkSegment = 5,
  chkMiddleHandle = 6,
  chkLabel = 7,
};

// The editor setting that lets segments be dragged by their middle handle.
void SetConnLineDragEnabled(bool on);
bool ConnLineDragEnabled();

void ComputeConnScreenPositions(TPlainConnection& connection, int32_t originX, int32_t originY,
                                bool calcMode, double zoom);
// Pass 0 draws segments, label and models' marks; pass 1 only the points'
// marks.
void DrawConnection(TPlainConnection& connection, QPainter* canvas, int32_t originX,
                    int32_t originY, double zoom, bool calcMode, int32_t pass);
void DrawConnSelectionMarks(TPlainConnection& connection, QPainter* canvas, int32_t originX,
                            int32_t originY, double zoom, bool middleHandles);
// A point's own drawing at its current position (or `at`): a junction dot
// where more than two segments meet, a single pixel at a bend no drawn
// segment starts at; inverted in rubber-band mode; nothing in the marks pass.
void DrawConnPoint(const TConnPoint& point, QPainter* canvas, const TConnectionStyle& style,
                   double zoom, bool rubberBand, bool marksPass, const TPoint* at = nullptr);
// The variable-name label of an end point at window position `p`: offset
// by the point's label offset at the label zoom and measured in its
// subsystem's variable-name font; empty unless the point shows a label.
TERect VarPointLabelRect(const TConnPoint& point, TPoint p, double zoom);
// The drawn junction dot diameter.
int32_t ConnDotSize(const TConnectionStyle& style, double zoom);

void HitTestConnection(TPlainConnection& connection, TSchemeHitInfo& info, TPoint position,
                       int32_t originX, int32_t originY, double zoom, bool calcMode, bool simple);

TERect GetConnBounds(TPlainConnection& connection, int32_t originX, int32_t originY,
                     double zoom, bool calcMode);
// With `labelBeyond`: set when a point's label a press may hit is left out
// of the rectangle (a shown label of a point that is neither an input nor
// an output, or one measured without width).
TERect GetConnBoundsWithLabels(TPlainConnection& connection, int32_t originX, int32_t originY,
                               double zoom, bool calcMode, bool* labelBeyond = nullptr);
bool ConnInsideRect(TPlainConnection& connection, const TERect& rect, int32_t originX,
                    int32_t originY, double zoom, bool calcMode);

// --- Drag feedback, all drawn inverted (drawing twice erases) ---
bool PrepareConnDrag(TPlainConnection& connection, int32_t dx, int32_t dy, int32_t segment);
void DrawConnDragFeedback(TPlainConnection& connection, QPainter* canvas, int32_t originX,
                          int32_t originY, double zoom);
void DrawConnPointDrag(TPlainConnection& connection, int32_t dx, int32_t dy, QPainter* canvas,
                       int32_t originX, int32_t originY, double zoom, int32_t point);
void ShiftConnScaled(TPlainConnection& connection, int32_t dx, int32_t dy, QPainter* canvas,
                     int32_t originX, int32_t originY, double zoom);
// While blocks are dragged: the ends at the block `blockName` follow it by
// (dx, dy) and the segments at them are drawn inverted.
void DrawConnBlockDrag(TPlainConnection& connection, int32_t dx, int32_t dy, QPainter* canvas,
                       int32_t originX, int32_t originY, double zoom,
                       const std::string& blockName);
// While a bus is dragged: the ends of `connection` on the bus follow it by
// (dx, dy), except those on a bus segment that leads into a bus port;
// nothing while the connection itself is selected.
void DrawConnBusShiftFeedback(TPlainConnection& connection, int32_t dx, int32_t dy,
                              QPainter* canvas, int32_t originX, int32_t originY, double zoom,
                              const TBus& bus);
// Exactly two points, both on a selected block or bus: the connection moves
// with the selection and needs no feedback of its own.
bool ConnEndsOnSelection(const TPlainConnection& connection);
bool ConnNeedsBlockDragFeedback(const TPlainConnection& connection);

// --- The connection label ---
// Fills each line's width and height in the variable-name font of the
// connection's subsystem at the label zoom; false when that font has no
// height. With a canvas, the canvas takes the font.
bool MeasureConnLabel(TConnUserText& label, QPainter* canvas, int32_t& width, int32_t& height,
                      double zoom, const TPlainConnection* connection);
// The left of a line `lineWidth` wide in a label `width` wide at `left`:
// alignment 0 centred, 1 right, anything else left.
int32_t ConnLabelLineLeft(int32_t left, int32_t width, int32_t lineWidth, int32_t alignment);
void DrawConnLabel(TConnUserText& label, QPainter* canvas, int32_t originX, int32_t originY,
                   double zoom, const TPlainConnection& connection, uint32_t color);
void InvertConnLabel(TConnUserText& label, QPainter* canvas, int32_t originX, int32_t originY,
                     double zoom, const TPlainConnection& connection);
// Ties an absolute label anchor to the nearest segment (an offset from the
// point at a parameter along it) and back.
bool AnchorConnLabel(TPlainConnection& connection);
bool UnanchorConnLabel(TPlainConnection& connection);

// --- Segment queries (scheme units) ---
bool ConnSegmentPointAtParam(const TPlainConnection& connection, TPoint& point, int32_t segment,
                             int32_t parameter);
bool ConnNearestSegment(const TPlainConnection& connection, TPoint position, TPoint* point,
                        double zoom, int32_t& segment, double& t);
bool ConnNearestSegmentParam(const TPlainConnection& connection, TPoint position, TPoint* point,
                             double zoom, int32_t& segment, int32_t& parameter);
// Whether `test` lies on the connection with point `replacedPoint` at
// `replacedPos` and segment `replacedSegment` shaped as `replacedGeometry`
// (-1: none); otherwise `out` (may be null) gets the connection's place
// nearest to `reference`, preferring the element `preferred` names
// (s + 1: segment s; -(p + 1): point p) or the one at `hint`.
bool SnapToConnection(const TPlainConnection& connection, TPoint test, TPoint reference,
                      int32_t replacedPoint, TPoint replacedPos, int32_t replacedSegment,
                      const TLineGeometry* replacedGeometry, TPoint* out, const TPoint* hint,
                      int32_t preferred);
