#include "foundation/geometry_helpers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

namespace {

constexpr double kGeometryPi = std::numbers::pi;

TEST(GeometryHelpers, TransformPointTurnsCounterClockwiseAndTruncates) {
  struct {
    TPoint centre, offset;
    double angle, scale;
    TPoint result;
  } const cases[] = {
      {{100, 100}, {10, 0}, kGeometryPi / 2, 1, {100, 90}},
      {{100, 100}, {3, 0}, 0, 0.5, {101, 100}},   // 101.5 truncated
      {{100, 100}, {-3, 0}, 0, 0.5, {98, 100}},   // 98.5 truncated
      {{0, 0}, {0, 10}, kGeometryPi / 2, 1, {10, 0}},
      {{0, 0}, {-3, -3}, 0, 0.5, {-1, -1}},       // -1.5 towards zero
      {{7, 8}, {1, 1}, std::numeric_limits<double>::quiet_NaN(), 1, {7, 8}},
      {{7, 8}, {1, 1}, 0, 1e300, {7, 8}},         // no pixel coordinate: the centre
  };
  for (const auto& c : cases)
    EXPECT_EQ(TransformPoint(c.centre, c.offset, c.angle, c.scale), c.result)
        << c.offset.x << "," << c.offset.y << " angle " << c.angle;
}

TEST(GeometryHelpers, PointAlongVector) {
  EXPECT_EQ(PointAlongVector(TPoint{0, 0}, TPoint{-3, 5}, 0.5), (TPoint{-1, 2}));
  EXPECT_EQ(PointAlongVector(TPoint{10, 10}, TPoint{4, -4}, 0.75), (TPoint{13, 7}));
}

TEST(GeometryHelpers, VectorAngle) {
  struct {
    double dx, dy, angle;
  } const cases[] = {
      {1, 0, 0},          {0, 1, -kGeometryPi / 2},        {0, -1, kGeometryPi / 2},
      {-1, 0, kGeometryPi},       {0, 0, 0},               {1, -1, kGeometryPi / 4},
      {-1, 1, -3 * kGeometryPi / 4}, {1e-320, 0, 0},       {std::numeric_limits<double>::quiet_NaN(), 1, 0},
  };
  for (const auto& c : cases) EXPECT_NEAR(VectorAngle(c.dx, c.dy), c.angle, 1e-12);
}

TEST(GeometryHelpers, EllipsePoints) {
  struct {
    double rx, ry, angle, x, y;
  } const cases[] = {
      {10, 5, 0, 110, 200},      {10, 5, kGeometryPi / 2, 100, 195}, {10, 5, kGeometryPi, 90, 200},
      {10, 5, -kGeometryPi / 2, 100, 205}, {0, 5, kGeometryPi / 2, 100, 195}, {10, 0, kGeometryPi, 90, 200},
      // 45°: on the outline, where (x/rx)² + (y/ry)² = 1 along the diagonal.
      {10, 5, kGeometryPi / 4, 100 + 10 / std::sqrt(5.0), 200 - 10 / std::sqrt(5.0)},
  };
  for (const auto& c : cases) {
    double x, y;
    EllipsePointAtAngle(100, 200, c.rx, c.ry, c.angle, x, y);
    EXPECT_NEAR(x, c.x, 1e-9) << c.rx << " " << c.ry << " " << c.angle;
    EXPECT_NEAR(y, c.y, 1e-9) << c.rx << " " << c.ry << " " << c.angle;
  }
}

TEST(GeometryHelpers, ScaleVectorToLength) {
  double x, y;
  ScaleVectorToLength(3, -4, 10, x, y);
  EXPECT_DOUBLE_EQ(x, 6);
  EXPECT_DOUBLE_EQ(y, -8);
  ScaleVectorToLength(0, 0, 10, x, y);
  EXPECT_EQ(x, 0);
  EXPECT_EQ(y, 0);
}

TEST(GeometryHelpers, VertexLabelPointSitsOutsideTheCorner) {
  struct {
    TPoint p1, p2, p3;
    int32_t w, h;
    double gap;
    TPoint result;
  } const cases[] = {
      {{0, 0}, {10, 0}, {0, 10}, 10, 10, 2, {-7, -7}},
      {{0, 0}, {10, 0}, {0, 20}, 10, 10, 2, {-7, -7}},  // only directions count
      {{5, 5}, {5, 5}, {9, 9}, 10, 10, 2.7, {5, 7}},    // a neighbour on the corner
      // Neighbours in opposite directions: the label goes across the line.
      {{0, 0}, {10, 0}, {-10, 0}, 0, 0, 4, {0, -4}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(VertexLabelPoint(c.p1, c.p2, c.p3, c.w, c.h, c.gap), c.result)
        << c.p2.x << "," << c.p2.y << " / " << c.p3.x << "," << c.p3.y;
}

TEST(GeometryHelpers, RoundToMultiple) {
  struct {
    int32_t value, step, result;
  } const cases[] = {
      {14, 10, 10}, {15, 10, 10}, {16, 10, 20},  {-16, 10, -20}, {25, 10, 20},
      {-25, 10, -20}, {0, 10, 0}, {5, 10, 0},    {-5, 10, 0},
      // Within one step of zero the nearest grid line too, not 0.
      {7, 10, 10}, {-7, 10, -10}, {6, 5, 5},     {2, 5, 0},     {3, 5, 5},
      {2147483647, 10, 2147483640},
  };
  for (const auto& c : cases)
    EXPECT_EQ(RoundToMultiple(c.value, c.step), c.result) << c.value << " step " << c.step;
}

TEST(GeometryHelpers, NearestPointOnSegment) {
  struct {
    TPoint a, b, p, result;
    double squared, t;
  } const cases[] = {
      {{0, 0}, {10, 0}, {4, 3}, {4, 0}, 9, 0.4},
      {{0, 0}, {10, 0}, {-4, 3}, {0, 0}, 25, 0},    // an end wins: its own t
      {{0, 0}, {10, 0}, {13, -4}, {10, 0}, 25, 1},
      {{3, 3}, {3, 3}, {6, 7}, {3, 3}, 25, 0},                // a point segment
      {{0, 0}, {10, 10}, {0, 5}, {2, 2}, 12.5, 0.25},         // 2.5 truncated
      {{0, 0}, {10, 0}, {5, 0}, {5, 0}, 0, 0.5},
  };
  for (const auto& c : cases) {
    double squared = -1, t = -1;
    EXPECT_EQ(NearestPointOnSegment(c.a, c.b, c.p, &squared, &t), c.result)
        << c.p.x << "," << c.p.y;
    EXPECT_DOUBLE_EQ(squared, c.squared);
    EXPECT_DOUBLE_EQ(t, c.t);
  }
}

}  // namespace
