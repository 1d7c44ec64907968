// Resizing a rectangle at its grips: free and proportional, locks, the grid
// and the minimum size; and the print zone dragged at its edges.

#include <gtest/gtest.h>

#include "editor/block_resize_geometry.h"

namespace {

// Grips are numbered clockwise from the top-left corner: 2 top-left, 3 top, 4 top-right, 5 right,
// 6 bottom-right, 7 bottom, 8 bottom-left, 9 left. Dx and Dy are the distance pulled, positive to
// the right and down, and rectangles are written as left, top, width, height.
struct TResizeCase {
  const char* Name;
  TERect Start;
  int32_t Grip;
  int32_t Dx;
  int32_t Dy;
  TResizeOptions Options;
  TERect Expected;
};

// The cases rely on the defaults of the options: free resizing, no locks and no grid. The helpers
// below change only what they name.
TResizeOptions Free() { return TResizeOptions{}; }
TResizeOptions Proportional() {
  TResizeOptions o;
  o.Free = false;
  return o;
}
TResizeOptions FreeLocked(bool width, bool height) {
  TResizeOptions o;
  o.WidthFixed = width;
  o.HeightFixed = height;
  return o;
}
TResizeOptions Snapped(int32_t step, bool free = true) {
  TResizeOptions o;
  o.Free = free;
  o.Snap = true;
  o.GridX = step;
  o.GridY = step;
  return o;
}

void ExpectRect(const TERect& got, const TERect& want) {
  EXPECT_EQ(got.Left, want.Left);
  EXPECT_EQ(got.Top, want.Top);
  EXPECT_EQ(got.Width, want.Width);
  EXPECT_EQ(got.Height, want.Height);
}

}  // namespace

TEST(BlockResizeGeometry, GripsMoveTheirEdgesAndKeepTheMinimum) {
  // The edge opposite the grip stays put. Left grip pulled by 40: the edge would go to 140, past
  // the right edge at 130, so it stops at 128 with width 2. Grid of 10: a right edge at 50 + 7 =
  // 57 goes to 60, and a left edge at 33 + 1 = 34 goes to 30 while the right edge stays at 53,
  // giving width 23. Picture, right grip by 20: width 60, height 20 × 60 / 40 = 30, and the 10
  // gained is split, so the top moves to -5; Dy is ignored.
  const TResizeCase cases[] = {
      {"right grip of a plain block", {100, 100, 30, 30}, 5, 20, 7, Free(), {100, 100, 50, 30}},
      {"left grip past the right edge", {100, 100, 30, 30}, 9, 40, 0, Free(), {128, 100, 2, 30}},
      {"top-left corner", {100, 100, 30, 30}, 2, -10, 5, Free(), {90, 105, 40, 25}},
      {"bottom grip up past the top", {100, 100, 30, 30}, 7, 0, -50, Free(), {100, 100, 30, 2}},
      {"bottom-left corner", {100, 100, 30, 30}, 8, 10, 10, Free(), {110, 100, 20, 40}},
      {"width locked: the right grip", {100, 100, 30, 30}, 5, 20, 0, FreeLocked(true, false),
       {100, 100, 30, 30}},
      {"width locked: a corner moves only vertically", {100, 100, 30, 30}, 6, 20, 10,
       FreeLocked(true, false), {100, 100, 30, 40}},
      {"height locked: the top grip", {100, 100, 30, 30}, 3, 0, -10, FreeLocked(false, true),
       {100, 100, 30, 30}},
      {"no grip", {100, 100, 30, 30}, 1, 20, 20, Free(), {100, 100, 30, 30}},
      {"right edge snapped to the grid", {30, 0, 20, 20}, 5, 7, 0, Snapped(10),
       {30, 0, 30, 20}},
      {"left edge snapped, right edge stays", {33, 0, 20, 20}, 9, 1, 0, Snapped(10),
       {30, 0, 23, 20}},
      {"picture, right grip: height grows on both sides", {0, 0, 40, 20}, 5, 20, 99,
       Proportional(), {0, -5, 60, 30}},
      {"picture, bottom-right corner", {0, 0, 40, 20}, 6, 40, 0, Proportional(), {0, 0, 80, 40}},
      {"picture, top-left corner shrinking", {0, 0, 40, 20}, 2, 20, 0, Proportional(),
       {20, 10, 20, 10}},
      {"picture, top grip: width changes on both sides", {0, 0, 40, 20}, 3, 0, -10,
       Proportional(), {-10, -10, 60, 30}},
      {"picture, left grip shrinking", {0, 0, 40, 20}, 9, 20, 0, Proportional(),
       {20, 5, 20, 10}},
      {"picture of no width, corner acts as top grip", {0, 0, 0, 20}, 4, 5, -10, Proportional(),
       {0, -10, 0, 30}},
      {"picture of no size, nothing", {0, 0, 0, 0}, 6, 5, 5, Proportional(), {0, 0, 0, 0}},
      {"picture, locks are not consulted", {0, 0, 40, 20}, 5, 20, 0,
       [] {
         // The locks are combined with proportional mode here; the expected rectangle equals that
         // of the same pull without locks.
         TResizeOptions o = Proportional();
         o.WidthFixed = o.HeightFixed = true;
         return o;
       }(),
       {0, -5, 60, 30}},
  };
  for (const TResizeCase& c : cases) {
    // The checks sit inside ExpectRect, so the trace is what tells which row failed.
    SCOPED_TRACE(c.Name);
    ExpectRect(ResizeRectByGrip(c.Start, c.Grip, c.Dx, c.Dy, c.Options), c.Expected);
  }
}

