/*
 * Turns the drag of a grip into a new rectangle, built from four single-edge moves that cut
 * themselves at the minimum extent. A free drag moves the edges the grip holds; a proportional
 * drag limits the driving delta first, derives the other extent from the result and then moves the
 * edges that follow. Snapping comes last, on the edges already moved and through the same edge
 * moves, so it is cut at the minimum in the same way.
 */
#include "editor/block_resize_geometry.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "foundation/geometry_helpers.h"

namespace {

int32_t ResizeSignOf(int32_t v) { return (v > 0) - (v < 0); }

bool GripMovesLeft(int32_t grip) { return grip == 2 || grip == 8 || grip == 9; }
bool GripMovesRight(int32_t grip) { return grip == 4 || grip == 5 || grip == 6; }
bool GripMovesTop(int32_t grip) { return grip == 2 || grip == 3 || grip == 4; }
bool GripMovesBottom(int32_t grip) { return grip == 6 || grip == 7 || grip == 8; }

// The edges a grip takes, each by its delta.
void MoveGrabbedEdges(TERect& r, int32_t grip, int32_t dx, int32_t dy, bool moveX, bool moveY) {
  if (moveX && GripMovesLeft(grip)) ResizeMoveLeftEdge(r, dx);
  if (moveX && GripMovesRight(grip)) ResizeMoveRightEdge(r, dx);
  if (moveY && GripMovesTop(grip)) ResizeMoveTopEdge(r, dy);
  if (moveY && GripMovesBottom(grip)) ResizeMoveBottomEdge(r, dy);
}

// |extent × driven / driver|, truncated.
int32_t ProportionalExtent(int32_t extent, int32_t driven, int32_t driver) {
  // Worked in double, so that the product cannot overflow 32 bits: a height of 50 with the width
  // going from 100 to 90 gives 45. The driver must not be 0, which the caller rules out first.
  return int32_t(std::trunc(std::fabs(double(extent) * driven / driver)));
}

// A delta on a driving edge, limited so that the driving extent keeps the
// minimum: `shrinkSign` is +1 when a positive delta shrinks the extent.
int32_t LimitDrivingDelta(int32_t extent, int32_t delta, int32_t shrinkSign) {
  // With an extent of 10, a delta of 15 and a sign of 1 the rest would be -5, so 8 is returned and
  // 2 remain; with the sign -1 a delta of -15 becomes -8.
  const int32_t after = extent - shrinkSign * delta;
  if (after >= kResizeMinExtent) return delta;
  return shrinkSign * std::max(0, extent - kResizeMinExtent);
}

TERect ProportionalResize(const TERect& rect, int32_t grip, int32_t dx, int32_t dy) {
  TERect r = rect;
  const int32_t w = rect.Width, h = rect.Height;
  // A width of 0 gives no ratio to drive by, so a corner grip acts as the top or bottom one and
  // the height drives.
  if (w == 0 && (grip == 2 || grip == 4 || grip == 6 || grip == 8)) {
    if (h == 0) return r;
    grip = (grip == 2 || grip == 4) ? 3 : 7;
  }
  switch (grip) {
    case 2:
    case 4:
    case 6:
    case 8: {
      const bool leftHand = grip == 2 || grip == 8;
      dx = LimitDrivingDelta(w, dx, leftHand ? 1 : -1);
      const int32_t newW = leftHand ? w - dx : w + dx;
      // At a corner dx alone drives; dy is not used. The change is unsigned and s gives its
      // direction: 100 by 50 dragged at grip 2 by dx 10 becomes 90 by 45, the top edge going down
      // by 5. At grip 4 the same dx widens to 110, and the top edge goes up by 5.
      const int32_t change = std::abs(h - ProportionalExtent(h, newW, w));
      const int32_t s = ResizeSignOf(dx);
      if (leftHand) {
        ResizeMoveLeftEdge(r, dx);
      } else {
        ResizeMoveRightEdge(r, dx);
      }
      if (grip == 2) ResizeMoveTopEdge(r, s * change);
      if (grip == 4) ResizeMoveTopEdge(r, -s * change);
      if (grip == 6) ResizeMoveBottomEdge(r, s * change);
      if (grip == 8) ResizeMoveBottomEdge(r, -s * change);
      break;
    }
    case 3:
    case 7: {
      if (h == 0) break;
      dy = LimitDrivingDelta(h, dy, grip == 3 ? 1 : -1);
      const int32_t newH = grip == 3 ? h - dy : h + dy;
      // Each side takes half of the change, so the picture stays centred; the division drops an
      // odd unit.
      const int32_t half = std::abs(w - ProportionalExtent(w, newH, h)) / 2;
      const int32_t s = ResizeSignOf(dy);
      if (grip == 3) {
        ResizeMoveTopEdge(r, dy);
        ResizeMoveLeftEdge(r, s * half);
        ResizeMoveRightEdge(r, -s * half);
      } else {
        ResizeMoveBottomEdge(r, dy);
        ResizeMoveLeftEdge(r, -s * half);
        ResizeMoveRightEdge(r, s * half);
      }
      break;
    }
    case 5:
    case 9: {
      if (w == 0) break;
      dx = LimitDrivingDelta(w, dx, grip == 9 ? 1 : -1);
      const int32_t newW = grip == 5 ? w + dx : w - dx;
      const int32_t half = std::abs(h - ProportionalExtent(h, newW, w)) / 2;
      const int32_t s = ResizeSignOf(dx);
      if (grip == 5) {
        ResizeMoveRightEdge(r, dx);
        ResizeMoveTopEdge(r, -s * half);
        ResizeMoveBottomEdge(r, s * half);
      } else {
        ResizeMoveLeftEdge(r, dx);
        ResizeMoveTopEdge(r, s * half);
        ResizeMoveBottomEdge(r, -s * half);
      }
      break;
    }
    default:
      break;
  }
  return r;
}

// Snaps the edges the grip holds and no others, also after a proportional drag, where this can
// shift the ratio. A locked axis or a step of 0 or less is left out.
void SnapGrabbedEdges(TERect& r, int32_t grip, const TResizeOptions& o) {
  if (!o.WidthFixed && o.GridX > 0) {
    if (GripMovesLeft(grip)) ResizeMoveLeftEdge(r, RoundToMultiple(r.Left, o.GridX) - r.Left);
    if (GripMovesRight(grip))
      ResizeMoveRightEdge(r, RoundToMultiple(r.Right(), o.GridX) - r.Right());
  }
  if (!o.HeightFixed && o.GridY > 0) {
    if (GripMovesTop(grip)) ResizeMoveTopEdge(r, RoundToMultiple(r.Top, o.GridY) - r.Top);
    if (GripMovesBottom(grip))
      ResizeMoveBottomEdge(r, RoundToMultiple(r.Bottom(), o.GridY) - r.Bottom());
  }
}

}  // namespace

