/*
 * Lets the user pick an example scheme from a list narrowed by filter text and checked categories,
 * or, in edit mode, add, change and delete examples. Chooser holds the examples and does the
 * filtering; Shown keeps the positions it returned, row for row with ListBox1. A change of a
 * filter refills the list, then brings the id, the description and the buttons in line with the
 * selected row. ById tells whether the current id comes from Edit1 or from that row. While
 * Updating is set, the list and edit handlers ignore the signals that the form's own changes
 * cause.
 */
#include "library/ui/load_example_form.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>

#include "foundation/document_opening.h"
#include "foundation/file_helpers.h"
#include "foundation/help_topics.h"
#include "foundation/key_state.h"
#include "foundation/two_level_list.h"
#include "foundation/ui/form_fonts.h"
#include "foundation/ui/form_helpers.h"
#include "interface_texts/interface_group_holder.h"
#include "interface_texts/ui/form_translation.h"
#include "interface_texts/ui/modal_dialogs.h"
#include "interface_texts/ui/two_level_check_frame.h"
#include "library/ui/example_edit_form.h"
#include "library/ui/see_also_examples_form.h"
#include "platform/message_box_flags.h"
#include "platform/ui/form_conventions.h"
#include "platform/virtual_keys.h"

namespace {

// Sets the flag for the life of the object and puts the old value back.
class TLoadExampleUpdating {
 public:
  // saved_ takes the old value before the body sets the flag, so guards can nest: when
  // FillExampleList runs inside ReloadAndSelect, its guard puts back true and the outer one stays
  // in force.
  explicit TLoadExampleUpdating(bool& flag) : flag_(flag), saved_(flag) { flag_ = true; }
  ~TLoadExampleUpdating() { flag_ = saved_; }

 private:
  bool& flag_;
  bool saved_;
};

// Opens the example named by the id in a new copy of the program.
void OpenChosenExample(const std::string& id, int32_t mode) {
  QString file;
  std::string topic;
  // An id that does not split into file and topic opens nothing and gives no message here.
  if (!SplitExampleId(id, file, topic)) return;
  OpenExampleHelpTopic(ExampleTopicFilePath(file), topic, mode);
}

}  // namespace

