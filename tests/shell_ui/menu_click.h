#pragma once
// A real click on a menu item: the menu is popped up and the item released
// under the mouse.

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMouseEvent>

#include "platform/ui/column_menu.h"

// The mouse moved onto the item of a shown menu, pressed and released there
// (in a menu of columns, on the face that draws its entries).
inline void ReleaseOnMenuItem(QMenu* menu, QAction* item) {
  QWidget* target = menu;
  QPointF at = menu->actionGeometry(item).center();
  if (auto* columns = dynamic_cast<TColumnMenu*>(menu)) {
    const QPoint center = columns->EntryGeometry(item).center();
    if (QWidget* face = columns->childAt(center)) {
      target = face;
      at = face->mapFrom(menu, center);
    }
  }
  QMouseEvent move(QEvent::MouseMove, at, target->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                   Qt::NoModifier);
  QApplication::sendEvent(target, &move);
  QMouseEvent press(QEvent::MouseButtonPress, at, target->mapToGlobal(at), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(target, &press);
  QMouseEvent release(QEvent::MouseButtonRelease, at, target->mapToGlobal(at), Qt::LeftButton,
                      Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(target, &release);
}

inline void ClickMenuItem(QMenu* menu, QAction* item) {
  menu->popup(QPoint(0, 0));
  ReleaseOnMenuItem(menu, item);
  menu->hide();
}
