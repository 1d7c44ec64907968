// The zoom tool driven through its host alone: what a band, a click and a
// zoom at the mouse ask of the window.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/ui/sys_win_band_tool.h"
#include "editor/ui/sys_win_input.h"
#include "editor/ui/sys_win_zoom_tool.h"
#include "scheme/macro_block.h"
#include "tests/editor_ui/fake_scheme_tool_host.h"

namespace {

using TCalls = std::vector<std::string>;

class SysWinZoomTool : public ::testing::Test {
 protected:
  SysWinZoomTool() {
    root_.Zoom = 2.0;
    // The zoom box lists the largest zoom first.
    host_.ZoomItems = {"200", "100", "50", "25"};
    host_.ZoomText = "100";
    host_.View().ClientWidth = 400;
    host_.View().ClientHeight = 300;
  }

  TMacroBlock root_{nullptr, "root", false};
  TFakeSchemeToolHost host_{&root_};
  TSysWinBandTool band_{host_};
  TSysWinZoomTool zoom_{host_, band_};
};

TEST_F(SysWinZoomTool, AReleasedBandZoomsToItsRectangleWithinTheList) {
  struct TCase {
    QStringList Items;
    int32_t EndX, EndY;
    TCalls Calls;
  };
  const std::vector<TCase> cases = {
      // 100 x 50 scheme units fill 400 x 300 pixels at 400 %; the list
      // ends at 200 %. The middle of the band stays in the middle.
      {{"200", "100", "50", "25"}, 300, 200, {"SetZoom 200 100 75 1 0"}},
      {{"1000", "100", "25"}, 300, 200, {"SetZoom 400 100 75 1 0"}},
      // Dragged up and to the left: the same rectangle.
      {{"1000", "100", "25"}, -100, 0, {"SetZoom 400 0 25 1 0"}},
      // No width or no height: nothing to zoom to.
      {{"1000", "100", "25"}, 100, 300, {"UpdateControls full"}},
      {{"1000", "100", "25"}, 250, 100, {"UpdateControls full"}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Items.join(',').toStdString() + " to " + std::to_string(c.EndX) + "," +
                 std::to_string(c.EndY));
    host_.Calls.clear();
    host_.ZoomItems = c.Items;
    host_.Gesture().OutlineOff = false;
    host_.Gesture().DragStartX = 100;
    host_.Gesture().DragStartY = 100;
    EXPECT_TRUE(zoom_.Release(kSysWinModeZoomBand, 0, 0, c.EndX, c.EndY));
    EXPECT_EQ(host_.Calls, c.Calls);
  }
}

TEST_F(SysWinZoomTool, AClickStepsTheZoomListAtThePointOrLeavesTheMode) {
  host_.Gesture().OutlineOff = true;
  // The left button: the next entry of the list, at the scheme point of
  // the click.
  zoom_.Release(kSysWinModeZoom, 0, 0, 200, 100);
  EXPECT_EQ(host_.Calls, (TCalls{"ApplyZoomText 200 100 50 0"}));
  // At the list's end there is no step further.
  host_.Calls.clear();
  host_.ZoomText = "200";
  zoom_.Release(kSysWinModeZoom, 0, 0, 200, 100);
  EXPECT_EQ(host_.Calls, TCalls{});
  // The right button ends the zoom mode.
  zoom_.Release(kSysWinModeZoom, 1, 0, 200, 100);
  EXPECT_EQ(host_.Calls, (TCalls{"SetMouseMode 0"}));
  // A press in the zoom mode starts the band, which follows the mouse.
  host_.Calls.clear();
  zoom_.Press(kSysWinModeZoom, 0, 0, 50, 60);
  EXPECT_EQ(host_.Gesture().MouseMode, kSysWinModeZoomBand);
}

TEST_F(SysWinZoomTool, AZoomAtTheMouseKeepsThePointUnderItAndTakesThePointerAnew) {
  root_.Zoom = 1.0;
  host_.Gesture().DownX = 100;
  host_.Gesture().DownY = 60;
  host_.View().ScrollX = 0;
  host_.View().ScrollY = 0;
  host_.Cursor = QPoint(120, 70);
  EXPECT_TRUE(zoom_.ZoomAtMouse(200.0));
  // The middle (200, 150) moves half way to the mouse point.
  EXPECT_EQ(host_.Calls, (TCalls{"SetZoom 200 150 105 1 0"}));
  EXPECT_EQ(host_.Gesture().DownX, 120 + host_.View().ScrollX);
  EXPECT_EQ(host_.Gesture().DownY, 70 + host_.View().ScrollY);
}

}  // namespace
