/*
 * Maps between the page plan and the preview's rulers, with one set of functions for both
 * directions. RulerAxisAcross and RulerAxisDown copy one direction of a computed plan into an
 * axis; RulerBand turns it into screen positions, and RulerSpanToContent uses RulerPageAt to go
 * back from screen positions to printer pixels. ApplyRulerDrag writes the outcome into the layout
 * only, so the plan and the axes must be computed again afterwards.
 */
#include "editor/preview_ruler.h"

#include "editor/page_plan.h"
#include "foundation/printer_parameters.h"
#include "scheme/print_layout.h"

namespace {

int32_t TruncRulerValue(double value) {
  if (!(value == value)) return 0;
  if (value >= 2147483647.0) return 2147483647;
  if (value <= -2147483648.0) return -2147483647 - 1;
  return static_cast<int32_t>(value);
}

}  // namespace

TRulerAxis RulerAxisAcross(const TPagePlan& plan, double ratio, int32_t pageImage, int32_t gap) {
  TRulerAxis a;
  a.ContentStart = plan.ContentLeft;
  a.ContentLength = plan.ContentWidth;
  a.Overlap = plan.OverlapXPx;
  a.Offset = plan.OffsetX;
  a.SchemeLength = plan.SchemeWidthPx;
  a.Pages = plan.PageCols;
  a.Ratio = ratio;
  a.PageImage = pageImage;
  a.Gap = gap;
  return a;
}

TRulerAxis RulerAxisDown(const TPagePlan& plan, double ratio, int32_t pageImage, int32_t gap) {
  TRulerAxis a;
  a.ContentStart = plan.ContentTop;
  a.ContentLength = plan.ContentHeight;
  a.Overlap = plan.OverlapYPx;
  a.Offset = plan.OffsetY;
  a.SchemeLength = plan.SchemeHeightPx;
  a.Pages = plan.PageRows;
  a.Ratio = ratio;
  a.PageImage = pageImage;
  a.Gap = gap;
  return a;
}

void RulerBand(const TRulerAxis& a, double* start, double* end) {
  const double hs = a.Ratio * (double(a.Offset) + a.ContentStart) + a.Gap;
  double he = 0;
  if (a.ContentLength < int64_t(a.SchemeLength) + a.Offset) {
    // The end is tracked one overlap short of its distance into the current page's content,
    // already moved to the second page. Content 1000, overlap 50, offset 100 and scheme 2000 give
    // 1150; one step of 900 leaves 250, that is 300 into the third page.
    double e = double(a.SchemeLength) + a.Overlap + a.Offset - a.ContentLength;
    // Each page further takes the content less both overlaps; without such
    // a step the walk would never end, so it is bounded like the page count.
    const double step = double(a.ContentLength) - 2.0 * a.Overlap;
    for (int32_t i = 0; step > 0 && a.ContentLength - a.Overlap < e && i < kMaxPageSpan; ++i)
      e -= step;
    he = a.Ratio * (e + a.ContentStart + a.Overlap) + a.Gap +
         double(a.PageImage + a.Gap) * (a.Pages - 1);
  } else {
    he = a.Ratio * a.SchemeLength + hs;
  }
  if (start) *start = hs;
  if (end) *end = he;
}

void RulerPageAt(const TRulerAxis& a, int32_t coordinate, int32_t* page, int32_t* offset) {
  for (int32_t i = 0; i <= a.Pages + 9; ++i) {
    // The left or top edge of image i. The gap before an image counts as part of it and gives a
    // negative offset: with gap 10 and image 600, coordinate 615 is page 1, offset -5.
    const int64_t c = a.Gap + int64_t(i) * (a.PageImage + a.Gap);
    if (c - a.Gap < coordinate && coordinate <= c + a.PageImage) {
      *page = i;
      *offset = static_cast<int32_t>(coordinate - c);
      return;
    }
  }
  *page = a.Pages;
  *offset = a.PageImage;
}

