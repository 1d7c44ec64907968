/*
 * Finds a font height at which a label fits a rectangle or an ellipse. The fit functions take the
 * room and the measured text size and give a scale and a position; FitTextFont sets a height,
 * measures, and shrinks by that scale until the text fits or the height stops falling. The
 * service's font is left at the last height measured.
 */
#include "text_fitting.h"

#include <algorithm>
#include <cmath>

#include "service_table.h"

namespace stovik {

namespace {

// Option of zpxXGSetFontA that sets only the height.
constexpr uint32_t kFontHeightOnly = 0x40;

void SetLabelFontHeight(int height) {
  Svc.zpxXGSetFontA(kFontHeightOnly, nullptr, height, 0, 0, 0, 0, 0, 0, 0);
}

}  // namespace

bool FitInRect(int w, int h, int tw, int th, double* scale, int* x, int* y) {
  const bool fits = tw <= w && th <= h;
  if (scale) {
    if (fits) {
      *scale = 1;
    } else {
      *scale = std::min(static_cast<double>(w) / tw, static_cast<double>(h) / th);
    }
  }
  // The position is for the unscaled size, so it turns negative when the text is clearly larger
  // than the room.
  if (x) *x = (w - tw) / 2;
  if (y) *y = (h - th) / 2;
  return fits;
}

bool FitInUpperHalf(int w, int h, int tw, int th, double* scale, int* x, int* y) {
  return FitInRect(w, h / 2, tw, th, scale, x, y);
}

bool FitInLowerHalf(int w, int h, int tw, int th, double* scale, int* x, int* y) {
  const int h2 = h / 2;
  const bool fits = FitInRect(w, h2, tw, th, scale, x, nullptr);
  if (y) *y = h2 + (h2 - th) / 2;
  return fits;
}

// Follows the ray towards the text's corner to the ellipse's edge. With w = h = 100 and a 60 by 80
// text, u is 50 and l is 100, so the scale is 1. Apart from tiny texts it returns false, and the
// caller judges by the scale.
bool FitInEllipse(int w, int h, int tw, int th, double* scale, bool half) {
  const double f = half ? tw / 2.0 : tw, g = th;
  if (f < 0.5 || g < 0.5) {
    if (scale) *scale = 1;
    return true;
  }
  const double l = std::sqrt(f * f + g * g);
  double px, py;
  if (w == h) {
    px = w / 2.0 * f / l;
    py = w / 2.0 * g / l;
  } else {
    // This is the ellipse's parameter, not the ray's own angle; the factors w and h make the
    // resulting point lie in direction (f, g).
    const double theta = std::atan2(g * w, f * h);
    px = std::cos(theta) * w / 2.0;
    py = std::sin(theta) * h / 2.0;
  }
  const double u = std::sqrt(px * px + py * py);
  if (scale) *scale = u < 1 ? 0 : (half ? u / l : 2 * u / l);
  return false;
}

bool FitInEllipseCentred(int w, int h, int tw, int th, double* scale, int* x, int* y) {
  if (x) *x = (w - tw) / 2;
  if (y) *y = (h - th) / 2;
  return FitInEllipse(w, h, tw, th, scale, false);
}

bool FitInEllipseAbove(int w, int h, int tw, int th, double* scale, int* x, int* y) {
  if (x) *x = (w - tw) / 2;
  if (y) *y = h / 2 - th;
  return FitInEllipse(w, h, tw, th, scale, true);
}

bool FitInEllipseBelow(int w, int h, int tw, int th, double* scale, int* x, int* y) {
  if (x) *x = (w - tw) / 2;
  if (y) *y = h / 2;
  return FitInEllipse(w, h, tw, th, scale, true);
}

bool FitTextFont(const char* text, int height, TFitFunction fit, int boxWidth, int boxHeight,
                 int* x, int* y, int marginX, int marginY) {
  if (!text || !*text) return false;
  int tw = 0, th = 0, px = 0, py = 0;
  SetLabelFontHeight(height);
  Svc.zpxXGGetTextSizeA(text, &tw, &th);
  const int w = boxWidth - 2 * marginX, h = boxHeight - 2 * marginY;
  for (;;) {
    double scale = 1;
    if (fit(w, h, tw, th, &scale, &px, &py)) break;
    const double scaled = height * scale;
    // A scale that is not a number shrinks to nothing.
    const int g = std::isfinite(scaled) ? static_cast<int>(scaled) : 0;
    // Going on only with a smaller positive height makes the loop end. A scale of 1 or more stops
    // here, which is how ellipse fits succeed.
    if (g <= 0 || g >= height) {
      height = g;
      break;
    }
    SetLabelFontHeight(g);
    Svc.zpxXGGetTextSizeA(text, &tw, &th);
    height = g;
  }
  if (x) *x = px + marginX;
  if (y) *y = py + marginY;
  return height > 0 && tw >= 0 && th >= 0;
}

}  // namespace stovik
