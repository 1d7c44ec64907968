/*
 * Turns a print layout and a printer's measurements into page geometry. Compute works forwards:
 * margins give the printable area, header and footer bands cut it down to the content area, and
 * content size and scale then give printed size, offsets and page counts through PageSpanCount.
 * SetPageCount works backwards from a wanted count to a length and a scale, running Compute again
 * until the count matches or its rounds end. Results stay in the plan's fields, which are complete
 * only after a Compute that returned true.
 */
#include "editor/page_plan.h"

#include <algorithm>
#include <cmath>

#include "foundation/printer_parameters.h"
#include "scheme/print_layout.h"

namespace {

// NaN becomes 0 and values outside the range stop at its ends, because casting such a double to
// int32_t is undefined.
int32_t TruncPagePixels(double value) {
  if (!(value == value)) return 0;
  if (value >= 2147483647.0) return 2147483647;
  if (value <= -2147483648.0) return -2147483647 - 1;
  return static_cast<int32_t>(value);
}

// The wanted printed length for `count` pages of `length` overlapping by
// `overlap`: one page leaves two pixels free at its end.
int64_t PageCountTargetLength(int32_t length, int32_t overlap, int32_t count) {
  if (count == 1) return int64_t(length) - 2;
  // Length 1000, overlap 50 and count 3 give 1900 + 900 - 2 = 2798, two pixels under the 2800 that
  // PageSpanCount fits on three pages.
  return 2 * (int64_t(length) - overlap) + (int64_t(length) - 2 * int64_t(overlap)) * (count - 2) -
         2;
}

constexpr int32_t kMaxPageCountSteps = 100000;

}  // namespace

int32_t PageSpanCount(int32_t length, int32_t overlap, int32_t offset, int64_t extent) {
  const int64_t needed = int64_t(offset) + extent;
  if (int64_t(length) >= needed) return 1;
  const int64_t step = std::max<int64_t>(int64_t(length) - 2 * int64_t(overlap), 1);
  const int64_t rest = needed - length;
  // Rounds up. Length 1000, overlap 50, offset 100 and extent 2000 leave a rest of 1100 at a step
  // of 900: two more pages, three in all.
  const int64_t count = 1 + (rest + step - 1) / step;
  return static_cast<int32_t>(std::min<int64_t>(count, kMaxPageSpan));
}

bool TPagePlan::Compute(const TPrintLayout& layout, const TPrinterParameters& printer,
                        int32_t extentWidth, int32_t extentHeight,
                        const TPageTextMeasure& measure) {
  const TPrinterParameters& p = printer;
  const int32_t glue =
      (layout.Flags & plGlueMarks) ? std::max(p.MmToPixelsX(5), p.MmToPixelsY(5)) : 0;
  // Each margin is the larger of the requested one and the strip the printer cannot reach plus the
  // glue. With 100 requested, 60 unreachable and 50 of glue it becomes 110.
  ContentLeft = std::max(p.MmToPixelsX(layout.LeftMargin), glue + p.PhysicalOffsetX);
  MarginTopPx = std::max(p.MmToPixelsY(layout.TopMargin), glue + p.PhysicalOffsetY);
  MarginRightPx = std::max(p.MmToPixelsX(layout.RightMargin),
                           glue + p.PhysicalWidth - p.PageWidth - p.PhysicalOffsetX);
  MarginBottomPx = std::max(p.MmToPixelsY(layout.BottomMargin),
                            glue + p.PhysicalHeight - p.PageHeight - p.PhysicalOffsetY);
  ContentWidth = std::min(p.PhysicalWidth - ContentLeft - MarginRightPx, p.PageWidth);
  PrintableHeight = std::min(p.PhysicalHeight - MarginTopPx - MarginBottomPx, p.PageHeight);

  const bool titleShown = !layout.LabelText.empty();
  const bool numberShown = (layout.Flags & plPageNumber) != 0;
  const bool titleAtTop = (layout.LabelAlign & 1) != 0;
  const bool numberAtTop = (layout.PageNumAlign & 1) != 0;
  TitleHeight = 0;
  PageNumHeight = 0;
  if (titleShown && measure)
    TitleHeight = measure(layout.LabelFont, QString::fromStdString(layout.LabelText)).height();
  // Only the height is used, so "999" can stand for whatever number is printed.
  if (numberShown && measure)
    PageNumHeight = measure(layout.PageNumFont, QString::fromStdString(layout.PageNumBefore) +
                                                    QStringLiteral("999") +
                                                    QString::fromStdString(layout.PageNumAfter))
                        .height();
  if (!titleShown && !numberShown) {
    ContentTop = MarginTopPx;
    ContentHeight = PrintableHeight;
  } else if (layout.Flags & plCombineBands) {
    // Combined bands share one strip as high as the taller text: heights 40 and 30 take 40 here
    // but 70 in the branch below.
    const int32_t band = std::max(TitleHeight, PageNumHeight);
    ContentHeight = PrintableHeight - band;
    const bool bandAtTop = (titleShown && titleAtTop) || (numberShown && numberAtTop);
    ContentTop = MarginTopPx + (bandAtTop ? band : 0);
  } else {
    ContentHeight = PrintableHeight - TitleHeight - PageNumHeight;
    ContentTop = MarginTopPx + (titleShown && titleAtTop ? TitleHeight : 0) +
                 (numberShown && numberAtTop ? PageNumHeight : 0);
  }
  const int32_t w = ContentWidth;
  const int32_t h = ContentHeight;
  if (w <= 0 || h <= 0) return false;

  // With the flag off, both reference sizes stay as an earlier call left them.
  if ((layout.Flags & plPageLinks) && measure) {
    const QSize zero = measure(layout.LinksFont, QStringLiteral("0"));
    RefTextHeight = zero.height();
    RefHalfWidth = zero.width() / 2;
  }
  OverlapXPx = p.MmToPixelsX(layout.OverlapH);
  OverlapYPx = p.MmToPixelsY(layout.OverlapV);

  // A zone of no width or height has nothing to scale: the scale would
  // divide by zero.
  if (extentWidth <= 0 || extentHeight <= 0) return false;
  const double wext = extentWidth;
  const double hext = extentHeight;
  // Fitted mode: the width is tried first, less 10 mm, and the height decides if the result is too
  // tall. With a content area of 1000 × 1000, 10 mm being 100 pixels, a 300 × 600 extent first
  // gets scale 3 and height 1800, then 1.5 and 450 × 900, centred at offsets 275 and 50.
  if (layout.Scale <= 0) {
    double u = (w - p.MmToPixelsX(10)) / wext;
    int32_t s = TruncPagePixels(wext * u);
    int32_t t = TruncPagePixels(hext * u);
    if (h - p.MmToPixelsY(10) < t) {
      u = (h - p.MmToPixelsY(10)) / hext;
      s = TruncPagePixels(wext * u);
      t = TruncPagePixels(hext * u);
    }
    PrintScale = u;
    SchemeWidthPx = s;
    SchemeHeightPx = t;
    OffsetX = (w - s) / 2;
    OffsetY = (h - t) / 2;
  } else {
    // Scale is scheme units per printed millimetre. The longer side is converted to pixels and
    // PrintScale is taken back from that length, so both sides share one factor and the
    // proportions hold.
    if (wext > hext) {
      SchemeWidthPx = p.MmToPixelsX(wext / layout.Scale);
      PrintScale = SchemeWidthPx / wext;
      SchemeHeightPx = TruncPagePixels(hext * PrintScale);
    } else {
      SchemeHeightPx = p.MmToPixelsY(hext / layout.Scale);
      PrintScale = SchemeHeightPx / hext;
      SchemeWidthPx = TruncPagePixels(wext * PrintScale);
    }
    OffsetX = p.MmToPixelsX(layout.PosX);
    OffsetY = p.MmToPixelsY(layout.PosY);
  }
  // The offset counts as used length, so moving the scheme right or down can add a page.
  PageCols = PageSpanCount(w, OverlapXPx, OffsetX, SchemeWidthPx);
  PageRows = PageSpanCount(h, OverlapYPx, OffsetY, SchemeHeightPx);
  return true;
}

