// The picture editor's zoom and work-area arithmetic.

#include <gtest/gtest.h>

#include "pictures/graph_box.h"
#include "pictures/graph_container.h"
#include "picture_editor/pic_edit_view.h"

TEST(PicEditView, AutoWorkspaceFitsThePictureAroundItsMainPoint) {
  TGraphContainer picture;
  int32_t hx = 0, hy = 0;
  TPicEditView::ComputeAutoWorkspace(&picture, hx, hy, 10);
  EXPECT_EQ(2 * hx, 20);
  EXPECT_EQ(2 * hy, 20);
  auto* box = new TGraphBox(&picture);
  box->Rect = TERect(-30, 5, 80, 35);  // right 50, bottom 40
  hx = hy = 0;
  TPicEditView::ComputeAutoWorkspace(&picture, hx, hy, 10);
  EXPECT_EQ(2 * hx, 120);
  EXPECT_EQ(2 * hy, 100);
  hx = hy = 500;  // never shrinks
  TPicEditView::ComputeAutoWorkspace(&picture, hx, hy, 10);
  EXPECT_EQ(hx, 500);
  EXPECT_EQ(hy, 500);
}

TEST(PicEditView, WorkAreaGrowsToThePictureAndNeverShrinks) {
  TGraphContainer picture;
  auto* box = new TGraphBox(&picture);
  box->Rect = TERect(800, 0, 100, 10);  // right edge at 900
  TPicEditView view;
  EXPECT_TRUE(view.FitWorkArea(&picture));
  EXPECT_EQ(view.AreaWidth, 1820);
  EXPECT_EQ(view.DrawWidth, 1820);
  EXPECT_EQ(view.OriginX, 910);
  EXPECT_EQ(view.AreaHeight, 1600);
  delete box;
  EXPECT_FALSE(view.FitWorkArea(&picture));
  EXPECT_EQ(view.AreaWidth, 1820);
  // A picture far beyond any sane size stops at the limit.
  auto* far = new TGraphBox(&picture);
  far->Rect = TERect(0, 0, 2000000000, 10);
  view.FitWorkArea(&picture);
  EXPECT_EQ(view.AreaWidth, TPicEditView::MaxAreaUnits);
}

TEST(PicEditView, ZoomTextsAndLimits) {
  struct Case {
    const char* text;
    bool applied;
    int32_t percent;  // after the text
  } cases[] = {
      {"abc", false, 100},         {"0.5", true, 1},      {"150%", true, 150},
      {"1000%", true, 1000},       {"200000000", true, 1000}, {"-20", false, 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    TPicEditView view;
    EXPECT_EQ(view.SetZoom(TPicEditView::ZoomTextPercent(QString::fromUtf8(c.text)), -1, -1,
                           TERect()),
              c.applied);
    EXPECT_EQ(int32_t(view.Zoom * 100 + 0.5), c.percent);
    EXPECT_EQ(view.DrawWidth, int32_t(1600 * view.Zoom));
    EXPECT_EQ(view.OriginX, view.DrawWidth / 2);
  }
}

TEST(PicEditView, ListedStepsAndTheWheel) {
  EXPECT_EQ(TPicEditView::NextListedZoom("100%", true), 150);
  EXPECT_EQ(TPicEditView::NextListedZoom("100%", false), 75);
  EXPECT_EQ(TPicEditView::NextListedZoom("110%", false), 100);
  EXPECT_EQ(TPicEditView::NextListedZoom("1000%", true), 0);
  EXPECT_EQ(TPicEditView::NextListedZoom("25%", false), 0);
  TPicEditView view;
  EXPECT_DOUBLE_EQ(view.WheelZoomPercent(true, 10), 110);
  view.SetZoom(1, -1, -1, TERect());
  EXPECT_DOUBLE_EQ(view.WheelZoomPercent(false, 10), 1);
}

TEST(PicEditView, ZoomCentresOnAnchorSelectionOriginOrView) {
  TPicEditView view;
  view.ClientWidth = 400;
  view.ClientHeight = 300;
  // With a selection the view centres on it.
  view.SetZoom(200, -1, -1, TERect(900, 700, 100, 50));
  EXPECT_EQ(view.ScrollX, 2 * 950 - 200);
  EXPECT_EQ(view.ScrollY, 2 * 725 - 150);
  // An anchor (work-area pixels at the old zoom) wins over the selection.
  view.SetZoom(100, 600, 400, TERect(900, 700, 100, 50));
  EXPECT_EQ(view.ScrollX, 300 - 200);
  EXPECT_EQ(view.ScrollY, 200 - 150);
  // Zooming at the mouse keeps the point under the mouse in place.
  view.ScrollX = 500;
  view.ScrollY = 400;
  int32_t ax = 0, ay = 0;
  view.ZoomAtMouseAnchor(110, 600, 450, ax, ay);
  const double pictureX = 600 / view.Zoom;
  view.SetZoom(110, ax, ay, TERect());
  EXPECT_NEAR(pictureX * view.Zoom - view.ScrollX, 600 - 500, 1.0);
  // Everything visible: the origin is the centre.
  TPicEditView small;
  small.ClientWidth = 2000;
  small.ClientHeight = 2000;
  small.SetZoom(50, -1, -1, TERect());
  EXPECT_EQ(small.ScrollX, 0);
  // A selection reaching past the int32 range: its centre lies beyond it,
  // and the view scrolls to the end of its range.
  TPicEditView far;
  far.ClientWidth = 400;
  far.ClientHeight = 300;
  far.SetZoom(100, -1, -1, TERect(INT32_MAX, INT32_MAX, INT32_MAX, INT32_MAX));
  EXPECT_EQ(far.ScrollX, INT32_MAX);
  EXPECT_EQ(far.ScrollY, INT32_MAX);
  far.SetZoom(200, -1, -1, TERect());  // and on from the scrolled view
  EXPECT_EQ(far.ScrollX, INT32_MAX);
  // Scrolling to such a selection stops at the ends of the scroll range.
  far.ScrollToRect(TERect(INT32_MAX, INT32_MAX, INT32_MAX, INT32_MAX));
  EXPECT_EQ(far.ScrollX, far.MaxScrollX());
  EXPECT_EQ(far.ScrollY, far.MaxScrollY());
  far.ScrollToRect(TERect(INT32_MIN, INT32_MIN, 10, 10));
  EXPECT_EQ(far.ScrollX, 0);
  far.ScrollToRect(TERect(INT32_MIN, INT32_MIN, 1000, 1000));  // wider than the view
  EXPECT_EQ(far.ScrollY, 0);
}

TEST(PicEditView, PicturePointsAndSnapping) {
  TPicEditView view;
  view.SetZoom(200, -1, -1, TERect());  // origin at 1600
  EXPECT_EQ(view.PicturePoint(1621, 1580), (TPoint{10, -10}));
  EXPECT_EQ(view.SnappedPicturePoint(1632, 1586, true, 10, 10), (TPoint{20, -10}));
  EXPECT_EQ(view.SnappedPicturePoint(1632, 1586, false, 10, 10), (TPoint{16, -7}));
  // A pixel lands on the grid drawn around the origin, also when the origin
  // is no multiple of the grid step.
  view.AreaWidth = 1830;
  view.SetZoom(100, -1, -1, TERect());
  ASSERT_EQ(view.OriginX, 915);
  EXPECT_EQ(view.SnapPixel(TPoint{931, 915}, 10, 10).x, 935);
}
