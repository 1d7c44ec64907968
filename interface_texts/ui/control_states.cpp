#include "interface_texts/ui/control_states.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTextEdit>
#include <QVariant>

#include <string>
#include <vector>

#include "foundation/ascii_case.h"
#include "foundation/text_file_stack.h"
#include "foundation/text_keywords.h"
#include "foundation/text_line_writers.h"
#include "foundation/control_state_lines.h"
#include "foundation/text_words.h"
#include "foundation/utf_codec.h"
#include "interface_texts/ui/form_frame.h"
#include "platform/class_names.h"

namespace {

const char kButtonTagProperty[] = "Tag";

bool IsStatesFrame(QObject* object) { return dynamic_cast<TFormFrame*>(object) != nullptr; }

// A control whose state the block keeps; its inside is its own business.
bool IsStateControl(QObject* object) {
  return qobject_cast<QLineEdit*>(object) || qobject_cast<QComboBox*>(object) ||
         qobject_cast<QAbstractSpinBox*>(object) || qobject_cast<QAbstractButton*>(object) ||
         qobject_cast<QPlainTextEdit*>(object) || qobject_cast<QTextEdit*>(object);
}

// The named widgets that belong to `owner`, depth first in creation order.
// Frames are members but keep their insides; dialogs are forms of their
// own; Qt's internal parts ("qt_…") are no members, though what they hold
// (the pages of a tab widget, the contents of a scroll area) is.
void CollectControls(QObject* parent, std::vector<QWidget*>& out) {
  for (QObject* child : parent->children()) {
    auto* widget = qobject_cast<QWidget*>(child);
    if (!widget || qobject_cast<QDialog*>(widget)) continue;
    const QString name = widget->objectName();
    if (!name.isEmpty() && !name.startsWith(QLatin1String("qt_"))) out.push_back(widget);
    if (!IsStatesFrame(widget) && !IsStateControl(widget)) CollectControls(widget, out);
  }
}

QWidget* FindStateControl(QWidget* owner, const QString& name) {
  if (name.isEmpty()) return nullptr;
  std::vector<QWidget*> controls;
  CollectControls(owner, controls);
  for (QWidget* c : controls)
    if (c->objectName().compare(name, Qt::CaseInsensitive) == 0) return c;
  return nullptr;
}

QString MappedControlName(const QStringList& map, const QString& name) {
  for (const QString& line : map) {
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    if (eq >= 0 && line.left(eq).compare(name, Qt::CaseInsensitive) == 0) return line.mid(eq + 1);
  }
  return QString();
}

QString WidgetBreaks(QString text) {
  return text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
}

bool IsReadOnlyMemo(QWidget* c) {
  if (auto* plain = qobject_cast<QPlainTextEdit*>(c)) return plain->isReadOnly();
  if (auto* rich = qobject_cast<QTextEdit*>(c)) return rich->isReadOnly();
  return false;
}

// The value part of a control's line; false for a control that writes none.
bool ControlValue(QWidget* c, std::string& value) {
  if (auto* edit = qobject_cast<QLineEdit*>(c)) {
    value = ControlStateTextValue(edit->text());
  } else if (auto* combo = qobject_cast<QComboBox*>(c)) {
    value = combo->isEditable() ? ControlStateTextValue(combo->currentText())
                                : ControlStatePosValue(combo->currentIndex());
  } else if (auto* spin = qobject_cast<QSpinBox*>(c)) {
    value = ControlStatePosValue(spin->value());
  } else if (qobject_cast<QCheckBox*>(c) || qobject_cast<QRadioButton*>(c)) {
    value = ControlStateCheckValue(static_cast<QAbstractButton*>(c)->isChecked());
  } else if (auto* plain = qobject_cast<QPlainTextEdit*>(c)) {
    if (plain->isReadOnly()) return false;
    value = ControlStateMemoValue(plain->toPlainText());
  } else if (auto* rich = qobject_cast<QTextEdit*>(c)) {
    if (rich->isReadOnly()) return false;
    value = ControlStateMemoValue(rich->toPlainText());
  } else if (qobject_cast<QAbstractButton*>(c) && c->property(kButtonTagProperty).isValid()) {
    value = ControlStateIdValue(c->property(kButtonTagProperty).toInt());
  } else {
    return false;
  }
  return true;
}

// Applies the rest of a "ctrl" line to the control; false on a format error.
bool ApplyControlValue(TTextFileStack& reader, const char*& cursor, QWidget* c) {
  const std::string keyword = AsciiLower(reader.ReadValue(cursor));
  const bool isText = keyword == Kw_text;
  const bool isPos = keyword == Kw_pos;
  auto readText = [&] { return Utf8ToUStr(UnescapeTextValue(reader.ReadValue(cursor))); };
  int32_t number = 0;

  if (auto* edit = qobject_cast<QLineEdit*>(c)) {
    if (!isText) return false;
    edit->setText(readText());
  } else if (auto* combo = qobject_cast<QComboBox*>(c)) {
    if (combo->isEditable()) {
      if (!isText) return false;
      const QString text = readText();
      const int index = combo->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
      if (index >= 0)
        combo->setCurrentIndex(index);
      else
        combo->setEditText(text);
    } else {
      if (!isPos || !reader.ReadInt(cursor, &number)) return false;
      const int count = combo->count();
      combo->setCurrentIndex(number >= 0 && number < count ? number : (count > 0 ? 0 : -1));
    }
  } else if (auto* spin = qobject_cast<QSpinBox*>(c)) {
    if (!isPos || !reader.ReadInt(cursor, &number)) return false;
    spin->setValue(number);
  } else if (qobject_cast<QCheckBox*>(c) || qobject_cast<QRadioButton*>(c)) {
    if (keyword != Kw_on && keyword != Kw_off) return false;
    static_cast<QAbstractButton*>(c)->setChecked(keyword == Kw_on);
  } else if (auto* plain = qobject_cast<QPlainTextEdit*>(c); plain && !plain->isReadOnly()) {
    if (!isText) return false;
    plain->setPlainText(WidgetBreaks(readText()));
  } else if (auto* rich = qobject_cast<QTextEdit*>(c); rich && !rich->isReadOnly()) {
    if (!isText) return false;
    rich->setPlainText(WidgetBreaks(readText()));
  } else if (qobject_cast<QAbstractButton*>(c) && c->property(kButtonTagProperty).isValid()) {
    if (keyword != Kw_id || !reader.ReadInt(cursor, &number)) return false;
    c->setProperty(kButtonTagProperty, number);
  }
  // Any other control (a read-only memo included) keeps its state.
  return true;
}

QString StatesOwnerName(QWidget* owner) {
  const QString name = owner->objectName();
  return name.isEmpty() ? Utf8ToUStr(ClassNameOf(owner)) : name;
}

}  // namespace