TLoadExampleForm::TLoadExampleForm(QWidget* owner, bool editMode)
    : QDialog(owner), Chooser(editMode) {
  setObjectName(QStringLiteral("TLoadExampleForm"));
  setWindowTitle(QStringLiteral("Загрузка примера схемы"));
  setFont(FormFont());

  L_ExampleId = Named(new QLabel(QStringLiteral("Идентификатор примера:"), this), "L_ExampleId");
  Edit1 = Named(new QLineEdit(this), "Edit1");
  // The id field is hidden yet still in use: it carries the id of the chosen example, and
  // ChooseExample reads it once the dialog has closed.
  L_ExampleId->hide();
  Edit1->hide();

  GB_Examples = Named(new QGroupBox(QStringLiteral(" Примеры "), this), "GB_Examples");
  L_Filter = Named(new QLabel(QStringLiteral("Фильтр:"), GB_Examples), "L_Filter");
  Edit2 = Named(new QLineEdit(GB_Examples), "Edit2");
  B_ClearFilter = Named(new QToolButton(GB_Examples), "B_ClearFilter");
  B_ClearFilter->setIcon(style()->standardIcon(QStyle::SP_LineEditClearButton));
  B_ClearFilter->setToolTip(QStringLiteral("Очистить фильтр"));
  ListBox1 = Named(new QListWidget(GB_Examples), "ListBox1");
  ListBox1->setSelectionMode(QAbstractItemView::SingleSelection);
  B_AddExample = Named(new QPushButton(QStringLiteral("Добавить пример..."), GB_Examples), "B_AddExample");
  B_EditExample = Named(new QPushButton(QStringLiteral("Изменить пример..."), GB_Examples), "B_EditExample");
  B_DelExample = Named(new QPushButton(QStringLiteral("Удалить пример"), GB_Examples), "B_DelExample");
  auto* examplesGrid = new QGridLayout(GB_Examples);
  examplesGrid->addWidget(L_Filter, 0, 0);
  examplesGrid->addWidget(Edit2, 0, 1);
  examplesGrid->addWidget(B_ClearFilter, 0, 2);
  examplesGrid->addWidget(ListBox1, 1, 0, 1, 3);
  auto* editButtons = new QHBoxLayout;
  for (QPushButton* button : {B_AddExample, B_EditExample, B_DelExample}) editButtons->addWidget(button);
  editButtons->addStretch();
  examplesGrid->addLayout(editButtons, 2, 0, 1, 3);

  GB_Categories = Named(new QGroupBox(QStringLiteral(" Категории "), this), "GB_Categories");
  CatFrame = Named(new TTwoLevelCheckFrame(GB_Categories), "CatFrame");
  CatFrame->setMinimumSize(220, 160);
  L_NoCategories = Named(new QLabel(QStringLiteral("Категорий нет"), GB_Categories), "L_NoCategories");
  L_NoCategories->hide();
  RB_AnyCategory = Named(new QRadioButton(QStringLiteral("Любая из категорий"), GB_Categories), "RB_AnyCategory");
  RB_AllCategories = Named(new QRadioButton(QStringLiteral("Все категории"), GB_Categories), "RB_AllCategories");
  RB_AnyCategory->setChecked(true);
  auto* categoriesLayout = new QVBoxLayout(GB_Categories);
  categoriesLayout->addWidget(CatFrame, 1);
  categoriesLayout->addWidget(RB_AnyCategory);
  categoriesLayout->addWidget(RB_AllCategories);

  GB_ExampleDescriprion = Named(new QGroupBox(QStringLiteral(" Краткое описание примера "), this),
                                "GB_ExampleDescriprion");
  Memo1 = Named(new QTextEdit(GB_ExampleDescriprion), "Memo1");
  Memo1->setReadOnly(true);
  Memo1->setAcceptRichText(false);
  SB_SeeAlso = Named(new QToolButton(GB_ExampleDescriprion), "SB_SeeAlso");
  SB_SeeAlso->setText(QStringLiteral("..."));
  SB_SeeAlso->setToolTip(QStringLiteral("Показать похожие примеры"));
  // Without the button the description reaches to its right edge.
  auto* descriptionLayout = new QHBoxLayout(GB_ExampleDescriprion);
  descriptionLayout->addWidget(Memo1, 1);
  descriptionLayout->addWidget(SB_SeeAlso, 0, Qt::AlignTop);

  B_Load = Named(new QPushButton(QStringLiteral("Загрузить"), this), "B_Load");
  B_Load->setDefault(true);
  Button2 = Named(new QPushButton(QStringLiteral("Отмена"), this), "Button2");
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(B_Load);
  buttons->addWidget(Button2);

  auto* top = new QHBoxLayout;
  top->addWidget(GB_Examples, 3);
  top->addWidget(GB_Categories, 2);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top, 3);
  layout->addWidget(GB_ExampleDescriprion, 2);
  layout->addLayout(buttons);
  resize(680, 520);

  // 1-2: texts, fonts and the edit mode's buttons.
  TInterfaceGroupHolder holder;
  // Must come before the edit mode texts, which would otherwise be overwritten, and before
  // CatFrame->Setup, which takes the caption of L_NoCategories as it is at that moment.
  TranslateForm(holder, this, nullptr, nullptr, Button2);
  ApplyFormFonts(this, true);
  if (Chooser.EditMode) {
    Button2->setText(QString::fromStdString(
        InterfaceText(holder, QStringLiteral("ExitButton"), kTextOther, u"Выход")));
    setWindowTitle(QString::fromStdString(InterfaceText(
        holder, QStringLiteral("TLoadExampleForm_Edit"), kTextOther, u"Редактирование списка примеров")));
  } else {
    // The list reaches down to where the buttons were.
    for (QPushButton* button : {B_AddExample, B_EditExample, B_DelExample}) button->hide();
  }
  // 3: the frame shows the caption of L_NoCategories while it has no rows.
  CatFrame->Setup(L_NoCategories->text(),
                  [this](int32_t code, TTwoLevelListItem*, int32_t, void*) {
                    // Only a changed check mark filters the list again; the other codes just
                    // refresh the buttons.
                    CategoriesChanged(code == TTwoLevelCheckFrame::CodeMarkChanged);
                  },
                  this);
  // The grid would get the Space key before the dialog does, so eventFilter has to see it first.
  CatFrame->DrawGrid1->installEventFilter(this);
  // Alt with an arrow moves the window from whichever control has the focus.
  MoveFormByAltArrowsFromAnyControl(this);
  // 4-5.
  Chooser.Rebuild();
  // Needs the examples that Rebuild has just loaded. The calls after it read the selected row, so
  // they cannot move ahead of it.
  FillExampleList();
  ShowDescription();
  ShowSelectedId();
  ApplyDescriptionFont();
  UpdateButtons();
  // From here on the handlers act on changes. The signals are connected below, after the first
  // fill, so that fill does not reach them.
  Updating = false;

  connect(ListBox1, &QListWidget::itemSelectionChanged, this, [this] { ListBox1Click(); });
  connect(ListBox1, &QListWidget::itemDoubleClicked, this, [this] { ListBox1DblClick(); });
  connect(Edit1, &QLineEdit::textChanged, this, [this] { Edit1Change(); });
  connect(Edit2, &QLineEdit::textChanged, this, [this] { Edit2Change(); });
  connect(B_ClearFilter, &QToolButton::clicked, this, [this] { B_ClearFilterClick(); });
  // Both radio buttons share one handler, which looks at RB_AllCategories to learn the mode. The
  // clicked signal does not fire on setChecked, so only a real press filters again.
  connect(RB_AnyCategory, &QRadioButton::clicked, this, [this] { RB_AnyCategoryClick(); });
  connect(RB_AllCategories, &QRadioButton::clicked, this, [this] { RB_AnyCategoryClick(); });
  connect(B_Load, &QPushButton::clicked, this, [this] { B_LoadClick(); });
  connect(Button2, &QPushButton::clicked, this, [this] { done(kIdCancel); });
  connect(B_AddExample, &QPushButton::clicked, this, [this] { B_AddExampleClick(); });
  connect(B_EditExample, &QPushButton::clicked, this, [this] { B_EditExampleClick(); });
  connect(B_DelExample, &QPushButton::clicked, this, [this] { B_DelExampleClick(); });
  connect(SB_SeeAlso, &QToolButton::clicked, this, [this] { SB_SeeAlsoClick(); });
}

