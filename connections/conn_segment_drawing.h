#pragma once
// Drawing of connection segments on a window canvas: the line or curve with
// its arrow heads, the switched-off mark, the markers a block's model draws
// along it, the editing handles of a selected segment, and the rubber band
// of a curve whose control point is dragged. Positions are window units;
// every scaled coordinate is truncated toward zero. Inverted drawing uses
// the raster "not" operation, so drawing the same thing twice erases it.

#include <array>
#include <cstdint>

#include "foundation/e_rect.h"
#include "foundation/points.h"

class QImage;
class QPainter;
class TConnLine;
class TConnPoint;
class TConnectionStyle;
struct ZPX_CONNSETUPDATA;

// The most passes a model's marker drawing gets on one segment.
constexpr int32_t kSegmentMarkerPassLimit = 10000;

// The model that draws markers along a segment (a block's additional
// drawing call in the connection drawing mode); the answer 0 ends the loop.
class TSegmentMarkerDrawer {
 public:
  virtual ~TSegmentMarkerDrawer() = default;
  virtual int32_t CallMarkerDraw(ZPX_CONNSETUPDATA& record) = 0;
};

// Where a segment is drawn once its ends are moved behind the arrow heads.
struct TSegmentArrows {
  TPoint Start;  // the line starts here (behind the start arrow)
  TPoint End;
  TPoint C1;     // curves: the control points in window units
  TPoint C2;
  std::array<TPoint, 3> StartHead{};
  std::array<TPoint, 3> EndHead{};
  bool HasStartHead = false;
  bool HasEndHead = false;
  int32_t Length = -1;  // arrow length and width at the zoom
  int32_t Width = -1;
};

// The arrow length and width of `style` at `zoom`: the zoom when the pen
// follows the zoom, else the zoom capped at 1.
void ScaledArrowSize(const TConnectionStyle& style, double zoom, int32_t& length, int32_t& width);
// The arrows of the segment between window positions S and E; the gaps are
// the end points' arrow gaps (-1: no head).
TSegmentArrows PrepareSegmentArrows(const TConnLine& segment, int32_t startGap, int32_t endGap,
                                    TPoint s, TPoint e, double zoom,
                                    const TConnectionStyle& style);
// The middle of the drawn segment (curves: the curve point at 0.5).
TPoint SegmentArrowsMiddle(const TConnLine& segment, const TSegmentArrows& arrows);

struct TSegmentDrawArgs {
  QPainter* Canvas = nullptr;
  const TConnPoint* StartPoint = nullptr;
  const TConnPoint* EndPoint = nullptr;
  const TPoint* StartAt = nullptr;  // overrides of the points' current positions
  const TPoint* EndAt = nullptr;
  const TConnectionStyle* Style = nullptr;
  const TConnectionStyle* BaseStyle = nullptr;  // may be null
  double Zoom = 1.0;
  bool Inverted = false;
  bool Off = false;
  TPoint* MiddleOut = nullptr;
  TSegmentMarkerDrawer* Markers = nullptr;  // with Record: the marker loop runs
  ZPX_CONNSETUPDATA* Record = nullptr;
};

void DrawSegment(const TConnLine& segment, const TSegmentDrawArgs& args);

// The handles of a selected segment: curve control handles with dotted
// guide lines, and the middle handle on segments longer than 10 units.
// Pictures are drawn centred and may be null.
void DrawSegmentEditMarks(const TConnLine& segment, QPainter* canvas, TPoint p1, TPoint p2,
                          const TConnPoint* startPoint, const TConnPoint* endPoint,
                          const TConnectionStyle& style, double zoom, const QImage* handle,
                          const QImage* middle, bool show);

// Whether `position` lies within `tolerance` of the segment drawn between
// P1 and P2.
bool SegmentHitTest(const TConnLine& segment, TPoint position, TPoint p1, TPoint p2,
                    int32_t tolerance, double zoom);
TERect SegmentBounds(const TConnLine& segment, TPoint p1, TPoint p2, double zoom);

// The curve through four scheme points (end, control, control, end) drawn
// inverted at zoom and offset, with arrow heads at ends whose gap is >= 0.
void DrawBezierInverted(QPainter* canvas, const std::array<TPoint, 4>& points, int32_t gap1,
                        int32_t gap2, double zoom, const TConnectionStyle& style,
                        int32_t offsetX, int32_t offsetY);

// The main window's variable-tree pictures by their index (23 unbound end,
// 24 link error, 25 switched off); the main window installs its list.
using TConnImageSource = QImage (*)(int32_t index);
void SetConnImageSource(TConnImageSource source);
// The installed picture, or a null image.
QImage ConnListImage(int32_t index);
inline constexpr int32_t kConnImageUnbound = 23;
inline constexpr int32_t kConnImageLinkError = 24;
inline constexpr int32_t kConnImageOff = 25;

// The picture drawn at the middle of a switched-off segment: the installed
// one, else a small built-in cross.
QImage ConnOffMarkImage();
