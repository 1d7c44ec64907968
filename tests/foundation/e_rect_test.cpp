/*
 * Checks an integer rectangle kept as left, top, width and height, whose right and bottom edges
 * are left + width and top + height and still belong to it. A width of 0 is therefore one column,
 * and a negative width or height makes the rectangle empty. Most tests run a table of cases
 * through one operation, from containment, union and clipping to edge moves and snapping. The
 * later ones check saturation at the ends of the int32 range and the stream, text and RECT forms.
 */
#include "foundation/e_rect.h"

#include <gtest/gtest.h>

#include <cstring>

#include "foundation/local_mem_io.h"

namespace {

::testing::AssertionResult IsRect(const TERect& r, int32_t l, int32_t t, int32_t w, int32_t h) {
  // Compares the four stored fields and not Equals, so a test also sees which values an empty
  // rectangle holds.
  if (r.Left == l && r.Top == t && r.Width == w && r.Height == h)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << r.Left << "," << r.Top << "," << r.Width << ","
                                       << r.Height << ")";
}

TEST(ERect, EmptinessAndContainment) {
  EXPECT_TRUE(IsRect(TERect(), 0, 0, -1, -1));
  EXPECT_TRUE(IsRect(TERect(true), 0, 0, 0, 0));
  EXPECT_TRUE(IsRect(TERect(false), 0, 0, -1, -1));

  struct {
    TERect r;
    int32_t x, y;
    bool inside;
  } const cases[] = {
      {TERect(0, 0, 0, 0), 0, 0, true},      // one point, not empty
      {TERect(), 0, 0, false},               // the empty rectangle holds nothing
      {TERect(), -1, -1, false},
      {TERect(0, 0, 10, 10), 10, 10, true},  // both edges inside
      {TERect(0, 0, 10, 10), 11, 10, false},
      {TERect(0, 0, 10, 10), -1, 0, false},
      {TERect(5, 5, -1, 3), 5, 5, false},    // negative width alone empties it
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.r.ContainsXY(c.x, c.y), c.inside) << c.x << "," << c.y;
    EXPECT_EQ(c.r.ContainsPoint(TPoint{c.x, c.y}), c.inside);
  }
  EXPECT_TRUE(TERect(0, 0, 10, 10).ContainsRect(TERect(0, 0, 10, 10)));
  // The inner right edge is 1 + 10 = 11, one past the outer edge at 10.
  EXPECT_FALSE(TERect(0, 0, 10, 10).ContainsRect(TERect(1, 1, 10, 1)));
  EXPECT_FALSE(TERect(0, 0, 10, 10).ContainsRect(TERect()));
  EXPECT_TRUE(TERect().Equals(TERect()));
  EXPECT_FALSE(TERect(0, 0, 1, 1).Equals(TERect(0, 0, 1, 2)));
  EXPECT_TRUE(TERect(0, 0, 3, 4).SameSize(TERect(9, 9, 3, 4)));
}

TEST(ERect, CentreHalvesTowardsZero) {
  // The two edges are added and then halved: -3 + -2 is -5, which gives -2. Left + Width / 2 would
  // give -3.
  EXPECT_EQ(TERect(-3, 0, 1, 0).CenterX(), -2);
  EXPECT_EQ(TERect(0, 0, 3, 0).CenterX(), 1);
  EXPECT_EQ(TERect(0, -7, 0, 2).CenterY(), -6);
}

TEST(ERect, Intersects) {
  struct {
    TERect a, b;
    bool meet;
  } const cases[] = {
      {TERect(0, 0, 10, 10), TERect(10, 10, 5, 5), true},  // touching corners
      {TERect(0, 0, 10, 10), TERect(11, 0, 5, 5), false},
      {TERect(0, 0, 10, 10), TERect(0, -6, 5, 5), false},
      {TERect(), TERect(-5, -5, 10, 10), true},  // emptiness is not looked at
      {TERect(0, 0, 10, 10), TERect(2, 2, 1, 1), true},
  };
  for (const auto& c : cases) {
    // Each pair is tried both ways round, since the answer must not depend on which rectangle is
    // asked.
    EXPECT_EQ(c.a.Intersects(c.b), c.meet);
    EXPECT_EQ(c.b.Intersects(c.a), c.meet);
  }
}

