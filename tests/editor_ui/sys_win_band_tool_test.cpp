// The band tool driven through its host alone: the print zone a dragged
// rectangle sets.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/ui/sys_win_band_tool.h"
#include "editor/ui/sys_win_input.h"
#include "scheme/macro_block.h"
#include "tests/editor_ui/fake_scheme_tool_host.h"

namespace {

using TCalls = std::vector<std::string>;

// Calls the band tool's Release directly, without a window or mouse events. The drag's start lies
// in the host's gesture state and its end is passed as arguments. The outcome is read from the
// root block's print zone and flags, and from the calls the fake host recorded. Together the tests
// cover a zone that is set, one that is switched off and one left as it was.
TEST(SysWinBandTool, ADraggedRectangleSetsThePrintZoneInSchemeUnitsWithinTheField) {
  struct TCase {
    const char* What;
    int32_t StartX, StartY, EndX, EndY;
    TERect Zone;
    bool Shown;
  };
  // At zoom 2 on a field of 300 x 200 scheme units.
  const std::vector<TCase> cases = {
      {"down and right", 20, 40, 220, 140, TERect(10, 20, 100, 50), true},
      {"up and left", 220, 140, 20, 40, TERect(10, 20, 100, 50), true},
      {"past the field", 500, 300, 700, 500, TERect(250, 150, 50, 50), true},
      {"outside the field", 700, 500, 900, 600, TERect(350, 250, 0, 0), false},
  };
  // Pixels are divided by the zoom, the corners sorted and the result cut to the field. For "past
  // the field", 500..700 by 300..500 becomes 250..350 by 150..250, cut at 300 and 200 to 50 x 50.
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.What);
    TMacroBlock root(nullptr, "root", false);
    root.Zoom = 2.0;
    root.FieldWidth = 300;
    root.FieldHeight = 200;
    // Set beforehand, so the case outside the field shows that the flag is really cleared.
    root.EditorFlags |= efShowPrintZone;
    TFakeSchemeToolHost host(&root);
    TSysWinBandTool band(host);
    host.Gesture().MouseMode = kSysWinModePrintZoneDrag;
    host.Gesture().OutlineOff = false;
    host.Gesture().DragStartX = c.StartX;
    host.Gesture().DragStartY = c.StartY;
    EXPECT_TRUE(band.Release(kSysWinModePrintZoneDrag, 0, 0, c.EndX, c.EndY));
    const TMacroBlock::TPrintZone& zone = root.PrintZone;
    if (c.Shown) {
      EXPECT_EQ((std::vector<int32_t>{zone.Left, zone.Top, zone.Width, zone.Height}),
                (std::vector<int32_t>{c.Zone.Left, c.Zone.Top, c.Zone.Width, c.Zone.Height}));
    }
    EXPECT_EQ(zone.Active, c.Shown);
    EXPECT_EQ((root.EditorFlags & efShowPrintZone) != 0, c.Shown);
    EXPECT_EQ(host.Calls, (TCalls{"SetMouseMode 0 quiet", "UpdateControls full"}));
  }
}

TEST(SysWinBandTool, ARectangleWithoutWidthLeavesThePrintZoneAndAnUnmovedPressEndsTheDrag) {
  TMacroBlock root(nullptr, "root", false);
  root.Zoom = 1.0;
  root.FieldWidth = 300;
  root.FieldHeight = 200;
  root.PrintZone.Left = 5;
  root.PrintZone.Width = 50;
  root.PrintZone.Height = 40;
  root.PrintZone.Active = true;
  TFakeSchemeToolHost host(&root);
  TSysWinBandTool band(host);
  host.Gesture().OutlineOff = false;
  host.Gesture().DragStartX = 40;
  host.Gesture().DragStartY = 40;
  band.Release(kSysWinModePrintZoneDrag, 0, 0, 40, 90);
  EXPECT_EQ(root.PrintZone.Left, 5);
  EXPECT_EQ(root.PrintZone.Width, 50);
  EXPECT_TRUE(root.PrintZone.Active);
  // No SetMouseMode call: a zero-width rectangle does not end the mode.
  EXPECT_EQ(host.Calls, (TCalls{"UpdateControls full"}));
  // A release before the mouse moved (no outline drawn) only ends the mode.
  host.Calls.clear();
  host.Gesture().OutlineOff = true;
  // 40..140 by 40..90 would make a valid zone 100 wide, so the width staying 50 shows that
  // OutlineOff alone decides.
  band.Release(kSysWinModePrintZoneDrag, 0, 0, 140, 90);
  EXPECT_EQ(root.PrintZone.Width, 50);
  EXPECT_EQ(host.Calls, (TCalls{"SetMouseMode 0"}));
}

}  // namespace
