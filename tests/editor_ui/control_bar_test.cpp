// The control bar's rows: a bar that grew over its neighbour moves it aside,
// and a bar given more than one row keeps that height.

#include <gtest/gtest.h>

#include <QToolBar>

#include "editor/ui/control_bar.h"

namespace {

// The owner is the bar's parent and deletes it, so tests keep plain pointers that are valid as
// long as the owner lives.
QToolBar* BarAt(TControlBar& owner, int32_t left, int32_t top, int32_t width) {
  auto* bar = new QToolBar(&owner);
  owner.PlaceBar(bar, left, top);
  bar->setFixedWidth(width);
  bar->show();
  return bar;
}

// The first bar covers x from 0 to 100. A second one at 80 is pushed to 100, one starting at 100
// only touches it, and one at top 30 lies in the next row.
TEST(ControlBarTest, ABarUnderAnotherMovesToItsRightEnd) {
  struct TCase {
    const char* Name;
    int32_t SecondLeft, SecondTop, SecondX;
  } const cases[] = {
      {"overlapping in the first row", 80, 0, 100},
      {"just beside it stays", 100, 0, 100},
      {"in the next row stays", 20, 30, 20},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TControlBar owner(nullptr, 30);
    owner.resize(600, 60);
    owner.show();
    QToolBar* first = BarAt(owner, 0, 0, 100);
    QToolBar* second = BarAt(owner, c.SecondLeft, c.SecondTop, 50);
    owner.MoveOverlappingBars();
    EXPECT_EQ(first->pos(), QPoint(0, 0));
    EXPECT_EQ(second->x(), c.SecondX);
    EXPECT_EQ(second->y(), c.SecondTop);
  }
}

TEST(ControlBarTest, ATallBarOverlapsTheRowBelowAndMovesBesideIt) {
  TControlBar owner(nullptr, 30);
  owner.resize(600, 60);
  owner.show();
  QToolBar* general = BarAt(owner, 0, 0, 120);
  QToolBar* run = BarAt(owner, 0, 30, 120);
  auto* panel = new QToolBar(&owner);
  // Two rows of 30 pixels make the bar 60 high, so at x 90 it overlaps both 120 wide bars. It has
  // to clear both, and its top of 2 ends on the row edge at 0.
  TControlBar::SetBarRows(panel, 2);
  owner.PlaceBar(panel, 90, 2);
  panel->setFixedWidth(200);
  panel->show();
  EXPECT_EQ(panel->height(), 60);
  owner.MoveOverlappingBars();
  EXPECT_EQ(panel->pos(), QPoint(120, 0));
  EXPECT_FALSE(panel->geometry().intersects(run->geometry()));
  EXPECT_FALSE(panel->geometry().intersects(general->geometry()));
  owner.FitHeight();
  EXPECT_EQ(owner.height(), 60);
}

}  // namespace
