/*
 * Ties a text field to a spin box in both directions: a changed spin box value rewrites the text,
 * and changed text moves the spin box silently.
 */
#include "pictures/ui/edit_up_down.h"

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
  // from_chars accepts a minus sign but no plus, so "+5" needs this step.
  if (first != last && *first == '+') ++first;
  const auto [end, error] = std::from_chars(first, last, value);
  return first != last && error == std::errc() && end == last;
}

}  // namespace

int SyncUpDownFromEdit(QLineEdit* edit, QSpinBox* upDown) {
  long long value = 0;
  if (UpDownFieldNumber(edit->text(), value)) {
    // Without the block, typing 5000 with a maximum of 1000 would clamp the value and at once
    // overwrite the user's text with "1000".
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
}
