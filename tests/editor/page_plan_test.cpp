// The page plan: margins from the layout and the printer's unprintable
// edges, the header and footer bands, fitted and fixed scales, the page
// columns and rows, and the scale chosen from a number of pages.

#include "editor/page_plan.h"

#include <gtest/gtest.h>

#include "foundation/font_params.h"
#include "foundation/printer_parameters.h"
#include "scheme/print_layout.h"

namespace {

// A4 at 600 dpi; the printer cannot reach 100 pixels at the left and right
// and 120 at the top and bottom.
TPrinterParameters PagePlanTestPrinter() {
  TPrinterParameters p;
  p.PhysicalWidth = 4960;
  p.PhysicalHeight = 7015;
  p.PhysicalOffsetX = 100;
  p.PhysicalOffsetY = 120;
  p.ResolutionX = p.ResolutionY = 600;
  p.PageWidth = 4760;
  p.PageHeight = 6775;
  return p;
}

// Texts measure by their font's face: the title 30 pixels high, the page
// number 50, the references' "0" 40 × 24.
QSize PagePlanTestMeasure(const TFontParams& font, const QString&) {
  if (font.Name == QStringLiteral("title")) return {300, 30};
  if (font.Name == QStringLiteral("number")) return {200, 50};
  return {24, 40};
}

TPrintLayout PagePlanTestLayout() {
  TPrintLayout layout;
  layout.LabelFont.Name = QStringLiteral("title");
  layout.PageNumFont.Name = QStringLiteral("number");
  layout.LinksFont.Name = QStringLiteral("links");
  return layout;
}

TEST(PagePlan, MarginsAreAtLeastTheUnprintableEdgesPlusTheGlueReserve) {
  struct TCase {
    const char* What;
    int32_t Flags, LeftMm;
    int32_t Left, Top, Right, Bottom, Width, Height;
  };
  const TCase cases[] = {
      {"zero margins", 0, 0, 100, 120, 100, 120, 4760, 6775},
      // 5 mm at 600 dpi is 118 pixels.
      {"glue marks", plGlueMarks, 0, 218, 238, 218, 238, 4524, 6539},
      {"wide left margin", 0, 20, 472, 120, 100, 120, 4388, 6775},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.What);
    TPrintLayout layout = PagePlanTestLayout();
    layout.Flags = c.Flags;
    layout.LeftMargin = c.LeftMm;
    TPagePlan plan;
    ASSERT_TRUE(plan.Compute(layout, PagePlanTestPrinter(), 1000, 500, PagePlanTestMeasure));
    EXPECT_EQ(plan.ContentLeft, c.Left);
    EXPECT_EQ(plan.MarginTopPx, c.Top);
    EXPECT_EQ(plan.MarginRightPx, c.Right);
    EXPECT_EQ(plan.MarginBottomPx, c.Bottom);
    EXPECT_EQ(plan.ContentWidth, c.Width);
    EXPECT_EQ(plan.PrintableHeight, c.Height);
  }
}