TEST(ERect, UnionAndInclusion) {
  TERect r;
  r.Union(TERect(5, 5, 2, 2));
  EXPECT_TRUE(IsRect(r, 5, 5, 2, 2));
  r = TERect(0, 0, 2, 2);
  r.Union(TERect(5, 5, 2, 2));
  // The far edges are 5 + 2 = 7, and with left and top at 0 they become the width and height.
  EXPECT_TRUE(IsRect(r, 0, 0, 7, 7));
  r.Union(TERect(100, 100, -1, -1));  // an empty other changes nothing
  EXPECT_TRUE(IsRect(r, 0, 0, 7, 7));
  r = TERect();
  r.Union(TERect(3, 3, -1, 5));  // an empty rectangle copies even an empty other
  EXPECT_TRUE(IsRect(r, 3, 3, -1, 5));

  r = TERect();
  r.UnionXYWH(4, 4, -2, 1);  // empty: takes the values as they are
  EXPECT_TRUE(IsRect(r, 4, 4, -2, 1));
  r = TERect(0, 0, 1, 1);
  r.UnionXYWH(5, 5, -1, 1);  // not empty: a negative size is ignored
  EXPECT_TRUE(IsRect(r, 0, 0, 1, 1));
  r.UnionXYWH(-2, 0, 0, 0);
  // The point at x = -2 moves the left edge while the right edge stays at 1, so the width grows to
  // 3.
  EXPECT_TRUE(IsRect(r, -2, 0, 3, 1));

  r = TERect();
  r.IncludePoint(TPoint{3, 4});
  // The first point turns the empty rectangle into one of size 0 at that point; the old 0, 0
  // corner is not kept.
  EXPECT_TRUE(IsRect(r, 3, 4, 0, 0));
  r.IncludePoint(TPoint{1, 8});
  // x now runs from 1 to 3 and y from 4 to 8, which gives the size 2 by 4.
  EXPECT_TRUE(IsRect(r, 1, 4, 2, 4));
}

TEST(ERect, EdgeMovesKeepTheirMinimum) {
  struct {
    void (TERect::*move)(int32_t, int32_t);
    // For the left and top edges the minimum counts columns or rows with both ends included.
    // Moving left by 5 with minimum 3 stops at 4, so columns 4, 5 and 6 remain and the width is 2.
    // For the right and bottom edges the minimum applies to the width or height itself.
    int32_t delta, minimum;
    int32_t l, t, w, h;
  } const cases[] = {
      {&TERect::MoveLeftEdge, 5, 3, 4, 0, 2, 6},   // three columns remain
      {&TERect::MoveLeftEdge, 2, 3, 2, 0, 4, 6},
      {&TERect::MoveLeftEdge, -3, 0, -3, 0, 9, 6},
      {&TERect::MoveTopEdge, 9, 1, 0, 6, 6, 0},    // one row remains
      {&TERect::MoveRightEdge, -5, 3, 0, 0, 3, 6},  // the width itself stays 3
      {&TERect::MoveRightEdge, 4, 3, 0, 0, 10, 6},
      {&TERect::MoveBottomEdge, -7, 0, 0, 0, 6, 0},
  };
  for (const auto& c : cases) {
    // Each case starts from a fresh rectangle with edges 0 and 6, so the moves don't add up.
    TERect r(0, 0, 6, 6);
    (r.*c.move)(c.delta, c.minimum);
    EXPECT_TRUE(IsRect(r, c.l, c.t, c.w, c.h)) << c.delta << " " << c.minimum;
  }
}

TEST(ERect, Clip) {
  const TERect clip(0, 0, 10, 10);
  struct {
    TERect r;
    bool empty;
    int32_t l, t, w, h;
  } const cases[] = {
      {TERect(-5, -5, 20, 20), false, 0, 0, 10, 10},
      {TERect(20, 20, 5, 5), true, 0, 0, -1, -1},
      {TERect(-20, 2, 5, 5), true, 0, 0, -1, -1},  // wholly left of the clip
      {TERect(2, 3, 4, 4), false, 2, 3, 4, 4},
      {TERect(8, -3, 5, 5), false, 8, 0, 2, 2},
      {TERect(10, 10, 3, 3), false, 10, 10, 0, 0},  // shares the corner point
  };
  for (const auto& c : cases) {
    TERect r = c.r;
    r.Clip(clip);
    EXPECT_EQ(r.IsEmpty(), c.empty);
    // An empty result is reset to 0, 0, -1, -1 and keeps nothing of its old position. For (8, -3,
    // 5, 5) the edges 13 and -3 are cut to 10 and 0, which leaves 8, 0, 2, 2.
    EXPECT_TRUE(IsRect(r, c.l, c.t, c.w, c.h));
  }
}

