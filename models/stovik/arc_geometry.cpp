/*
 * Finds where an arc should meet the outline of the block at its end and moves the end there.
 * AlignBlockConns and AlignSystemConns walk the connections and hand each one to AlignConnEnds.
 * For an end on a block that takes part, that function gets the block's centre and the point the
 * line heads for, and OutlinePoint cuts the line between them with a rectangle or an ellipse. The
 * clipping uses coordinates with the block's centre as origin; OutlinePoint shifts to them and
 * back.
 */
#include "arc_geometry.h"

#include <cmath>
#include <cstring>

#include "service_table.h"

namespace stovik {

namespace {

// Filter of zpxGetFirstConn/zpxGetNextConn: connections that are no bus.
constexpr int32_t kConnsWithoutBuses = 16;
constexpr int32_t kPointAtBlock = 2;
constexpr int32_t kStraightLine = 1;

ZPX_POINTDESCRIPTION ReadArcPoint(void* connection, int32_t index, bool* ok) {
  ZPX_POINTDESCRIPTION point{};
  point.servSize = sizeof point;
  *ok = Svc.zpxGetPointDescription(connection, index, &point) != 0;
  return point;
}

// The shape a block answers (0: it takes no part); a rectangle for every
// block when there is no shape function.
int32_t ArcEndShape(void* block, int32_t shapeFunction) {
  if (!shapeFunction) return kShapeRectangle;
  return Svc.zpxCallBlockFunction(block, shapeFunction, nullptr);
}

// Where the line leaving point i points: the centre or the attached point of
// the block at its other end, a free point, or along the curve's control
// direction at this end.
bool ArcTarget(void* connection, int32_t i, int32_t shapeFunction, double cx, double cy, int32_t w,
               int32_t h, double* tx, double* ty) {
  ZPX_LINEDESCRIPTION line;
  std::memset(&line, 0, sizeof line);
  line.servSize = sizeof line;
  int32_t next = -1;
  if (Svc.zpxFindNextConnectedLine(connection, i, 0, &line, &next) < 0 || next < 0) return false;
  if (line.LineType != kStraightLine) {
    // A line that is not straight carries a direction for each end, and nPoint1 tells which one
    // belongs to point i. It is stretched by the block's diagonal, twice the distance from centre
    // to corner, so a direction at least 0.5 long reaches the outline: a 30 by 40 block has
    // diagonal 50 and corners 25 away.
    const bool first = line.nPoint1 == i;
    const double dx = first ? line.dx1 : line.dx2, dy = first ? line.dy1 : line.dy2;
    const double diagonal = std::sqrt(static_cast<double>(w) * w + static_cast<double>(h) * h);
    *tx = cx + dx * diagonal;
    *ty = cy + dy * diagonal;
    return true;
  }
  bool ok = false;
  const ZPX_POINTDESCRIPTION other = ReadArcPoint(connection, next, &ok);
  if (!ok) return false;
  if (other.PointType == kPointAtBlock && other.Block) {
    // With a shape function the line aims at the other block's centre, which does not depend on
    // where the far end is attached now. A block that answers 0 is aimed at through its attached
    // point instead.
    if (shapeFunction && ArcEndShape(other.Block, shapeFunction) != 0 &&
        BlockCentre(other.Block, tx, ty, nullptr, nullptr)) {
      return true;
    }
    // A point at a block is stored relative to that block, so the block's position is added.
    ZPX_BLOCKDIMENSIONS dims;
    std::memset(&dims, 0, sizeof dims);
    dims.servSize = sizeof dims;
    if (!Svc.zpxGetBlockDimensions(other.Block, &dims, 0)) return false;
    *tx = dims.BlockX + other.x;
    *ty = dims.BlockY + other.y;
    return true;
  }
  *tx = other.x;
  *ty = other.y;
  return true;
}

}  // namespace

// Either output may be null. Dividing by 2.0 keeps the half of an odd size: Left 10 and Width 25
// give 22.5.
void RectCentre(const ZPX_BLOCKDIMENSIONS& dims, double* cx, double* cy) {
  if (cx) *cx = dims.Left + dims.Width / 2.0;
  if (cy) *cy = dims.Top + dims.Height / 2.0;
}

bool BlockCentreDims(void* block, double* cx, double* cy, ZPX_BLOCKDIMENSIONS* dims) {
  std::memset(dims, 0, sizeof *dims);
  dims->servSize = sizeof *dims;
  if (!Svc.zpxGetBlockDimensions(block, dims, 0)) return false;
  RectCentre(*dims, cx, cy);
  return true;
}

bool BlockCentre(void* block, double* cx, double* cy, int32_t* width, int32_t* height) {
  ZPX_BLOCKDIMENSIONS dims;
  if (!BlockCentreDims(block, cx, cy, &dims)) return false;
  if (width) *width = dims.Width;
  if (height) *height = dims.Height;
  return true;
}

// Solves A + r(B - A) = C + s(D - C) by cross products. Unless the lines are parallel, x and y get
// the meeting point of the infinite lines even when the result is false; true needs r and s within
// 0 to 1. A(0,0), B(10,0), C(4,-2), D(4,2) give d = 40, r = 0.4, s = 0.5 and the point (4,0).
bool SegmentIntersect(double ax, double ay, double bx, double by, double cx, double cy, double dx,
                      double dy, double* x, double* y, double* r, double* s) {
  const double d = (bx - ax) * (dy - cy) - (by - ay) * (dx - cx);
  if (d == 0) {
    *x = 0;
    *y = 0;
    return false;
  }
  const double rr = ((cx - ax) * (dy - cy) - (cy - ay) * (dx - cx)) / d;
  const double ss = ((ax - cx) * (by - ay) - (ay - cy) * (bx - ax)) / -d;
  *x = ax + rr * (bx - ax);
  *y = ay + rr * (by - ay);
  if (r) *r = rr;
  if (s) *s = ss;
  return rr >= 0 && rr <= 1 && ss >= 0 && ss <= 1;
}

// The rectangle is centred on the origin, and only the segment itself is cut. One that lies wholly
// inside meets no edge and gives false, with all four coordinates set to 0.
bool ClipLineToRect(double* x1, double* y1, double* x2, double* y2, double width, double height) {
  const double hw = width / 2, hh = height / 2;
  const double edges[4][4] = {
      {-hw, -hh, hw, -hh}, {-hw, hh, hw, hh}, {-hw, -hh, -hw, hh}, {hw, -hh, hw, hh}};
  double found[2][2];
  int count = 0;
  for (const auto& e : edges) {
    double x, y;
    if (SegmentIntersect(*x1, *y1, *x2, *y2, e[0], e[1], e[2], e[3], &x, &y, nullptr, nullptr)) {
      found[count][0] = x;
      found[count][1] = y;
      if (++count == 2) break;
    }
  }
  if (count == 0) {
    *x1 = *y1 = *x2 = *y2 = 0;
    return false;
  }
  // A segment from the centre usually leaves through one edge; doubling the hit lets callers treat
  // every success as two points.
  if (count == 1) {
    found[1][0] = found[0][0];
    found[1][1] = found[0][1];
  }
  *x1 = found[0][0];
  *y1 = found[0][1];
  *x2 = found[1][0];
  *y2 = found[1][1];
  return true;
}

// Unlike the rectangle case, the two points stand for an infinite line, so both crossings are
// found even when the second point lies inside.
bool ClipLineToEllipse(double* x1, double* y1, double* x2, double* y2, double width,
                       double height) {
  if (*x1 == *x2 && *y1 == *y2) return false;
  const double a = width / 2, b = height / 2;
  // Taking the axis with the larger change as u keeps u2 - u1 from being zero, since equal points
  // were turned away above, and holds the slope f within -1 to 1.
  const bool alongX = std::fabs(*x2 - *x1) > std::fabs(*y2 - *y1);
  // Along x: y = f·x + l on the ellipse; otherwise x = f·y + l, with the
  // roles of the axes exchanged.
  const double u1 = alongX ? *x1 : *y1, v1 = alongX ? *y1 : *x1;
  const double u2 = alongX ? *x2 : *y2, v2 = alongX ? *y2 : *x2;
  const double pa = alongX ? a : b, pb = alongX ? b : a;
  const double f = (v2 - v1) / (u2 - u1);
  const double l = v1 - f * u1;
  // Putting v = f·u + l into u²/pa² + v²/pb² = 1 gives o·u² + m·u + pa²(l² - pb²) = 0. For a 40 by
  // 20 ellipse and a horizontal line through the centre, o is 100, m is 0, the root is 4000 and u
  // is 20 or -20.
  const double m = 2 * pa * pa * f * l;
  const double o = pb * pb + pa * pa * f * f;
  const double delta = m * m - 4 * o * pa * pa * (l * l - pb * pb);
  // A flat ellipse (no width and height) has no outline to meet.
  if (delta < 0 || o == 0 || !std::isfinite(delta)) return false;
  const double root = std::sqrt(delta);
  const double uFirst = (root - m) / (2 * o), uSecond = (-m - root) / (2 * o);
  const double vFirst = v1 + f * (uFirst - u1), vSecond = v1 + f * (uSecond - u1);
  if (alongX) {
    *x1 = uFirst;
    *y1 = vFirst;
    *x2 = uSecond;
    *y2 = vSecond;
  } else {
    *y1 = uFirst;
    *x1 = vFirst;
    *y2 = uSecond;
    *x2 = vSecond;
  }
  return true;
}

void KeepNearer(double* x, double* y, double ax, double ay, double refX, double refY) {
  const double d = std::hypot(*x - refX, *y - refY), da = std::hypot(ax - refX, ay - refY);
  if (d > da) {
    *x = ax;
    *y = ay;
  }
}

bool OutlinePoint(int32_t shape, double width, double height, double cx, double cy, double tx,
                  double ty, int32_t* x, int32_t* y) {
  // Clipping overwrites x2 and y2, so the target is kept in rx and ry to pick the crossing on its
  // side. A 40 by 20 block centred at (100,50) with target (200,50) gives (20,0) from the centre
  // and (120,50) as the result, for either shape.
  double x1 = 0, y1 = 0, x2 = tx - cx, y2 = ty - cy;
  const double rx = x2, ry = y2;
  const bool found = shape == kShapeRectangle ? ClipLineToRect(&x1, &y1, &x2, &y2, width, height)
                                              : ClipLineToEllipse(&x1, &y1, &x2, &y2, width, height);
  if (!found) return false;
  KeepNearer(&x1, &y1, x2, y2, rx, ry);
  const double px = std::round(cx + x1), py = std::round(cy + y1);
  // Casting a NaN or an infinity to int32_t is undefined, so both are turned away first.
  if (!std::isfinite(px) || !std::isfinite(py)) return false;
  *x = static_cast<int32_t>(px);
  *y = static_cast<int32_t>(py);
  return true;
}

bool AlignConnEnds(void* connection, int32_t shapeFunction, bool redraw, void** undo) {
  ZPX_CONNDESCRIPTION description;
  std::memset(&description, 0, sizeof description);
  description.servSize = sizeof description;
  if (!Svc.zpxGetConnDescription(connection, &description) || description.NumPoints < 2) {
    return false;
  }
  bool changed = false, pending = false;
  for (int32_t i = 0; i < description.NumPoints; ++i) {
    bool ok = false;
    const ZPX_POINTDESCRIPTION point = ReadArcPoint(connection, i, &ok);
    if (!ok || point.PointType != kPointAtBlock || !point.Block) continue;
    const int32_t shape = ArcEndShape(point.Block, shapeFunction);
    if (shape == 0) continue;
    double cx, cy;
    int32_t w, h;
    if (!BlockCentre(point.Block, &cx, &cy, &w, &h)) continue;
    double tx, ty;
    if (!ArcTarget(connection, i, shapeFunction, cx, cy, w, h, &tx, &ty)) continue;
    int32_t x, y;
    if (!OutlinePoint(shape, w, h, cx, cy, tx, ty, &x, &y)) continue;
    // The undo group is created when the first end is about to move, and only if the caller
    // brought none. It goes back through undo and is the caller's to delete; with a null undo
    // nothing is recorded.
    if (undo && !pending) {
      if (!*undo) *undo = Svc.zpxMUOCreate();
      Svc.zpxMUOConnOp(*undo, 4, connection, 0);
      pending = true;
    }
    if (Svc.zpxSetPointPosition(connection, i, x, y, 0)) changed = true;
  }
  if (changed) {
    Svc.zpxSetSysModifiedFlag(description.Parent, 1);
    if (redraw) Svc.zpxInvalidateSystemWindows(description.Parent, 0);
    if (undo && *undo) Svc.zpxMUOConnOp(*undo, 5, nullptr, 0);
    return true;
  }
  if (undo && *undo) Svc.zpxMUOBlockOp(*undo, 10, nullptr, 0);
  return false;
}

bool AlignBlockConns(void* block, int32_t shapeFunction, bool redraw, void** undo) {
  bool changed = false;
  void* connection = nullptr;
  // The walk starts from null and passes in the previous connection to get the next. Redrawing is
  // held back per connection and done once after the loop.
  while ((connection = Svc.zpxGetBlockLink(block, connection, 1, 1, nullptr)) != nullptr) {
    if (AlignConnEnds(connection, shapeFunction, false, undo)) changed = true;
  }
  if (changed && redraw) Svc.zpxInvalidateSystemWindows(Svc.zpxGetParentBlock(block, nullptr), 0);
  return changed;
}

bool AlignSystemConns(void* subsystem, int32_t shapeFunction, bool redraw, void** undo) {
  bool changed = false;
  for (void* connection = Svc.zpxGetFirstConn(subsystem, kConnsWithoutBuses, nullptr); connection;
       connection = Svc.zpxGetNextConn(connection, kConnsWithoutBuses, nullptr)) {
    if (AlignConnEnds(connection, shapeFunction, false, undo)) changed = true;
  }
  if (changed && redraw) Svc.zpxInvalidateSystemWindows(subsystem, 0);
  return changed;
}

}  // namespace stovik