// Goes from the list row through Shown to the example; null when no row is selected. The pointer
// leads into Chooser.Examples, so copy what you need before that list is rebuilt.
const TExampleItem* TLoadExampleForm::SelectedExample() const {
  const QListWidgetItem* item = ListBox1->currentItem();
  const int row = ListBox1->currentRow();
  // Qt can keep a current item that is not selected, so being current is not enough here.
  if (!item || !item->isSelected() || row < 0 || row >= static_cast<int>(Shown.size())) return nullptr;
  const int32_t position = Shown[static_cast<size_t>(row)];
  // Shown may be older than the examples: in ReloadAndSelect the list is rebuilt before Shown is.
  // If Shown still holds position 4 and only 4 examples are left, the valid positions are 0 to 3
  // and the result is null.
  if (position < 0 || position >= Chooser.Examples.Count()) return nullptr;
  return &Chooser.Examples.Examples[static_cast<size_t>(position)];
}

std::string TLoadExampleForm::CurrentExampleId() const {
  // A typed id is returned even if no row shows it, so an example hidden by the filter can still
  // be loaded by its id.
  if (ById) return Edit1->text().trimmed().toStdString();
  const TExampleItem* example = SelectedExample();
  return example ? example->Id() : std::string();
}

// Selects the first row with this id. With Shown = {4, 7, 9} and the id of example 7, row 1 is
// selected; an empty or unlisted id leaves no selection. Callers hold Updating, or the selection
// signal would run ListBox1Click and reset ById.
void TLoadExampleForm::SelectRowOfId(const std::string& id) {
  int row = -1;
  for (size_t i = 0; i < Shown.size() && !id.empty(); ++i)
    if (Chooser.Examples.IdAt(Shown[i]) == id) {
      row = static_cast<int>(i);
      break;
    }
  ListBox1->setCurrentRow(row);
  if (row < 0) ListBox1->clearSelection();
}

