#include "foundation/ui/owned_windows.h"

#include <QApplication>
#include <QWidget>
#include <QWindow>

void KeepOverOwner(QWidget* window, QWidget* owner) {
  if (!window || !owner) return;
  QWidget* top = owner->window();
  if (top == window) return;
  // The window system keeps a window over its owner only for the transient
  // kinds of window (a tool window or a dialog).
  const Qt::WindowType type = window->windowType();
  if (type != Qt::Tool && type != Qt::Dialog)
    window->setWindowFlags((window->windowFlags() & ~Qt::WindowType_Mask) | Qt::Tool);
  // Both need their window-system windows for the link; the owner's may not
  // have been shown yet.
  window->winId();
  top->winId();
  if (window->windowHandle() && top->windowHandle())
    window->windowHandle()->setTransientParent(top->windowHandle());
}

QWidget* OwnerOf(const QWidget* window) {
  const QWindow* handle = window ? window->windowHandle() : nullptr;
  const QWindow* owner = handle ? handle->transientParent() : nullptr;
  if (!owner) return nullptr;
  for (QWidget* top : QApplication::topLevelWidgets())
    if (top->windowHandle() == owner) return top;
  return nullptr;
}
