// Block panel frames over the work area: placement by zoom and scroll, the
// way back to scheme units, and the limits while moving and resizing.

#include <gtest/gtest.h>

#include "editor/helper_frame_geometry.h"

TEST(HelperFrameGeometry, FramesLieAtTheZoomAndScaleOnlyWhenScalable) {
  TPanelPlacement panel;
  panel.PLeft = 100;
  panel.PTop = 50;
  panel.PWidth = 80;
  panel.PHeight = 40;
  TERect r = HelperFrameBounds(panel, 2.0, 0, 0);
  EXPECT_EQ(r.Left, 200);
  EXPECT_EQ(r.Top, 100);
  EXPECT_EQ(r.Width, 80);
  EXPECT_EQ(r.Height, 40);
  panel.Scalable = true;
  r = HelperFrameBounds(panel, 2.0, 0, 0);
  EXPECT_EQ(r.Width, 160);
  EXPECT_EQ(r.Height, 80);
  // Scrolled: the frame moves with the work area, the panel does not.
  r = HelperFrameBounds(panel, 2.0, 30, 20);
  EXPECT_EQ(r.Left, 170);
  EXPECT_EQ(r.Top, 80);
  TERect back;
  ASSERT_TRUE(HelperFrameToScheme(r, 2.0, 30, 20, back));
  EXPECT_EQ(back.Left, 100);
  EXPECT_EQ(back.Top, 50);
  EXPECT_EQ(back.Width, 80);
  EXPECT_EQ(back.Height, 40);
  EXPECT_FALSE(HelperFrameToScheme(r, 0.0, 0, 0, back));
}

TEST(HelperFrameGeometry, MovingStopsAtTheEdgesResizingShrinks) {
  // Work area 400 × 300 at 100 %, scrolled by (50, 0): limits -50..350.
  const THelperFrameLimits limits = HelperFrameLimits(50, 0, 400, 300, 1.0);
  EXPECT_EQ(limits.Left, -50);
  EXPECT_EQ(limits.Right, 350);
  EXPECT_EQ(limits.Bottom, 300);
  struct TCase {
    const char* Name;
    int32_t X, Y, W, H;
    int32_t MovedX, MovedY;
    int32_t ResizedX, ResizedY, ResizedW, ResizedH;
  } cases[] = {
      {"beyond the left edge", -80, 10, 100, 50, -50, 10, -50, 10, 70, 50},
      {"beyond the bottom right", 300, 280, 100, 50, 250, 250, 300, 280, 50, 20},
      {"inside", 0, 0, 100, 50, 0, 0, 0, 0, 100, 50},
      {"larger than the area", -60, 0, 500, 50, -150, 0, -50, 0, 400, 50},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    int32_t x = c.X, y = c.Y;
    ClampHelperFramePos(limits, x, y, c.H, c.W);
    EXPECT_EQ(x, c.MovedX);
    EXPECT_EQ(y, c.MovedY);
    x = c.X;
    y = c.Y;
    int32_t w = c.W, h = c.H;
    ClampHelperFrameRect(limits, x, y, h, w);
    EXPECT_EQ(x, c.ResizedX);
    EXPECT_EQ(y, c.ResizedY);
    EXPECT_EQ(w, c.ResizedW);
    EXPECT_EQ(h, c.ResizedH);
  }
}

TEST(HelperFrameGeometry, FramesAreNamedByTheirNumber) {
  EXPECT_EQ(HelperFrameName(0), "_helperframe0");
  EXPECT_EQ(HelperFrameName(12), "_helperframe12");
}
