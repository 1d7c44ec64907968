// What a connection does for the blocks and buses its ends sit on: moving
// an end back onto a block's frame, the cached data-source block, the
// outline drawn while a block is dragged and the contact sides that keep
// ends on their objects during a drag.

#include <algorithm>
#include <string>

#include "connections/conn_drawing.h"
#include "connections/conn_end_points.h"
#include "connections/conn_line.h"
#include "connections/line_geometry.h"
#include "connections/plain_connection.h"
#include "foundation/e_rect.h"
#include "scheme/block.h"

namespace {

// The far end of the first segment at `index`, or -1.
int32_t FirstNeighbourOfPoint(const TPlainConnection& c, int32_t index) {
  for (const auto& s : c.Segments) {
    const int32_t other = s->OtherEnd(index);
    if (other >= 0 && other < c.PointCount()) return other;
  }
  return -1;
}

}  // namespace

bool TPlainConnection::ReanchorEnd(void* point, const TERect& frame) {
  int32_t index = -1;
  for (int32_t i = 0; i < PointCount(); ++i)
    if (Points[static_cast<size_t>(i)].get() == point) index = i;
  if (index < 0) return false;
  const int32_t neighbour = FirstNeighbourOfPoint(*this, index);
  if (neighbour < 0) return false;
  TConnPoint& end = *Points[static_cast<size_t>(index)];
  const TPoint at = end.GetPosition(false);
  const TPoint exit =
      LineExitPointOnRect(at, frame, Points[static_cast<size_t>(neighbour)]->GetPosition(false));
  if (exit == at) return false;
  end.SetPosition(exit.x, exit.y);
  end.AutoLabel(this, index);
  return true;
}

TBlock* TPlainConnection::FindSourceBlock() {
  SetSourceBlock(nullptr);
  if (TConnPoint* source = Point(SourcePoint); source && source->GetKind() == cpkBlock)
    SetSourceBlock(static_cast<TConnBlockPoint*>(source)->Block);
  return SourceBlock;
}

bool TPlainConnection::CanDrawMovingOutline() { return ConnNeedsBlockDragFeedback(*this); }

void TPlainConnection::DrawMovingOutline(QPainter* canvas, int32_t dx, int32_t dy,
                                         int32_t originX, int32_t originY, double zoom,
                                         const std::string& blockName) {
  DrawConnBlockDrag(*this, dx, dy, canvas, originX, originY, zoom, blockName);
}

void TPlainConnection::UpdateContactSides(TConnection* bus, TBlock* block) {
  // A point is concerned when it names the given block or bus (any block
  // or bus when none is given), bound or not.
  const auto concerned = [&](const TConnPoint& p) {
    switch (p.GetKind()) {
      case cpkBlock:
      case cpkBusPort:
        return !block || p.RefersToBlock(block->NameUtf8());
      case cpkBus:
        return !bus || p.RefersToBus(bus->RuntimeId);
      default:
        return false;
    }
  };
  bool any = false;
  for (auto& p : Points) {
    switch (p->GetKind()) {
      case cpkBlock:
        static_cast<TConnBlockPoint&>(*p).SideCode = 1;
        break;
      case cpkBusPort:
        static_cast<TConnBusBlockPoint&>(*p).SideCode = 1;
        break;
      case cpkBus:
        static_cast<TConnBusPoint&>(*p).BusElement = 0;
        break;
      default:
        break;
    }
    any = any || concerned(*p);
  }
  if (PointCount() < 2 || Segments.empty() || !any) return;
  const int32_t tolerance = std::max<int32_t>(Style.Pen.Width / 2, 1);
  for (auto& p : Points) {
    if (!concerned(*p)) continue;
    switch (p->GetKind()) {
      case cpkBlock: {
        auto& end = static_cast<TConnBlockPoint&>(*p);
        if (end.Block)
          end.SideCode = end.Block->PointSides(TPoint{end.X, end.Y}, tolerance, TPoint{0, 0});
        break;
      }
      case cpkBusPort: {
        auto& end = static_cast<TConnBusBlockPoint&>(*p);
        if (end.Block)
          end.SideCode = end.Block->PointSides(TPoint{end.X, end.Y}, tolerance, TPoint{0, 0});
        break;
      }
      case cpkBus: {
        auto& end = static_cast<TConnBusPoint&>(*p);
        if (end.Bus && end.Bus->GetKind() == cnkBus)
          end.BusElement = static_cast<const TPlainConnection*>(end.Bus)->BusElementAt(
              end.GetPosition(false), tolerance);
        break;
      }
      default:
        break;
    }
  }
}
