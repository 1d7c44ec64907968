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