TEST(PagePlan, BandsPushTheContentBelowTheTextsAtTheTop) {
  constexpr int32_t kTop = 1, kBottom = 0;
  struct TCase {
    const char* What;
    bool Title, Number, Combine;
    int32_t TitleAlign, NumberAlign;
    int32_t ContentTop, ContentHeight;
  };
  const TCase cases[] = {
      {"no texts", false, false, false, kTop, kTop, 120, 6775},
      {"both at the top", true, true, false, kTop, kTop, 120 + 30 + 50, 6775 - 80},
      {"both at the top, combined", true, true, true, kTop, kTop, 120 + 50, 6775 - 50},
      {"title below, number above, combined", true, true, true, kBottom, kTop, 120 + 50,
       6775 - 50},
      {"both at the bottom", true, true, false, kBottom, kBottom, 120, 6775 - 80},
      {"number only, at the top", false, true, false, kBottom, kTop, 170, 6775 - 50},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.What);
    TPrintLayout layout = PagePlanTestLayout();
    layout.Flags = (c.Number ? plPageNumber : 0) | (c.Combine ? plCombineBands : 0);
    layout.LabelText = c.Title ? "Title" : "";
    layout.LabelAlign = c.TitleAlign | 0x06;
    layout.PageNumAlign = c.NumberAlign | 0x06;
    TPagePlan plan;
    ASSERT_TRUE(plan.Compute(layout, PagePlanTestPrinter(), 1000, 500, PagePlanTestMeasure));
    EXPECT_EQ(plan.ContentTop, c.ContentTop);
    EXPECT_EQ(plan.ContentHeight, c.ContentHeight);
    EXPECT_EQ(plan.TitleHeight, c.Title ? 30 : 0);
    EXPECT_EQ(plan.PageNumHeight, c.Number ? 50 : 0);
  }
}

TEST(PagePlan, FitModeLeavesFiveMillimetresOnTheDecidingSideAndCentresTheOther) {
  TPrintLayout layout = PagePlanTestLayout();
  layout.Flags = plPageLinks;
  TPagePlan plan;
  // Wide: the width decides.
  ASSERT_TRUE(plan.Compute(layout, PagePlanTestPrinter(), 1000, 500, PagePlanTestMeasure));
  EXPECT_DOUBLE_EQ(plan.PrintScale, (4760 - 236) / 1000.0);
  EXPECT_EQ(plan.SchemeWidthPx, 4524);
  EXPECT_EQ(plan.SchemeHeightPx, 2262);
  EXPECT_EQ(plan.OffsetX, 118);
  EXPECT_EQ(plan.OffsetY, (6775 - 2262) / 2);
  EXPECT_EQ(plan.PageCols, 1);
  EXPECT_EQ(plan.PageRows, 1);
  EXPECT_EQ(plan.RefTextHeight, 40);
  EXPECT_EQ(plan.RefHalfWidth, 12);
  EXPECT_EQ(plan.OverlapXPx, 118);
  // Tall: the height decides.
  ASSERT_TRUE(plan.Compute(layout, PagePlanTestPrinter(), 1000, 2000, PagePlanTestMeasure));
  EXPECT_DOUBLE_EQ(plan.PrintScale, (6775 - 236) / 2000.0);
  EXPECT_EQ(plan.SchemeHeightPx, 6539);
  EXPECT_EQ(plan.OffsetY, 118);
  EXPECT_EQ(plan.OffsetX, (4760 - plan.SchemeWidthPx) / 2);
}

TEST(PagePlan, FixedScaleTakesThePositionAndCountsPages) {
  TPrintLayout layout = PagePlanTestLayout();
  layout.Flags = 0;
  layout.Scale = 2.0;  // 1000 units = 500 mm
  layout.PosX = 10.0;
  layout.PosY = 0.0;
  TPagePlan plan;
  ASSERT_TRUE(plan.Compute(layout, PagePlanTestPrinter(), 1000, 500, PagePlanTestMeasure));
  EXPECT_EQ(plan.SchemeWidthPx, 11811);
  EXPECT_DOUBLE_EQ(plan.PrintScale, 11.811);
  EXPECT_EQ(plan.SchemeHeightPx, 5905);
  EXPECT_EQ(plan.OffsetX, 236);
  EXPECT_EQ(plan.OffsetY, 0);
  // 236 + 11811 = 12047 needs 4760 + 2 × (4760 - 236).
  EXPECT_EQ(plan.PageCols, 3);
  EXPECT_EQ(plan.PageRows, 1);
}

