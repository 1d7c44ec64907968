/*
 * Keeps the state of one drag, and nothing is dragged while the connection pointer is null. A
 * Begin call first drops the previous drag and then records a point or a curve handle only after
 * checking that it exists, so the later methods use it without checking again. Painting and Params
 * read the offset without storing it, and Apply adds it once and clears the state.
 */
#include "connections/conn_drag_state.h"

#include <array>

#include "connections/conn_drawing.h"
#include "connections/conn_line.h"
#include "connections/conn_point.h"
#include "connections/conn_segment_drawing.h"
#include "connections/plain_connection.h"

namespace {

// Null for a missing segment as well as for one that is not a curve; the kind is checked before
// the cast, which is what makes the cast valid.
TConnBezier* DraggedCurve(const TPlainConnection& c, int32_t segment) {
  TConnLine* line = c.Segment(segment);
  return line && line->GetKind() == cskBezier ? static_cast<TConnBezier*>(line) : nullptr;
}

}  // namespace

bool TConnDragState::BeginPoint(TPlainConnection* connection, int32_t index) {
  Cancel();
  if (!connection || !connection->Point(index)) return false;
  connection_ = connection;
  point_ = index;
  return true;
}

bool TConnDragState::BeginControl(TPlainConnection* connection, int32_t segment, int32_t handle) {
  Cancel();
  if (!connection || (handle != chkControl1 && handle != chkControl2)) return false;
  const TConnBezier* curve = DraggedCurve(*connection, segment);
  // DrawFeedback reads the arrow gaps of both end points without a null check, so a curve lacking
  // either end is turned away here.
  if (!curve || !connection->Point(curve->First) || !connection->Point(curve->Second))
    return false;
  connection_ = connection;
  segment_ = segment;
  handle_ = handle;
  return true;
}

// Replaces the offset instead of adding to it: after calls with 5 and then 8 the element is 8 from
// its start, not 13.
void TConnDragState::MoveTo(int32_t dx, int32_t dy) {
  dx_ = dx;
  dy_ = dy;
}

TBusDragParams TConnDragState::Params() const {
  TBusDragParams params;
  if (!connection_) return params;
  if (point_ >= 0) {
    const TPoint p = connection_->Point(point_)->GetPosition(false);
    params.Point = point_;
    params.PointPos = TPoint{p.x + dx_, p.y + dy_};
    return params;
  }
  TLineGeometry shape;
  if (!connection_->SegmentGeometry(segment_, shape)) return params;
  if (handle_ == chkControl1)
    shape.C1 = TPoint{shape.C1.x + dx_, shape.C1.y + dy_};
  else
    shape.C2 = TPoint{shape.C2.x + dx_, shape.C2.y + dy_};
  params.Segment = segment_;
  params.SegmentShape = shape;
  return params;
}

void TConnDragState::DrawFeedback(QPainter* canvas, int32_t originX, int32_t originY,
                                  double zoom) {
  if (!connection_ || !canvas) return;
  TPlainConnection& c = *connection_;
  if (point_ >= 0) {
    DrawConnPointDrag(c, dx_, dy_, canvas, originX, originY, zoom, point_);
  } else {
    const TBusDragParams params = Params();
    if (params.Segment < 0) return;
    const TConnLine& line = *c.Segment(segment_);
    const TLineGeometry& g = params.SegmentShape;
    // Brings the arrow gaps up to date for this zoom before they are read below.
    ComputeConnScreenPositions(c, originX, originY, false, zoom);
    DrawBezierInverted(canvas, {g.P1, g.C1, g.C2, g.P2}, c.Point(line.First)->GetArrowGap(),
                       c.Point(line.Second)->GetArrowGap(), zoom, c.Style, originX, originY);
  }
  c.PointDragged(canvas, originX, originY, zoom, Params());
}

void TConnDragState::Apply() {
  if (!connection_) return;
  TPlainConnection& c = *connection_;
  if (point_ >= 0) {
    TConnPoint& p = *c.Point(point_);
    const TPoint at = p.GetPosition(false);
    p.SetPosition(at.x + dx_, at.y + dy_);
  } else if (auto* curve = DraggedCurve(c, segment_)) {
    if (handle_ == chkControl1) {
      // Handles are stored relative to their end point, so only the offset changes: DX1 of 20
      // dragged by 5 becomes 25.
      curve->DX1 += dx_;
      curve->DY1 += dy_;
    } else {
      curve->DX2 += dx_;
      curve->DY2 += dy_;
    }
  }
  // Ends of other connections on a reshaped bus go back onto it.
  c.GeometryChanged(0);
  Cancel();
}

void TConnDragState::Cancel() {
  connection_ = nullptr;
  point_ = -1;
  segment_ = -1;
  handle_ = 0;
  dx_ = dy_ = 0;
}
