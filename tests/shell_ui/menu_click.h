#pragma once
// A real click on a menu item: the menu is popped up and the item released
// under the mouse.

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMouseEvent>

// The mouse moved onto the item of a shown menu, pressed and released there.
inline void ReleaseOnMenuItem(QMenu* menu, QAction* item) {
  const QPointF at = menu->actionGeometry(item).center();
  QMouseEvent move(QEvent::MouseMove, at, menu->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                   Qt::NoModifier);
  QApplication::sendEvent(menu, &move);
  QMouseEvent press(QEvent::MouseButtonPress, at, menu->mapToGlobal(at), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(menu, &press);
  QMouseEvent release(QEvent::MouseButtonRelease, at, menu->mapToGlobal(at), Qt::LeftButton,
                      Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(menu, &release);
}

inline void ClickMenuItem(QMenu* menu, QAction* item) {
  menu->popup(QPoint(0, 0));
  ReleaseOnMenuItem(menu, item);
  menu->hide();
}
