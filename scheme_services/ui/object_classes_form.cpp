/*
 * Lets the user change the scheme's object classes through a list whose row numbers are also the
 * class indexes in WorkClasses. The move, add, delete and merge handlers share one path: read the
 * selected rows, change WorkClasses, rebuild the list with FillList, choose a row with SelectOnly
 * and refresh the buttons with UpdateButtons. Renaming goes another way: a line edit is laid over
 * the row, and eventFilter ends it on Enter, Escape or loss of focus. The scheme is touched only
 * in Button2Click, which closes an open rename before it applies the result.
 */
#include "scheme_services/ui/object_classes_form.h"

#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

#include "foundation/help_topics.h"
#include "foundation/shell_services.h"
#include "foundation/ui/form_fonts.h"
#include "foundation/ui/form_helpers.h"
#include "foundation/utf_codec.h"
#include "interface_texts/general_words.h"
#include "interface_texts/interface_group_holder.h"
#include "interface_texts/message_boxes.h"
#include "interface_texts/translated_texts.h"
#include "interface_texts/ui/form_translation.h"
#include "platform/message_box_flags.h"
#include "platform/ui/form_conventions.h"
#include "scheme/macro_block.h"
#include "scheme/object_class_holder.h"
#include "scheme_services/ui/list_side_buttons.h"

// The counters are zeroed before the tree is walked, so with a null root all classes end up with a
// count of zero.
void RecountClassUses(TMacroBlock* root) {
  TObjectClassHolder& classes = SchemeClasses();
  for (int32_t i = 0; i < classes.Count(); ++i) classes.At(i)->UseCount = 0;
  if (root) root->CountClassUses(classes);
}

namespace {

// Lets the count run inside the constructor's initializer list: WorkClasses is built from the
// returned holder, so the use counts must be fresh by then.
TObjectClassHolder& CountedSchemeClasses(TMacroBlock* root) {
  RecountClassUses(root);
  return SchemeClasses();
}

}  // namespace

