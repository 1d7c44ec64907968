// While a bus element is dragged, the connections on the bus show their
// ends following the bus's dragged shape; nothing stored changes.

#include <cmath>
#include <vector>

#include "connections/bus.h"
#include "connections/conn_drag_state.h"
#include "connections/conn_drawing.h"
#include "connections/conn_line.h"
#include "connections/conn_point.h"
#include "connections/conn_segment_drawing.h"
#include "connections/plain_connection.h"
#include "scheme/macro_block.h"

namespace {

// Rounds toward zero: 20.5 gives 20 and -2.5 gives -2.
int32_t BusDragTrunc(double v) { return static_cast<int32_t>(std::trunc(v)); }

}  // namespace

// Gives the ends that refer to the bus a temporary screen position on its dragged shape, then
// draws only the segments touching such an end. PointDragged() calls it once for each connection
// it picks.
void TPlainConnection::DrawBusDragFeedback(QPainter* canvas, int32_t originX, int32_t originY,
                                           double zoom, const TBus& bus,
                                           const TBusDragParams& params) {
  if (!canvas || PointCount() < 2 || SegmentCount() < 1) return;
  // Must run before the loop below, which overwrites Current for the ends on this bus; the other
  // ends keep what this call leaves.
  ComputeConnScreenPositions(*this, originX, originY, false, zoom);
  // A bus without a line offers no place to follow.
  if (bus.PointCount() < 2 || bus.SegmentCount() < 1) return;
  std::vector<bool> marked(Points.size(), false);
  for (size_t i = 0; i < Points.size(); ++i) {
    TConnPoint& p = *Points[i];
    if (!p.RefersToBus(bus.RuntimeId)) continue;
    const TPoint at = p.GetPosition(false);
    // Starts at the stored position, so the end is drawn there if the snap writes nothing.
    TPoint found = at;
    // On the dragged bus already, or moved onto its nearest place: drawn
    // there either way.
    SnapToConnection(bus, at, at, params.Point, params.PointPos, params.Segment,
                     params.Segment >= 0 ? &params.SegmentShape : nullptr, &found, nullptr, 0);
    // With originX 10, found.x 7 and zoom 1.5 the sum is 20.5, drawn at 20. Only Current is
    // written, never X or Y.
    p.Current = TPoint{BusDragTrunc(originX + found.x * zoom),
                       BusDragTrunc(originY + found.y * zoom)};
    marked[i] = true;
  }
  TSegmentDrawArgs args;
  args.Canvas = canvas;
  args.Style = &Style;
  args.Zoom = zoom;
  args.Inverted = true;
  for (const auto& s : Segments) {
    const TConnPoint* first = Point(s->First);
    const TConnPoint* second = Point(s->Second);
    // One followed end is enough to draw a segment. The null tests come first, so marked is read
    // only for points that were found.
    if (!first || !second || !(marked[size_t(s->First)] || marked[size_t(s->Second)])) continue;
    args.StartPoint = first;
    args.EndPoint = second;
    DrawSegment(*s, args);
  }
}

void TBus::PointDragged(QPainter* canvas, int32_t originX, int32_t originY, double zoom,
                        const TBusDragParams& params) {
  if (!Parent) return;
  for (TConnection* c = Parent->FirstConn; c; c = c->Next) {
    if (c == this || c->GetKind() != cnkPlain || (c->Flags & cfVisitMark)) continue;
    auto* connection = static_cast<TPlainConnection*>(c);
    if (!connection->RefersToBus(RuntimeId)) continue;
    connection->DrawBusDragFeedback(canvas, originX, originY, zoom, *this, params);
    c->Flags |= cfVisitMark;
  }
  // The marks are cleared on every connection of the subsystem, so the next drag step starts with
  // none skipped.
  for (TConnection* c = Parent->FirstConn; c; c = c->Next) c->Flags &= ~cfVisitMark;
}
