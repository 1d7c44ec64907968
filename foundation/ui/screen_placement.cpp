#include "foundation/ui/screen_placement.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <algorithm>

QRect FitWindowInArea(const QRect& client, const QMargins& frame, const QRect& area,
                      const QSize& minimum) {
  if (area.isEmpty()) return client;
  const int roomWidth = area.width() - frame.left() - frame.right();
  const int roomHeight = area.height() - frame.top() - frame.bottom();
  QRect fitted = client;
  fitted.setWidth(std::max(std::min(client.width(), roomWidth), minimum.width()));
  fitted.setHeight(std::max(std::min(client.height(), roomHeight), minimum.height()));
  // The framed rectangle's edges, pushed inside the area: the right and
  // bottom edges first, so that a window larger than the area keeps its
  // top-left corner (title bar and menu) on the screen.
  const int right = area.right() - frame.right();
  const int bottom = area.bottom() - frame.bottom();
  if (fitted.right() > right) fitted.moveRight(right);
  if (fitted.bottom() > bottom) fitted.moveBottom(bottom);
  if (fitted.left() - frame.left() < area.left()) fitted.moveLeft(area.left() + frame.left());
  if (fitted.top() - frame.top() < area.top()) fitted.moveTop(area.top() + frame.top());
  return fitted;
}

QRect PlaceClearOf(const QRect& client, const QMargins& frame, const QRect& keepClear,
                   const QRect& area, int minimumHeight) {
  if (keepClear.isEmpty() || !client.marginsAdded(frame).intersects(keepClear)) return client;
  QRect placed = client;
  const int topBelow = keepClear.bottom() + 1 + frame.top();
  if (area.isEmpty()) {
    placed.moveTop(topBelow);
    return placed;
  }
  const int roomBelow = area.bottom() - frame.bottom() - topBelow + 1;
  const int bottomAbove = keepClear.top() - 1 - frame.bottom();
  const int roomAbove = bottomAbove - (area.top() + frame.top()) + 1;
  if (roomBelow >= placed.height() || roomBelow >= roomAbove) {
    placed.moveTop(topBelow);
    if (placed.height() > roomBelow) placed.setHeight(std::max(roomBelow, minimumHeight));
  } else {
    placed.setHeight(std::min(placed.height(), std::max(roomAbove, minimumHeight)));
    placed.moveBottom(bottomAbove);
  }
  return placed;
}

namespace {

// The margins the window system reports for the window itself. The
// widget's own frame geometry is not used: it keeps the margins it took at
// the last move or resize, which may have come while the window manager was
// still framing the window (its left and top then read 0 however long the
// window stays put).
QMargins OwnFrameMargins(const QWidget* window) {
  const QWindow* handle = window->windowHandle();
  return handle ? handle->frameMargins() : QMargins();
}

}  // namespace

QMargins WindowFrameMargins(const QWidget* window) {
  if (window && window->isVisible()) {
    const QMargins own = OwnFrameMargins(window);
    if (!own.isNull()) return own;
  }
  for (const QWidget* other : QApplication::topLevelWidgets()) {
    if (other == window || !other->isVisible() || other->windowType() != Qt::Window) continue;
    const QMargins margins = OwnFrameMargins(other);
    if (!margins.isNull()) return margins;
  }
  return QMargins();
}

namespace {

bool ShownNormal(const QWidget* window) {
  return window->isVisible() &&
         !(window->windowState() &
           (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen));
}

}  // namespace

QMargins NormalFrameMargins(const QWidget* window) {
  if (window && ShownNormal(window)) {
    const QMargins own = OwnFrameMargins(window);
    if (!own.isNull()) return own;
  }
  for (const QWidget* other : QApplication::topLevelWidgets()) {
    if (other == window || other->windowType() != Qt::Window || !ShownNormal(other)) continue;
    const QMargins margins = OwnFrameMargins(other);
    if (!margins.isNull()) return margins;
  }
  return WindowFrameMargins(window);
}

QRect NormalClientRect(const QWidget* window) {
  if (!window) return QRect();
  if (window->isMinimized() || window->isMaximized() || window->isFullScreen()) {
    const QRect normal = window->normalGeometry();
    if (normal.isValid()) return normal;
  }
  return window->geometry();
}

QPoint NormalFrameCorner(const QWidget* window) {
  const QRect client = NormalClientRect(window);
  const QMargins frame = NormalFrameMargins(window);
  return {client.left() - frame.left(), client.top() - frame.top()};
}

QRect WindowFrameRect(const QWidget* window) {
  return window ? window->geometry().marginsAdded(WindowFrameMargins(window)) : QRect();
}

bool WindowFramed(const QWidget* window) {
  return window && window->isVisible() && !OwnFrameMargins(window).isNull();
}

QRect AvailableScreenArea(const QRect& client) {
  const QScreen* screen = QGuiApplication::screenAt(client.center());
  if (!screen) screen = QGuiApplication::primaryScreen();
  return screen ? screen->availableGeometry() : QRect();
}

void PlaceWindowOnScreen(QWidget* window, const QRect& client) {
  if (!window) return;
  const QRect fitted = FitWindowInArea(client, WindowFrameMargins(window),
                                       AvailableScreenArea(client), window->minimumSize());
  if (fitted != window->geometry()) window->setGeometry(fitted);
}

void WaitUntilShownOnScreen(QWidget* window, int maxMs) {
  if (!window || !window->isVisible()) return;
  const auto exposed = [window] { return window->windowHandle() && window->windowHandle()->isExposed(); };
  // The wait sleeps until an event comes instead of asking again and again:
  // on one processor such asking would take turns with the window system
  // whose answer it waits for. The timer wakes it at the end, and is no
  // longer active once it has.
  QTimer deadline;
  deadline.setSingleShot(true);
  deadline.start(maxMs);
  while (!exposed() && deadline.isActive())
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::WaitForMoreEvents);
  // What the exposure brought (the paint and what the paint posted) is
  // handled before the caller goes on.
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}