TObjectClassesForm::TObjectClassesForm(QWidget* owner, TMacroBlock* root,
                                       TObjectClassList* listToUpdate)
    : QDialog(owner),
      WorkClasses(CountedSchemeClasses(root)),
      root_(root),
      listToUpdate_(listToUpdate) {
  setWindowTitle(QStringLiteral("Классы блоков и связей"));
  GB_Classes = Named(new QGroupBox(QStringLiteral(" Классы "), this), "GB_Classes");
  ListBox1 = Named(new QListWidget(GB_Classes), "ListBox1");
  ListBox1->setSelectionMode(QAbstractItemView::ExtendedSelection);
  NewListMoveButtons(GB_Classes, B_Up, B_Down);
  B_EditName = NewListSideButton(GB_Classes, "B_EditName", QStringLiteral("Aa"),
                                 QStringLiteral("Название класса"));
  B_MergeClasses = NewListSideButton(GB_Classes, "B_MergeClasses", QStringLiteral("⊕"),
                                     QStringLiteral("Объединить классы"));
  B_Add = NewListSideButton(GB_Classes, "B_Add", QStringLiteral("+"),
                            QStringLiteral("Добавить класс"));
  B_Delete = NewListSideButton(GB_Classes, "B_Delete", QStringLiteral("−"),
                               QStringLiteral("Удалить"));
  // The editor is a child of the viewport, not of the list, so the rectangles from visualItemRect
  // can be used for its position without conversion.
  HiddenEdit = Named(new QLineEdit(ListBox1->viewport()), "HiddenEdit");
  HiddenEdit->hide();
  HiddenEdit->installEventFilter(this);
  LayOutListWithSideButtons(GB_Classes, ListBox1,
                            {B_Up, B_Down, B_EditName, B_MergeClasses, B_Add, B_Delete});
  Button2 = Named(new QPushButton(QStringLiteral("OK"), this), "Button2");
  Button2->setDefault(true);
  Button3 = Named(new QPushButton(QStringLiteral("Отмена"), this), "Button3");
  HelpButton = Named(new QPushButton(QStringLiteral("Справка"), this), "HelpButton");
  auto* bottom = new QHBoxLayout;
  bottom->addStretch();
  bottom->addWidget(Button2);
  bottom->addWidget(Button3);
  bottom->addWidget(HelpButton);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(GB_Classes, 1);
  layout->addLayout(bottom);

  connect(ListBox1, &QListWidget::itemSelectionChanged, this, [this] { ListBox1Click(); });
  connect(ListBox1, &QListWidget::itemDoubleClicked, this, [this] { B_EditNameClick(); });
  connect(B_Up, &QPushButton::clicked, this, [this] { B_UpClick(); });
  connect(B_Down, &QPushButton::clicked, this, [this] { B_DownClick(); });
  connect(B_EditName, &QPushButton::clicked, this, [this] { B_EditNameClick(); });
  connect(B_MergeClasses, &QPushButton::clicked, this, [this] { B_MergeClassesClick(); });
  connect(B_Add, &QPushButton::clicked, this, [this] { B_AddClick(); });
  connect(B_Delete, &QPushButton::clicked, this, [this] { B_DeleteClick(); });
  connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
  // Cancel never reaches ApplyObjectClassesEdit; the changes in WorkClasses simply go away with
  // the form.
  connect(Button3, &QPushButton::clicked, this, [this] { done(kIdCancel); });
  connect(HelpButton, &QPushButton::clicked, this, [this] { HelpButtonClick(); });

  TInterfaceGroupHolder holder;
  TranslateForm(holder, this, Button2, HelpButton, Button3);
  ApplyFormFonts(this, true);
  MoveFormByAltArrowsFromAnyControl(this);
  HelpButton->setVisible(HelpTopicAvailable != 0);
  // The general words, replaced by the form's own texts where it has them.
  usedSuffix_ = InterfaceText(holder, QStringLiteral("_ClassUsedSuffix"), kTextOther,
                              UStrChars(GeneralWord(gwClassUsedSuffix)));
  newClassName_ = InterfaceText(holder, QStringLiteral("_NewClassName"), kTextOther,
                                UStrChars(GeneralWord(gwNewClassName)));
  // The rows contain usedSuffix_, so the list can be filled only after the texts above are loaded.
  FillList();
  SelectOnly(ListBox1->count() > 0 ? 0 : -1);
  UpdateButtons();
}

void TObjectClassesForm::FillList() {
  // Keeps selection signals from running UpdateButtons while the list is half built. Callers
  // therefore have to reselect a row and call UpdateButtons themselves.
  const QSignalBlocker blocker(ListBox1);
  ListBox1->clear();
  for (int32_t i = 0; i < WorkClasses.LiveCount(); ++i)
    ListBox1->addItem(QString::fromStdString(WorkClasses.DisplayText(i, usedSuffix_)));
}

// Gives the topmost selected row, or -1 for none. With rows 2 and 5 selected it gives 2, so
// handlers that need exactly one row also check the number of selected rows.
int32_t TObjectClassesForm::SelectedIndex() const {
  const std::vector<int32_t> selected = SelectedIndexes();
  return selected.empty() ? -1 : selected.front();
}

// The rows come out in ascending order; B_DeleteClick relies on the first one being the lowest.
std::vector<int32_t> TObjectClassesForm::SelectedIndexes() const {
  std::vector<int32_t> out;
  for (int32_t i = 0; i < ListBox1->count(); ++i)
    if (ListBox1->item(i)->isSelected()) out.push_back(i);
  return out;
}

void TObjectClassesForm::SelectOnly(int32_t index) {
  const QSignalBlocker blocker(ListBox1);
  ListBox1->clearSelection();
  // An index past the end falls back to the last row: with 3 rows, index 5 becomes 2. In an empty
  // list it becomes -1, and nothing is selected.
  if (index >= ListBox1->count()) index = ListBox1->count() - 1;
  if (index < 0) return;
  ListBox1->setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
}