bool WriteControlStates(TBaseIO* stream, QWidget* owner) {
  TControlStateWriter writer(stream);
  if (!writer.Begin(UStrToUtf8(StatesOwnerName(owner)))) return false;
  std::vector<QWidget*> controls;
  CollectControls(owner, controls);
  std::string value;
  for (QWidget* c : controls) {
    if (IsStatesFrame(c)) {
      if (!WriteControlStates(stream, c)) return false;
      continue;
    }
    if (IsReadOnlyMemo(c) || !ControlValue(c, value)) continue;
    if (!writer.Control(UStrToUtf8(c->objectName()), value)) return false;
  }
  return writer.End();
}

bool ReadControlStates(TTextFileStack& reader, QWidget* owner, const QStringList* nameMap) {
  while (reader.NextLine(true)) {
    const char* cursor = nullptr;
    const std::string word = reader.ReadValue(cursor);
    if (word == Kw_begin) continue;
    if (word == Kw_end) return true;
    if (word == Kw_ctrl) {
      const QString name = Utf8ToUStr(reader.ReadValue(cursor));
      QWidget* control = FindStateControl(owner, name);
      if (!control && nameMap) control = FindStateControl(owner, MappedControlName(*nameMap, name));
      if (control && !ApplyControlValue(reader, cursor, control)) return false;
    } else if (word == Kw_content) {
      QWidget* control = FindStateControl(owner, Utf8ToUStr(reader.ReadValue(cursor)));
      if (control && IsStatesFrame(control)) {
        if (!ReadControlStates(reader, control, nullptr)) return false;
      } else {
        // A block of a frame that is gone, or of a control that is no
        // frame: skipped whole, so that its "end" cannot end this block.
        SkipTextBlock(reader, true);
      }
    } else {
      return false;
    }
  }
  return true;
}
