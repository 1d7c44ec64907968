#include "foundation/ui/window_activation.h"

#include <QWidget>

void RestoreOrActivateWindow(QWidget* window) {
  if (window == nullptr) return;
  if (!window->isVisible() || window->isMinimized()) {
    window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    window->showNormal();
    return;
  }
  window->raise();
  window->activateWindow();
}