// Must be called after each SelectOnly, which blocks the signal that would otherwise lead here.
// Moving and renaming need exactly one row, merging at least two. With 4 rows and row 3 selected,
// 3 + 1 < 4 fails and B_Down is off.
void TObjectClassesForm::UpdateButtons() {
  const std::vector<int32_t> selected = SelectedIndexes();
  const bool one = selected.size() == 1;
  B_Up->setEnabled(one && selected.front() > 0);
  B_Down->setEnabled(one && selected.front() + 1 < ListBox1->count());
  B_EditName->setEnabled(one);
  B_Delete->setEnabled(!selected.empty());
  B_MergeClasses->setEnabled(selected.size() >= 2);
  B_Add->setEnabled(true);
}

void TObjectClassesForm::ListBox1Click() { UpdateButtons(); }

void TObjectClassesForm::B_UpClick() {
  const int32_t index = SelectedIndex();
  if (index <= 0 || SelectedIndexes().size() != 1) return;
  WorkClasses.Move(index, index - 1);
  FillList();
  SelectOnly(index - 1);
  UpdateButtons();
  TrySetFocus(ListBox1);
}

void TObjectClassesForm::B_DownClick() {
  const int32_t index = SelectedIndex();
  if (index < 0 || index + 1 >= ListBox1->count() || SelectedIndexes().size() != 1) return;
  WorkClasses.Move(index, index + 1);
  FillList();
  SelectOnly(index + 1);
  UpdateButtons();
  TrySetFocus(ListBox1);
}

void TObjectClassesForm::B_EditNameClick() {
  // A double-click on the list also leads here, whatever the state of B_EditName, so the selection
  // is checked again.
  if (SelectedIndexes().size() != 1) return;
  EditedIndex = SelectedIndex();
  OriginalName = WorkClasses.Classes[static_cast<size_t>(EditedIndex)].Name;
  const QRect rect = ListBox1->visualItemRect(ListBox1->item(EditedIndex));
  // The editor spans the full viewport width and is never lower than its own size hint, so the
  // text is not cut off in a low row: a row of 16 with a hint of 22 gives 22.
  HiddenEdit->setGeometry(0, rect.top(), ListBox1->viewport()->width(),
                          std::max(rect.height(), HiddenEdit->sizeHint().height()));
  HiddenEdit->setText(QString::fromStdString(OriginalName));
  // Enter and Escape belong to the editor while it is open.
  Button2->setDefault(false);
  Button2->setAutoDefault(false);
  HiddenEdit->show();
  HiddenEdit->setFocus();
  HiddenEdit->selectAll();
}

// Takes the name from the editor and rewrites just the edited row, so the list keeps its
// selection. The row text is asked from WorkClasses again because it is more than the bare name.
void TObjectClassesForm::ApplyRename() {
  if (EditedIndex < 0 || EditedIndex >= WorkClasses.LiveCount()) return;
  WorkClasses.Rename(EditedIndex, HiddenEdit->text().toStdString());
  ListBox1->item(EditedIndex)
      ->setText(QString::fromStdString(WorkClasses.DisplayText(EditedIndex, usedSuffix_)));
}

void TObjectClassesForm::EndInPlaceEdit(bool apply) {
  // Hiding the editor takes its focus away, and the FocusOut event leads back here through
  // HiddenEditExit. By then the editor is no longer visible, so the nested call returns at once.
  if (!HiddenEdit->isVisible()) return;
  // Cancelling puts the old name back into the editor and then goes through the same ApplyRename
  // as accepting does.
  if (!apply) HiddenEdit->setText(QString::fromStdString(OriginalName));
  HiddenEdit->hide();
  ApplyRename();
  Button2->setDefault(true);
  TrySetFocus(ListBox1);
}

// Clicking elsewhere keeps the typed name; only Escape drops it.
void TObjectClassesForm::HiddenEditExit() { EndInPlaceEdit(true); }

