/*
 * Tests block panels at two levels. The first tests pass sizes and points straight to
 * PanelFrameGeometry, which has to be laid out for a frame size before it is hit-tested, and to
 * the function that corrects a proposed size. The others create TBlockPanelHelper objects for a
 * block under a root subsystem, then read and write them by handle through the model API. They
 * install no window hooks, so a panel answers from its stored position, size, limits and flags,
 * using the same frame arithmetic as the first tests.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <cstring>
#include <string>

#include "helper_objects/block_panel_helper.h"
#include "helper_objects/block_panel_window_hooks.h"
#include "helper_objects/helper_objects_set.h"
#include "helper_objects/panel_frame_geometry.h"
#include "scheme/block.h"
#include "scheme/macro_block.h"
#include "service_api/zpx_model_api.h"

namespace {

// A border with a caption bar takes 8 off the width and 29 off the height, so 200 by 150 leaves a
// panel area of 192 by 121. Without bpfNoCloseButton there is a close button as well.
constexpr uint32_t kFramed = bpfBorder | bpfCaptionBar | bpfSizeable | bpfMoveable;

// A close button needs a caption bar to sit in, so asking for one without the other leaves it off.
PanelFrameGeometry GeometryOf(bool border, bool captionBar, bool close, bool sizeable) {
  PanelFrameGeometry g;
  g.Init();
  g.Border = border;
  g.CaptionBar = captionBar;
  g.CloseButton = captionBar && close;
  g.Sizeable = sizeable;
  g.Moveable = true;
  return g;
}

TEST(PanelFrameGeometryTest, LayoutOfTheFrameParts) {
  PanelFrameGeometry g = GeometryOf(true, true, true, false);
  g.Layout(200, 150);
  EXPECT_EQ((std::array<int32_t, 4>{g.Caption.Left, g.Caption.Top, g.Caption.Right, g.Caption.Bottom}),
            (std::array<int32_t, 4>{4, 4, 196, 23}));
  EXPECT_EQ(g.Close.Left, 200 - 21);
  EXPECT_EQ(g.Close.Top, 6);
  // The close button's Right and Bottom are inclusive, hence the + 1: it spans 179 to 193. The
  // panel area's are exclusive, and plain differences give its size.
  EXPECT_EQ(g.Close.Right - g.Close.Left + 1, 15);
  EXPECT_EQ(g.Close.Bottom - g.Close.Top + 1, 15);
  EXPECT_EQ(g.Area.Left, 4);
  EXPECT_EQ(g.Area.Top, 25);
  EXPECT_EQ(g.Area.Right - g.Area.Left, 200 - 8);
  EXPECT_EQ(g.Area.Bottom - g.Area.Top, 150 - 29);

  g = GeometryOf(true, false, true, false);
  g.Layout(200, 150);
  EXPECT_EQ(g.Area.Top, 4);
  EXPECT_EQ(g.Area.Bottom - g.Area.Top, 150 - 8);

  // Without a border the caption bar and sizing flags take nothing from the area, which is the
  // whole frame.
  g = GeometryOf(false, true, true, true);
  g.Layout(200, 150);
  EXPECT_EQ((std::array<int32_t, 4>{g.Area.Left, g.Area.Top, g.Area.Right, g.Area.Bottom}),
            (std::array<int32_t, 4>{0, 0, 200, 150}));
}

TEST(PanelFrameGeometryTest, MouseZones) {
  const int32_t W = 200, H = 150;
  PanelFrameGeometry sizeable = GeometryOf(true, true, true, true);
  sizeable.Layout(W, H);
  PanelFrameGeometry fixed = GeometryOf(true, true, true, false);
  fixed.Layout(W, H);
  PanelFrameGeometry noClose = GeometryOf(true, true, false, true);
  noClose.Layout(W, H);
  PanelFrameGeometry bare = GeometryOf(false, true, true, true);
  bare.Layout(W, H);
  // Corners reach along the edges: (10, 2) is top-left, (100, 2) plain top. The grab strip also
  // overlaps the panel area by a pixel, since (4, H - 10) is bottom-left although the area starts
  // at x = 4. W - 22 is the first caption pixel left of the close button.
  const struct {
    const PanelFrameGeometry* G;
    int32_t X, Y, Zone;
  } cases[] = {
      {&sizeable, W - 21, 6, pfzCloseButton},
      {&sizeable, W - 7, 20, pfzCloseButton},
      {&sizeable, 50, 10, pfzCaption},
      {&sizeable, W - 22, 10, pfzCaption},
      {&noClose, W - 10, 10, pfzCaption},
      {&sizeable, 2, 10, pfzTopLeft},
      {&sizeable, 2, 75, pfzLeft},
      {&sizeable, 4, H - 10, pfzBottomLeft},
      {&sizeable, W - 2, 10, pfzTopRight},
      {&sizeable, W - 4, 75, pfzRight},
      {&sizeable, W - 1, H - 1, pfzBottomRight},
      {&sizeable, 100, 2, pfzTop},
      {&sizeable, 10, 2, pfzTopLeft},
      {&sizeable, W - 15, 1, pfzTopRight},
      {&sizeable, 100, H - 2, pfzBottom},
      {&sizeable, 15, H - 1, pfzBottomLeft},
      {&sizeable, W - 19, H - 3, pfzBottomRight},
      {&sizeable, 100, 75, pfzNone},  // the panel area
      {&fixed, 2, 75, pfzNone},
      {&fixed, 100, H - 2, pfzNone},
      {&fixed, 50, 10, pfzCaption},
      {&bare, 2, 75, pfzNone},
      {&bare, 50, 10, pfzNone},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.X) + "," + std::to_string(c.Y));
    EXPECT_EQ(c.G->HitTest(c.X, c.Y, W, H), c.Zone);
  }
}

TEST(PanelFrameGeometryTest, PanelAreaLimitsCorrectAProposedSize) {
  TPanelAreaLimits limits;
  limits.MinWidth = 50;
  limits.MaxWidth = 100;
  limits.MinHeight = 1;
  limits.MaxHeight = 0;  // none
  const struct {
    int32_t W, H, ExpectedW, ExpectedH;
  } cases[] = {{80, 300, 80, 300}, {20, 10, 58, 30}, {500, 29, 108, 30}};
  // The limits apply to the panel area, with 8 and 29 as the frame around it. Width 20 leaves 12,
  // is raised to 50 and becomes 58; height 10 leaves -19, is raised to 1 and becomes 30; width 500
  // is cut to 100 and becomes 108.
  for (const auto& c : cases) {
    int32_t w = c.W, h = c.H;
    ConstrainPanelFrameSize(limits, 8, 29, w, h);
    EXPECT_EQ(w, c.ExpectedW);
    EXPECT_EQ(h, c.ExpectedH);
  }
}

class BlockPanelHelperTest : public ::testing::Test {
 protected:
  void TearDown() override { HelperObjects().DeleteAll(); }
  void* NewPanel(TBlock* block, uint32_t flags, const char* caption = "Шкала") {
    return LinkNewHelperObject(new TBlockPanelHelper(block, 3, 10, 20, 200, 150, flags, caption));
  }
  static TBlockPanelHelper* Panel(void* handle) {
    return HelperObjectAs<TBlockPanelHelper>(handle, hocBlockPanel);
  }

  TMacroBlock root_{nullptr, "root", false};
  // Declared after root_, since members are initialised in that order and the block takes root_ as
  // its parent.
  TBlock* block_ = new TBlock(&root_, "Gauge");
};

TEST_F(BlockPanelHelperTest, DescriptionByTheCallersRecordSize) {
  void* h = NewPanel(block_, kFramed | bpfScalable | bpfHidden);
  const size_t captionA = offsetof(ZPX_PANDESCRIPTION, CaptionA);
  const size_t captionW = offsetof(ZPX_PANDESCRIPTION, CaptionW);
  const struct {
    size_t Size;
    int32_t Result;
    bool HasA, HasW;
  } cases[] = {
      {captionA + 3, 0, false, false},
      // A 4-byte caption pointer would end here: the record is taken, but
      // the 8-byte one is left out until it fits.
      {captionA + 4, 1, false, false},
      {captionA + 7, 1, false, false},
      {captionA + 8, 1, true, false},
      {captionW + 7, 1, true, false},
      {sizeof(ZPX_PANDESCRIPTION), 1, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Size);
    ZPX_PANDESCRIPTION d;
    // The pattern shows up stray writes: a caption field the record size does not cover must still
    // hold it after the call.
    std::memset(&d, 0xAB, sizeof d);
    const ZPX_PANDESCRIPTION untouched = d;
    d.servSize = static_cast<int32_t>(c.Size);
    EXPECT_EQ(Panel(h)->GetDescr(&d), c.Result);
    if (c.Result == 0) {
      // Compares from Object on; the 8 bytes before it hold servSize, which the test changed.
      EXPECT_EQ(std::memcmp(&d.Object, &untouched.Object, sizeof d - 8), 0);
      continue;
    }
    EXPECT_EQ(d.Object, h);
    EXPECT_EQ(d.Block, block_);
    EXPECT_EQ(d.PLeftSlot, 10u);
    EXPECT_EQ(d.PTopSlot, 20u);
    EXPECT_EQ(d.PWidthSlot, 200u);
    EXPECT_EQ(d.PHeightSlot, 150u);
    EXPECT_EQ(d.OrderSlot, 3u);
    EXPECT_EQ(d.VisibleSlot, 0u);
    EXPECT_EQ(d.Handle, nullptr);  // no frame
    // These describe the frame and are 0 without one, whereas the P fields above give the stored
    // position and size.
    EXPECT_EQ(d.WidthSlot, 0u);
    EXPECT_EQ(d.HeightSlot, 0u);
    EXPECT_EQ(d.BorderSlot, 1u);
    EXPECT_EQ(d.CloseButtonSlot, 1u);
    EXPECT_EQ(d.ScalableSlot, 1u);
    EXPECT_EQ(d.SizeableSlot, 1u);
    EXPECT_EQ(d.MoveableSlot, 1u);
    EXPECT_EQ(d.CaptionBarSlot, 1u);
    if (c.HasA) {
      EXPECT_STREQ(d.CaptionA, "Шкала");
    } else {
      EXPECT_EQ(d.CaptionASlot, untouched.CaptionASlot);
    }
    if (c.HasW) {
      EXPECT_EQ(std::u16string(d.CaptionW), u"Шкала");
    } else {
      EXPECT_EQ(d.CaptionWSlot, untouched.CaptionWSlot);
    }
  }
  EXPECT_EQ(Panel(h)->GetDescr(nullptr), 0);
}

TEST_F(BlockPanelHelperTest, PropertiesWithoutAFrame) {
  void* h = NewPanel(block_, kFramed | bpfHidden, nullptr);
  EXPECT_EQ(zpxGetObjectInt(h, 0, 0), 0);
  EXPECT_EQ(zpxGetObjectInt(h, 11, 0), int32_t(kFramed | bpfHidden));
  EXPECT_STREQ(zpxGetObjectStrA(h, 12, 0), "");
  // The close button's width is the least panel-area width with a border.
  EXPECT_EQ(zpxGetObjectInt(h, 7, 0), 14);
  EXPECT_EQ(zpxGetObjectInt(h, 8, 0), -1);
  EXPECT_EQ(zpxGetObjectInt(h, 9, 0), 1);
  EXPECT_EQ(zpxGetObjectInt(h, 10, 0), -1);
  // Without a frame the panel area comes from the layout of the size.
  EXPECT_EQ(zpxGetObjectInt(h, 5, 0), 192);
  EXPECT_EQ(zpxGetObjectInt(h, 6, 0), 121);
  zpxSetObjectInt(h, 5, 0, 100);
  // Setting the area sets the frame around it: 100 + 8 is 108, and below 71 + 29 is 100.
  EXPECT_EQ(zpxGetObjectInt(h, 1, 0), 108);
  zpxSetObjectInt(h, 6, 0, 71);
  EXPECT_EQ(zpxGetObjectInt(h, 2, 0), 100);
  for (int32_t id = 1; id <= 4; ++id) zpxSetObjectInt(h, id, 0, 40 + id);
  EXPECT_EQ((std::array<int32_t, 4>{Panel(h)->PWidth, Panel(h)->PHeight, Panel(h)->PLeft, Panel(h)->PTop}),
            (std::array<int32_t, 4>{41, 42, 43, 44}));
  // A minimum above the panel area widens it; a maximum of 0 is no limit.
  zpxSetObjectInt(h, 7, 0, 60);
  // The stored width of 41 leaves 33, so the minimum of 60 decides.
  EXPECT_EQ(zpxGetObjectInt(h, 5, 0), 60);
  zpxSetObjectInt(h, 8, 0, 0);
  EXPECT_EQ(zpxGetObjectInt(h, 5, 0), 60);
  zpxSetObjectInt(h, 8, 0, 50);
  // The maximum has the last word over the minimum: 50 wins over 60.
  EXPECT_EQ(zpxGetObjectInt(h, 5, 0), 50);
  zpxSetObjectInt(h, 10, 0, 5);
  // The stored height of 42 leaves 13, which is cut to 5.
  EXPECT_EQ(zpxGetObjectInt(h, 6, 0), 5);

  zpxSetObjectStrA(h, 12, 0, "Уровень");
  EXPECT_STREQ(zpxGetObjectStrA(h, 12, 0), "Уровень");
  zpxSetObjectStrA(h, 12, 0, nullptr);
  EXPECT_STREQ(zpxGetObjectStrA(h, 12, 0), "");
  zpxSetObjectInt(h, 11, 0, bpfBorder | bpfNoCloseButton | bpfInnerPaintBox | bpfHidden);
  EXPECT_EQ(zpxGetObjectInt(h, 11, 0), int32_t(bpfBorder | bpfNoCloseButton | bpfInnerPaintBox | bpfHidden));
  EXPECT_EQ(zpxGetObjectInt(h, 13, 0), 0);
  EXPECT_EQ(zpxGetObjectStrA(h, 13, 0), nullptr);

  void* bare = NewPanel(block_, bpfCaptionBar);
  EXPECT_EQ(zpxGetObjectInt(bare, 7, 0), 1);
  EXPECT_EQ(zpxGetObjectInt(bare, 5, 0), 200);  // no border: the whole frame
}

TEST_F(BlockPanelHelperTest, PanelsAreListedInTheSubsystemOfTheirBlock) {
  void* a = NewPanel(block_, kFramed);
  void* b = NewPanel(block_, kFramed | bpfHidden);
  TBlock loose(nullptr, "Loose");
  void* c = NewPanel(&loose, kFramed);
  // Panel c is not counted: its block has no parent and so no subsystem to list it in.
  EXPECT_EQ(root_.PanelHelpers.Count, 2);
  EXPECT_EQ(root_.PanelHelpers.GetItem(0), static_cast<TBlockPanel*>(Panel(a)));
  EXPECT_EQ(Panel(c)->Subsystem(), nullptr);
  zpxDeleteObject(a);
  // The place of a is only nulled, so b keeps index 1.
  EXPECT_EQ(root_.PanelHelpers.GetItem(0), nullptr);

  // The block goes: the panel leaves the list and forgets it, and stays an
  // object the model can still delete.
  delete block_;
  // Once b has left, nothing but nulls remains, so the list shrinks from 2 to 0.
  EXPECT_EQ(root_.PanelHelpers.Count, 0);
  EXPECT_EQ(Panel(b)->PanelBlock(), nullptr);
  EXPECT_FALSE(Panel(b)->CallModel(bpoPaint, nullptr));
  ZPX_PANDESCRIPTION d{};
  d.servSize = sizeof d;
  EXPECT_EQ(Panel(b)->GetDescr(&d), 1);
  EXPECT_EQ(d.Block, nullptr);
  zpxSetObjectInt(b, 0, 0, 1);  // nothing to show it in
  EXPECT_EQ(Panel(b)->Frame(), nullptr);
  zpxDeleteObject(b);
}

}  // namespace