void TLoadExampleForm::FillExampleList() {
  // The id is copied before the list is cleared, since the selection is lost with the rows.
  const TExampleItem* selected = SelectedExample();
  const std::string remembered = selected ? selected->Id() : std::string();
  TLoadExampleUpdating updating(Updating);
  // The category tree is refilled only on request, so the user's check marks survive a change of
  // the filter text. It has to be ready before Chooser.Filter reads it below.
  if (!CategoriesFilled) {
    CatFrame->Items().Clear();
    Chooser.Examples.Categories.FillCheckTree(CatFrame->Items());
    CatFrame->Refresh(false);
    ApplyCategoryMode();
    CategoriesFilled = true;
  }
  // The rows and Shown are replaced together and in the same order; SelectedExample depends on row
  // i standing for Shown[i].
  ListBox1->clear();
  Shown = Chooser.Filter(Edit2->text(), CatFrame->Items(), RB_AllCategories->isChecked());
  for (const int32_t position : Shown)
    ListBox1->addItem(QString::fromStdString(Chooser.Examples.Examples[static_cast<size_t>(position)].Title));
  // If the filter has dropped the remembered example, no row is selected.
  SelectRowOfId(ById ? Edit1->text().trimmed().toStdString() : remembered);
}

// Gives the category entries the check style of the current mode. It is needed after each refill
// of the tree, as the new entries have not been styled for the mode yet, and when the mode is
// switched.
void TLoadExampleForm::ApplyCategoryMode() {
  const uint8_t style = RB_AllCategories->isChecked() ? TTwoLevelListItem::StyleCheck
                                                      : TTwoLevelListItem::StyleCheck2;
  CatFrame->Items().SetStyles(style, TTwoLevelListItem::StyleCheck);
  CatFrame->DrawGrid1->viewport()->update();
}

void TLoadExampleForm::ShowSelectedId() {
  // Without the guard, setting the text would run Edit1Change, which would take the id for a typed
  // one and set ById.
  TLoadExampleUpdating updating(Updating);
  const TExampleItem* example = SelectedExample();
  Edit1->setText(example ? QString::fromStdString(example->Id()) : QString());
}

void TLoadExampleForm::ApplyDescriptionFont() {
  Memo1->setAcceptRichText(false);
  Memo1->setFont(ListBox1->font());
}

// Follows the selected row, not the typed id: when the id matches no row, the description is
// emptied and the button for similar examples is hidden.
void TLoadExampleForm::ShowDescription() {
  const TExampleItem* example = SelectedExample();
  // An example that names itself among its related ones is not offered to
  // itself.
  SeeAlsoKeys = example ? example->SeeAlso : QStringList();
  if (example) RemoveString(QString::fromStdString(example->Id()), SeeAlsoKeys);
  SB_SeeAlso->setVisible(!SeeAlsoKeys.isEmpty());
  const QString path = example ? ExampleDescriptionPath(*example) : QString();
  QStringList lines;
  // A missing path and a file that cannot be loaded end the same way, with an empty description
  // and no message.
  if (!path.isEmpty() && LoadStringsUtf8Safe(lines, path)) {
    Memo1->setPlainText(lines.join(QLatin1Char('\n')));
    ApplyDescriptionFont();
  } else {
    Memo1->clear();
  }
}

