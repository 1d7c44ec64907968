#include "connections/line_geometry.h"

#include <gtest/gtest.h>

#include <ostream>

static std::ostream& operator<<(std::ostream& out, const TPoint& p) {
  return out << "(" << p.x << "," << p.y << ")";
}

namespace {

TEST(LineGeometry, ArrowHeadShrinksToTheRoomAndTruncatesTowardZero) {
  struct {
    TPoint e, o;
    int32_t gap, otherGap;
    double width, length;
    TPoint tip, corner1, corner2, shortEnd;
    bool result;
  } const cases[] = {
      {{100, 0}, {0, 0}, 0, -1, 4, 10, {100, 0}, {90, -4}, {90, 4}, {91, 0}, true},
      // room 8 < 10: length 8 and width 3.2
      {{8, 0}, {0, 0}, 0, -1, 4, 10, {8, 0}, {0, -3}, {0, 3}, {1, 0}, false},
      // two arrows with gaps 5 and 5 on a line of 30: room 10 each, so a
      // head 12 long and 6 wide becomes 10 by 5
      {{30, 0}, {0, 0}, 5, 5, 6, 12, {25, 0}, {15, -5}, {15, 5}, {16, 0}, true},
      // slanted, negative coordinates: -2.8 is -2 and -3.15 is -3, not -3 and -4
      {{-3, -4}, {0, 0}, 0, -1, 1.25, 2, {-3, -4}, {-2, -1}, {0, -3}, {-2, -3}, true},
      // vertical: the shortened end keeps x exactly
      {{7, -50}, {7, 0}, 0, -1, 4, 10, {7, -50}, {3, -40}, {11, -40}, {7, -41}, true},
      // a line of zero length: no head at all, nothing divides by zero
      {{5, 5}, {5, 5}, 0, -1, 4, 10, {5, 5}, {5, 5}, {5, 5}, {5, 5}, false},
  };
  for (const auto& c : cases) {
    TPoint shortEnd{-99, -99};
    std::array<TPoint, 3> head{};
    EXPECT_EQ(CalcArrowHead(shortEnd, head, c.gap, c.otherGap, c.width, c.length, c.e, c.o),
              c.result)
        << c.e;
    EXPECT_EQ(head[0], c.tip) << c.e;
    EXPECT_EQ(head[1], c.corner1) << c.e;
    EXPECT_EQ(head[2], c.corner2) << c.e;
    EXPECT_EQ(shortEnd, c.shortEnd) << c.e;
  }
}

TEST(LineGeometry, PointNearSegment) {
  struct {
    TPoint p1, p2, position;
    int32_t tolerance;
    bool hit;
  } const cases[] = {
      {{0, 0}, {10, 0}, {5, 1}, 2, true},
      {{0, 0}, {10, 0}, {5, 3}, 2, false},
      {{0, 0}, {10, 0}, {0, 0}, 0, true},    // tolerance 0 hits the ends themselves
      {{0, 0}, {10, 0}, {10, 0}, 0, true},
      {{0, 0}, {10, 0}, {5, 1}, 0, false},
      {{0, 0}, {10, 0}, {12, 0}, 2, true},   // within the end's circle
      {{0, 0}, {10, 0}, {13, 0}, 2, false},  // outside the widened box
      {{0, 0}, {0, 10}, {1, 5}, 1, true},    // vertical
      {{0, 0}, {0, 10}, {2, 5}, 1, false},
      {{0, 0}, {10, 10}, {5, 6}, 1, true},   // 0.71 from the diagonal
      {{0, 0}, {10, 10}, {5, 7}, 1, false},  // 1.41
      {{3, 3}, {3, 3}, {3, 3}, 0, true},     // a segment of zero length: only its ends
      {{3, 3}, {3, 3}, {4, 3}, 1, true},
      {{3, 3}, {3, 3}, {5, 3}, 1, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(PointNearSegment(c.p1, c.p2, c.position, c.tolerance), c.hit)
        << c.p1 << c.p2 << " at " << c.position << " tol " << c.tolerance;
}

TEST(LineGeometry, PointsOnSegmentsAndTheirNearestPoints) {
  EXPECT_EQ(PointOnSegment({0, 0}, {-10, -5}, -0.5), (TPoint{0, 0}));
  EXPECT_EQ(PointOnSegment({0, 0}, {-10, -5}, 1.5), (TPoint{-10, -5}));
  EXPECT_EQ(PointOnSegment({0, 0}, {-10, -5}, 0.25), (TPoint{-2, -1}));  // -2.5, -1.25

  struct {
    TPoint p1, p2, position, result;
    double squared, t;
  } const cases[] = {
      {{0, 0}, {10, 0}, {14, 3}, {10, 0}, 25, 1},   // beyond P2
      {{0, 0}, {10, 0}, {-3, 4}, {0, 0}, 25, 0},    // before P1
      {{4, 4}, {4, 4}, {7, 8}, {4, 4}, 25, 0},      // degenerate: P1
      {{0, 0}, {10, 0}, {3, 2}, {3, 0}, 4, 0.3},
  };
  for (const auto& c : cases) {
    TLineGeometry line;
    line.P1 = c.p1;
    line.P2 = c.p2;
    double squared = -1, t = -1;
    EXPECT_EQ(line.NearestPoint(c.position, &squared, &t), c.result) << c.position;
    EXPECT_DOUBLE_EQ(squared, c.squared) << c.position;
    EXPECT_DOUBLE_EQ(t, c.t) << c.position;
  }

  // Axis-parallel segments project by clamping, slanted ones by the nearest point.
  EXPECT_EQ(ProjectOntoSegment({5, 0}, {5, 10}, {9, 14}), (TPoint{5, 10}));
  EXPECT_EQ(ProjectOntoSegment({10, 2}, {0, 2}, {-4, 7}), (TPoint{0, 2}));
  EXPECT_EQ(ProjectOntoSegment({0, 0}, {10, 10}, {0, 5}), (TPoint{2, 2}));
  EXPECT_EQ(ClampToHorizontalSegment(10, 0, 2, {4, 7}), (TPoint{4, 2}));
  EXPECT_EQ(ClampToVerticalSegment(5, 10, 0, {9, -3}), (TPoint{5, 0}));
}

TEST(LineGeometry, BezierBoundingRect) {
  struct {
    TPoint p0, c1, c2, p3;
    TERect rect;
  } const cases[] = {
      // controls at one and two thirds of the chord: the rectangle of the ends
      {{0, 0}, {30, 60}, {60, 120}, {90, 180}, {0, 0, 90, 180}},
      {{90, 0}, {60, 60}, {30, 120}, {0, 180}, {0, 0, 90, 180}},
      // a bulge: the extreme at t = 0.5 is 75
      {{0, 0}, {0, 100}, {100, 100}, {100, 0}, {0, 0, 100, 75}},
      // the extreme -7.5 is truncated toward zero
      {{0, 0}, {0, -10}, {10, -10}, {10, 0}, {0, -7, 10, 7}},
      // all four points equal
      {{3, 4}, {3, 4}, {3, 4}, {3, 4}, {3, 4, 0, 0}},
  };
  for (const auto& c : cases) {
    const TERect r = BezierBoundingRect(c.p0, c.c1, c.c2, c.p3);
    EXPECT_TRUE(r.Equals(c.rect)) << c.p0 << c.c1 << c.c2 << c.p3 << " gave " << r.ToText();
  }
}

TEST(LineGeometry, BezierHitsAndNearestPoints) {
  TLineGeometry curve;
  curve.Kind = kLineGeometryBezier;
  curve.P1 = {0, 0};
  curve.C1 = {30, 0};
  curve.C2 = {60, 0};
  curve.P2 = {90, 0};
  EXPECT_TRUE(curve.HitTest({45, 3}, 3));
  EXPECT_FALSE(curve.HitTest({45, 3}, 2));  // a square around the position, y is off by 3
  EXPECT_TRUE(curve.HitTest({88, -2}, 2));

  double squared = -1, t = -1;
  EXPECT_EQ(curve.NearestPoint({-5, 0}, &squared, &t), (TPoint{0, 0}));
  EXPECT_DOUBLE_EQ(squared, 25);
  EXPECT_DOUBLE_EQ(t, 0);
  const TPoint middle = curve.NearestPoint({45, 10}, &squared, &t);
  EXPECT_EQ(middle.y, 0);
  EXPECT_NEAR(middle.x, 45, 3);  // samples are at most 5 apart
  EXPECT_NEAR(t, 0.5, 0.04);
  EXPECT_EQ(curve.ProjectPoint({45, 10}), middle);
  EXPECT_EQ(curve.PointAt(0.5), (TPoint{45, 0}));

  TLineGeometry none;
  none.Kind = 7;
  none.P1 = {5, 5};
  none.P2 = {9, 9};
  EXPECT_FALSE(none.HitTest({5, 5}, 10));
  EXPECT_EQ(none.NearestPoint({5, 5}), (TPoint{0, 0}));
  EXPECT_EQ(none.PointAt(0.5), (TPoint{0, 0}));
  EXPECT_EQ(none.ProjectPoint({5, 5}), (TPoint{0, 0}));
}

TEST(LineGeometry, BezierHeadIsTheSubCurveInOffsetForm) {
  TLineGeometry curve;
  curve.Kind = kLineGeometryBezier;
  curve.P1 = {10, 20};
  curve.C1 = {57, -31};
  curve.C2 = {143, 77};
  curve.P2 = {201, 13};

  TLineGeometry whole;
  ASSERT_TRUE(curve.BezierHead(whole, 1));
  EXPECT_EQ(whole.Kind, kLineGeometryBezier);
  EXPECT_EQ(whole.P1, curve.P1);
  EXPECT_EQ(whole.P2, curve.P2);
  EXPECT_EQ(whole.C1, (TPoint{47, -51}));  // C1 − P1
  EXPECT_EQ(whole.C2, (TPoint{-58, 64}));  // C2 − P2

  TLineGeometry start;
  ASSERT_TRUE(curve.BezierHead(start, 0));
  EXPECT_EQ(start.P2, curve.P1);
  EXPECT_EQ(start.C1, (TPoint{0, 0}));
  EXPECT_EQ(start.C2, (TPoint{0, 0}));

  // An independent de Casteljau split at t = 0.3.
  const double t = 0.3;
  auto lerp = [t](TDoublePoint a, TDoublePoint b) {
    return TDoublePoint{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
  };
  const TDoublePoint p0{10, 20}, p1{57, -31}, p2{143, 77}, p3{201, 13};
  const TDoublePoint a = lerp(p0, p1), b = lerp(p1, p2), c = lerp(p2, p3);
  const TDoublePoint ab = lerp(a, b), bc = lerp(b, c);
  const TDoublePoint end = lerp(ab, bc);
  TLineGeometry head;
  ASSERT_TRUE(curve.BezierHead(head, t));
  EXPECT_EQ(head.P1, curve.P1);
  EXPECT_EQ(head.P2, (TPoint{TruncateToInt32(end.x), TruncateToInt32(end.y)}));
  EXPECT_EQ(head.C1, (TPoint{TruncateToInt32(a.x - p0.x), TruncateToInt32(a.y - p0.y)}));
  EXPECT_EQ(head.C2, (TPoint{TruncateToInt32(ab.x - end.x), TruncateToInt32(ab.y - end.y)}));

  // Only curves have a head; the result is then left alone.
  TLineGeometry straight = curve;
  straight.Kind = kLineGeometryStraight;
  TLineGeometry untouched;
  untouched.P1 = {-1, -1};
  EXPECT_FALSE(straight.BezierHead(untouched, 0.5));
  EXPECT_EQ(untouched.P1, (TPoint{-1, -1}));

  TLineGeometry reversed = curve;
  reversed.Reverse();
  EXPECT_EQ(reversed.P1, curve.P2);
  EXPECT_EQ(reversed.C1, curve.C2);
  EXPECT_EQ(reversed.C2, curve.C1);
  EXPECT_EQ(reversed.P2, curve.P1);
}

TEST(LineGeometry, RectangleBordersSidesAndExits) {
  const TERect square(10, 10, 20, 20);
  struct {
    TPoint point, result;
  } const nearest[] = {
      {{20, 20}, {10, 20}},  // the centre: all equal, left wins
      {{29, 15}, {30, 15}},
      {{15, 11}, {15, 10}},
      {{40, 50}, {30, 50}},  // outside: right (10) before bottom (20)
      {{10, 30}, {10, 30}},  // a corner stays
  };
  for (const auto& c : nearest)
    EXPECT_EQ(NearestPointOnRectBorder(c.point, square), c.result) << c.point;

  const TERect block(0, 0, 90, 60);
  const TPoint from{40, 30};
  struct {
    TPoint to, exit;
  } const exits[] = {
      {{50, -20}, {50, 0}},   // above, within a third of the width: at to's x
      {{80, -20}, {40, 0}},   // above, farther: at from's x
      {{0, -5}, {40, 0}},     // on the left edge's line counts as above; 40 apart: from's x
      {{45, 100}, {45, 60}},  // below
      {{-20, 35}, {0, 35}},   // left, within a third of the height
      {{-20, 55}, {0, 30}},   // left, farther
      {{200, 25}, {90, 25}},  // right
      {{200, 90}, {40, 0}},   // a corner zone: nearest border of from (top before bottom)
      {{50, 40}, {40, 0}},    // inside
      {{40, 30}, {40, 0}},    // to = from
  };
  for (const auto& c : exits) EXPECT_EQ(LineExitPointOnRect(from, block, c.to), c.exit) << c.to;

  const TERect wide(0, 0, 100, 50);
  struct {
    TPoint point;
    int32_t side;
  } const sides[] = {
      {{50, 0}, kRectSideTop},     {{100, 25}, kRectSideRight}, {{50, 50}, kRectSideBottom},
      {{0, 25}, kRectSideLeft},    {{50, 25}, kRectSideRight},  {{95, 3}, kRectSideRight},
      {{80, 1}, kRectSideTop},
  };
  for (const auto& c : sides) EXPECT_EQ(RectSideOfPoint(c.point.x, c.point.y, wide), c.side) << c.point;
  EXPECT_EQ(RectSideOfPoint(5, 5, TERect(5, 5, 0, 0)), kRectSideRight);  // no size at all

  struct {
    TPoint point;
    int32_t left, top;
  } const labels[] = {
      {{50, 0}, 52, -13},    // top
      {{100, 25}, 102, 28},  // right
      {{50, 50}, 28, 37},    // bottom
      {{0, 25}, 2, 12},      // left
  };
  for (const auto& c : labels) {
    TERect label(-1, -1, 20, 10);
    PlaceBesideRectPoint(wide, label, c.point, 2, 3);
    EXPECT_EQ(label.Left, c.left) << c.point;
    EXPECT_EQ(label.Top, c.top) << c.point;
    EXPECT_EQ(label.Width, 20);
    EXPECT_EQ(label.Height, 10);
  }
}

TEST(LineGeometry, SnapAlmostAlignedMovesAtMostOneCoordinate) {
  struct {
    TPoint point, result;
  } const cases[] = {
      {{11, 11}, {10, 11}}, {{10, 9}, {10, 10}}, {{12, 11}, {12, 10}},
      {{13, 13}, {13, 13}}, {{9, 10}, {10, 10}},
  };
  for (const auto& c : cases) {
    TPoint p = c.point;
    EXPECT_EQ(SnapAlmostAligned({10, 10}, p), (TPoint{10, 10}));
    EXPECT_EQ(p, c.result) << c.point;
  }
}

}  // namespace