TEST(ERect, HitEdges) {
  const TERect r(0, 0, 10, 10);
  struct {
    // The edges are bits: 1 left, 2 right, 4 top, 8 bottom, so a corner gives a sum such as 5 for
    // left and top.
    int32_t x, y, tolerance, edges;
  } const cases[] = {
      {0, 0, 2, 5},   {10, 0, 2, 6},  {0, 10, 2, 9}, {10, 10, 2, 10}, {-2, 5, 2, 1},
      {-3, 5, 2, 0},  {12, 5, 2, 2},  {5, -1, 1, 4}, {5, 11, 1, 8},   {5, 5, 2, 0},
      {-2, -2, 2, 5}, {-2, 13, 2, 0}, {5, 5, 5, 15},
  };
  // The point must lie within the rectangle widened by the tolerance before an edge counts. (-2,
  // 13) is near enough to the left edge, but 13 is beyond 10 + 2, so nothing is hit. From the
  // centre a tolerance of 5 reaches all four edges.
  for (const auto& c : cases)
    EXPECT_EQ(r.HitEdges(TPoint{c.x, c.y}, c.tolerance), c.edges) << c.x << "," << c.y;
  // An empty rectangle has no edges to hit, even right at its stored corner.
  EXPECT_EQ(TERect().HitEdges(TPoint{0, 0}, 5), 0);
}

TEST(ERect, SnapToEdge) {
  const TERect r(10, 20, 30, 40);  // right 40, bottom 60
  struct {
    // Tells how far past the ends of the edge the other coordinate may lie. With 3, y = 17 is kept
    // as 20 - 3, while 16 goes back to the end at 20 and not to 17.
    int32_t x, y, edges, tolerance;
    TPoint snapped;
  } const cases[] = {
      {12, 35, kRectEdgeLeft, 0, {10, 35}},
      {12, 5, kRectEdgeLeft, 0, {10, 20}},     // clamped to the edge's end
      {12, 17, kRectEdgeLeft, 3, {10, 17}},    // within the tolerance of the end
      {12, 16, kRectEdgeLeft, 3, {10, 20}},
      {50, 70, kRectEdgeRight, 0, {40, 60}},
      {25, 0, kRectEdgeTop, 0, {25, 20}},
      {45, 61, kRectEdgeBottom, 5, {45, 60}},
      {25, 22, kRectEdgeTop | kRectEdgeBottom, 0, {25, 20}},  // first named edge
      {33, 44, kRectEdgeRight | kRectEdgeLeft, 0, {10, 44}},
      {33, 44, 0, 0, {33, 44}},
  };
  // With several edges named, left is taken before right and top before bottom; with none the
  // point comes back unchanged.
  for (const auto& c : cases)
    EXPECT_EQ(r.SnapToEdge(TPoint{c.x, c.y}, c.edges, c.tolerance), c.snapped)
        << c.x << "," << c.y << " edges " << c.edges;
}