void TPagePlan::SetPageCount(TPrintLayout& layout, const TPrinterParameters& printer,
                             int32_t extentWidth, int32_t extentHeight,
                             const TPageTextMeasure& measure, bool across, int32_t count) {
  const double overlapMm = across ? layout.OverlapH : layout.OverlapV;
  layout.PosX = 0;
  layout.PosY = 0;
  if (count <= 0) {
    layout.Scale = -1.0;
    Compute(layout, printer, extentWidth, extentHeight, measure);
    return;
  }
  // This run only supplies the content size and the overlaps, which do not depend on the scale
  // still in the layout.
  Compute(layout, printer, extentWidth, extentHeight, measure);
  if (ContentWidth <= 0 || ContentHeight <= 0) return;
  const int64_t wanted = across ? PageCountTargetLength(ContentWidth, OverlapXPx, count)
                                : PageCountTargetLength(ContentHeight, OverlapYPx, count);
  const int32_t wantedPx = static_cast<int32_t>(std::clamp<int64_t>(wanted, INT32_MIN, INT32_MAX));
  double d = across ? printer.PixelsToMmX(wantedPx) : printer.PixelsToMmY(wantedPx);
  const double extent = across ? extentWidth : extentHeight;
  // Overlaps that use up the page can make the wanted length zero or negative; no scale follows
  // from that, so the fitted mode takes over.
  if (d <= 0) {
    layout.Scale = -1.0;
    Compute(layout, printer, extentWidth, extentHeight, measure);
    return;
  }
  layout.Scale = extent / d;
  // Each round shrinks the wanted length by a tenth of the overlap; without
  // an overlap nothing would change, so the rounds end there (and after a
  // fixed number in any case).
  for (int32_t round = 0; round < kMaxPageCountSteps; ++round) {
    Compute(layout, printer, extentWidth, extentHeight, measure);
    // The first try can miss, as Compute truncates to pixels and may derive this side from the
    // other one.
    if ((across ? PageCols : PageRows) == count) return;
    const double next = d - overlapMm * 0.1;
    if (next <= 0) {
      layout.Scale = -1.0;
      break;
    }
    if (next == d) return;
    d = next;
    layout.Scale = extent / d;
  }
  // Reached after a break or the last round, where Scale has changed since the latest Compute.
  Compute(layout, printer, extentWidth, extentHeight, measure);
}
