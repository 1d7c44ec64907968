#pragma once
// Driving the item property dialogs with real mouse and key events.

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QWidget>

inline void DialogClickAt(QWidget* widget, QPoint at) {
  for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
    QMouseEvent event(type, at, widget->mapToGlobal(at), Qt::LeftButton,
                      type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                      Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
  }
}

// Check boxes and radio buttons are hit on their indicator, push buttons in
// their middle.
inline void DialogClick(QAbstractButton* button) {
  DialogClickAt(button, QPoint(6, button->height() / 2));
}
inline void DialogPush(QAbstractButton* button) { DialogClickAt(button, button->rect().center()); }

inline void DialogKey(QWidget* widget, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
                      const QString& text = QString()) {
  QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
  QApplication::sendEvent(widget, &press);
  QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
  QApplication::sendEvent(widget, &release);
}

// Replaces the field's text by typing (all selected first); not left.
inline void DialogType(QLineEdit* edit, const QString& text) {
  edit->setFocus();
  edit->selectAll();
  DialogKey(edit, Qt::Key_Delete);
  for (QChar c : text) DialogKey(edit, c.toUpper().unicode(), Qt::NoModifier, QString(c));
}
// Types into an editable combo box.
inline void DialogType(QComboBox* combo, const QString& text) {
  if (combo->lineEdit()) DialogType(combo->lineEdit(), text);
}
// Types and leaves the field with Tab (Return would press the dialog's
// default button).
inline void DialogEnter(QLineEdit* edit, const QString& text) {
  DialogType(edit, text);
  DialogKey(edit, Qt::Key_Tab);
}
// Shows the dialog as the active window, so that focus moves between its
// fields.
inline void DialogOpen(QWidget* dialog) {
  dialog->show();
  dialog->activateWindow();
  QApplication::setActiveWindow(dialog);
}
// Picks an entry of a drop-down list with the arrow keys.
inline void DialogChoose(QComboBox* combo, int index) {
  combo->setFocus();
  while (combo->currentIndex() < index) {
    const int before = combo->currentIndex();
    DialogKey(combo, Qt::Key_Down);
    if (combo->currentIndex() == before) break;
  }
  while (combo->currentIndex() > index) {
    const int before = combo->currentIndex();
    DialogKey(combo, Qt::Key_Up);
    if (combo->currentIndex() == before) break;
  }
}