// A shrinking move stops where the minimum is left (an extent below the
// minimum already stays as it is); a growing move is taken whole.
void ResizeMoveLeftEdge(TERect& rect, int32_t delta) {
  if (delta > 0 && rect.Width - delta < kResizeMinExtent)
    delta = std::max(0, rect.Width - kResizeMinExtent);
  // Position and extent take the same cut delta in opposite directions, which keeps the right edge
  // in place.
  rect.Left += delta;
  rect.Width -= delta;
}

void ResizeMoveTopEdge(TERect& rect, int32_t delta) {
  if (delta > 0 && rect.Height - delta < kResizeMinExtent)
    delta = std::max(0, rect.Height - kResizeMinExtent);
  rect.Top += delta;
  rect.Height -= delta;
}

void ResizeMoveRightEdge(TERect& rect, int32_t delta) {
  if (delta < 0 && rect.Width + delta < kResizeMinExtent)
    delta = -std::max(0, rect.Width - kResizeMinExtent);
  rect.Width += delta;
}

void ResizeMoveBottomEdge(TERect& rect, int32_t delta) {
  if (delta < 0 && rect.Height + delta < kResizeMinExtent)
    delta = -std::max(0, rect.Height - kResizeMinExtent);
  rect.Height += delta;
}

TERect ResizeRectByGrip(const TERect& rect, int32_t grip, int32_t dx, int32_t dy,
                        const TResizeOptions& options) {
  TERect r = rect;
  // An unknown grip returns the rectangle unchanged, without snapping.
  if (grip < 2 || grip > 9) return r;
  if (options.Free) {
    MoveGrabbedEdges(r, grip, dx, dy, !options.WidthFixed, !options.HeightFixed);
  } else {
    r = ProportionalResize(rect, grip, dx, dy);
  }
  if (options.Snap) SnapGrabbedEdges(r, grip, options);
  return r;
}

TERect PrintZoneDragRect(const TERect& zone, int32_t grip, int32_t dx, int32_t dy) {
  TERect r = zone;
  if (grip >= 2 && grip <= 9) MoveGrabbedEdges(r, grip, dx, dy, true, true);
  return r;
}