TEST(PagePlan, PageSpanCount) {
  struct TCase {
    int32_t Length, Overlap, Offset;
    int64_t Extent;
    int32_t Count;
  };
  const TCase cases[] = {
      {1000, 50, 0, 1000, 1},
      {1000, 50, 0, 1900, 2},
      {1000, 50, 0, 1901, 3},
      {1000, 50, 100, 1800, 2},
      {1000, 0, 0, 3000, 3},
      // An overlap of half the page or more leaves no step: one pixel is
      // counted, and the count is capped, so that it always ends.
      {100, 50, 0, 150, 51},
      {100, 80, 0, 150, 51},
      {100, 50, 0, 1000000000, kMaxPageSpan},
  };
  for (const TCase& c : cases)
    EXPECT_EQ(PageSpanCount(c.Length, c.Overlap, c.Offset, c.Extent), c.Count)
        << c.Length << " " << c.Overlap << " " << c.Offset << " " << c.Extent;
}

TEST(PagePlan, NoContentAreaOrNoExtentKeepsTheEarlierPlan) {
  TPrintLayout layout = PagePlanTestLayout();
  TPagePlan plan;
  ASSERT_TRUE(plan.Compute(layout, PagePlanTestPrinter(), 1000, 500, PagePlanTestMeasure));
  const double scale = plan.PrintScale;
  // A print zone of no width would divide by zero.
  EXPECT_FALSE(plan.Compute(layout, PagePlanTestPrinter(), 0, 500, PagePlanTestMeasure));
  EXPECT_FALSE(plan.Compute(layout, PagePlanTestPrinter(), 1000, 0, PagePlanTestMeasure));
  EXPECT_DOUBLE_EQ(plan.PrintScale, scale);
  EXPECT_EQ(plan.PageCols, 1);
  layout.LeftMargin = 150;
  layout.RightMargin = 100;
  EXPECT_FALSE(plan.Compute(layout, PagePlanTestPrinter(), 1000, 500, PagePlanTestMeasure));
  EXPECT_LE(plan.ContentWidth, 0);
  EXPECT_DOUBLE_EQ(plan.PrintScale, scale);
  TPagePlan fresh;
  EXPECT_FALSE(fresh.Compute(layout, PagePlanTestPrinter(), 1000, 500, PagePlanTestMeasure));
  EXPECT_EQ(fresh.PageCols * fresh.PageRows, 0);
}

TEST(PagePlan, ScaleFromANumberOfPages) {
  const TPrinterParameters printer = PagePlanTestPrinter();
  TPagePlan plan;
  TPrintLayout layout = PagePlanTestLayout();
  layout.Flags = 0;
  layout.PosX = layout.PosY = 7;
  // One page across: the scheme ends two pixels before the content's edge.
  plan.SetPageCount(layout, printer, 1000, 500, PagePlanTestMeasure, true, 1);
  EXPECT_GT(layout.Scale, 0);
  EXPECT_EQ(layout.PosX, 0);
  EXPECT_EQ(layout.PosY, 0);
  EXPECT_EQ(plan.PageCols, 1);
  EXPECT_NEAR(plan.SchemeWidthPx, plan.ContentWidth - 2, 1);
  for (int32_t count : {2, 3, 5}) {
    plan.SetPageCount(layout, printer, 1000, 500, PagePlanTestMeasure, true, count);
    EXPECT_EQ(plan.PageCols, count);
    plan.SetPageCount(layout, printer, 500, 1000, PagePlanTestMeasure, false, count);
    EXPECT_EQ(plan.PageRows, count);
  }
  plan.SetPageCount(layout, printer, 1000, 500, PagePlanTestMeasure, true, 0);
  EXPECT_EQ(layout.Scale, -1.0);
  // Overlaps beyond half a page: no scale gives that count; the search ends
  // in the fitted mode instead of running forever.
  layout.OverlapH = 120;
  plan.SetPageCount(layout, printer, 1000, 500, PagePlanTestMeasure, true, 4);
  EXPECT_EQ(layout.Scale, -1.0);
  EXPECT_EQ(plan.PageCols, 1);
}

}  // namespace
