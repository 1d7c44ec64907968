#include "interface_texts/ui/form_translation.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QStringList>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>

#include <functional>

#include "foundation/shell_services.h"
#include "foundation/text_helpers.h"
#include "foundation/utf_codec.h"
#include "interface_texts/general_words.h"
#include "interface_texts/interface_group_holder.h"
#include "interface_texts/interface_paths.h"
#include "interface_texts/ui/form_frame.h"
#include "platform/class_names.h"
#include "platform/file_dialog_filters.h"

namespace {

using TApply = std::function<void(int32_t kind, const TInterfaceObjectParam& param)>;

QString ParamText(const TInterfaceObjectParam& param) { return Utf8StrToUnicode(param.ValueText()); }

// Looks the object `key` up in the holder's group (it becomes the holder's
// Object) and applies each of its parameters in list order.
void ApplyObject(TInterfaceGroupHolder& holder, const std::string& key, const TApply& apply) {
  holder.Object = holder.Group ? holder.Group->FindObject(key.c_str()) : nullptr;
  if (!holder.Object) return;
  for (const auto& param : holder.Object->Params) apply(param->Kind, *param);
}

// Caption (kind 1) and tool tip (kind 3) through the given setters.
template <class TControl, class TSetText>
TApply CaptionAndHint(TControl* control, TSetText setText) {
  return [control, setText](int32_t kind, const TInterfaceObjectParam& p) {
    if (kind == 1) (control->*setText)(ParamText(p));
    else if (kind == 3) control->setToolTip(ParamText(p));
  };
}

TApply HintOnly(QWidget* control) {
  return [control](int32_t kind, const TInterfaceObjectParam& p) {
    if (kind == 3) control->setToolTip(ParamText(p));
  };
}

QTabWidget* TabWidgetOfPage(QWidget* page) {
  QWidget* stack = page->parentWidget();
  if (!qobject_cast<QStackedWidget*>(stack) || !stack->parentWidget()) return nullptr;
  auto* tabs = qobject_cast<QTabWidget*>(stack->parentWidget());
  return tabs && tabs->indexOf(page) >= 0 ? tabs : nullptr;
}

void ApplyItemList(QComboBox* combo, const TInterfaceObjectParam& p) {
  if (p.Type() != 'S' && p.Type() != 'I') return;
  QStringList items;
  for (int i = 0; i < combo->count(); ++i) items << combo->itemText(i);
  PutIndexedLines(p.ValueText(), items, false);
  for (int i = 0; i < combo->count(); ++i) {
    if (combo->itemText(i) != items[i]) combo->setItemText(i, items[i]);
  }
}

void SetControlText(QObject* control, const QString& text) {
  if (auto* button = qobject_cast<QAbstractButton*>(control)) button->setText(text);
  else if (auto* action = qobject_cast<QAction*>(control)) action->setText(text);
  else if (auto* label = qobject_cast<QLabel*>(control)) label->setText(text);
  else if (auto* group = qobject_cast<QGroupBox*>(control)) group->setTitle(text);
}

void SetControlHint(QObject* control, const QString& text) {
  if (auto* widget = qobject_cast<QWidget*>(control)) widget->setToolTip(text);
  else if (auto* action = qobject_cast<QAction*>(control)) action->setToolTip(text);
}

}  // namespace

void TranslateButtonsFrame(QObject* frame, TInterfaceGroupHolder& holder) {
  auto* rows = dynamic_cast<TButtonRowTexts*>(frame);
  if (!rows) return;
  for (const auto& [suffix, button] : rows->TranslatedButtons())
    if (button) TranslateControlByKey(holder, button, frame->objectName() + QLatin1String(suffix));
}

