/*
 * Shows the scheme's classes as a check list and keeps the ticks in two places: the widget, which
 * the user changes, and data_, which does the work on names and classes. Pull copies the ticks
 * from the widget to data_, and Push rebuilds the widget from data_. Methods that alter the ticks
 * therefore run Pull, change data_, then Push; leaving out the first step could lose the user's
 * latest clicks.
 */
#include "scheme_services/ui/class_list_frame.h"

#include <QBoxLayout>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalBlocker>

#include <memory>

#include "editor/undo_store_host.h"
#include "interface_texts/ui/modal_dialogs.h"
#include "scheme/object_class_holder.h"
#include "scheme/object_class_list.h"
#include "scheme_services/ui/object_classes_form.h"

TFr_ClassListEdit::TFr_ClassListEdit(QWidget* owner) : QWidget(owner) {
  setObjectName(QStringLiteral("Fr_ClassListEdit1"));
  CheckListBox1 = new TClassCheckListBox(this);
  CheckListBox1->setObjectName(QStringLiteral("CheckListBox1"));
  SB_AllOn = new QPushButton(QStringLiteral("Включить все"), this);
  SB_AllOn->setObjectName(QStringLiteral("SB_AllOn"));
  SB_AllOff = new QPushButton(QStringLiteral("Выключить все"), this);
  SB_AllOff->setObjectName(QStringLiteral("SB_AllOff"));
  SB_ClassesEdit = new QPushButton(QStringLiteral("Классы..."), this);
  SB_ClassesEdit->setObjectName(QStringLiteral("SB_ClassesEdit"));
  auto* rows = new QVBoxLayout(this);
  rows->setContentsMargins(0, 0, 0, 0);
  rows->addWidget(CheckListBox1, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(SB_AllOn);
  buttons->addWidget(SB_AllOff);
  buttons->addStretch(1);
  buttons->addWidget(SB_ClassesEdit);
  rows->addLayout(buttons);
  connect(SB_AllOn, &QPushButton::clicked, this, [this] { SB_AllOnClick(); });
  connect(SB_AllOff, &QPushButton::clicked, this, [this] { SB_AllOffClick(); });
  connect(SB_ClassesEdit, &QPushButton::clicked, this, [this] { SB_ClassesEditClick(); });
  connect(CheckListBox1, &QListWidget::itemChanged, this, [this] {
    if (!loading_) UpdateButtons();
  });
  CheckListBox1->Pressed = [this] { UpdateButtons(); };
  UpdateButtons();
}

// Reads only ticks and the enabled state; the names always come from data_. Entries without a row
// in the widget count as unchecked.
void TFr_ClassListEdit::Pull() {
  data_.Checked.assign(data_.Items.size(), false);
  for (int32_t i = 0; i < CheckListBox1->count() && i < data_.Count(); ++i)
    data_.Checked[size_t(i)] = CheckListBox1->item(i)->checkState() == Qt::Checked;
  data_.Enabled = CheckListBox1->isEnabled();
}

void TFr_ClassListEdit::Push() {
  // UpdateButtons must not run while the list is being filled, because it calls Pull: with one of
  // three rows added, Pull would clear the ticks of the other two in data_ before they are shown.
  loading_ = true;
  {
    const QSignalBlocker block(CheckListBox1);
    CheckListBox1->clear();
    for (int32_t i = 0; i < data_.Count(); ++i) {
      // Passing the list to the constructor appends the item and makes the list its owner, so
      // clear() deletes it.
      auto* item = new QListWidgetItem(QString::fromStdString(data_.Items[size_t(i)]), CheckListBox1);
      item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
      item->setCheckState(data_.Checked[size_t(i)] ? Qt::Checked : Qt::Unchecked);
    }
  }
  loading_ = false;
  UpdateButtons();
}

void TFr_ClassListEdit::UpdateButtons() {
  // The two answers below are worked out from data_, so it has to match the widget first.
  Pull();
  SB_AllOn->setEnabled(data_.AllOnEnabled());
  SB_AllOff->setEnabled(data_.AllOffEnabled());
}

void TFr_ClassListEdit::LoadNames() {
  data_.LoadNames(SchemeClasses());
  Push();
}

void TFr_ClassListEdit::LoadClasses(const TObjectClassList& list) {
  data_.LoadClasses(list, SchemeClasses());
  Push();
}

void TFr_ClassListEdit::StoreClasses(TObjectClassList& list) const {
  // Pull is not const, but it writes only to the mutable data_ and leaves the widget alone, so the
  // frame looks unchanged to the caller.
  const_cast<TFr_ClassListEdit*>(this)->Pull();
  data_.StoreClasses(list);
}

std::string TFr_ClassListEdit::ItemText(int32_t index) const {
  QListWidgetItem* item = CheckListBox1->item(index);
  // item() returns null for an index outside the list, which gives an empty string.
  return item ? item->text().toStdString() : std::string();
}

void TFr_ClassListEdit::CheckByName(const std::string& name) {
  Pull();
  data_.CheckByName(name);
  Push();
}

std::string TFr_ClassListEdit::CheckedNamesText(bool asCommaText) const {
  const_cast<TFr_ClassListEdit*>(this)->Pull();
  return data_.CheckedNamesText(asCommaText);
}

void TFr_ClassListEdit::SetCheckedNames(const std::string& text, bool asCommaText) {
  Pull();
  data_.SetCheckedNames(text, asCommaText);
  Push();
}

void TFr_ClassListEdit::SetListEnabled(bool enabled) {
  CheckListBox1->setEnabled(enabled);
  // The enabled state reaches data_ through Pull, so the buttons are worked out again after the
  // change.
  UpdateButtons();
}

void TFr_ClassListEdit::SB_AllOnClick() {
  Pull();
  data_.SetAll(true);
  Push();
}

void TFr_ClassListEdit::UncheckAll() {
  Pull();
  data_.SetAll(false);
  Push();
}

void TFr_ClassListEdit::SB_AllOffClick() { UncheckAll(); }

// Takes the current ticks into `kept` and lends it to the class editor by address; `kept` is
// declared before the editor and so outlives it. Once the editor is accepted, LoadClasses rebuilds
// the names and ticks from it; otherwise the list stays as it is.
void TFr_ClassListEdit::SB_ClassesEditClick() {
  TObjectClassList kept;
  StoreClasses(kept);
  TMacroBlock* root = UndoStoreHost().SchemeRoot();
  auto editor = std::make_unique<TObjectClassesForm>(this, root, &kept);
  editor->Applied = [root] {
    UndoStoreHost().SetModified(root, 0);
    UndoStoreHost().UpdateControls();
  };
  if (ShowModalForm(editor.get()) == QDialog::Accepted) LoadClasses(kept);
}
