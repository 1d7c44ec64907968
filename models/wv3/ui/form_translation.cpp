#include "form_translation.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QToolButton>
#include <QVariant>
#include <utility>
#include <vector>

#include "combo_items_text.h"
#include "foundation/utf_codec.h"
#include "interface_group_holder.h"
#include "library_texts.h"
#include "text_helpers.h"

namespace wv3 {

namespace {
// The tab widget and index of a tab page, or null.
QTabWidget* TabOfPage(QWidget* page, int* index) {
  auto* stack = qobject_cast<QStackedWidget*>(page->parentWidget());
  auto* tabs = stack ? qobject_cast<QTabWidget*>(stack->parentWidget()) : nullptr;
  if (!tabs) return nullptr;
  *index = tabs->indexOf(page);
  return *index >= 0 ? tabs : nullptr;
}

// The label that shows a panel's caption: its own label without a name
// (named labels are translated by their own names).
QLabel* PanelCaptionLabel(QWidget* panel) {
  for (QLabel* label : panel->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
    if (label->objectName().isEmpty()) return label;
  return nullptr;
}

// Applies one translated text of `kind` to a component; the class order
// decides which kinds a component takes.
void ApplyTranslatedText(QObject* component, int kind, const QString& text) {
  if (auto* label = qobject_cast<QLabel*>(component)) {
    if (kind == 1) label->setText(text);
    if (kind == 3) label->setToolTip(text);
  } else if (auto* action = qobject_cast<QAction*>(component)) {
    if (kind == 1 && !action->isSeparator() && action->text() != u'-') action->setText(text);
  } else if (auto* dialog = qobject_cast<QFileDialog*>(component)) {
    if (kind == 4) dialog->setNameFilter(text);
    if (kind == 5) dialog->setWindowTitle(text);
  } else if (auto* button = qobject_cast<QPushButton*>(component)) {
    if (kind == 1) button->setText(text);
    if (kind == 3) button->setToolTip(text);
  } else if (auto* toolButton = qobject_cast<QToolButton*>(component)) {
    if (kind == 1) toolButton->setText(text);
    if (kind == 3) toolButton->setToolTip(text);
  } else if (auto* group = qobject_cast<QGroupBox*>(component)) {
    if (kind == 1) group->setTitle(PadWithSpaces(text));
  } else if (auto* combo = qobject_cast<QComboBox*>(component)) {
    if (kind == 3) combo->setToolTip(text);
    if (kind == 7) ApplyComboItemsText(UStrToUtf8(text), combo);
  } else if (auto* check = qobject_cast<QCheckBox*>(component)) {
    if (kind == 1) check->setText(text);
    if (kind == 3) check->setToolTip(text);
  } else if (auto* radio = qobject_cast<QRadioButton*>(component)) {
    if (kind == 1) radio->setText(text);
    if (kind == 3) radio->setToolTip(text);
  } else if (auto* edit = qobject_cast<QLineEdit*>(component)) {
    if (kind == 3) edit->setToolTip(text);
  } else if (auto* widget = qobject_cast<QWidget*>(component)) {
    int index = -1;
    if (QTabWidget* tabs = TabOfPage(widget, &index)) {
      if (kind == 1) tabs->setTabText(index, text);
    } else if (qobject_cast<QFrame*>(component)) {
      // A panel: its hint, and its caption, which it shows in its caption
      // label when it has one.
      if (kind == 3) widget->setToolTip(text);
      if (kind == 1) {
        widget->setWindowTitle(text);
        if (QLabel* caption = PanelCaptionLabel(widget)) caption->setText(text);
      }
    }
  }
}

// The mark of a window or frame that translates its own controls.
constexpr char kOwnTranslation[] = "wv3OwnTranslation";

// Whether a component is of a class the translation knows and belongs to
// the form itself: the inner controls of a file dialog are the dialog's
// own, and a frame inside the form (translated by its own group when it
// was made) keeps its controls, even where their names meet the form's.
bool IsTranslatedComponent(QObject* component, QObject* form) {
  if (component->property(kOwnTranslation).toBool()) return false;
  for (QObject* owner = component->parent(); owner && owner != form; owner = owner->parent())
    if (qobject_cast<QFileDialog*>(owner) || owner->property(kOwnTranslation).toBool()) return false;
  if (qobject_cast<QLabel*>(component) || qobject_cast<QAction*>(component) ||
      qobject_cast<QFileDialog*>(component) || qobject_cast<QAbstractButton*>(component) ||
      qobject_cast<QGroupBox*>(component) || qobject_cast<QComboBox*>(component) ||
      qobject_cast<QLineEdit*>(component))
    return true;
  auto* widget = qobject_cast<QWidget*>(component);
  int index = -1;
  return widget && (TabOfPage(widget, &index) || qobject_cast<QFrame*>(component));
}

// The texts of the selected object, in order.
std::vector<std::pair<int, QString>> SelectedObjectTexts(const TInterfaceGroupHolder& holder) {
  std::vector<std::pair<int, QString>> texts;
  const int count = holder.TextCount();
  for (int i = 0; i < count; ++i) {
    int kind = -1;
    QString text = holder.TextAt(i, &kind);
    if (kind >= 0) texts.emplace_back(kind, std::move(text));
  }
  return texts;
}
}  // namespace

void ApplyComboItemsText(const std::string& text, QComboBox* combo) {
  if (!combo || text.empty()) return;
  QStringList items;
  for (int i = 0; i < combo->count(); ++i) items.append(combo->itemText(i));
  ApplyComboItemsText(text, &items);
  for (int i = 0; i < items.size(); ++i) {
    if (i < combo->count())
      combo->setItemText(i, items[i]);
    else
      combo->addItem(items[i]);
  }
}

void TranslateFormByGroup(TInterfaceGroupHolder& holder, QWidget* form, QAbstractButton* ok,
                          QAbstractButton* cancel, QAbstractButton* help, const char* group) {
  if (form) {
    form->setProperty(kOwnTranslation, true);
    const QByteArray groupName = group ? QByteArray(group) : QByteArray(form->metaObject()->className());
    if (holder.LoadGroup(QString::fromUtf8(groupName))) {
      holder.Select(groupName.constData());
      for (const auto& [kind, text] : SelectedObjectTexts(holder))
        if (kind == 1) form->setWindowTitle(text);
      for (QObject* component : form->findChildren<QObject*>()) {
        if (component->objectName().isEmpty() || !IsTranslatedComponent(component, form)) continue;
        holder.Select(component->objectName().toUtf8().constData());
        for (const auto& [kind, text] : SelectedObjectTexts(holder))
          ApplyTranslatedText(component, kind, text);
      }
    }
  }
  if (ok) ok->setText(LibraryText(TextOkButton));
  if (cancel) cancel->setText(LibraryText(TextCancelButton));
  if (help) help->setText(LibraryText(TextHelpButton));
}

}  // namespace wv3
