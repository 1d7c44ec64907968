#include "shell/ui/reg_window_placement.h"

#include <QGuiApplication>
#include <QMargins>
#include <QScreen>
#include <QWidget>

#include <algorithm>

#include "foundation/ui/screen_placement.h"

#include "shell/win_reg_list.h"

QWidget* RegisteredWindowWidget(const TWinRegEntry& entry) {
  auto* object = reinterpret_cast<QObject*>(entry.Handle);
  if (!object || !object->isWidgetType()) return nullptr;
  return static_cast<QWidget*>(object);
}

namespace {

bool WindowSizeCanChange(const QWidget* window) {
  return window->minimumSize() != window->maximumSize();
}

}  // namespace

bool GetRegWindowPlacement(const TWinRegEntry& entry, TRegWindowPlacement& placement) {
  const QWidget* window = RegisteredWindowWidget(entry);
  if (!window) return false;
  placement.Minimized = window->isMinimized();
  placement.Maximized = window->isMaximized();
  // The frame's corner of the normal place, however the window is shown
  // now: the corner SetRegWindowPlacement puts back, so a place read and
  // set again stays where it was.
  const QRect client = NormalClientRect(window);
  const QPoint corner = NormalFrameCorner(window);
  placement.Left = corner.x();
  placement.Top = corner.y();
  placement.Width = client.width();
  placement.Height = client.height();
  placement.Resizable = placement.Minimized || placement.Maximized || WindowSizeCanChange(window);
  return true;
}

void SetRegWindowPlacement(const TWinRegEntry& entry, int32_t left, int32_t top, int32_t height,
                           int32_t width) {
  QWidget* window = RegisteredWindowWidget(entry);
  if (!window) return;
  // The frame is the one of the normal place, taken before the window
  // leaves a maximised state that may have framed it otherwise.
  const QMargins frame = NormalFrameMargins(window);
  bool restored = false;
  if (window->isMinimized() || window->isMaximized() || window->isFullScreen()) {
    window->showNormal();
    restored = true;
  }
  QSize size = window->size();
  if (width > 0 && height > 0 && (restored || WindowSizeCanChange(window))) size = {width, height};
  window->setGeometry(QRect(QPoint(left + frame.left(), top + frame.top()), size));
}

QPoint CenteredOnPrimaryScreen(const QSize& framedSize) {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen) return {0, 0};
  const QRect area = screen->geometry();
  return {area.left() + std::max((area.width() - framedSize.width()) / 2, 0),
          area.top() + std::max((area.height() - framedSize.height()) / 2, 0)};
}

bool CenterRegWindowOnScreen(const TWinRegEntry& entry) {
  TRegWindowPlacement placement;
  if (!GetRegWindowPlacement(entry, placement)) return false;
  const QMargins frame = NormalFrameMargins(RegisteredWindowWidget(entry));
  const QPoint at = CenteredOnPrimaryScreen(
      QSize(placement.Width + frame.left() + frame.right(),
            placement.Height + frame.top() + frame.bottom()));
  SetRegWindowPlacement(entry, at.x(), at.y(), placement.Height, placement.Width);
  return true;
}

bool CenterRegWindowAsShown(const TWinRegEntry& entry) {
  const QWidget* window = RegisteredWindowWidget(entry);
  if (!window) return false;
  if (window->isMinimized() || window->isMaximized() || window->isFullScreen()) return true;
  return CenterRegWindowOnScreen(entry);
}
