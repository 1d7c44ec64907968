// The arithmetic of dragging the workspace with a buffer bitmap: margins,
// their halving, the buffer's place under the mouse, re-centring and the
// uncovered strips.

#include "editor/scroll_drag.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

TEST(ScrollDrag, MarginsFollowTheSetting) {
  struct Case {
    const char* what;
    int32_t border;
    int32_t x, y;
  };
  const std::vector<Case> cases = {
      {"automatic, re-centring", -2, 1521, 781},  // 1920 - 800/2 + 1, 1080 - 600/2 + 1
      {"automatic, no re-centring", -1, 1521, 781},
      {"none", 0, 0, 0},
      {"fixed", 120, 120, 120},
  };
  for (const Case& c : cases) {
    const TScrollDragMargins m = ScrollDragMargins(c.border, 1920, 1080, 800, 600);
    EXPECT_EQ(m.X, c.x) << c.what;
    EXPECT_EQ(m.Y, c.y) << c.what;
  }
}

TEST(ScrollDrag, TheAutomaticBufferOfAnEightHundredBySixHundredClient) {
  TScrollDragMargins m = ScrollDragMargins(-2, 1920, 1080, 800, 600);
  std::vector<std::pair<int32_t, int32_t>> tried;
  ASSERT_TRUE(SizeScrollDragBuffer(m, 800, 600, [&](int32_t w, int32_t h) {
    tried.emplace_back(w, h);
    return true;
  }));
  ASSERT_EQ(tried.size(), 1u);
  EXPECT_EQ(tried[0], std::make_pair(800 + 2 * 1521, 600 + 2 * 781));
}

TEST(ScrollDrag, ARefusedBitmapHalvesTheLargerMarginUntilItFits) {
  TScrollDragMargins m{1000, 400};
  std::vector<std::pair<int32_t, int32_t>> tried;
  // Only bitmaps of at most 1000 pixels' width are granted.
  ASSERT_TRUE(SizeScrollDragBuffer(m, 200, 100, [&](int32_t w, int32_t h) {
    tried.emplace_back(w, h);
    return w <= 1000;
  }));
  // 1000 → 500 → 250 (x larger), then 250 < 400: y halves to 200 … until the width fits.
  ASSERT_GE(tried.size(), 3u);
  EXPECT_EQ(tried[0].first, 200 + 2 * 1000);
  EXPECT_EQ(tried[1].first, 200 + 2 * 500);
  EXPECT_LE(tried.back().first, 1000);
  EXPECT_EQ(m.X * 2 + 200, tried.back().first);
  EXPECT_EQ(m.Y * 2 + 100, tried.back().second);
}

TEST(ScrollDrag, NoBitmapAtAllEndsWithoutMarginsAndReportsIt) {
  TScrollDragMargins m{3, 3};
  int calls = 0;
  EXPECT_FALSE(SizeScrollDragBuffer(m, 200, 100, [&](int32_t, int32_t) {
    ++calls;
    return false;
  }));
  EXPECT_EQ(m.X, 0);
  EXPECT_EQ(m.Y, 0);
  EXPECT_GT(calls, 1);
  // A size above the limit is refused without asking the system.
  TScrollDragMargins huge{200000, 200000};
  int asked = 0;
  ASSERT_TRUE(SizeScrollDragBuffer(huge, 800, 600, [&](int32_t w, int32_t h) {
    ++asked;
    EXPECT_LE(int64_t(w) * h * 4, kScrollDragBitmapLimit);
    return true;
  }));
  EXPECT_EQ(asked, 1);
}

TScrollDragState DragState(int32_t marginX, int32_t marginY) {
  TScrollDragState s;
  s.ScrollX = 1000;
  s.ScrollY = 1000;
  s.ClientWidth = 400;
  s.ClientHeight = 300;
  s.Buffer[0] = marginX;
  s.Buffer[1] = marginY;
  s.BitmapWidth = 400 + 2 * marginX;
  s.BitmapHeight = 300 + 2 * marginY;
  return s;
}

TEST(ScrollDrag, TheBufferFollowsTheMouseAndOpensTheSideItLeaves) {
  const TScrollDragState s = DragState(100, 100);
  // Not moved: the buffer covers the view with its margins around it.
  TScrollDragPlace p = PlaceScrollDragBuffer(s, 1000, 1000);
  EXPECT_EQ(p.Left, 900);
  EXPECT_EQ(p.Top, 900);
  EXPECT_EQ(p.Right, 1500);
  EXPECT_EQ(p.Bottom, 1400);
  EXPECT_FALSE(p.AnyOpen());
  // Dragged 150 to the right (scroll target 150 to the left): the left
  // side of the view comes uncovered.
  p = PlaceScrollDragBuffer(s, 850, 1000);
  EXPECT_EQ(p.Left, 1050);
  EXPECT_TRUE(p.LeftOpen);
  EXPECT_FALSE(p.RightOpen || p.TopOpen || p.BottomOpen);
  const std::vector<TERect> strips = ScrollDragOpenStrips(s, p);
  ASSERT_EQ(strips.size(), 1u);
  // From 1 pixel before the view to the buffer's left edge, 10 pixels
  // below the view.
  EXPECT_EQ(strips[0].Left, 999);
  EXPECT_EQ(strips[0].Top, 999);
  EXPECT_EQ(strips[0].Right(), 1050);
  EXPECT_EQ(strips[0].Bottom(), 1000 + 300 + 10);
}

TEST(ScrollDrag, OnlyTheRecentringSettingWithWideMarginsMovesTheBuffer) {
  struct Case {
    const char* what;
    int32_t border;
    int32_t margin;
    bool recentres;
  };
  const std::vector<Case> cases = {
      {"-2 with margins above 50", -2, 100, true},
      {"-1 never", -1, 100, false},
      {"-2 with narrow margins", -2, 50, false},
      {"a fixed margin", 100, 100, false},
  };
  for (const Case& c : cases) {
    TScrollDragState s = DragState(c.margin, c.margin);
    const TScrollDragPlace open = PlaceScrollDragBuffer(s, 850, 1000);
    ASSERT_TRUE(open.LeftOpen) << c.what;
    EXPECT_EQ(RecentreScrollDragBuffer(c.border, s, open), c.recentres) << c.what;
    if (!c.recentres) {
      EXPECT_EQ(s.Buffer[2], 0) << c.what;
      continue;
    }
    EXPECT_EQ(s.Buffer[2], s.BitmapWidth / 2) << c.what;
    EXPECT_EQ(s.Buffer[3], 0) << c.what;
    // The picture moves half the bitmap toward the uncovered side.
    EXPECT_EQ(PlaceScrollDragBuffer(s, 850, 1000).Left, open.Left - s.BitmapWidth / 2) << c.what;
  }
  // A buffer that covers the view is left where it is.
  TScrollDragState covered = DragState(100, 100);
  EXPECT_FALSE(RecentreScrollDragBuffer(-2, covered, PlaceScrollDragBuffer(covered, 1000, 1000)));
}

TEST(ScrollDrag, ScrollPositionsStopAtZeroAndAtTheLimit) {
  EXPECT_EQ(ClampScrollPosition(-30, 500), 0);
  EXPECT_EQ(ClampScrollPosition(250, 500), 250);
  EXPECT_EQ(ClampScrollPosition(900, 500), 500);
  EXPECT_EQ(ClampScrollPosition(10, -40), 0);  // a negative limit counts as 0
}

}  // namespace
