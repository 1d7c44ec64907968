#pragma once
// What the dialog tests share: the model's callbacks that log every event,
// and real mouse and key input sent to a control.

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

#include <functional>
#include <string>
#include <vector>

#include "model_api/zpx_form_records.h"

struct TFormEventLog {
  std::vector<std::string> Calls;  // "event N id"
  std::vector<ZPX_FORMSERVFUNCDATA> Records;
  std::function<void(void*, ZPX_FORMSERVFUNCDATA*)> Answer;
};
inline TFormEventLog* FormEvents = nullptr;

inline void ZPX_CALL LoggingFormService(void* form, ZPX_FORMSERVFUNCDATA* d) {
  if (!FormEvents) return;
  FormEvents->Calls.push_back("event " + std::to_string(d->Event) + " " + std::to_string(d->CtrlId));
  FormEvents->Records.push_back(*d);
  if (FormEvents->Answer) FormEvents->Answer(form, d);
}

inline void MouseClickAt(QWidget* w, QPoint at, Qt::MouseButton button = Qt::LeftButton) {
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(at), w->mapToGlobal(QPointF(at)), button, button,
                    Qt::NoModifier);
  QMouseEvent release(QEvent::MouseButtonRelease, QPointF(at), w->mapToGlobal(QPointF(at)), button,
                      Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(w, &press);
  QApplication::sendEvent(w, &release);
}

inline void MouseClick(QWidget* w) { MouseClickAt(w, QPoint(w->width() / 2, w->height() / 2)); }

// A click on the box of a check box or radio button (they may be wider
// than their text).
inline void ClickIndicator(QWidget* w) { MouseClickAt(w, QPoint(6, w->height() / 2)); }

inline void MouseDoubleClickAt(QWidget* w, QPoint at) {
  MouseClickAt(w, at);
  QMouseEvent dbl(QEvent::MouseButtonDblClick, QPointF(at), w->mapToGlobal(QPointF(at)), Qt::LeftButton,
                  Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(w, &dbl);
}

inline void PressKey(QWidget* w, int key, Qt::KeyboardModifiers mods = Qt::NoModifier,
                     const QString& text = {}) {
  QKeyEvent press(QEvent::KeyPress, key, mods, text);
  QKeyEvent release(QEvent::KeyRelease, key, mods, text);
  QApplication::sendEvent(w, &press);
  QApplication::sendEvent(w, &release);
}

// Types `text` into the control with the keyboard focus on it.
inline void TypeText(QWidget* w, const QString& text) {
  for (QChar c : text) PressKey(w, c.toUpper().unicode(), Qt::NoModifier, QString(c));
}
