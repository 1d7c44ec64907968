#pragma once
// Real mouse and key input for the dialog tests, sent to the controls as
// the window system would.

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QRadioButton>
#include <QWidget>

inline void ClickWidgetAt(QWidget* widget, QPoint at,
                          Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
    QMouseEvent event(type, QPointF(at), widget->mapToGlobal(QPointF(at)), Qt::LeftButton,
                      type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, modifiers);
    QApplication::sendEvent(widget, &event);
  }
}

// Check boxes and radio buttons are hit on their indicator, other controls
// in their middle.
inline void ClickWidget(QWidget* widget) {
  const bool indicator = qobject_cast<QCheckBox*>(widget) || qobject_cast<QRadioButton*>(widget);
  ClickWidgetAt(widget, indicator ? QPoint(6, widget->height() / 2) : widget->rect().center());
}

inline void PressWidgetKey(QWidget* widget, int key, const QString& text = QString()) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
  QApplication::sendEvent(widget, &press);
  QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
  QApplication::sendEvent(widget, &release);
}

inline void TypeWidgetText(QWidget* widget, const QString& text) {
  for (QChar c : text) PressWidgetKey(widget, c.toUpper().unicode(), QString(c));
}
