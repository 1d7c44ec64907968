/*
 * Puts the texts of one translation group into a form's controls, matched by object name.
 * TranslateForm reads the group named after the class, TranslateComponents sets the window title
 * and walks the children, and TranslateControl picks the property to set by the control's type.
 * The holder carries the state between them: its group has to be read first, and its selected
 * object changes with each control. Where a record is missing, the control keeps its text.
 */
#include "tools/uninstaller/ui/form_translation.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>

#include "foundation/utf_codec.h"
#include "platform/class_names.h"
#include "tools/common/ui/form_object_walk.h"
#include "tools/uninstaller/text_helpers.h"
#include "tools/uninstaller/translation_groups.h"

namespace uninstaller {

namespace {

// Selects the control's object; false when the group has none.
bool Select(TInterfaceGroupHolder& holder, const QObject* control) {
  // Cleared first so that a control without a name or a record cannot pick up the texts of the one
  // before it.
  holder.Object = nullptr;
  if (control->objectName().isEmpty()) return false;
  holder.SelectObject(UStrToUtf8(control->objectName()).c_str());
  return holder.Object != nullptr;
}

bool Text(TInterfaceGroupHolder& holder, int32_t kind, QString* text) {
  if (!holder.Param(kind)) return false;
  *text = holder.GetWideText(kind, QString());
  return true;
}

// The first matching type wins. Group boxes, combo boxes and line edits are widgets too, so they
// have to be tested before the general QWidget branch.
void TranslateControl(TInterfaceGroupHolder& holder, QObject* c) {
  if (!Select(holder, c)) return;
  QString t;
  if (auto* action = qobject_cast<QAction*>(c)) {
    if (!action->isSeparator() && action->text() != u"-" && Text(holder, tkCaption, &t)) action->setText(t);
  } else if (auto* group = qobject_cast<QGroupBox*>(c)) {
    if (Text(holder, tkCaption, &t)) group->setTitle(PadWithBlanks(t));
  } else if (auto* combo = qobject_cast<QComboBox*>(c)) {
    if (Text(holder, tkHint, &t)) combo->setToolTip(t);
    if (Text(holder, tkComboItems, &t)) {
      QStringList items;
      // Starting from the present items keeps those the translation does not mention. With items A
      // and B, the lines "1=X" and "3=Y" give A, X, an empty item and Y; the first two are set in
      // place and the others added.
      for (int i = 0; i < combo->count(); ++i) items.append(combo->itemText(i));
      PutIndexedLines(t, items, true);
      for (int i = 0; i < items.size(); ++i) {
        if (i < combo->count()) combo->setItemText(i, items[i]);
        else combo->addItem(items[i]);
      }
    }
  } else if (auto* edit = qobject_cast<QLineEdit*>(c)) {
    if (Text(holder, tkHint, &t)) edit->setToolTip(t);
  } else if (auto* widget = qobject_cast<QWidget*>(c)) {
    // QTabWidget keeps its pages in an inner stacked widget, so the tab widget is the page's
    // grandparent. A page gets only its tab's caption, no hint.
    if (auto* tabs = qobject_cast<QTabWidget*>(widget->parentWidget() ? widget->parentWidget()->parentWidget()
                                                                         : nullptr)) {
      const int index = tabs->indexOf(widget);
      if (index >= 0) {
        if (Text(holder, tkCaption, &t)) tabs->setTabText(index, t);
        return;
      }
    }
    const bool captioned = qobject_cast<QLabel*>(c) || qobject_cast<QAbstractButton*>(c) ||
                           qstrcmp(c->metaObject()->className(), "QFrame") == 0;
    if (!captioned) return;
    if (Text(holder, tkCaption, &t)) {
      // A plain QFrame has no text of its own, so its caption is kept as a dynamic property.
      if (auto* label = qobject_cast<QLabel*>(c)) label->setText(t);
      else if (auto* button = qobject_cast<QAbstractButton*>(c)) button->setText(t);
      else widget->setProperty("caption", t);
    }
    if (Text(holder, tkHint, &t)) widget->setToolTip(t);
  }
}

void Visit(TInterfaceGroupHolder& holder, QObject* parent) {
  WalkFormObjects(
      parent,
      [](QObject* child) {
        auto* w = qobject_cast<QWidget*>(child);
        // False for a child that is a window of its own, such as a dialog owned by this form.
        return !(w && w->isWindow());
      },
      [&holder](QObject* child) { TranslateControl(holder, child); });
}

}  // namespace

void TranslateComponents(TInterfaceGroupHolder& holder, QWidget* form, const char* className) {
  if (!form || !holder.Group) return;
  // A frame embedded in another window has no title to set, so only its children are translated.
  if (form->isWindow() && className) {
    holder.SelectObject(className);
    QString caption;
    if (Text(holder, tkCaption, &caption)) form->setWindowTitle(caption);
  }
  Visit(holder, form);
  // The group stays loaded, but a caller that wants another text must select its object again.
  holder.Object = nullptr;
}

void TranslateForm(TInterfaceGroupHolder& holder, QWidget* form, const char* className) {
  if (!form || !className) return;
  if (!holder.ReadGroup(className)) return;
  TranslateComponents(holder, form, className);
}

}  // namespace uninstaller

namespace uninstaller {

void TranslateForm(TInterfaceGroupHolder& holder, QWidget* form) {
  if (!form) return;
  const std::string className = ClassNameOf(form);
  TranslateForm(holder, form, className.c_str());
}

}  // namespace uninstaller
