/*
 * Ties a line edit and a spin box together in both directions. A new spin box value rewrites the
 * text, while edited text moves the spin box silently. Arrow keys reach an event filter that syncs
 * first and then steps, and the step's signal updates the text.
 */
#include "foundation/ui/edit_up_down.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QSpinBox>

#include <algorithm>
#include <charconv>
#include <string>


namespace {

// The field's whole text as an integer; false when it is no number.
bool UpDownFieldNumber(const QString& text, long long& value) {
  const std::string chars = text.trimmed().toStdString();
  const char* first = chars.data();
  const char* last = first + chars.size();
  // from_chars accepts a minus but no plus, so a leading plus is skipped here: " +7 " gives 7,
  // while "7a" fails because parsing stops before the end.
  if (first != last && *first == '+') ++first;
  const auto [end, error] = std::from_chars(first, last, value);
  return first != last && error == std::errc() && end == last;
}

// The Up and Down keys in the field: one step of the up-down from the
// field's number, as a click on its arrows.
class TEditUpDownKeys : public QObject {
 public:
  TEditUpDownKeys(QLineEdit* edit, QSpinBox* upDown) : QObject(edit), edit_(edit), upDown_(upDown) {}

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != edit_ || event->type() != QEvent::KeyPress) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
    if (key->key() != Qt::Key_Up && key->key() != Qt::Key_Down) return false;
    // The key is swallowed even when no step is allowed.
    if (!upDown_->isEnabled() || edit_->isReadOnly()) return true;
    // With a range of 0 to 100 and "250" in the field, this sets 100, so Down writes "99".
    SyncUpDownFromEdit(edit_, upDown_);
    upDown_->stepBy(key->key() == Qt::Key_Up ? 1 : -1);
    return true;
  }

 private:
  QLineEdit* edit_;
  QSpinBox* upDown_;
};

}  // namespace

int SyncUpDownFromEdit(QLineEdit* edit, QSpinBox* upDown) {
  long long value = 0;
  if (UpDownFieldNumber(edit->text(), value)) {
    // Without the blocker, typing "250" over that range would turn the text into "100" at once.
    const QSignalBlocker quiet(upDown);
    upDown->setValue(static_cast<int>(
        std::clamp<long long>(value, upDown->minimum(), upDown->maximum())));
  }
  return upDown->value();
}

void LinkEditUpDown(QLineEdit* edit, QSpinBox* upDown) {
  upDown->setFixedWidth(20);
  upDown->setButtonSymbols(QAbstractSpinBox::UpDownArrows);
  QObject::connect(upDown, qOverload<int>(&QSpinBox::valueChanged), edit,
                   [edit](int value) { edit->setText(QString::number(value)); });
  QObject::connect(edit, &QLineEdit::textChanged, upDown,
                   [edit, upDown] { SyncUpDownFromEdit(edit, upDown); });
  edit->installEventFilter(new TEditUpDownKeys(edit, upDown));
}
