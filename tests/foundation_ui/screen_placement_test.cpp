// Windows fitted on the screen: moved in, frame included, and made smaller
// only where they are larger than the screen's free area.
#include <gtest/gtest.h>

#include <QApplication>
#include <QScreen>
#include <QWidget>

#include "foundation/ui/screen_placement.h"

namespace {

TEST(ScreenPlacement, AWindowIsMovedAndShrunkIntoTheArea) {
  // A 1024 x 768 screen with a 30-pixel panel at its top, and the frame of a
  // usual window manager: a 24-pixel title bar and 4-pixel borders.
  const QRect area(0, 30, 1024, 738);
  const QMargins frame(4, 24, 4, 4);
  struct Case {
    const char* name;
    QRect client;
    QRect fitted;
  } cases[] = {
      {"inside: left alone", QRect(100, 200, 640, 400), QRect(100, 200, 640, 400)},
      {"below the bottom: up until its lower border is on the screen",
       QRect(192, 604, 640, 512), QRect(192, 252, 640, 512)},
      {"right of the screen", QRect(900, 100, 300, 200), QRect(720, 100, 300, 200)},
      {"title bar above the screen's top", QRect(10, 0, 300, 200), QRect(10, 54, 300, 200)},
      {"left of the screen", QRect(-500, 100, 300, 200), QRect(4, 100, 300, 200)},
      {"taller than the screen: as tall as it, title bar at the top",
       QRect(0, 0, 800, 2000), QRect(4, 54, 800, 710)},
      {"wider and taller: the whole free area", QRect(-50, -50, 3000, 3000),
       QRect(4, 54, 1016, 710)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QRect fitted = FitWindowInArea(c.client, frame, area);
    EXPECT_EQ(fitted, c.fitted);
    // The framed window lies on the free area.
    EXPECT_TRUE(area.contains(fitted.marginsAdded(frame)));
  }
}

TEST(ScreenPlacement, NeverSmallerThanTheWindowCanBe) {
  const QRect fitted =
      FitWindowInArea(QRect(0, 0, 900, 900), QMargins(), QRect(0, 0, 400, 300), QSize(500, 200));
  EXPECT_EQ(fitted.size(), QSize(500, 300));
  // Too wide to fit: its left edge stays on the screen.
  EXPECT_EQ(fitted.topLeft(), QPoint(0, 0));
}

TEST(ScreenPlacement, WithoutAScreenAreaNothingMoves) {
  const QRect client(-100, -100, 50, 50);
  EXPECT_EQ(FitWindowInArea(client, QMargins(1, 1, 1, 1), QRect()), client);
}

TEST(ScreenPlacement, AWindowMovesOffTheOneItWouldCover) {
  // The 1024 x 768 screen above; the main window's frame along its top,
  // another one low on it.
  const QRect area(0, 30, 1024, 738);
  const QMargins frame(4, 24, 4, 4);
  const QRect top(0, 30, 802, 160), low(0, 500, 802, 160);
  struct Case {
    const char* name;
    QRect client, keepClear, placed;
  } cases[] = {
      {"apart already: left alone", QRect(100, 300, 640, 300), top, QRect(100, 300, 640, 300)},
      {"over it, room below: just below its frame", QRect(40, 54, 640, 300), top,
       QRect(40, 214, 640, 300)},
      {"too tall below: below and shorter", QRect(40, 54, 640, 700), top,
       QRect(40, 214, 640, 550)},
      {"more room above: above and shorter", QRect(40, 400, 640, 600), low,
       QRect(40, 54, 640, 442)},
      {"nothing to keep clear", QRect(40, 54, 640, 300), QRect(), QRect(40, 54, 640, 300)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QRect placed = PlaceClearOf(c.client, frame, c.keepClear, area, 100);
    EXPECT_EQ(placed, c.placed);
    if (!c.keepClear.isEmpty()) {
      EXPECT_FALSE(placed.marginsAdded(frame).intersects(c.keepClear));
    }
    EXPECT_TRUE(area.contains(placed.marginsAdded(frame)));
  }
  // Never shorter than the window can be, even where that leaves the screen.
  EXPECT_EQ(PlaceClearOf(QRect(40, 54, 640, 700), frame, QRect(0, 30, 802, 700), area, 200),
            QRect(40, 754, 640, 200));
}

TEST(ScreenPlacement, AWindowPlacedOffTheScreenComesOnIt) {
  QWidget window;
  const QRect area = AvailableScreenArea(QRect(0, 0, 10, 10));
  ASSERT_FALSE(area.isEmpty());
  PlaceWindowOnScreen(&window, QRect(area.right() + 500, area.bottom() + 500, 200, 100));
  EXPECT_TRUE(area.contains(window.geometry())) << window.geometry().x() << ","
                                                << window.geometry().y();
  EXPECT_EQ(window.size(), QSize(200, 100));
}

}  // namespace