// B_Load needs only an id, while editing and deleting need a selected row. For a typed id that is
// not in the list, B_Load is enabled and the other two are not. The category mode can be chosen
// only while some category is checked.
void TLoadExampleForm::UpdateButtons() {
  const bool checked = CatFrame->AnyEntryChecked();
  RB_AnyCategory->setEnabled(checked);
  RB_AllCategories->setEnabled(checked);
  B_Load->setEnabled(!CurrentExampleId().empty());
  const bool selected = SelectedExample() != nullptr;
  B_EditExample->setEnabled(selected);
  B_DelExample->setEnabled(selected);
}

void TLoadExampleForm::FilterChanged() {
  if (Updating) return;
  FillExampleList();
  // A typed id stays in Edit1 even when the filter hides its example, so that a later filter
  // change can select the row again.
  if (!ById) ShowSelectedId();
  ShowDescription();
  UpdateButtons();
}

void TLoadExampleForm::CategoriesChanged(bool checkChanged) {
  if (checkChanged) FilterChanged();
  // Also covers the case where FilterChanged returned at once because Updating was set.
  UpdateButtons();
}

void TLoadExampleForm::ListBox1Click() {
  if (Updating) return;
  // Picking a row ends the use of the typed id; this must precede UpdateButtons, which asks for
  // the current id.
  ById = false;
  ShowSelectedId();
  ShowDescription();
  UpdateButtons();
}

void TLoadExampleForm::ListBox1DblClick() {
  // In edit mode a double click edits the example, or falls back to B_Load when B_EditExample is
  // disabled. Otherwise it loads.
  QPushButton* button = Chooser.EditMode && B_EditExample->isEnabled() ? B_EditExample : B_Load;
  if (button->isEnabled()) button->click();
}

void TLoadExampleForm::Edit1Change() {
  if (Updating) return;
  {
    // The guard keeps the selection signal from running ListBox1Click, which would clear ById and
    // overwrite the text being typed.
    TLoadExampleUpdating updating(Updating);
    ById = true;
    SelectRowOfId(Edit1->text().trimmed().toStdString());
  }
  ShowDescription();
  UpdateButtons();
}

void TLoadExampleForm::Edit2Change() { FilterChanged(); }

void TLoadExampleForm::B_ClearFilterClick() {
  {
    // The guard silences the signal of the clearing, so the list is filtered once, by the call
    // below, whether or not there was text to clear.
    TLoadExampleUpdating updating(Updating);
    Edit2->clear();
  }
  FilterChanged();
}

void TLoadExampleForm::RB_AnyCategoryClick() {
  if (Updating) return;
  ApplyCategoryMode();
  FilterChanged();
}

void TLoadExampleForm::B_LoadClick() {
  if (!Chooser.EditMode) {
    done(kIdOk);
    return;
  }
  // The dialog stays open while the example opens in its own copy.
  OpenChosenExample(CurrentExampleId(), kOpenDocShowMessages);
}

// Runs the editor for the current example or, with a null id pointer, for a new one. Cancelling
// leaves the list and the category marks as they are.
void TLoadExampleForm::RunExampleEditor(bool editing) {
  TExampleRecords records = Chooser.Examples.Records();
  const std::string id = CurrentExampleId();
  if (editing && id.empty()) return;
  std::string result;
  {
    TExampleEditForm form(this, L_NoCategories->text().toStdString(), editing ? &id : nullptr,
                          &records);
    if (ShowModalForm(&form) != kIdOk) return;
    // The reference is copied out while the form still exists; it is destroyed at the end of this
    // block.
    result = form.ResultReference;
  }
  // The edit may have changed the categories, so the next fill builds their tree anew.
  CategoriesFilled = false;
  ReloadAndSelect(result);
}

void TLoadExampleForm::B_AddExampleClick() { RunExampleEditor(false); }

