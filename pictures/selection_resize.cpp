/*
 * Turns a grip drag into edge movements on a copy of the start rectangle. The proportions are
 * taken from the start size, so dx and dy must be the whole movement since the drag began, not the
 * last step.
 */
#include "pictures/selection_resize.h"

#include <cmath>
#include <cstdlib>

#include "foundation/geometry_helpers.h"

namespace {

int32_t ResizeSign(int32_t v) { return v < 0 ? -1 : (v > 0 ? 1 : 0); }

// |size − trunc(|size · q|)|: how far the other side follows a corner.
int32_t ResizeFollow(int32_t size, double q) {
  // The result has no direction; callers add the sign. For size 50 and q = 0.5 it is |50 − 25| =
  // 25.
  return std::abs(size - TruncateToInt32(std::fabs(size * q)));
}

}  // namespace

TERect ResizeSelectionRect(int32_t grip, const TERect& start, int32_t dx, int32_t dy,
                           bool keepShape) {
  TERect r = start;
  const int32_t w0 = start.Width;
  const int32_t h0 = start.Height;
  auto left = [&r](int32_t d) { r.MoveLeftEdge(d, 2); };
  auto right = [&r](int32_t d) { r.MoveRightEdge(d, 2); };
  auto top = [&r](int32_t d) { r.MoveTopEdge(d, 2); };
  auto bottom = [&r](int32_t d) { r.MoveBottomEdge(d, 2); };
  // The ratio divides by the start width, so a frame with an empty side moves freely at its
  // corners.
  const bool corners = keepShape && w0 != 0 && h0 != 0;
  switch (grip) {
    case 2:
      left(dx);
      if (corners) top(ResizeSign(dx) * ResizeFollow(h0, double(w0 - dx) / w0));
      else top(dy);
      break;
    case 4:
      right(dx);
      // Here a positive dx widens the frame, so the top must go up, hence the minus; at grip 2 a
      // positive dx narrows it and the top goes down.
      if (corners) top(-ResizeSign(dx) * ResizeFollow(h0, double(w0 + dx) / w0));
      else top(dy);
      break;
    case 6:
      right(dx);
      if (corners) bottom(ResizeSign(dx) * ResizeFollow(h0, double(w0 + dx) / w0));
      else bottom(dy);
      break;
    case 8:
      left(dx);
      if (corners) bottom(-ResizeSign(dx) * ResizeFollow(h0, double(w0 - dx) / w0));
      else bottom(dy);
      break;
    case 3:
    case 7: {
      if (!keepShape) {
        grip == 3 ? top(dy) : bottom(dy);
        break;
      }
      if (h0 == 0) break;
      const double q = grip == 3 ? double(h0 - dy) / h0 : double(h0 + dy) / h0;
      // Half goes to each side. Grip 3 on a 100 x 50 frame with dy = −25 gives q = 1.5, a follow
      // of 50 and k = 25: left moves by −25, right by 25. An odd difference loses a pixel to the
      // division.
      const int32_t k = ResizeFollow(w0, q) / 2;
      const int32_t s = grip == 3 ? ResizeSign(dy) : -ResizeSign(dy);
      grip == 3 ? top(dy) : bottom(dy);
      left(s * k);
      right(-s * k);
      break;
    }
    case 5:
    case 9: {
      if (!keepShape) {
        grip == 5 ? right(dx) : left(dx);
        break;
      }
      if (w0 == 0) break;
      const double q = grip == 5 ? double(w0 + dx) / w0 : double(w0 - dx) / w0;
      const int32_t k = ResizeFollow(h0, q) / 2;
      const int32_t s = grip == 5 ? -ResizeSign(dx) : ResizeSign(dx);
      grip == 5 ? right(dx) : left(dx);
      top(s * k);
      bottom(-s * k);
      break;
    }
    default:
      break;
  }
  return r;
}
