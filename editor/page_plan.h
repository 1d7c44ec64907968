#pragma once
// The page plan of a subsystem's printout: the scheme (or its print zone)
// scaled and placed on a strip of paper that is cut into page columns and
// rows overlapping by a glue zone. From the print layout, a printer
// snapshot and the printed extent it computes margins, header and footer
// bands, the content area, the scale and the numbers of pages; it also
// chooses a scale from a wanted number of pages. All lengths are printer
// pixels of the physical sheet.

#include <QSize>
#include <QString>

#include <cstdint>
#include <functional>

class TFontParams;
class TPrintLayout;
class TPrinterParameters;

// Width and height of a text in a font on the printer's canvas (font
// applied at zoom 1 with its size in points honoured).
using TPageTextMeasure = std::function<QSize(const TFontParams& font, const QString& text)>;

// Page columns (or rows) needed for a scheme of printed length `extent`
// placed `offset` into a content area of `length` whose pages overlap by
// `overlap` on each side: 1 when it fits, else the least n with
// length + (n - 1) × (length - 2 × overlap) ≥ offset + extent. An overlap
// that leaves no step counts as a step of one pixel, and the count is
// capped, so that the answer always exists.
int32_t PageSpanCount(int32_t length, int32_t overlap, int32_t offset, int64_t extent);

inline constexpr int32_t kMaxPageSpan = 10000;

class TPagePlan {
 public:
  int32_t ContentLeft = 0;
  int32_t MarginTopPx = 0;
  int32_t MarginRightPx = 0;
  int32_t MarginBottomPx = 0;
  int32_t ContentWidth = 0;  // W
  int32_t PrintableHeight = 0;
  int32_t ContentTop = 0;
  int32_t ContentHeight = 0;  // H
  int32_t TitleHeight = 0;
  int32_t PageNumHeight = 0;
  int32_t RefTextHeight = 0;
  int32_t RefHalfWidth = 0;
  int32_t OverlapXPx = 0;
  int32_t OverlapYPx = 0;
  double PrintScale = 0.0;  // printer pixels per scheme unit
  int32_t SchemeWidthPx = 0;
  int32_t SchemeHeightPx = 0;
  int32_t OffsetX = 0;  // scheme's distance from the content area on the first column
  int32_t OffsetY = 0;
  int32_t PageCols = 0;
  int32_t PageRows = 0;

  // Recomputes the plan for an extent of `extentWidth` × `extentHeight`
  // scheme units. False when it stopped early: margins that leave no
  // content area, or an extent without width or height (a degenerate print
  // zone); the values not reached keep what they were.
  bool Compute(const TPrintLayout& layout, const TPrinterParameters& printer,
               int32_t extentWidth, int32_t extentHeight, const TPageTextMeasure& measure);

  // Sets Scale, PosX and PosY of `layout` so that the scheme takes `count`
  // page columns (`across`) or rows; a count not above 0 is the fitted
  // mode. Leaves the plan computed for the final layout.
  void SetPageCount(TPrintLayout& layout, const TPrinterParameters& printer, int32_t extentWidth,
                    int32_t extentHeight, const TPageTextMeasure& measure, bool across,
                    int32_t count);

  // The distance between the left (top) edges of neighbouring pages on the
  // paper strip.
  int32_t ColumnStep() const { return ContentWidth - 2 * OverlapXPx; }
  int32_t RowStep() const { return ContentHeight - 2 * OverlapYPx; }
};
