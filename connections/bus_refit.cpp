// A bus keeps the connections attached to it in place: they follow its
// moves, are re-seated onto it when its shape changes and re-fitted when a
// point or segment of it goes; its label sits on the segment at its first
// point.

#include "connections/bus.h"
#include "connections/conn_user_text.h"
#include "scheme/macro_block.h"

namespace {

// Every plain connection or bus of the bus's subsystem other than the bus,
// in list order.
template <typename Visit>
void ForEachOtherConn(TBus& bus, Visit visit) {
  if (!bus.Parent) return;
  for (TConnection* c = bus.Parent->FirstConn; c; c = c->Next) {
    if (c == &bus) continue;
    const int32_t kind = c->GetKind();
    if (kind == cnkPlain || kind == cnkBus) visit(*static_cast<TPlainConnection*>(c));
  }
}

void ClearRefitMarks(TBus& bus) {
  if (!bus.Parent) return;
  for (TConnection* c = bus.Parent->FirstConn; c; c = c->Next) c->Flags &= ~uint32_t{cfVisitMark};
}

}  // namespace

void TBus::MoveBy(int32_t dx, int32_t dy, bool finalPass) {
  TPlainConnection::MoveBy(dx, dy, finalPass);
  if (finalPass || (dx == 0 && dy == 0)) return;
  ForEachOtherConn(*this, [&](TPlainConnection& c) {
    if (c.Flags & cfVisitMark) return;
    c.FollowBusMove(this, dx, dy, false);
    c.Flags |= cfVisitMark;
  });
  ClearRefitMarks(*this);
}

void TBus::GeometryChanged(int32_t reason) {
  // Segment numbers may have changed: the ends search every segment.
  (void)reason;
  ForEachOtherConn(*this, [&](TPlainConnection& c) { c.SnapToBus(this, false); });
}

void TBus::MergeChannelsFrom(TPlainConnection* other) {
  if (other && other != this && other->GetKind() == cnkBus) MergeChannelsFrom(*static_cast<TBus*>(other));
}

void TBus::DeletePoint(int32_t index) {
  TPlainConnection::DeletePoint(index);
  ForEachOtherConn(*this, [&](TPlainConnection& c) {
    if (c.GetKind() == cnkPlain) c.RefitToBus(RuntimeId);
  });
}

void TBus::DeleteSegment(int32_t index) {
  TPlainConnection::DeleteSegment(index);
  ForEachOtherConn(*this, [&](TPlainConnection& c) {
    if (c.GetKind() == cnkPlain) c.RefitToBus(RuntimeId);
  });
}

void TBus::RefitAttached() {
  ForEachOtherConn(*this, [&](TPlainConnection& c) { c.UpdateContactSides(this, nullptr); });
}

void TBus::UpdateTextAnchor() { AnchorTextAtEnd(0); }
