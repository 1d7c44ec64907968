// Where an end on a bus channel is drawn while a selection is dragged, and
// its label placed by quadrant beside the line leaving the bus; the drawn
// position of an end on a bus port.

#include <cstdint>
#include <cstdlib>

#include "connections/bus.h"
#include "connections/conn_end_points.h"
#include "connections/end_point_labels.h"
#include "connections/framed_end_position.h"
#include "connections/plain_connection.h"

namespace {

// The point joined to `index` by the first segment that ends there; null
// without a connection or such a segment.
const TConnPoint* BusEndNeighbour(TPlainConnection* connection, int32_t index) {
  if (!connection) return nullptr;
  int32_t neighbour = -1;
  connection->PointNeighbours(index, &neighbour, nullptr, nullptr, nullptr, nullptr, nullptr);
  return connection->Point(neighbour);
}

}  // namespace

void TConnBusPoint::PlaceLabel(bool left, bool up, TPlainConnection* connection, int32_t index,
                               bool show) {
  const TConnPoint* n = BusEndNeighbour(connection, index);
  if (!Bus || !n) return;
  int32_t width = 0, height = 0;
  MeasureEndLabel(*this, Subsystem, width, height);
  const int32_t a = HalfBusWidth();
  const TPoint q = n->GetPosition(false);
  // The line leaving the bus more vertically keeps the label clear of the
  // bus above or below; more horizontally, left or right of it.
  const bool vertical = std::abs(q.x - X) < std::abs(q.y - Y);
  const int32_t f = vertical ? 0 : a;
  const int32_t e = vertical ? a : 0;
  LabelDX = static_cast<int16_t>(left ? -width - f - 5 : f + 5);
  LabelDY = static_cast<int16_t>(up ? -height - e - 5 : e + 5);
  Flags &= ~static_cast<uint32_t>(cpfLabelExplicit);
  if (show) Flags |= cpfLabelShown;
}

bool TConnBusPoint::UpdatePosition(TPlainConnection* connection, int32_t dx, int32_t dy) {
  auto* bus = static_cast<TBus*>(Bus);
  if (!bus || !connection) {
    Current = TPoint();
    return false;
  }
  const TPoint dragged{X + dx, Y + dy};
  const TPoint still{X, Y};
  const bool moved = dx != 0 || dy != 0;
  const bool busSelected = bus->Selected == 1;
  auto onBus = [bus](TPoint p) { return bus->ElementAt(p, -1) != 0; };
  if (connection->Selected == 1) {
    if (busSelected) {
      Current = dragged;
      return moved;
    }
    if (BusElement == 0) {
      Current = bus->SnapToBus(dragged, 0);
      return false;
    }
    if (onBus(dragged)) {
      Current = dragged;
      return moved;
    }
    Current = bus->SnapToBus(dragged, BusElement);
    return true;
  }
  if (BusElement == 0) {
    Current = busSelected ? dragged : bus->SnapToBus(still, 0);
    return false;
  }
  // A selected bus is dragged as a whole: it is tested where it is drawn,
  // shifted by the offset.
  const TPoint shift = busSelected ? TPoint{dx, dy} : TPoint{0, 0};
  const TPoint relative{still.x - shift.x, still.y - shift.y};
  if (onBus(relative)) {
    Current = still;
    return false;
  }
  const TPoint snapped = bus->SnapToBus(relative, BusElement);
  Current = TPoint{snapped.x + shift.x, snapped.y + shift.y};
  return true;
}

bool TConnBusBlockPoint::UpdatePosition(TPlainConnection* connection, int32_t dx, int32_t dy) {
  return UpdateFramedEndPosition(*this, Block, SideCode, connection, dx, dy);
}
