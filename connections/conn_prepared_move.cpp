// A connection or bus moving with the selection of its subsystem: the
// point method (each point decides whether it follows the selected objects
// it sits on), its inverting preview, the label that keeps its place on
// its line, and the notice to the models at the ends.

#include <vector>

#include "connections/conn_drawing.h"
#include "connections/plain_connection.h"
#include "foundation/points.h"

void TPlainConnection::ResetDragState() {
  MovePrepared = false;
  MoveChanges = false;
  UpdateContactSides(nullptr, nullptr);
}

bool TPlainConnection::PrepareMove(int32_t dx, int32_t dy, int32_t segment) {
  MovePrepared = PointCount() >= 2 && SegmentCount() >= 1 && segment < SegmentCount();
  MoveChanges = MovePrepared && PrepareConnDrag(*this, dx, dy, segment);
  return MoveChanges;
}

void TPlainConnection::ApplyPreparedMove() {
  // The current positions hold scheme units only right after PrepareMove:
  // drawing the connection reuses them for window positions.
  if (!MovePrepared) return;
  MovePrepared = false;
  MoveChanges = false;
  // Every point takes its prepared place, also one that stays where it is
  // while its block moved under it (it is kept relative to the block).
  std::vector<TPoint> before;
  before.reserve(Points.size());
  for (const auto& p : Points) before.push_back(p->GetPosition(false));
  ApplyDrag();
  for (int32_t i = 0; i < PointCount(); ++i) {
    TConnPoint* p = Points[static_cast<size_t>(i)].get();
    if (!(p->GetPosition(false) == before[static_cast<size_t>(i)])) p->AutoLabel(this, i);
  }
}

void TPlainConnection::DrawPreparedMove(QPainter* canvas, int32_t originX, int32_t originY,
                                        double zoom) {
  // Only the segments whose ends change are drawn.
  if (!MovePrepared) return;
  DrawConnDragFeedback(*this, canvas, originX, originY, zoom);
}

bool TPlainConnection::MovesWithSelection() { return ConnEndsOnSelection(*this); }

void TPlainConnection::ShiftScaled(int32_t dx, int32_t dy, QPainter* canvas, int32_t originX,
                                   int32_t originY, double zoom) {
  ShiftConnScaled(*this, dx, dy, canvas, originX, originY, zoom);
}

void TPlainConnection::AnchorText() {
  if (Label) AnchorConnLabel(*this);
}

void TPlainConnection::ReanchorText() { UnanchorLabel(); }

void TPlainConnection::NotifyMovedEnds() { NotifyDragGeometry(); }
