/*
 * Writes translated texts into a window and the objects it holds. TranslateForm reads a group into
 * the holder, TranslateComponents sets the window's caption and starts the walk, and TranslateOne
 * decides by type which kinds of text an object takes. The walk moves holder.Object on with each
 * component, so a caller must select its object again afterwards. Components without an entry keep
 * the texts they were built with.
 */
#include "tools/lexigrid/ui/form_translation.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include "tools/common/ui/form_object_walk.h"
#include "tools/lexigrid/editor_helpers.h"
#include "tools/lexigrid/interface_translation.h"
#include "tools/lexigrid/ui/file_dialog_settings.h"

namespace lexigrid {

namespace {

// Applies each param of the current object whose kind `apply` takes.
template <typename F>
void ApplyParams(TInterfaceGroupHolder& holder, const QObject* component, const F& apply) {
  // The object name is the key, looked up in UTF-8. The holder must have a group, which
  // TranslateComponents checks before the walk.
  holder.Object = holder.Group->FindObject(UnicodeToUtf8(component->objectName()).c_str());
  if (!holder.Object) return;
  for (const auto& param : holder.Object->Params) apply(param->Kind, holder.ParamText(*param));
}

// A control with a caption and a hint.
template <typename W>
void TranslateCaptionAndHint(TInterfaceGroupHolder& holder, W* control) {
  ApplyParams(holder, control, [&](int kind, const QString& t) {
    if (kind == itkCaption) control->setText(t);
    if (kind == itkHint) control->setToolTip(t);
  });
}

// The first matching branch wins, so order matters: a QLabel is also a QFrame and has to be caught
// before the panel branch. Types not listed are left alone.
void TranslateOne(TInterfaceGroupHolder& holder, QObject* c) {
  if (auto* menu = qobject_cast<QMenu*>(c)) {
    // A submenu of the menu bar: its title is its item's caption.
    ApplyParams(holder, c, [&](int kind, const QString& t) {
      if (kind == itkCaption) menu->setTitle(t);
    });
  } else if (auto* label = qobject_cast<QLabel*>(c)) {
    TranslateCaptionAndHint(holder, label);
  } else if (auto* action = qobject_cast<QAction*>(c)) {
    if (action->isSeparator() || action->text() == u"-") return;
    ApplyParams(holder, c, [&](int kind, const QString& t) {
      if (kind == itkCaption) action->setText(t);
    });
  } else if (auto* dialog = dynamic_cast<TFileDialogSettings*>(c)) {
    // TFileDialogSettings does not declare Q_OBJECT, so qobject_cast could not tell it from a
    // plain QObject; hence the dynamic_cast.
    ApplyParams(holder, c, [&](int kind, const QString& t) {
      if (kind == itkFilter) dialog->Filter = t;
      if (kind == itkTitle) dialog->Title = t;
    });
  } else if (auto* button = qobject_cast<QPushButton*>(c)) {
    TranslateCaptionAndHint(holder, button);
  } else if (auto* tool = qobject_cast<QToolButton*>(c)) {
    TranslateCaptionAndHint(holder, tool);
  } else if (auto* group = qobject_cast<QGroupBox*>(c)) {
    ApplyParams(holder, c, [&](int kind, const QString& t) {
      if (kind == itkCaption) group->setTitle(PadWithSpaces(t));
    });
  } else if (auto* combo = qobject_cast<QComboBox*>(c)) {
    ApplyParams(holder, c, [&](int kind, const QString& t) {
      if (kind == itkHint) combo->setToolTip(t);
      if (kind == itkComboItems) {
        QStringList items;
        // The current texts are the starting point, and the items are renamed in place instead of
        // being refilled, so their number and the selected index stay.
        for (int i = 0; i < combo->count(); ++i) items.append(combo->itemText(i));
        ApplyIndexedLines(t, items);
        for (int i = 0; i < combo->count(); ++i) combo->setItemText(i, items[i]);
      }
    });
  } else if (auto* check = qobject_cast<QCheckBox*>(c)) {
    TranslateCaptionAndHint(holder, check);
  } else if (auto* radio = qobject_cast<QRadioButton*>(c)) {
    TranslateCaptionAndHint(holder, radio);
  } else if (auto* edit = qobject_cast<QLineEdit*>(c)) {
    ApplyParams(holder, c, [&](int kind, const QString& t) {
      if (kind == itkHint) edit->setToolTip(t);
    });
  } else if (auto* panel = qobject_cast<QFrame*>(c); panel && qstrcmp(c->metaObject()->className(), "QFrame") == 0) {
    // A panel: its caption is the text of its caption label, when it has one.
    ApplyParams(holder, c, [&](int kind, const QString& t) {
      if (kind == itkCaption) {
        // The property is stored even when there is no caption label. The label is found by name:
        // a panel named P needs a direct child named PCaption.
        panel->setProperty("caption", t);
        if (auto* caption = panel->findChild<QLabel*>(panel->objectName() + QStringLiteral("Caption"), Qt::FindDirectChildrenOnly))
          caption->setText(t);
      }
      if (kind == itkHint) panel->setToolTip(t);
    });
  }
}

void Visit(TInterfaceGroupHolder& holder, QObject* parent) {
  WalkFormObjects(
      parent,
      [](QObject* child) {
        // Such a frame has a group of its own, and its component names would be looked up in the
        // wrong one here.
        if (child->property("lexigridFrame").toBool()) return false;
        // A window of its own is translated by itself; a menu is a popup
        // window but belongs to the form.
        auto* widget = qobject_cast<QWidget*>(child);
        return !(widget && widget->isWindow() && !qobject_cast<QMenu*>(widget));
      },
      [&holder](QObject* child) { TranslateOne(holder, child); });
}

}  // namespace

void TranslateComponents(TInterfaceGroupHolder& holder, QWidget* window, const char* className) {
  if (!window || !holder.Group) return;
  if (qobject_cast<QDialog*>(window) || qobject_cast<QMainWindow*>(window)) {
    // The window's own caption is filed under its class name, while components are filed under
    // their object names. The present title is the fallback when no caption is given.
    holder.Object = holder.Group->FindObject(className);
    QString caption = window->windowTitle();
    if (holder.Object) {
      caption = holder.GetWideText(itkCaption, caption);
      window->setWindowTitle(caption);
    }
  }
  Visit(holder, window);
}

void TranslateForm(TInterfaceGroupHolder& holder, QWidget* window, const char* className, QAbstractButton* ok,
                   QAbstractButton* cancel) {
  // A group that cannot be read leaves the default texts in place, yet the two buttons below still
  // get the common ones. They are set last and so override entries for these buttons in the group.
  if (holder.ReadGroup(className)) TranslateComponents(holder, window, className);
  if (ok) ok->setText(CommonOkText);
  if (cancel) cancel->setText(CommonCancelText);
}

}  // namespace lexigrid
