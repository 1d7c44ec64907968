// Arc ends on the outlines of rectangle and ellipse nodes.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "arc_geometry.h"
#include "fake_host.h"

using namespace stovik;

namespace {

struct ArcScheme {
  FakeBlock A, B;
  FakeConn Conn;
  ArcScheme() {
    BindLibraryToFakeHost();
    A = {0, 0, 0, 0, 40, 20, 1, true};        // centre (20, 10)
    B = {100, 100, 100, 100, 40, 20, 1, true};  // centre (120, 110)
    Conn.Points = {{&A, 20, 10}, {&B, 20, 10}};
    Conn.Lines = {{1, 0, 1, 0, 0, 0, 0}};
    Host.Conns = {&Conn};
  }
};

}  // namespace

TEST(StovikArcGeometry, SegmentCrossings) {
  double x = -1, y = -1, r = -1, s = -1;
  EXPECT_TRUE(SegmentIntersect(0, 0, 2, 2, 0, 2, 2, 0, &x, &y, &r, &s));
  EXPECT_DOUBLE_EQ(x, 1);
  EXPECT_DOUBLE_EQ(y, 1);
  EXPECT_DOUBLE_EQ(r, 0.5);
  EXPECT_DOUBLE_EQ(s, 0.5);
  EXPECT_FALSE(SegmentIntersect(0, 0, 1, 1, 2, 0, 3, 1, &x, &y, nullptr, nullptr));
  EXPECT_EQ(x, 0);
  EXPECT_EQ(y, 0);
  // The lines cross outside the second segment: the point, but false.
  EXPECT_FALSE(SegmentIntersect(0, 0, 4, 0, 1, 1, 1, 3, &x, &y, &r, &s));
  EXPECT_DOUBLE_EQ(x, 1);
  EXPECT_DOUBLE_EQ(s, -0.5);
}

TEST(StovikArcGeometry, ClippingToRectanglesAndEllipses) {
  double x1 = -100, y1 = 0, x2 = 100, y2 = 0;
  EXPECT_TRUE(ClipLineToRect(&x1, &y1, &x2, &y2, 40, 20));
  EXPECT_EQ(x1, -20);
  EXPECT_EQ(x2, 20);
  x1 = 0, y1 = 0, x2 = 100, y2 = 0;
  EXPECT_TRUE(ClipLineToRect(&x1, &y1, &x2, &y2, 40, 20));  // one crossing: both become it
  EXPECT_EQ(x1, 20);
  EXPECT_EQ(x2, 20);
  x1 = 0, y1 = 0, x2 = 5, y2 = 2;
  EXPECT_FALSE(ClipLineToRect(&x1, &y1, &x2, &y2, 40, 20));
  EXPECT_EQ(x2, 0);
  x1 = 0, y1 = 0, x2 = 0, y2 = 50;  // along y
  EXPECT_TRUE(ClipLineToEllipse(&x1, &y1, &x2, &y2, 40, 20));
  EXPECT_DOUBLE_EQ(y1, 10);
  EXPECT_DOUBLE_EQ(y2, -10);
  x1 = 1, y1 = 1, x2 = 1, y2 = 1;
  EXPECT_FALSE(ClipLineToEllipse(&x1, &y1, &x2, &y2, 40, 20));  // no line
  x1 = 50, y1 = 30, x2 = 60, y2 = 30;
  EXPECT_FALSE(ClipLineToEllipse(&x1, &y1, &x2, &y2, 40, 20));  // misses
  x1 = 0, y1 = 0, x2 = 5, y2 = 0;
  EXPECT_FALSE(ClipLineToEllipse(&x1, &y1, &x2, &y2, 0, 0));  // a flat ellipse
}

TEST(StovikArcGeometry, OutlinePoints) {
  struct Case {
    int32_t Shape;
    double Tx, Ty;
    bool Found;
    int32_t X, Y;
  };
  const Case cases[] = {
      {1, 120, 10, true, 40, 10},
      {1, 120, 110, true, 30, 20},
      {1, 25, 12, false, 0, 0},    // target inside the rectangle
      {2, 120, 110, true, 29, 19},  // (20 + √80, 10 + √80)
      {2, 25, 12, true, 36, 16},   // inside the ellipse: still on the outline
      {2, 20, 10, false, 0, 0},    // the centre itself
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.Shape) + " " + std::to_string(c.Tx) + " " + std::to_string(c.Ty));
    int32_t x = 0, y = 0;
    EXPECT_EQ(OutlinePoint(c.Shape, 40, 20, 20, 10, c.Tx, c.Ty, &x, &y), c.Found);
    if (c.Found) {
      EXPECT_EQ(x, c.X);
      EXPECT_EQ(y, c.Y);
    }
  }
}

