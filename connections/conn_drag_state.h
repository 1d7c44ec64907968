#pragma once
// A drag of one element of a connection or bus in a subsystem window: a
// point, or one control handle of a curve, with the offset the mouse has
// moved it by so far. It draws the inverted feedback of the current offset
// (drawing the same offset twice erases it), lets the connections that sit
// on a dragged bus follow it, and applies the offset when the drag ends.
// The connection's stored shape changes only in Apply.

#include <cstdint>

#include "connections/line_geometry.h"
#include "foundation/points.h"

class QPainter;
class TPlainConnection;

// The shape of a dragged bus as the ends on it see it: one point moved to
// a new place and one segment reshaped (-1: none).
struct TBusDragParams {
  int32_t Point = -1;
  TPoint PointPos;
  int32_t Segment = -1;
  TLineGeometry SegmentShape;
};

class TConnDragState {
 public:
  // Starts dragging point `index`; false (and no drag) when there is no
  // such point.
  bool BeginPoint(TPlainConnection* connection, int32_t index);
  // Starts dragging control handle 1 or 2 of the curve `segment`; false
  // (and no drag) for anything else.
  bool BeginControl(TPlainConnection* connection, int32_t segment, int32_t handle);
  // The offset from the drag's start, in scheme units.
  void MoveTo(int32_t dx, int32_t dy);
  bool Active() const { return connection_ != nullptr; }
  TPlainConnection* Connection() const { return connection_; }
  // The dragged shape at the current offset.
  TBusDragParams Params() const;
  // The inverted feedback at the current offset: the element's segments,
  // then (for a bus) the ends of the connections on it.
  void DrawFeedback(QPainter* canvas, int32_t originX, int32_t originY, double zoom);
  // The offset becomes part of the stored shape; the drag ends.
  void Apply();
  // The drag ends without a change.
  void Cancel();

 private:
  TPlainConnection* connection_ = nullptr;
  int32_t point_ = -1;
  int32_t segment_ = -1;
  int32_t handle_ = 0;
  int32_t dx_ = 0;
  int32_t dy_ = 0;
};