// Rectangles far apart or near the ends of the int32 range: every edge and
// size saturates instead of wrapping around.
TEST(ERect, ArithmeticSaturatesAtTheIntRange) {
  constexpr int32_t kMax = INT32_MAX;
  constexpr int32_t kMin = INT32_MIN;
  const TERect far(2000000000, 0, 10, 10);
  const TERect farLeft(-2000000000, 0, 10, 10);
  // The true sums are 2500000000 and -2500000000, both outside int32, so each edge stops at its
  // own end of the range.
  EXPECT_EQ(TERect(2000000000, -2000000000, 500000000, -500000000).Right(), kMax);
  EXPECT_EQ(TERect(2000000000, -2000000000, 500000000, -500000000).Bottom(), kMin);

  struct {
    const char* what;
    TERect a, b;
    int32_t l, t, w, h;
  } const unions[] = {
      {"boxes at x = -2e9 and +2e9", farLeft, far, -2000000000, 0, kMax, 10},
      {"the same, the other way", far, farLeft, -2000000000, 0, kMax, 10},
      {"a right edge beyond the range", TERect(kMax - 5, 0, 1, 1), TERect(0, 0, kMax, 1), 0, 0,
       kMax, 1},
      {"both ends of the range", TERect(kMin, kMin, 0, 0), TERect(kMax, kMax, 0, 0), kMin, kMin,
       kMax, kMax},
  };
  for (const auto& c : unions) {
    TERect r = c.a;
    r.Union(c.b);
    // From -2000000000 to 2000000010 the width would be 4000000010. It is held at INT32_MAX, so
    // the united rectangle ends at 147483647 and no longer reaches the far box.
    EXPECT_TRUE(IsRect(r, c.l, c.t, c.w, c.h)) << c.what;
    // A wrapped width would turn negative and make the union look empty.
    EXPECT_GE(r.Right(), r.Left) << c.what;
  }
  TERect points;
  points.IncludePoint(TPoint{kMin, 0});
  points.IncludePoint(TPoint{kMax, 0});
  // The two points are 2^32 - 1 apart, about twice what the width can hold.
  EXPECT_TRUE(IsRect(points, kMin, 0, kMax, 0));

  // Clip: a clip reaching past the range, and a rectangle left of a far clip.
  TERect wide(kMin, kMin, kMax, kMax);
  wide.Clip(TERect(-10, -10, kMax, kMax));
  // The right edge is INT32_MIN + INT32_MAX = -1, so columns -10 to -1 remain, which is a width of
  // 9.
  EXPECT_TRUE(IsRect(wide, -10, -10, 9, 9));
  TERect left(-2000000000, 0, 10, 10);
  left.Clip(TERect(2000000000, 0, 10, 10));
  EXPECT_TRUE(left.IsEmpty());

  // Edge moves saturate the size they change.
  TERect moved(kMax - 10, 0, 10, 10);
  moved.MoveLeftEdge(kMin, 0);
  // The new left edge is -11 and the right edge stays at INT32_MAX, so the true width is 11 too
  // large and saturates.
  EXPECT_TRUE(IsRect(moved, kMax - 10 + kMin, 0, kMax, 10));
  TERect grown(0, 0, kMax - 1, kMax - 1);
  grown.MoveRightEdge(10, 0);
  // The height would fall to INT32_MAX - 1 + INT32_MIN = -2, so the minimum of 3 takes over.
  grown.MoveBottomEdge(kMin, 3);
  EXPECT_TRUE(IsRect(grown, 0, 0, kMax, 3));

  // Edges hit near the ends of the range, none wrapped to the other end.
  const TERect corner(kMax - 4, kMin, 4, 4);
  // The left and bottom edges are 4 away from the point, just outside the tolerance of 3.
  EXPECT_EQ(corner.HitEdges(TPoint{kMax, kMin}, 3), kRectEdgeRight | kRectEdgeTop);
  // INT32_MAX + 3 computed in 32 bits would land near INT32_MIN and make this point look close to
  // the right edge.
  EXPECT_EQ(corner.HitEdges(TPoint{kMin, kMin}, 3), 0);
  EXPECT_TRUE(IsRect(TERect::FromRECT(RECT{kMin, 0, kMax, 0}), kMin, 0, kMax, 0));
}

TEST(ERect, StreamAndTextForms) {
  TLocalMemIO io;
  io.Create(0, 0);
  ASSERT_TRUE(TERect(-1, 2, 30, 4).Save(&io));
  // Left, top, width and height follow each other as 32-bit little-endian integers, 16 bytes in
  // all, with -1 as four FF bytes.
  const unsigned char expected[] = {0xFF, 0xFF, 0xFF, 0xFF, 2, 0, 0, 0, 30, 0, 0, 0, 4, 0, 0, 0};
  // ASSERT stops the test here if the length is wrong, before 16 bytes are compared.
  ASSERT_EQ(io.GetPosition(), 16);
  EXPECT_EQ(std::memcmp(io.Buffer(), expected, sizeof expected), 0);

  TLocalMemIO in;
  in.Attach(const_cast<unsigned char*>(expected), 16);
  TERect r(true);
  ASSERT_TRUE(r.Load(&in));
  EXPECT_TRUE(IsRect(r, -1, 2, 30, 4));

  // A short stream: the fields read so far change, the rest stay.
  TLocalMemIO shortIn;
  // Six bytes hold the left edge and only half of the top one.
  shortIn.Attach(const_cast<unsigned char*>(expected), 6);
  TERect partial(7, 7, 7, 7);
  // After a failed load the rectangle is a mixture of new and old fields, so a caller can't count
  // on its old value.
  EXPECT_FALSE(partial.Load(&shortIn));
  EXPECT_TRUE(IsRect(partial, -1, 7, 7, 7));

  EXPECT_EQ(TERect(-1, 2, 30, 4).ToText(), "from -1 2 size 30 4");
  EXPECT_EQ(TERect().ToText(), "from 0 0 size -1 -1");
}

TEST(ERect, WindowsRectangleForm) {
  const RECT w = TERect(3, 4, 10, 20).ToRECT();
  EXPECT_EQ(w.left, 3);
  EXPECT_EQ(w.top, 4);
  // The right edge is passed on as 3 + 10 with nothing added, and FromRECT takes the plain
  // difference back, so neither direction shifts an edge by one.
  EXPECT_EQ(w.right, 13);
  EXPECT_EQ(w.bottom, 24);
  EXPECT_TRUE(IsRect(TERect::FromRECT(RECT{-5, 1, 5, 1}), -5, 1, 10, 0));
}

}  // namespace