TEST(StovikArcGeometry, StraightArcBetweenRectangleNodes) {
  ArcScheme s;
  void* undo = nullptr;
  EXPECT_TRUE(AlignConnEnds(&s.Conn, Host.ShapeFunction, true, &undo));
  // Each end where the line between the centres leaves its block.
  EXPECT_EQ(s.Conn.Points[0].X, 30);
  EXPECT_EQ(s.Conn.Points[0].Y, 20);
  EXPECT_EQ(s.Conn.Points[1].X, 10);  // (110, 100) from the block at (100, 100)
  EXPECT_EQ(s.Conn.Points[1].Y, 0);
  EXPECT_EQ(Host.ModifiedMarks, 1);
  EXPECT_EQ(Host.Invalidations, 1);
  EXPECT_EQ(Host.MuoCreated, 1);
  EXPECT_EQ(Host.MuoOps, (std::vector<std::string>{"conn 4", "conn 5"}));

  // Nothing moves the second time: false, no mark, nothing added.
  Host.MuoOps.clear();
  EXPECT_FALSE(AlignConnEnds(&s.Conn, Host.ShapeFunction, true, &undo));
  EXPECT_EQ(Host.ModifiedMarks, 1);
  EXPECT_EQ(Host.MuoCreated, 1);
  EXPECT_EQ(Host.MuoOps, (std::vector<std::string>{"conn 4", "block 10"}));
}

TEST(StovikArcGeometry, EndsThatDoNotTakePart) {
  ArcScheme s;
  s.B.Shape = 0;  // answers no shape: its end stays, and A aims at the point itself
  EXPECT_TRUE(AlignConnEnds(&s.Conn, Host.ShapeFunction, false, nullptr));
  EXPECT_EQ(s.Conn.Points[1].X, 20);
  EXPECT_EQ(s.Conn.Points[0].X, 30);  // towards (120, 110)

  ArcScheme inside;
  inside.Conn.Points[1] = {nullptr, 25, 12};  // a free point inside the rectangle
  EXPECT_FALSE(AlignConnEnds(&inside.Conn, Host.ShapeFunction, false, nullptr));
  EXPECT_EQ(inside.Conn.Points[0].X, 20);
  EXPECT_EQ(Host.ModifiedMarks, 0);

  ArcScheme ellipse;
  ellipse.A.Shape = 2;
  ellipse.Conn.Points[1] = {nullptr, 25, 12};
  EXPECT_TRUE(AlignConnEnds(&ellipse.Conn, Host.ShapeFunction, false, nullptr));
  EXPECT_EQ(ellipse.Conn.Points[0].X, 36);
  EXPECT_EQ(ellipse.Conn.Points[0].Y, 16);

  ArcScheme noFunction;  // every block end is a rectangle
  noFunction.A.Shape = 0;
  EXPECT_TRUE(AlignConnEnds(&noFunction.Conn, 0, false, nullptr));
  EXPECT_EQ(noFunction.Conn.Points[0].X, 30);

  ArcScheme lonely;
  lonely.Conn.Points.pop_back();
  EXPECT_FALSE(AlignConnEnds(&lonely.Conn, Host.ShapeFunction, false, nullptr));
}

TEST(StovikArcGeometry, CurvedArcLeavesAlongItsControlDirection) {
  ArcScheme s;
  s.Conn.Lines = {{2, 0, 1, 0, 1, -1, 0}};
  EXPECT_TRUE(AlignConnEnds(&s.Conn, Host.ShapeFunction, false, nullptr));
  EXPECT_EQ(s.Conn.Points[0].X, 20);  // straight down from A's centre
  EXPECT_EQ(s.Conn.Points[0].Y, 20);
  EXPECT_EQ(s.Conn.Points[1].X, 0);  // left from B's centre
  EXPECT_EQ(s.Conn.Points[1].Y, 10);
}

TEST(StovikArcGeometry, AllConnectionsOfABlockOrSubsystem) {
  ArcScheme s;
  FakeConn other;
  FakeBlock c = {200, 0, 200, 0, 40, 20, 1, true};
  other.Points = {{&s.A, 20, 10}, {&c, 20, 10}};
  other.Lines = {{1, 0, 1, 0, 0, 0, 0}};
  Host.Conns = {&s.Conn, &other};
  void* undo = nullptr;
  EXPECT_TRUE(AlignBlockConns(&s.A, Host.ShapeFunction, true, &undo));
  EXPECT_EQ(Host.Invalidations, 1);
  EXPECT_EQ(other.Points[0].X, 40);
  EXPECT_EQ(Host.MuoCreated, 1);  // one record for every connection
  EXPECT_FALSE(AlignSystemConns(nullptr, Host.ShapeFunction, true, &undo));
  EXPECT_EQ(Host.Invalidations, 1);
  Host.Conns.clear();
  EXPECT_FALSE(AlignSystemConns(nullptr, Host.ShapeFunction, true, nullptr));
}