namespace {

// One component by the class table: the first row its class matches.
void TranslateComponent(TInterfaceGroupHolder& holder, QObject* component) {
  const std::string key = UnicodeStrToUtf8(component->objectName());
  if (key.empty() || key.rfind("qt_", 0) == 0) return;  // unnamed, or Qt's own parts

  if (dynamic_cast<TButtonRowTexts*>(component)) {
    TranslateButtonsFrame(component, holder);
    return;
  }
  if (auto* label = qobject_cast<QLabel*>(component)) {
    ApplyObject(holder, key, CaptionAndHint(label, &QLabel::setText));
  } else if (auto* action = qobject_cast<QAction*>(component)) {
    if (action->isSeparator() || action->text() == QLatin1String("-")) return;
    // A tool-bar button is its action: the hint is the button's tool tip.
    ApplyObject(holder, key, [action](int32_t kind, const TInterfaceObjectParam& p) {
      if (kind == 1) action->setText(ParamText(p));
      else if (kind == 3) action->setToolTip(ParamText(p));
    });
  } else if (auto* menu = qobject_cast<QMenu*>(component)) {
    ApplyObject(holder, key, [menu](int32_t kind, const TInterfaceObjectParam& p) {
      if (kind == 1) menu->setTitle(ParamText(p));
    });
  } else if (component->metaObject() == &QFrame::staticMetaObject) {
    ApplyObject(holder, key, HintOnly(static_cast<QFrame*>(component)));
  } else if (auto* dialog = qobject_cast<QFileDialog*>(component)) {
    ApplyObject(holder, key, [dialog](int32_t kind, const TInterfaceObjectParam& p) {
      if (kind == 4) dialog->setNameFilters(StoredFilterToNameFilters(ParamText(p)));
      else if (kind == 5) dialog->setWindowTitle(ParamText(p));
    });
  } else if (auto* push = qobject_cast<QPushButton*>(component)) {
    ApplyObject(holder, key, CaptionAndHint(push, &QPushButton::setText));
  } else if (auto* tool = qobject_cast<QToolButton*>(component)) {
    if (qobject_cast<QToolBar*>(tool->parentWidget())) ApplyObject(holder, key, HintOnly(tool));
    else ApplyObject(holder, key, CaptionAndHint(tool, &QToolButton::setText));
  } else if (auto* group = qobject_cast<QGroupBox*>(component)) {
    ApplyObject(holder, key, [group](int32_t kind, const TInterfaceObjectParam& p) {
      if (kind == 1) group->setTitle(PadWithBlanks(ParamText(p)));
    });
  } else if (auto* combo = qobject_cast<QComboBox*>(component)) {
    ApplyObject(holder, key, [combo](int32_t kind, const TInterfaceObjectParam& p) {
      if (kind == 3) combo->setToolTip(ParamText(p));
      else if (kind == 7) ApplyItemList(combo, p);
    });
  } else if (auto* check = qobject_cast<QCheckBox*>(component)) {
    ApplyObject(holder, key, CaptionAndHint(check, &QCheckBox::setText));
  } else if (auto* radio = qobject_cast<QRadioButton*>(component)) {
    ApplyObject(holder, key, CaptionAndHint(radio, &QRadioButton::setText));
  } else if (auto* edit = qobject_cast<QLineEdit*>(component)) {
    ApplyObject(holder, key, HintOnly(edit));
  } else if (auto* page = qobject_cast<QWidget*>(component)) {
    QTabWidget* tabs = TabWidgetOfPage(page);
    if (!tabs) return;
    ApplyObject(holder, key, [tabs, page](int32_t kind, const TInterfaceObjectParam& p) {
      if (kind == 1) tabs->setTabText(tabs->indexOf(page), ParamText(p));
    });
  }
}

// Every component of the window in creation order, depth first. A frame or
// a file dialog is a component, but what lies inside belongs to it; a dialog
// made with the window as parent is a form of its own.
void WalkComponents(TInterfaceGroupHolder& holder, QObject* parent) {
  for (QObject* child : parent->children()) {
    const bool fileDialog = qobject_cast<QFileDialog*>(child) != nullptr;
    if (!fileDialog && qobject_cast<QDialog*>(child)) continue;
    TranslateComponent(holder, child);
    if (!fileDialog && !dynamic_cast<TFormFrame*>(child)) WalkComponents(holder, child);
  }
}

}  // namespace

void TranslateControlByKey(TInterfaceGroupHolder& holder, QObject* control, const QString& key) {
  if (!control) return;
  ApplyObject(holder, UnicodeStrToUtf8(key), [control](int32_t kind, const TInterfaceObjectParam& p) {
    if (kind == 1) SetControlText(control, ParamText(p));
    else if (kind == 3) SetControlHint(control, ParamText(p));
  });
}

void TranslateComponents(TInterfaceGroupHolder& holder, QWidget* window) {
  if (!holder.Group || !window) return;
  if (!dynamic_cast<TFormFrame*>(window)) {
    ApplyObject(holder, ClassNameOf(window), [window](int32_t kind, const TInterfaceObjectParam& p) {
      if (kind == 1) window->setWindowTitle(ParamText(p));
    });
  }
  WalkComponents(holder, window);
}

void TranslateFormFromFile(TInterfaceGroupHolder& holder, QWidget* window, const QString& type,
                           QObject* helpControl, QObject* cancelControl, QObject* okControl,
                           const char16_t* fileName, const QString& language) {
  if (!window || language.trimmed().isEmpty()) return;
  const QString file = fileName ? UStrFromChars(fileName) : QStringLiteral("zpx.bin");
  const QString path = InterfaceFilePath(type, language, file, false);
  holder.LoadGroup(path, ClassNameOf(window).c_str());
  TranslateComponents(holder, window);
  if (okControl) SetControlText(okControl, GeneralWord(gwOKButton));
  if (cancelControl) SetControlText(cancelControl, GeneralWord(gwCancelButton));
  if (helpControl) SetControlText(helpControl, GeneralWord(gwHelpButton));
}

void TranslateForm(TInterfaceGroupHolder& holder, QWidget* window, QObject* okControl,
                   QObject* helpControl, QObject* cancelControl) {
  TranslateFormFromFile(holder, window, QStringLiteral("Language"), helpControl, cancelControl,
                        okControl, nullptr, CurrentInterfaceLanguage.GetUnicode());
}
