/*
 * Checks how a TPlainConnection keeps its points and segments consistent while they are edited:
 * inserting, deleting, cutting, pruning, dragging and querying. Segments name their ends by point
 * index, so the tests compare both the positions and the index pairs to show that renumbering was
 * right. A split-off piece becomes a new connection right after the old one in the parent's list,
 * and the tests reach it through Next. Tests of notices bind point 0 to a model block first and
 * count what a TGeometryNotices object has collected.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include "conn_test_support.h"
#include "connections/line_geometry.h"
#include "scheme/macro_block.h"

namespace {

using TEditSegs = std::vector<std::pair<int32_t, int32_t>>;

// A connection in `parent` with free points at `points` and straight
// segments `segs`.
TPlainConnection* EditNet(TMacroBlock* parent, const std::vector<TPoint>& points,
                         const TEditSegs& segs) {
  // Points take the indices 0, 1, 2 and so on in list order, and the pairs in segs refer to these,
  // so the points go in first. With a null parent the caller has to delete the result.
  auto* c = new TPlainConnection(parent);
  for (const TPoint& p : points) c->AddPoint(std::make_unique<TConnInternalPoint>(p.x, p.y));
  for (const auto& s : segs) c->AddSegment(std::make_unique<TConnLine>(s.first, s.second), false);
  return c;
}

// Lists positions in index order, so a comparison also fixes the numbering. GetPosition(false)
// reads the stored position, which stays as it was while only Current has changed.
std::vector<TPoint> EditPositions(const TPlainConnection& c) {
  std::vector<TPoint> out;
  for (const auto& p : c.Points) out.push_back(p->GetPosition(false));
  return out;
}

// Gives the end indices in segment order and in their stored direction, so {0, 2} and {2, 0} count
// as different.
TEditSegs EditEnds(const TPlainConnection& c) {
  TEditSegs out;
  for (const auto& s : c.Segments) out.emplace_back(s->First, s->Second);
  return out;
}

// Point 0 becomes the output end at a model block, so that geometry
// notices reach a model.
TBlock* EditBindFirstPoint(TMacroBlock& root, TPlainConnection& c) {
  // Needs a connection that already has point 0. The new end takes over that point's coordinates,
  // so position checks in the tests still hold after the exchange.
  TBlock* block = NewModelBlock(&root, "M");
  auto end = BlockEnd("M", "y", false);
  // Read before Set below replaces the point at index 0.
  const TPoint at = c.Point(0)->GetPosition(false);
  end->X = at.x;
  end->Y = at.y;
  c.Points.Set(0, std::move(end));
  // The local pointer is empty after the move, so the new end is reached through the connection
  // again.
  static_cast<TConnBlockPoint*>(c.Point(0))->Block = block;
  return block;
}

}  // namespace

// The new point is the foot of the given position on the segment, held between the ends: from
// 0..100, x 150 gives 100 and x -20 gives 0. With snapping on a grid of 10, x 43 becomes 40 and 47
// becomes 50.
TEST(ConnEditing, InsertPointSplitsAStraightSegmentAtTheClampedFoot) {
  const struct {
    int32_t x, y;
    bool snap;
    TPoint expected;
  } cases[] = {
      {40, 7, false, {40, 0}},  {150, 5, false, {100, 0}}, {-20, -3, false, {0, 0}},
      {43, 6, true, {40, 0}},   {47, 6, true, {50, 0}},
  };
  for (const auto& k : cases) {
    TMacroBlock root(nullptr, "", false);
    root.GridX = 10;
    root.GridY = 10;
    TPlainConnection* c = EditNet(&root, {{0, 0}, {100, 0}}, {{0, 1}});
    EXPECT_EQ(c->InsertPoint(0, k.x, k.y, k.snap), 2) << k.x;
    EXPECT_EQ(c->PointCount(), 3);
    // The new point is appended as index 2, so the old indices stay valid: segment {0, 1} becomes
    // {0, 2} and the second half {2, 1} follows it.
    EXPECT_EQ(EditEnds(*c), (TEditSegs{{0, 2}, {2, 1}})) << k.x;
    EXPECT_EQ(c->Point(2)->GetPosition(false), k.expected) << k.x;
    EXPECT_EQ(c->Point(2)->GetKind(), cpkInternal);
  }
  // There is no segment 0 to split here, so the call returns -1 and adds no point.
  TPlainConnection c(nullptr);
  c.AddPoint(std::make_unique<TConnInternalPoint>(0, 0));
  EXPECT_EQ(c.InsertPoint(0, 1, 1, false), -1);
  EXPECT_EQ(c.PointCount(), 1);
}

// A file may hold a curve's ends and offsets anywhere in the int32 range:
// the control points stop at its edge instead of wrapping round.
TEST(ConnEditing, CurveControlPointsStayInsideTheCoordinateRange) {
  // The first offset pair counts from the first end and the second pair from the second end: 10 +
  // 1 = 11 and 30 - 3 = 27 in the first row. kMax + 4 stops at kMax and kMin - 4 at kMin, while
  // kMax + kMin fits and gives exactly -1.
  constexpr int32_t kMax = INT32_MAX;
  constexpr int32_t kMin = INT32_MIN;
  struct Case {
    TPoint first, second;
    int32_t dx1, dy1, dx2, dy2;
    TPoint c1, c2;
  } cases[] = {
      {{10, 20}, {30, 40}, 1, -2, -3, 4, {11, 18}, {27, 44}},
      {{kMax, 0}, {0, kMax}, 4, 0, 0, 4, {kMax, 0}, {0, kMax}},
      {{kMin, 5}, {5, kMin}, -4, kMax, kMin, -1, {kMin, kMax}, {kMin + 5, kMin}},
      {{kMax, kMin}, {kMin, kMax}, kMin, kMax, kMax, kMin, {-1, -1}, {-1, -1}},
  };
  for (const Case& k : cases) {
    TPlainConnection c(nullptr);
    c.AddPoint(std::make_unique<TConnInternalPoint>(k.first.x, k.first.y));
    c.AddPoint(std::make_unique<TConnInternalPoint>(k.second.x, k.second.y));
    c.AddSegment(std::make_unique<TConnBezier>(0, 1, k.dx1, k.dy1, k.dx2, k.dy2), false);
    TLineGeometry g;
    ASSERT_TRUE(c.SegmentGeometry(0, g));
    EXPECT_EQ(g.C1, k.c1) << k.dx1 << " " << k.dy1;
    EXPECT_EQ(g.C2, k.c2) << k.dx2 << " " << k.dy2;
    // Passing the stored end positions explicitly must lead to the same clamped control points.
    ASSERT_TRUE(c.SegmentGeometryFrom(g, 0, {k.first, k.second}));
    EXPECT_EQ(g.C1, k.c1);
    EXPECT_EQ(g.C2, k.c2);
  }
}

// The curve has the control points (80, -150) and (240, -80). Splitting must give both halves new
// offsets, since each half has its own ends to count from; comparing sampled points checks the
// shape without fixing the exact offsets.
TEST(ConnEditing, InsertPointSplitsABezierIntoTwoThatDrawTheSameCurve) {
  TPlainConnection c(nullptr);
  c.AddPoint(std::make_unique<TConnInternalPoint>(0, 0));
  c.AddPoint(std::make_unique<TConnInternalPoint>(300, 40));
  c.AddSegment(std::make_unique<TConnBezier>(0, 1, 80, -150, -60, -120), false);
  TLineGeometry whole;
  ASSERT_TRUE(c.SegmentGeometry(0, whole));

  const int32_t k = c.InsertPoint(0, 120, -90, false);
  ASSERT_EQ(k, 2);
  ASSERT_EQ(c.SegmentCount(), 2);
  ASSERT_EQ(c.Segment(0)->GetKind(), 1);
  ASSERT_EQ(c.Segment(1)->GetKind(), 1);
  EXPECT_EQ(EditEnds(c), (TEditSegs{{0, 2}, {2, 1}}));
  TLineGeometry first, second;
  ASSERT_TRUE(c.SegmentGeometry(0, first));
  ASSERT_TRUE(c.SegmentGeometry(1, second));
  // Curve points and distances in doubles (PointAt truncates).
  struct TXY {
    double x, y;
  };
  // Cubic Bezier formula with the weights u^3, 3u^2t, 3ut^2 and t^3, where u = 1 - t.
  auto at = [](const TLineGeometry& g, double t) {
    const double u = 1 - t;
    return TXY{u * u * u * g.P1.x + 3 * u * u * t * g.C1.x + 3 * u * t * t * g.C2.x +
                   t * t * t * g.P2.x,
               u * u * u * g.P1.y + 3 * u * u * t * g.C1.y + 3 * u * t * t * g.C2.y +
                   t * t * t * g.P2.y};
  };
  // Approximates the distance from p to the curve by the closest of 4001 evenly spaced parameter
  // values.
  auto nearest = [&](const TLineGeometry& g, TXY p) {
    double best = 1e300;
    for (int i = 0; i <= 4000; ++i) {
      const TXY q = at(g, i / 4000.0);
      best = std::min(best, std::hypot(q.x - p.x, q.y - p.y));
    }
    return best;
  };
  // Every sample of the old curve lies near a half, and every sample of the
  // halves near the old curve. The new point and the control offsets are
  // whole units, so "near" is about one unit (a mixed-up offset is off by
  // tens of units).
  for (int i = 0; i <= 100; ++i) {
    const double t = i / 100.0;
    const TXY p = at(whole, t);
    // Checked in both directions: this line finds parts of the old curve that the halves miss, and
    // the next two find parts of the halves that stray from the old curve.
    EXPECT_LE(std::min(nearest(first, p), nearest(second, p)), 1.5) << t;
    EXPECT_LE(nearest(whole, at(first, t)), 1.5) << t;
    EXPECT_LE(nearest(whole, at(second, t)), 1.5) << t;
  }
}

TEST(ConnEditing, DeletingTheMiddleOfAChainLeavesOneStraightSegmentAndSaysSo) {
  TMacroBlock root(nullptr, "", false);
  TGeometryNotices gate;
  TPlainConnection* c = EditNet(&root, {{0, 0}, {50, 20}, {100, 0}}, {{0, 1}, {1, 2}});
  // Exchanged in place with the same ends, so the chain is one straight and one curved segment.
  c->Segments[1] = std::make_unique<TConnBezier>(1, 2, 5, 5, 5, 5);
  EditBindFirstPoint(root, *c);
  c->DeletePoint(1);
  EXPECT_EQ(EditPositions(*c), (std::vector<TPoint>{{0, 0}, {100, 0}}));
  ASSERT_EQ(EditEnds(*c), (TEditSegs{{0, 1}}));
  EXPECT_EQ(c->Segment(0)->GetKind(), 0);  // straight, although a curve went
  // The collector exists since before the setup, so a count of one also shows that binding the
  // block gave no notice. The line number 0 is the index of the joined segment.
  ASSERT_EQ(gate.Notices.size(), 1u);
  EXPECT_EQ(gate.Notices[0].Record.Operation, 2);
  EXPECT_EQ(gate.Notices[0].Record.OpLineNum, 0);
  EXPECT_EQ(root.FirstConn->Next, nullptr);

  // A free end (one segment) is not deleted.
  c->DeletePoint(1);
  EXPECT_EQ(c->PointCount(), 2);
}

TEST(ConnEditing, DeletingAJunctionSplitsOffLongBranchesAndDropsShortOnes) {
  TMacroBlock root(nullptr, "", false);
  // Junction 0 with neighbours 1 and 2, a branch 3-4 and a single segment
  // to the free end 5.
  TPlainConnection* c = EditNet(&root, {{0, 0}, {-10, 0}, {10, 0}, {0, 10}, {0, 20}, {0, -10}},
                               {{0, 1}, {0, 2}, {0, 3}, {3, 4}, {0, 5}});
  // Set before the deletion so that the split-off piece can be seen to take over the layer.
  c->LayerId = 7;
  auto* other = new TPlainConnection(&root);
  c->DeletePoint(0);

  // Points 1 and 2 move down to 0 and 1 and are joined directly. Point 5 loses its only segment
  // and disappears, while 3 and 4 still share one and live on in a new connection.
  EXPECT_EQ(EditPositions(*c), (std::vector<TPoint>{{-10, 0}, {10, 0}}));
  EXPECT_EQ(EditEnds(*c), (TEditSegs{{0, 1}}));
  // The branch comes directly after this connection, before the other one.
  ASSERT_NE(c->Next, other);
  auto* piece = static_cast<TPlainConnection*>(c->Next);
  ASSERT_NE(piece, nullptr);
  EXPECT_EQ(piece->Next, other);
  EXPECT_EQ(EditPositions(*piece), (std::vector<TPoint>{{0, 10}, {0, 20}}));
  EXPECT_EQ(EditEnds(*piece), (TEditSegs{{0, 1}}));
  EXPECT_EQ(piece->LayerId, 7);
  // The piece is a connection of its own: it shares the layer but needs a different RuntimeId and
  // a nonzero Id.
  EXPECT_NE(piece->RuntimeId, c->RuntimeId);
  EXPECT_NE(piece->Id, 0u);
}

TEST(ConnEditing, ABranchThatReturnsToANeighbourStaysWithTheConnection) {
  TMacroBlock root(nullptr, "", false);
  // 0 is a junction; its third branch 3 leads back to neighbour 1.
  TPlainConnection* c = EditNet(&root, {{0, 0}, {-10, 0}, {10, 0}, {0, 10}},
                               {{0, 1}, {0, 2}, {0, 3}, {3, 1}});
  // Segments 0-1 and 0-2 become one between the neighbours and 0-3 goes. Segment 3-1 still ties
  // point 3 to them, so three points and two segments stay and no new connection appears.
  c->DeletePoint(0);
  EXPECT_EQ(root.FirstConn->Next, nullptr);
  EXPECT_EQ(c->PointCount(), 3);
  EXPECT_EQ(c->SegmentCount(), 2);
  // The remaining segments must be renumbered to existing points; a negative index would mean an
  // end was lost.
  for (const auto& s : c->Segments) {
    EXPECT_GE(s->First, 0);
    EXPECT_GE(s->Second, 0);
  }
}

// Both segments lead to point 1, so joining the neighbours would give a segment from that point to
// itself. None is made, and point 1 stays alone without segments.
TEST(ConnEditing, DeletingAPointWithTwoSegmentsToOneNeighbourMakesNoLoop) {
  TMacroBlock root(nullptr, "", false);
  TPlainConnection* c = EditNet(&root, {{0, 0}, {30, 0}}, {{0, 1}, {1, 0}});
  c->DeletePoint(0);
  EXPECT_EQ(EditPositions(*c), (std::vector<TPoint>{{30, 0}}));
  EXPECT_EQ(c->SegmentCount(), 0);
}

// The part with the cut segment's first end stays and the other part moves to a new connection if
// it still has a segment; a single leftover point is dropped. In the closed loop the cut leaves
// one open chain, which moves as a whole, so the old connection ends up with no points.
TEST(ConnEditing, CuttingASegment) {
  const struct {
    const char* name;
    std::vector<TPoint> points;
    TEditSegs segs;
    int32_t cut;
    std::vector<TPoint> kept;
    std::vector<TPoint> split;  // empty: no new connection
  } cases[] = {
      {"only segment", {{0, 0}, {50, 0}}, {{0, 1}}, 0, {{0, 0}}, {}},
      {"chain", {{0, 0}, {0, 50}, {50, 50}, {50, 100}}, {{0, 1}, {1, 2}, {2, 3}}, 1,
       {{0, 0}, {0, 50}}, {{50, 50}, {50, 100}}},
      {"closed loop", {{0, 0}, {50, 0}, {50, 50}, {0, 50}}, {{0, 1}, {1, 2}, {2, 3}, {3, 0}}, 0,
       {}, {{0, 0}, {50, 0}, {50, 50}, {0, 50}}},
      // The bend left at the cut lies on a straight line and goes too.
      {"straight rest", {{0, 0}, {50, 0}, {100, 0}, {50, 50}}, {{0, 1}, {1, 2}, {1, 3}}, 2,
       {{0, 0}, {100, 0}}, {}},
  };
  for (const auto& k : cases) {
    TMacroBlock root(nullptr, "", false);
    TPlainConnection* c = EditNet(&root, k.points, k.segs);
    c->DeleteSegment(k.cut);
    EXPECT_EQ(EditPositions(*c), k.kept) << k.name;
    auto* piece = static_cast<TPlainConnection*>(c->Next);
    if (k.split.empty()) {
      EXPECT_EQ(piece, nullptr) << k.name;
      continue;
    }
    ASSERT_NE(piece, nullptr) << k.name;
    EXPECT_EQ(EditPositions(*piece), k.split) << k.name;
    // The pieces expected here are open chains, which have one segment fewer than points.
    EXPECT_EQ(piece->SegmentCount(), static_cast<int32_t>(k.split.size()) - 1) << k.name;
  }
}

TEST(ConnEditing, DeletingABranch) {
  TMacroBlock root(nullptr, "", false);
  // Junction 0 between 1 and 2 with the branch 3-4; the junction is left a
  // straight bend and goes as well.
  TPlainConnection* c = EditNet(&root, {{0, 0}, {-10, 0}, {10, 0}, {0, 10}, {0, 20}},
                               {{0, 1}, {0, 2}, {0, 3}, {3, 4}});
  // The branch is named by a point or by a segment, with -1 for the one not used. With true as the
  // last argument the call only answers whether the branch can be deleted, so all five points are
  // still there.
  EXPECT_TRUE(c->DeleteBranch(4, -1, true));
  EXPECT_EQ(c->PointCount(), 5);
  EXPECT_TRUE(c->DeleteBranch(-1, 3, false));  // by its outer segment
  EXPECT_EQ(EditPositions(*c), (std::vector<TPoint>{{-10, 0}, {10, 0}}));
  EXPECT_EQ(EditEnds(*c), (TEditSegs{{0, 1}}));

  // Between two junctions: refused, nothing changed.
  TPlainConnection* d =
      EditNet(&root, {{0, 0}, {-10, 0}, {0, 10}, {25, 0}, {50, 0}, {60, 0}, {50, 10}},
             {{0, 1}, {0, 2}, {0, 3}, {3, 4}, {4, 5}, {4, 6}});
  // Junctions 0 and 4 have three segments each, and point 3 lies on the path between them. The
  // refusal is the same for the query, the real call and the choice by segment 2.
  EXPECT_FALSE(d->DeleteBranch(3, -1, true));
  EXPECT_FALSE(d->DeleteBranch(3, -1, false));
  EXPECT_FALSE(d->DeleteBranch(-1, 2, false));
  EXPECT_EQ(d->PointCount(), 7);
  EXPECT_EQ(d->SegmentCount(), 6);
}

// Being on the line through both neighbours is not enough: (150, 0) lies beyond the end at (100,
// 0) and stays. One unit off the line also keeps the bend, while a bend that coincides with a
// neighbour is dropped.
TEST(ConnEditing, DropStraightPointRemovesOnlyBendsOnTheLine) {
  const struct {
    TPoint a, bend, b;
    bool dropped;
  } cases[] = {
      {{0, 0}, {50, 0}, {100, 0}, true},     {{0, 0}, {50, 1}, {100, 0}, false},
      {{0, 0}, {33, 33}, {100, 100}, true},  {{0, 0}, {150, 0}, {100, 0}, false},
      {{0, 0}, {0, 0}, {100, 0}, true},
  };
  for (const auto& k : cases) {
    TPlainConnection* c = EditNet(nullptr, {k.a, k.bend, k.b}, {{0, 1}, {1, 2}});
    EXPECT_EQ(c->DropStraightPoint(1, true), k.dropped) << k.bend.x << "," << k.bend.y;
    EXPECT_EQ(c->PointCount(), k.dropped ? 2 : 3);
    delete c;
  }
  // A junction is no bend.
  TPlainConnection* c =
      EditNet(nullptr, {{0, 0}, {-10, 0}, {10, 0}, {0, 10}}, {{0, 1}, {0, 2}, {0, 3}});
  EXPECT_FALSE(c->DropStraightPoint(0, true));
  EXPECT_FALSE(c->DropStraightPoint(1, false));  // a free end has one neighbour
  delete c;
}

// A notice comes when the selection values of the connection and the block at its end differ, and
// its operation number depends on which way round they differ. Equal values give none.
TEST(ConnEditing, DragNoticeTellsWhoMovesWithout) {
  const struct {
    uint8_t connSelected, blockSelected;
    int32_t expected;  // -1: no notice
  } cases[] = {{1, 2, 6}, {1, 1, -1}, {2, 1, 7}, {2, 2, -1}};
  for (const auto& k : cases) {
    TMacroBlock root(nullptr, "", false);
    TGeometryNotices gate;
    TPlainConnection* c = EditNet(&root, {{0, 0}, {50, 0}}, {{0, 1}});
    TBlock* block = EditBindFirstPoint(root, *c);
    block->SetSelected(k.blockSelected);
    c->SetSelected(k.connSelected);
    c->NotifyDragGeometry();
    if (k.expected < 0) {
      EXPECT_TRUE(gate.Notices.empty());
      continue;
    }
    ASSERT_EQ(gate.Notices.size(), 1u);
    EXPECT_EQ(gate.Notices[0].Record.Operation, k.expected);
    // Both are -1 because the notice concerns no single point or segment.
    EXPECT_EQ(gate.Notices[0].Record.OpPointNum, -1);
    EXPECT_EQ(gate.Notices[0].Record.OpLineNum, -1);
  }
}

TEST(ConnEditing, QueriesAnswerMinusOneOutOfRange) {
  TPlainConnection* c = EditNet(nullptr, {{0, 0}, {10, 0}, {20, 0}}, {{0, 1}, {1, 2}});
  int32_t other = 99;
  // The second argument counts through the segments at a point: point 1 has segment 0 leading to
  // point 0, then segment 1 leading to point 2. Point 0 has just one, so asking for its second
  // gives -1.
  EXPECT_EQ(c->FindSegmentAt(1, 0, &other), 0);
  EXPECT_EQ(other, 0);
  EXPECT_EQ(c->FindSegmentAt(1, 1, &other), 1);
  EXPECT_EQ(other, 2);
  EXPECT_EQ(c->FindSegmentAt(0, 1, &other), -1);
  EXPECT_EQ(c->FindSegmentAt(7, 0, &other), -1);
  EXPECT_EQ(c->LinkedPointIndex(2), 1);
  EXPECT_EQ(c->LinkedPointIndex(-1), -1);
  // The second argument is the fallback, returned unchanged when the point index does not exist.
  EXPECT_EQ(c->LinkedPointPosition(0, TPoint{5, 5}), (TPoint{10, 0}));
  EXPECT_EQ(c->LinkedPointPosition(9, TPoint{5, 5}), (TPoint{5, 5}));
  EXPECT_EQ(c->IndexOfPoint(c->Point(2)), 2);
  EXPECT_EQ(c->IndexOfSegment(nullptr), -1);
  TLineGeometry g;
  // Positions are looked up by point index, so segment 1 ends at the third entry. A list too short
  // for the segment's ends makes the call return false.
  EXPECT_TRUE(c->SegmentGeometryFrom(g, 1, {{0, 0}, {1, 1}, {2, 2}}));
  EXPECT_EQ(g.P2, (TPoint{2, 2}));
  EXPECT_FALSE(c->SegmentGeometryFrom(g, 1, {{0, 0}}));
  delete c;
}

TEST(ConnEditing, ApplyDragStoresTheDrawnPositions) {
  TPlainConnection* c = EditNet(nullptr, {{0, 0}, {10, 0}}, {{0, 1}});
  // Current is the position shown during a drag, and ApplyDrag turns it into the stored one.
  c->Point(0)->Current = TPoint{3, 4};
  c->Point(1)->Current = TPoint{13, 4};
  c->ApplyDrag();
  EXPECT_EQ(EditPositions(*c), (std::vector<TPoint>{{3, 4}, {13, 4}}));
  // Without a segment nothing is stored.
  TPlainConnection lone(nullptr);
  lone.AddPoint(std::make_unique<TConnInternalPoint>(1, 1));
  lone.AddPoint(std::make_unique<TConnInternalPoint>(2, 2));
  lone.Point(0)->Current = TPoint{9, 9};
  lone.ApplyDrag();
  EXPECT_EQ(lone.Point(0)->GetPosition(false), (TPoint{1, 1}));
  delete c;
}