void TLoadExampleForm::B_EditExampleClick() { RunExampleEditor(true); }

void TLoadExampleForm::B_DelExampleClick() {
  const std::string id = CurrentExampleId();
  const TExampleDeleteResult result = Chooser.DeleteExample(id);
  // A write error is followed by the same reload as a success, so the list shows what Rebuild then
  // finds. After a real deletion the id matches no row, and both the selection and Edit1 end up
  // empty.
  if (result != TExampleDeleteResult::Deleted && result != TExampleDeleteResult::WriteError) return;
  CategoriesFilled = false;
  ReloadAndSelect(id);
}

void TLoadExampleForm::ReloadAndSelect(const std::string& id) {
  {
    TLoadExampleUpdating updating(Updating);
    // Makes FillExampleList select the id placed in Edit1 instead of the row that was selected
    // before the reload.
    ById = true;
    Edit1->setText(QString::fromStdString(id));
    Chooser.Rebuild();
    FillExampleList();
    ShowDescription();
    // Brings Edit1 in line with the row really selected; it becomes empty if the current filters
    // hide the example.
    ShowSelectedId();
    // Back to following the row, before UpdateButtons below asks for the current id.
    ById = false;
  }
  UpdateButtons();
}

void TLoadExampleForm::SB_SeeAlsoClick() {
  std::string chosen;
  {
    // The form gets the address of chosen, which is therefore declared outside the block and still
    // holds the id after the form is gone.
    TSeeAlsoExamplesForm form(this, &chosen, SeeAlsoKeys, Chooser.Examples);
    if (ShowModalForm(&form) != kIdOk) return;
  }
  // The | binds tighter than the ?:, so kOpenDocHonourRun is added only outside edit mode.
  OpenChosenExample(chosen, Chooser.EditMode ? kOpenDocShowMessages : kOpenDocShowMessages | kOpenDocHonourRun);
}

// Returns true when the key has been dealt with. Space goes to the category frame only while its
// grid has the focus, so it keeps its usual meaning in the edit fields and on buttons.
bool TLoadExampleForm::FormShortCut(QKeyEvent* event) {
  if (CatFrame->DrawGrid1->isVisible() && CatFrame->DrawGrid1->hasFocus() &&
      event->key() == Qt::Key_Space)
    return CatFrame->HandleSpaceKey(event);
  return MoveFormByAltArrows(this, event);
}

void TLoadExampleForm::keyPressEvent(QKeyEvent* event) {
  if (FormShortCut(event))
    event->accept();
  else
    QDialog::keyPressEvent(event);
}

bool TLoadExampleForm::eventFilter(QObject* watched, QEvent* event) {
  if (watched == CatFrame->DrawGrid1 && event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    // Only Space is taken here, and true keeps it from the grid. Other keys, and a Space that was
    // not handled, go on as usual.
    if (key->key() == Qt::Key_Space && FormShortCut(key)) return true;
  }
  return QDialog::eventFilter(watched, event);
}

// Shows the dialog for choosing and returns the file path and topic of the example. On cancel, or
// when the id does not split, it returns false and leaves both arguments as they were.
bool ChooseExample(QString& file, std::string& topic) {
  try {
    TLoadExampleForm form(QApplication::activeWindow(), false);
    if (ShowModalForm(&form) != kIdOk) return false;
    QString chosenFile;
    std::string chosenTopic;
    if (!SplitExampleId(form.Edit1->text().trimmed().toStdString(), chosenFile, chosenTopic))
      return false;
    file = ExampleTopicFilePath(chosenFile);
    topic = chosenTopic;
    return true;
  } catch (const std::exception&) {
    // A standard exception counts as no choice for the caller.
    return false;
  }
}

// The result of the dialog is not needed: adding, changing and deleting are done while it is open,
// and B_Load does not close it in this mode.
void EditExamplesList() {
  TLoadExampleForm form(QApplication::activeWindow(), true);
  ShowModalForm(&form);
}