TEST(BlockResizeGeometry, APictureGripPulledPastTheOppositeEdgeStopsAtTheMinimum) {
  // Without the limit, |h × (w − dx) / w| grows again beyond the opposite
  // edge: a 40 × 20 picture pulled 120 to the right at its left grip would
  // become 2 × 40.
  const TERect r = ResizeRectByGrip(TERect(0, 0, 40, 20), 8, 120, 0, Proportional());
  EXPECT_EQ(r.Width, 2);
  EXPECT_EQ(r.Height, 2);  // 20 × 2 / 40 = 1, kept at the minimum
  // The right edge is the fixed one for this grip, so the left edge ends at 38.
  EXPECT_EQ(r.Right(), 40);
  EXPECT_EQ(r.Top, 0);
  // Once the minimum is reached, pulling farther changes nothing: 400 gives the same rectangle as
  // 120.
  const TERect far = ResizeRectByGrip(TERect(0, 0, 40, 20), 8, 400, 0, Proportional());
  ExpectRect(far, r);
}

TEST(BlockResizeGeometry, PrintZoneEdgesMoveByTheGrip) {
  // The zone spans 100 to 300 across and 100 to 200 down. Each grip is pulled by (10, -10): grip 2
  // moves the left edge to 110 and the top to 90, which leaves width 190 and height 110. Side
  // grips use only the component across their edge.
  const TERect zone(100, 100, 200, 100);
  struct TCase {
    int32_t Grip;
    TERect Expected;
  } cases[] = {
      {2, {110, 90, 190, 110}}, {3, {100, 90, 200, 110}}, {4, {100, 90, 210, 110}},
      {5, {100, 100, 210, 100}}, {6, {100, 100, 210, 90}}, {7, {100, 100, 200, 90}},
      {8, {110, 100, 190, 90}}, {9, {110, 100, 190, 100}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Grip);
    ExpectRect(PrintZoneDragRect(zone, c.Grip, 10, -10), c.Expected);
  }
  // The right edge would land at 300 - 500 = -200, left of the zone; the width stops at 2 and the
  // left edge stays.
  ExpectRect(PrintZoneDragRect(zone, 5, -500, 0), TERect(100, 100, 2, 100));
}
