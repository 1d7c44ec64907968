#pragma once
// The rulers of the print preview: along each axis the printed scheme is a
// band over the page images; dragging an end of the band resizes the
// scheme (keeping its proportions), dragging its inside moves it. These
// are the numbers behind them: the band's ends in page-image pixels, the
// page under a coordinate, the span between two coordinates turned back
// into an offset and a printed length, and the drag written into the
// print layout.

#include <cstdint>

class TPagePlan;
class TPrintLayout;
class TPrinterParameters;

// One axis of the page plan with its page images on the screen.
struct TRulerAxis {
  int32_t ContentStart = 0;   // ContentLeft or ContentTop
  int32_t ContentLength = 0;  // W or H
  int32_t Overlap = 0;        // OverlapXPx or OverlapYPx
  int32_t Offset = 0;         // OffsetX or OffsetY
  int32_t SchemeLength = 0;   // SchemeWidthPx or SchemeHeightPx
  int32_t Pages = 0;          // PageCols or PageRows
  double Ratio = 1.0;         // screen pixels per printer pixel (preview ratio × zoom)
  int32_t PageImage = 0;      // page width or height on the screen
  int32_t Gap = 10;
};
TRulerAxis RulerAxisAcross(const TPagePlan& plan, double ratio, int32_t pageImage, int32_t gap);
TRulerAxis RulerAxisDown(const TPagePlan& plan, double ratio, int32_t pageImage, int32_t gap);

// Drag modes (and hit-test results).
enum : int32_t {
  kRulerNone = 0,
  kRulerLeft = 1,
  kRulerHorzBody = 2,
  kRulerRight = 3,
  kRulerTop = 4,
  kRulerBottom = 5,
  kRulerVertBody = 6,
};

// The band's start and end in page-image pixels (not clipped): the end lies
// on the last page image when the scheme spans several.
void RulerBand(const TRulerAxis& axis, double* start, double* end);
// The page image under a page-image coordinate and the offset into it;
// beyond them (Pages, page image length).
void RulerPageAt(const TRulerAxis& axis, int32_t coordinate, int32_t* page, int32_t* offset);
// The scheme's offset from the content edge and its printed length (printer
// pixels) for a band from `start` to `end` (page-image pixels). A start in
// the glue strip goes to the next page's content, an end in the cut strip
// to the end of the previous page's content.
void RulerSpanToContent(const TRulerAxis& axis, int32_t start, int32_t end, double* offset,
                        double* length);
// 0 outside, 1 the first edge, 2 the inside, 3 the second edge, for edges
// shown at `first` and `second` (negative: the band cannot be grabbed);
// tolerance 5 pixels.
int32_t RulerEdgeAt(int32_t first, int32_t second, int32_t coordinate);

// Writes a drag released after `displacement` pixels into the layout:
// Scale, PosX and PosY as the mode says (a fitted layout first keeps its
// centred place). `start0`/`end0` are the band's ends across for modes 1 to
// 3 and down for 4 to 6. A band turned inside out changes nothing.
void ApplyRulerDrag(TPrintLayout& layout, const TPrinterParameters& printer,
                    const TPagePlan& plan, const TRulerAxis& axis, int32_t extentWidth,
                    int32_t extentHeight, int32_t mode, int32_t start0, int32_t end0,
                    int32_t displacement);
