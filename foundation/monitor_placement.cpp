/*
 * Moves a window's left and top so that it fits the work area holding a given point, and centres
 * it on the primary screen when no area does. FitRectToAreas does the fitting on a plain list of
 * rectangles; the other functions feed it the areas from Qt or handle its refusal. Width and
 * height are never changed.
 */
#include "foundation/monitor_placement.h"

#include <QGuiApplication>
#include <QScreen>

std::vector<RECT> MonitorWorkAreas() {
  std::vector<RECT> areas;
  // The screen list needs a QGuiApplication; with a console application or none the list stays
  // empty, and every fit then answers false.
  if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return areas;
  for (const QScreen* screen : QGuiApplication::screens()) {
    const QRect r = screen->availableGeometry();
    // Built from x + width because QRect::right() is one less than the outer edge.
    areas.push_back({r.x(), r.y(), r.x() + r.width(), r.y() + r.height()});
  }
  return areas;
}

namespace {

void FitSpanIntoArea(int32_t& start, int32_t size, int32_t low, int32_t high) {
  if (start < low) start = low;
  // The high edge is applied last and wins: size 1200 in 0..1000 from -50 goes to 0, then to -200.
  // The 64-bit sum keeps a large start from overflowing.
  if (static_cast<int64_t>(start) + size > high) start = high - size;
}

}  // namespace

bool FitRectToAreas(int32_t& left, int32_t& top, int32_t width, int32_t height, int32_t x,
                    int32_t y, const std::vector<RECT>& areas) {
  for (const RECT& a : areas) {
    // A point on an edge shared by two areas goes to the one listed first.
    if (x < a.left || x > a.right || y < a.top || y > a.bottom) continue;
    FitSpanIntoArea(left, width, a.left, a.right);
    FitSpanIntoArea(top, height, a.top, a.bottom);
    return true;
  }
  return false;
}

bool FitRectToMonitor(int32_t& left, int32_t& top, int32_t width, int32_t height, int32_t x,
                      int32_t y) {
  return FitRectToAreas(left, top, width, height, x, y, MonitorWorkAreas());
}

void CentreRectOnScreen(int32_t& left, int32_t& top, int32_t width, int32_t height,
                        int32_t screenWidth, int32_t screenHeight) {
  left = (screenWidth - width) / 2;
  top = (screenHeight - height) / 2;
}

void PlaceRectOnScreen(int32_t& left, int32_t& top, int32_t width, int32_t height, int32_t x,
                       int32_t y) {
  if (FitRectToMonitor(left, top, width, height, x, y)) return;
  // With no screen the size stays 0, so a width of 800 gives left -400.
  int32_t screenWidth = 0, screenHeight = 0;
  if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
      screenWidth = screen->geometry().width();
      screenHeight = screen->geometry().height();
    }
  }
  CentreRectOnScreen(left, top, width, height, screenWidth, screenHeight);
}