void TObjectClassesForm::HelpButtonClick() {
  OpenHelpTopic(HelpTopicFile.GetUnicode(), "m_ClassesList", 0);
  FocusButtonFallback(HelpButton, Button2);
}

bool TObjectClassesForm::eventFilter(QObject* watched, QEvent* event) {
  if (watched == HiddenEdit) {
    if (event->type() == QEvent::KeyPress) {
      const int key = static_cast<QKeyEvent*>(event)->key();
      if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        EndInPlaceEdit(true);
        // Returning true consumes the key. Otherwise Enter could go on to the dialog and Escape
        // would close it together with the unsaved changes.
        return true;
      }
      if (key == Qt::Key_Escape) {
        EndInPlaceEdit(false);
        return true;
      }
    } else if (event->type() == QEvent::FocusOut) {
      HiddenEditExit();
    }
  }
  return QDialog::eventFilter(watched, event);
}

void TObjectClassesForm::B_AddClick() {
  // Add returns the index of the new class, so it is selected at once and can be renamed with
  // B_EditName.
  const int32_t index = WorkClasses.Add(newClassName_);
  FillList();
  SelectOnly(index);
  UpdateButtons();
  TrySetFocus(ListBox1);
}

void TObjectClassesForm::B_DeleteClick() {
  const std::vector<int32_t> selected = SelectedIndexes();
  if (selected.empty()) return;
  std::string question;
  if (selected.size() == 1) {
    const std::string name = WorkClasses.Classes[static_cast<size_t>(selected.front())].Name;
    question = TranslatedMessage("Messages", "DeleteClass", 2, u"Удалить класс \"%NAME\"?",
                                 "%NAME", name.c_str());
  } else {
    const std::string count = std::to_string(selected.size());
    question = TranslatedMessage("Messages", "DeleteClasses", 2, u"Удалить классы (%d)?", "%d",
                                 count.c_str());
  }
  if (ShowMessageBoxUtf8Str(question, windowTitle().toStdU16String().c_str(),
                            kMbYesNo | kMbIconQuestion) != kIdYes)
    return;
  // The rows were collected before the question and are passed in one call, because deleting them
  // one by one would shift the later indexes.
  WorkClasses.Delete(selected);
  FillList();
  // The first deleted row now holds the next class that stayed. With 5 classes and rows 1 and 3
  // deleted, row 1 shows the former row 2. If the end of the list was deleted, SelectOnly falls
  // back to the last row.
  SelectOnly(selected.front());
  UpdateButtons();
  TrySetFocus(ListBox1);
}

void TObjectClassesForm::B_MergeClassesClick() {
  const std::vector<int32_t> selected = SelectedIndexes();
  if (selected.size() < 2) return;
  if (MessageBoxByKey("MergeClasses", u"Объединить классы?",
                      windowTitle().toStdU16String().c_str(),
                      kMbYesNo | kMbIconQuestion) != kIdYes)
    return;
  // The list gets shorter, so the old row numbers no longer fit; Merge tells which index to
  // select.
  const int32_t target = WorkClasses.Merge(selected);
  FillList();
  SelectOnly(target);
  UpdateButtons();
  TrySetFocus(ListBox1);
}

void TObjectClassesForm::Button2Click() {
  // A name still being typed has to reach WorkClasses before it is applied. If no editor is open,
  // this does nothing.
  EndInPlaceEdit(true);
  ApplyObjectClassesEdit(WorkClasses, root_, listToUpdate_);
  if (root_) root_->RefreshAllWindows(true, nullptr);
  // The callback is optional. It runs after the edit is applied and the windows are refreshed, but
  // before the dialog ends.
  if (Applied) Applied();
  done(kIdOk);
}

void TObjectClassesForm::keyPressEvent(QKeyEvent* event) {
  // The help key handling gets the first look; keys it doesn't take keep QDialog's usual meaning.
  if (FormKeyHelpButton(this, HelpButton, event)) return;
  QDialog::keyPressEvent(event);
}
