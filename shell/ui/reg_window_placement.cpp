#include "shell/ui/reg_window_placement.h"

#include <QWidget>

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
  if (placement.Minimized || placement.Maximized) {
    const QRect normal = window->normalGeometry();
    const QRect rect = normal.isValid() ? normal : window->geometry();
    placement.Left = rect.left();
    placement.Top = rect.top();
    placement.Width = rect.width();
    placement.Height = rect.height();
    placement.Resizable = true;
    return true;
  }
  placement.Left = window->x();
  placement.Top = window->y();
  placement.Width = window->width();
  placement.Height = window->height();
  placement.Resizable = WindowSizeCanChange(window);
  return true;
}

void SetRegWindowPlacement(const TWinRegEntry& entry, int32_t left, int32_t top, int32_t height,
                           int32_t width) {
  QWidget* window = RegisteredWindowWidget(entry);
  if (!window) return;
  bool restored = false;
  if (window->isMinimized() || window->isMaximized()) {
    window->showNormal();
    restored = true;
  }
  if (width > 0 && height > 0 && (restored || WindowSizeCanChange(window)))
    window->resize(width, height);
  window->move(left, top);
}