void RulerSpanToContent(const TRulerAxis& a, int32_t start, int32_t end, double* offset,
                        double* length) {
  int32_t i1 = 0, o1 = 0, i2 = 0, o2 = 0;
  RulerPageAt(a, start, &i1, &o1);
  RulerPageAt(a, end, &i2, &o2);
  // Avoids dividing by zero when the ratio is not positive.
  const double rz = a.Ratio > 0 ? a.Ratio : 1.0;
  double q1 = o1 / rz;
  double q2 = o2 / rz;
  const double cl = a.ContentStart;
  const double w = a.ContentLength;
  const double ov = a.Overlap;
  if (q1 < cl) {
    q1 = cl;
  } else if (q1 > cl + w - ov) {
    q1 = cl;
    ++i1;
  }
  if (q2 < cl + ov) {
    q2 = cl + w;
    --i2;
  } else if (q2 > cl + w) {
    q2 = cl + w;
  }
  *offset = q1 - cl;
  // Compares the page numbers as adjusted above. Across pages, the overlaps are left out so that
  // no strip counts twice: with content start 80, length 1000 and overlap 50, a start at 180 on
  // page 0 and an end at 380 on page 2 give 850 + 250 + 900 = 2000.
  if (i1 == i2) {
    *length = q2 - q1;
  } else {
    *length = (cl + w - q1 - ov) + (q2 - cl - ov);
    if (i2 - i1 > 1) *length += double(i2 - i1 - 1) * (w - 2 * ov);
  }
}

int32_t RulerEdgeAt(int32_t first, int32_t second, int32_t coordinate) {
  constexpr int32_t kTolerance = 5;
  if (first < 0 || second < 0) return 0;
  if (coordinate < first - kTolerance) return 0;
  // The first edge is tested before the second and wins where their tolerances meet. For edges 100
  // and 200, 95 to 105 give 1, 106 to 194 give 2 and 195 to 205 give 3.
  if (coordinate <= first + kTolerance) return 1;
  if (coordinate < second - kTolerance) return 2;
  if (coordinate <= second + kTolerance) return 3;
  return 0;
}

void ApplyRulerDrag(TPrintLayout& layout, const TPrinterParameters& printer,
                    const TPagePlan& plan, const TRulerAxis& axis, int32_t extentWidth,
                    int32_t extentHeight, int32_t mode, int32_t start0, int32_t end0,
                    int32_t displacement) {
  if (mode < kRulerLeft || mode > kRulerVertBody) return;
  const bool across = mode <= kRulerRight;
  auto mm = [&](double pixels) {
    return across ? printer.PixelsToMmX(TruncRulerValue(pixels))
                  : printer.PixelsToMmY(TruncRulerValue(pixels));
  };
  const double extent = across ? extentWidth : extentHeight;
  double& pos = across ? layout.PosX : layout.PosY;
  // Compute ignores PosX and PosY in fitted mode. Both are filled in here, since the axis not
  // being dragged would otherwise jump to an old position once Scale turns positive.
  if (layout.Scale < 0) {
    layout.PosX = printer.PixelsToMmX(plan.OffsetX);
    layout.PosY = printer.PixelsToMmY(plan.OffsetY);
  }
  auto takeScale = [&](double length) {
    const double lengthMm = mm(length);
    // A length of zero or less keeps the old scale instead of dividing by it.
    if (lengthMm > 0) layout.Scale = extent / lengthMm;
  };
  double offset = 0, length = 0;
  const int32_t kind = across ? mode : mode - 3;
  if (kind == 1) {
    const int32_t a = start0 + displacement;
    if (a > end0) return;
    RulerSpanToContent(axis, a, end0, &offset, &length);
    pos = mm(offset);
    takeScale(length);
  } else if (kind == 2) {
    RulerSpanToContent(axis, start0 + displacement, end0, &offset, &length);
    pos = mm(offset);
    // A move needs no new scale, except in fitted mode: there the current printed length becomes a
    // fixed scale, or the next Compute would centre the scheme again.
    if (layout.Scale < 0) takeScale(across ? plan.SchemeWidthPx : plan.SchemeHeightPx);
  } else {
    const int32_t b = end0 + displacement;
    if (b < start0) return;
    RulerSpanToContent(axis, start0, b, &offset, &length);
    takeScale(length);
  }
}
