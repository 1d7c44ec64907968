#pragma once
// Real mouse and key events for the picture dialogs and frames under test,
// and a small block of variables to fill their lists from.

#include <QAbstractButton>
#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMap>
#include <QMouseEvent>
#include <QStringList>

#include <string>

#include <QColorDialog>
#include <vector>

#include "foundation/ui/color_buttons.h"
#include "foundation/var_name_sources.h"
#include "interface_texts/message_boxes.h"

inline void PicDlgClickAt(QWidget* widget, QPoint at) {
  for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
    QMouseEvent event(type, at, widget->mapToGlobal(at), Qt::LeftButton,
                      type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                      Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
  }
}

// Clicks a check box or radio button on its indicator, a push button in
// its middle.
inline void PicDlgClick(QAbstractButton* button) {
  PicDlgClickAt(button, QPoint(button->inherits("QPushButton") || button->inherits("QToolButton")
                                   ? button->width() / 2
                                   : 6,
                               button->height() / 2));
}

inline void PicDlgKey(QWidget* widget, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
                      const QString& text = QString()) {
  QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
  QApplication::sendEvent(widget, &press);
  QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
  QApplication::sendEvent(widget, &release);
}

// The field loses the focus, as when the user tabs away.
inline void PicDlgLeave(QWidget* widget) {
  QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
  QApplication::sendEvent(widget, &out);
}

// Selects the field's text, types over it and leaves the field (the
// editing-finished path the exit handlers hang on).
inline void PicDlgType(QLineEdit* edit, const QString& text, bool leave = true) {
  edit->setFocus();
  edit->selectAll();
  PicDlgKey(edit, Qt::Key_Backspace);
  for (QChar c : text) PicDlgKey(edit, c.toUpper().unicode(), Qt::NoModifier, QString(c));
  if (leave) PicDlgLeave(edit);
}

// Variables by type letter, dynamic ones and the picture's bindings.
class TPicDlgVarSource : public TPictureBlockSource {
 public:
  QMap<char, QStringList> Vars;
  QMap<char, QStringList> DynVars;
  std::string X, Y, Angle, Scale, Visibility;
  void ListVarNames(QStringList& names, char letter) override { names += Vars.value(letter); }
  void ListDynVarNames(QStringList& names, char letter) override {
    names += DynVars.value(letter);
  }
  void GetPictureBindings(std::string* x, std::string* y, std::string* angle,
                          std::string* scale, std::string* visibility) override {
    if (x) *x = X;
    if (y) *y = Y;
    if (angle) *angle = Angle;
    if (scale) *scale = Scale;
    if (visibility) *visibility = Visibility;
  }
};

// While it lives, the colour dialog answers `Color` (COLORREF) at once, or
// is cancelled.
class TPicDlgColorAnswer {
 public:
  explicit TPicDlgColorAnswer(uint32_t color, bool confirm = true) {
    Answer() = color;
    Confirm() = confirm;
    TColorDialogServices services;
    services.Execute = [](QDialog* dialog) {
      const uint32_t c = Answer();
      static_cast<QColorDialog*>(dialog)->setCurrentColor(
          QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF)));
      return Confirm();
    };
    InstallColorDialogServices(services);
  }
  ~TPicDlgColorAnswer() { InstallColorDialogServices(TColorDialogServices{}); }
  static uint32_t& Answer() {
    static uint32_t color = 0;
    return color;
  }
  static bool& Confirm() {
    static bool confirm = true;
    return confirm;
  }
};

// While it lives, message boxes are recorded (text and flags) and answered
// with `Answer`.
class TPicDlgMessageBoxes {
 public:
  explicit TPicDlgMessageBoxes(int answer) : previous_(GetMessageBoxPresenter()) {
    Shown().clear();
    AnswerRef() = answer;
    SetMessageBoxPresenter([](const QString& text, const QString&, int flags) {
      Shown().push_back({text, flags});
      return AnswerRef();
    });
  }
  ~TPicDlgMessageBoxes() { SetMessageBoxPresenter(previous_); }
  struct Box {
    QString Text;
    int Flags;
  };
  static std::vector<Box>& Shown() {
    static std::vector<Box> boxes;
    return boxes;
  }
  static int& AnswerRef() {
    static int answer = 2;
    return answer;
  }

 private:
  TMessageBoxPresenter previous_;
};
