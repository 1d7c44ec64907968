/*
 * Lets the user edit one class filter in a modal dialog that changes a private copy, Work, until
 * OK is pressed. The option list on the left drives the name box and condition tree on the right,
 * and the handlers change Work first and then redraw what depends on it. Tree items carry no
 * pointers: each holds the index path of its condition, which is resolved against Work when a
 * button is used. Rebuilding a list or tree loses its selection, so handlers refill, then
 * reselect, then refresh the enabled states. The busy_ flag keeps signals caused by such refills
 * from being taken for user input.
 */
#include "scheme_services/ui/classes_filter_edit_form.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <memory>

#include "foundation/ui/form_helpers.h"
#include "foundation/ui/form_fonts.h"
#include "interface_texts/interface_group_holder.h"
#include "interface_texts/ui/form_translation.h"
#include "interface_texts/ui/modal_dialogs.h"
#include "platform/message_box_flags.h"
#include "platform/ui/form_conventions.h"
#include "scheme_services/ui/class_filter_condition_form.h"
#include "scheme_services/ui/list_side_buttons.h"

namespace {

// Item data role under which a tree item keeps the path of its condition.
constexpr int kConditionPathRole = Qt::UserRole + 1;

// QVariant can carry a QList<int>, so a path is stored in this form; ConditionPathOf turns it
// back.
QList<int> ConditionPathToList(const TConditionPath& path) {
  return QList<int>(path.begin(), path.end());
}

// The item must not be null. An item without stored data would yield an empty path, which is also
// the path of the root condition.
TConditionPath ConditionPathOf(const QTreeWidgetItem* item) {
  const QList<int> list = item->data(0, kConditionPathRole).value<QList<int>>();
  return TConditionPath(list.begin(), list.end());
}

// Blanks at both ends are dropped, so a name typed as blanks alone comes out as the empty string.
std::string TrimFilterName(const QString& text) { return text.trimmed().toStdString(); }

// InterfaceText gives UTF-8 while the condition texts are UTF-16, hence the way through QString.
std::u16string FilterEditText(TInterfaceGroupHolder& holder, const char* key, int32_t kind,
                              const std::u16string& defaultText) {
  return QString::fromStdString(
             InterfaceText(holder, QLatin1String(key), kind, defaultText.c_str()))
      .toStdU16String();
}

}  // namespace

// Builds and connects the controls, then loads the translated texts, and only then copies the
// filter into Work and fills the views. The texts have to precede the filling, because new names
// and the tree's captions are made from them.
TClassesFilterEditForm::TClassesFilterEditForm(QWidget* owner, TClassFilter* filter,
                                               TClassFiltersList& list)
    : QDialog(owner), filter_(filter), list_(list) {
  setWindowTitle(QStringLiteral("Редактирование фильтра"));
  CentreOnScreenWhenShown(this);
  GB_Filter = Named(new QGroupBox(QStringLiteral(" Фильтр "), this), "GB_Filter");
  L_FilterName = Named(new QLabel(QStringLiteral("Название:"), GB_Filter), "L_FilterName");
  Edit1 = Named(new QLineEdit(GB_Filter), "Edit1");
  CB_Hide = Named(new QCheckBox(QStringLiteral("Скрыть фильтр"), GB_Filter), "CB_Hide");
  L_FilterType = Named(new QLabel(QStringLiteral("Тип:"), GB_Filter), "L_FilterType");
  RB_AnyOption = Named(new QRadioButton(QStringLiteral("Объект должен соответствовать одному "
                                                       "(любому) из выбранных вариантов"),
                                        GB_Filter),
                       "RB_AnyOption");
  RB_AllOptions = Named(new QRadioButton(QStringLiteral("Объект должен соответствовать всем "
                                                        "выбранным вариантам одновременно"),
                                         GB_Filter),
                        "RB_AllOptions");
  RB_SingleOption = Named(
      new QRadioButton(
          QStringLiteral("Выбор только одного варианта, объект должен ему соответствовать"),
          GB_Filter),
      "RB_SingleOption");
  auto* filterGrid = new QGridLayout(GB_Filter);
  filterGrid->addWidget(L_FilterName, 0, 0);
  filterGrid->addWidget(Edit1, 0, 1);
  filterGrid->addWidget(CB_Hide, 1, 1);
  // The kinds stand under their label, over its column too, so that the
  // long texts keep the dialog at its width.
  filterGrid->addWidget(L_FilterType, 2, 0, 1, 2);
  filterGrid->addWidget(RB_AnyOption, 3, 0, 1, 2);
  filterGrid->addWidget(RB_AllOptions, 4, 0, 1, 2);
  filterGrid->addWidget(RB_SingleOption, 5, 0, 1, 2);

  GB_Options = Named(new QGroupBox(QStringLiteral(" Варианты выбора "), this), "GB_Options");
  ListBox1 = Named(new QListWidget(GB_Options), "ListBox1");
  // B_Up and B_Down get their values through this call's arguments, so it must come before the
  // layout and the connections that use them.
  NewListMoveButtons(GB_Options, B_Up, B_Down);
  B_Add = NewListSideButton(GB_Options, "B_Add", QStringLiteral("+"),
                            QStringLiteral("Добавить вариант"));
  B_Delete = NewListSideButton(GB_Options, "B_Delete", QStringLiteral("−"),
                               QStringLiteral("Удалить вариант"));
  LayOutListWithSideButtons(GB_Options, ListBox1, {B_Up, B_Down, B_Add, B_Delete});

  GB_OptionEdit =
      Named(new QGroupBox(QStringLiteral(" Параметры варианта "), this), "GB_OptionEdit");
  L_OptionName = Named(new QLabel(QStringLiteral("Название:"), GB_OptionEdit), "L_OptionName");
  Edit2 = Named(new QLineEdit(GB_OptionEdit), "Edit2");
  L_Conditions = Named(new QLabel(QStringLiteral("Условия:"), GB_OptionEdit), "L_Conditions");
  TreeView1 = Named(new QTreeWidget(GB_OptionEdit), "TreeView1");
  TreeView1->setHeaderHidden(true);
  // The user can't fold branches: FillTree opens the whole tree, and without the arrows it stays
  // open.
  TreeView1->setRootIsDecorated(false);
  TreeView1->setItemsExpandable(false);
  B_AddCondition = NewListSideButton(GB_OptionEdit, "B_AddCondition", QStringLiteral("+"),
                                     QStringLiteral("Добавить условие"));
  B_EditCondition = NewListSideButton(GB_OptionEdit, "B_EditCondition", QStringLiteral("…"),
                                      QStringLiteral("Редактировать условие"));
  B_DeleteCondition = NewListSideButton(GB_OptionEdit, "B_DeleteCondition", QStringLiteral("−"),
                                        QStringLiteral("Удалить условие"));
  QVBoxLayout* conditionButtons =
      ListSideButtonColumn({B_AddCondition, B_EditCondition, B_DeleteCondition});
  auto* optionGrid = new QGridLayout(GB_OptionEdit);
  optionGrid->addWidget(L_OptionName, 0, 0);
  optionGrid->addWidget(Edit2, 0, 1, 1, 2);
  optionGrid->addWidget(L_Conditions, 1, 0, 1, 3);
  optionGrid->addWidget(TreeView1, 2, 0, 1, 2);
  optionGrid->addLayout(conditionButtons, 2, 2);

  Button2 = Named(new QPushButton(QStringLiteral("OK"), this), "Button2");
  // As the default button it is pressed by Enter, also while the focus is in one of the line
  // edits.
  Button2->setDefault(true);
  Button3 = Named(new QPushButton(QStringLiteral("Отмена"), this), "Button3");
  auto* bottom = new QHBoxLayout;
  bottom->addStretch();
  bottom->addWidget(Button2);
  bottom->addWidget(Button3);
  auto* columns = new QHBoxLayout;
  auto* left = new QVBoxLayout;
  left->addWidget(GB_Filter);
  left->addWidget(GB_Options, 1);
  columns->addLayout(left, 1);
  columns->addWidget(GB_OptionEdit, 1);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(columns, 1);
  layout->addLayout(bottom);

  // Clearing and refilling the list changes the current row too. While busy_ is set those changes
  // are ignored, and the code that refilled the list calls ShowOption itself once the list is
  // complete.
  connect(ListBox1, &QListWidget::currentRowChanged, this, [this] {
    if (!busy_) ShowOption();
  });
  connect(Edit2, &QLineEdit::textChanged, this, [this] { Edit2Change(); });
  connect(TreeView1, &QTreeWidget::currentItemChanged, this, [this] { UpdateControls(); });
  // A double click doesn't go through the button and its enabled state, so B_EditConditionClick
  // repeats the checks itself.
  connect(TreeView1, &QTreeWidget::itemDoubleClicked, this, [this] { B_EditConditionClick(); });
  connect(B_Up, &QPushButton::clicked, this, [this] { B_UpClick(); });
  connect(B_Down, &QPushButton::clicked, this, [this] { B_DownClick(); });
  connect(B_Add, &QPushButton::clicked, this, [this] { B_AddClick(); });
  connect(B_Delete, &QPushButton::clicked, this, [this] { B_DeleteClick(); });
  connect(B_AddCondition, &QPushButton::clicked, this, [this] { B_AddConditionClick(); });
  connect(B_EditCondition, &QPushButton::clicked, this, [this] { B_EditConditionClick(); });
  connect(B_DeleteCondition, &QPushButton::clicked, this, [this] { B_DeleteConditionClick(); });
  connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
  // Cancel leaves filter_ and list_ untouched; the changes collected in Work vanish with the
  // dialog.
  connect(Button3, &QPushButton::clicked, this, [this] { done(kIdCancel); });

  TInterfaceGroupHolder holder;
  TranslateForm(holder, this, Button2, nullptr, Button3);
  ApplyFormFonts(this, true);
  resize(792, 518);
  MoveFormByAltArrowsFromAnyControl(this);
  // Each field's present value is passed as the default text and then replaced by the result.
  // ClassFilterConditionText reads these fields for every tree item, so they must be loaded before
  // an option is shown.
  Texts.None = FilterEditText(holder, "_Op_None", kTextMessage, Texts.None);
  Texts.NoClass = FilterEditText(holder, "_Op_NoClass", kTextMessage, Texts.NoClass);
  Texts.AnyClass = FilterEditText(holder, "_Op_AnyClass", kTextMessage, Texts.AnyClass);
  Texts.Class = FilterEditText(holder, "_Op_Class", kTextMessage, Texts.Class);
  Texts.NotClass = FilterEditText(holder, "_Op_NotClass", kTextMessage, Texts.NotClass);
  Texts.ClassOnly = FilterEditText(holder, "_Op_ClassOnly", kTextMessage, Texts.ClassOnly);
  Texts.And = FilterEditText(holder, "_Op_And", kTextMessage, Texts.And);
  Texts.NotAnd = FilterEditText(holder, "_Op_NotAnd", kTextMessage, Texts.NotAnd);
  Texts.Or = FilterEditText(holder, "_Op_Or", kTextMessage, Texts.Or);
  Texts.NotOr = FilterEditText(holder, "_Op_NotOr", kTextMessage, Texts.NotOr);
  Texts.True = FilterEditText(holder, "_Op_True", kTextMessage, Texts.True);
  // Kept in a member because B_AddClick needs it for as long as the dialog is open; the filter's
  // stem is used once, below.
  optionStem_ = InterfaceText(holder, QStringLiteral("_Op_DefaultTitle"), kTextOther, u"Вариант");
  const std::string filterStem =
      InterfaceText(holder, QStringLiteral("_Filter_DefaultTitle"), kTextOther, u"Фильтр");

  busy_ = true;
  if (filter_) {
    Work = *filter_;
    // Tree paths are positions in Children, so the children are put in order before any path is
    // made. Sorting later would make the stored paths point at other conditions.
    for (TClassFilterOption& option : Work.Options) option.Condition.SortChildrenByOrder();
    Edit1->setText(Work.Name.GetUnicode());
    CB_Hide->setChecked(Work.Hidden);
    (Work.Kind == 0 ? RB_AllOptions : Work.Kind == 2 ? RB_SingleOption : RB_AnyOption)
        ->setChecked(true);
  } else {
    // Kind 1 belongs to RB_AnyOption, checked below, so a new filter starts with copy and buttons
    // in agreement.
    Work.Kind = 1;
    // The number is part of the proposed name: with the stem "Фильтр" the proposal handed over is
    // "Фильтр 1".
    Edit1->setText(QString::fromStdString(list_.UniqueFilterName(filterStem + " 1")));
    RB_AnyOption->setChecked(true);
  }
  busy_ = false;
  // No option is chosen at the start, so the following ShowOption leaves the right-hand side empty
  // and disabled.
  FillOptions(-1);
  ShowOption();
}

// The index must lie within Work.Options; nothing is checked here. The text is taken from a copy
// of the name, so this const method leaves Work alone.
std::string TClassesFilterEditForm::OptionText(int32_t index) const {
  TDualString name = Work.Options[static_cast<size_t>(index)].Name;
  return name.GetUtf8();
}

// Rebuilds the list from Work and selects the given row, or none if it is past the end. After
// deleting the last of three options, select is 2 and the size is 2, so the selection becomes -1.
// The row change is silent, so callers follow up with ShowOption.
void TClassesFilterEditForm::FillOptions(int32_t select) {
  busy_ = true;
  ListBox1->clear();
  for (int32_t i = 0; i < static_cast<int32_t>(Work.Options.size()); ++i)
    ListBox1->addItem(QString::fromStdString(OptionText(i)));
  ListBox1->setCurrentRow(select < static_cast<int32_t>(Work.Options.size()) ? select : -1);
  busy_ = false;
}

// The row is checked against Work as well as the list, because the two differ between a change of
// Work and the next FillOptions. The result is a valid index or -1.
int32_t TClassesFilterEditForm::SelectedOption() const {
  const int32_t row = ListBox1->currentRow();
  return row >= 0 && row < static_cast<int32_t>(Work.Options.size()) ? row : -1;
}

// Adds the node and then, recursively, its children. Each child gets its own copy of the path with
// its position appended: child 0 of the node at {1} is stored as {1, 0}. A null parent makes a
// top-level item.
void TClassesFilterEditForm::AddTreeNode(QTreeWidgetItem* parent,
                                         const TClassFilterOperation& node,
                                         const TConditionPath& path) {
  auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(TreeView1);
  item->setText(0, QString::fromStdString(ClassFilterConditionText(node, Texts)));
  item->setData(0, kConditionPathRole, QVariant::fromValue(ConditionPathToList(path)));
  for (size_t i = 0; i < node.Children.size(); ++i) {
    TConditionPath child = path;
    child.push_back(static_cast<int32_t>(i));
    AddTreeNode(item, node.Children[i], child);
  }
}

// The option's root condition becomes the single top-level item, with an empty path. The old items
// are deleted here, so callers that want a condition chosen call SelectCondition afterwards.
void TClassesFilterEditForm::FillTree() {
  TreeView1->clear();
  const int32_t option = SelectedOption();
  if (option >= 0) AddTreeNode(nullptr, Work.Options[static_cast<size_t>(option)].Condition, {});
  TreeView1->expandAll();
}

// Setting the text fires Edit2Change; busy_ keeps it from writing the shown name back into Work.
// The tree is filled before UpdateControls, which looks at the tree's current item.
void TClassesFilterEditForm::ShowOption() {
  busy_ = true;
  const int32_t option = SelectedOption();
  Edit2->setText(option >= 0 ? QString::fromStdString(OptionText(option)) : QString());
  busy_ = false;
  FillTree();
  UpdateControls();
}

// The root condition gives true with an empty path, so callers tell it from "nothing selected" by
// the result and not by the path. On false the path is left as it was.
bool TClassesFilterEditForm::SelectedCondition(TConditionPath& path) const {
  QTreeWidgetItem* item = TreeView1->currentItem();
  if (!item) return false;
  path = ConditionPathOf(item);
  return true;
}

// Follows the path as far as the tree goes and selects the last item reached. With {1, 5} and only
// two children under {1}, the item at {1} is chosen. An empty path selects the root, and an empty
// tree leaves no current item.
void TClassesFilterEditForm::SelectCondition(const TConditionPath& path) {
  QTreeWidgetItem* item = TreeView1->topLevelItem(0);
  for (int32_t index : path) {
    if (!item || index < 0 || index >= item->childCount()) break;
    item = item->child(index);
  }
  TreeView1->setCurrentItem(item);
}

void TClassesFilterEditForm::UpdateControls() {
  const int32_t option = SelectedOption();
  const int32_t count = static_cast<int32_t>(Work.Options.size());
  // An option can move only towards a neighbour: of three options, index 0 can go down only and
  // index 2 up only.
  B_Up->setEnabled(option > 0);
  B_Down->setEnabled(option >= 0 && option + 1 < count);
  B_Delete->setEnabled(option >= 0);
  for (QWidget* w : std::initializer_list<QWidget*>{L_OptionName, Edit2, L_Conditions, TreeView1})
    w->setEnabled(option >= 0);
  TConditionPath path;
  const bool selected = option >= 0 && SelectedCondition(path);
  B_AddCondition->setEnabled(selected);
  B_EditCondition->setEnabled(selected);
  // The root has an empty path and can be edited and added to, but not deleted.
  B_DeleteCondition->setEnabled(selected && !path.empty());
}

// Work and the list get the trimmed name while Edit2 keeps what was typed. Writing the trimmed
// text back would eat the blank typed between two words.
void TClassesFilterEditForm::Edit2Change() {
  const int32_t option = SelectedOption();
  if (busy_ || option < 0) return;
  Work.Options[static_cast<size_t>(option)].Name.SetUtf8(TrimFilterName(Edit2->text()));
  ListBox1->item(option)->setText(QString::fromStdString(OptionText(option)));
}

void TClassesFilterEditForm::B_AddClick() {
  TClassFilterOption option;
  // The name is asked for before the option joins Work.Options, so the new option isn't among the
  // names compared.
  option.Name.SetUtf8(Work.UniqueOptionName(optionStem_ + " 1"));
  Work.Options.push_back(std::move(option));
  FillOptions(static_cast<int32_t>(Work.Options.size()) - 1);
  ShowOption();
}

void TClassesFilterEditForm::B_UpClick() {
  const int32_t option = SelectedOption();
  if (option <= 0) return;
  // The selection goes along with the moved option, so repeated clicks carry the same option
  // further.
  Work.MoveOption(option, option - 1);
  FillOptions(option - 1);
  ShowOption();
}

void TClassesFilterEditForm::B_DownClick() {
  const int32_t option = SelectedOption();
  if (option < 0 || option + 1 >= static_cast<int32_t>(Work.Options.size())) return;
  Work.MoveOption(option, option + 1);
  FillOptions(option + 1);
  ShowOption();
}

void TClassesFilterEditForm::B_DeleteClick() {
  const int32_t option = SelectedOption();
  if (option < 0) return;
  Work.DeleteOption(option);
  // The same index now holds the option that followed the deleted one; after the last option is
  // deleted nothing is selected.
  FillOptions(option);
  ShowOption();
}

// The new condition doesn't always go under the selected one: ConditionAddTarget picks the node
// that receives it. The condition dialog gets that node directly inside Work, so nothing is copied
// back after OK.
void TClassesFilterEditForm::B_AddConditionClick() {
  const int32_t option = SelectedOption();
  TConditionPath selected;
  if (option < 0 || !SelectedCondition(selected)) return;
  TClassFilterOperation& root = Work.Options[static_cast<size_t>(option)].Condition;
  const TConditionPath target = ConditionAddTarget(root, selected);
  TClassFilterOperation* node = ConditionAt(root, target);
  if (!node) return;
  auto form = std::make_unique<TClassFilterConditionForm>(this, node, nullptr);
  if (ShowModalForm(form.get()) != kIdOk) return;
  FillTree();
  TConditionPath added = target;
  // The new condition is taken to be the node's last child: with three children after the dialog,
  // target is extended by 2.
  added.push_back(static_cast<int32_t>(node->Children.size()) - 1);
  SelectCondition(added);
  UpdateControls();
}

// Here the node goes in as the dialog's third argument, for editing, where adding passes it as the
// second. The path stays the same, so it serves to reselect the condition after the tree is
// rebuilt.
void TClassesFilterEditForm::B_EditConditionClick() {
  const int32_t option = SelectedOption();
  TConditionPath selected;
  if (option < 0 || !TreeView1->isEnabled() || !SelectedCondition(selected)) return;
  TClassFilterOperation* node =
      ConditionAt(Work.Options[static_cast<size_t>(option)].Condition, selected);
  if (!node) return;
  auto form = std::make_unique<TClassFilterConditionForm>(this, nullptr, node);
  if (ShowModalForm(form.get()) != kIdOk) return;
  FillTree();
  SelectCondition(selected);
  UpdateControls();
}

void TClassesFilterEditForm::B_DeleteConditionClick() {
  const int32_t option = SelectedOption();
  TConditionPath selected;
  if (option < 0 || !SelectedCondition(selected) || selected.empty()) return;
  // The deleted path may no longer exist, so the selection moves to the path that
  // DeleteFilterCondition returns.
  const TConditionPath next =
      DeleteFilterCondition(Work.Options[static_cast<size_t>(option)].Condition, selected);
  FillTree();
  SelectCondition(next);
  UpdateControls();
}

// Options and conditions are already in Work; the filter's own name, hidden mark and kind are
// collected only here.
void TClassesFilterEditForm::Button2Click() {
  Work.Name.SetUtf8(TrimFilterName(Edit1->text()));
  Work.Hidden = CB_Hide->isChecked();
  // Reverse of the choice made on loading: 0 for all options, 2 for a single one, otherwise 1. A
  // filter loaded with any other kind was shown as RB_AnyOption and is stored as 1.
  Work.Kind = RB_AllOptions->isChecked() ? 0 : RB_SingleOption->isChecked() ? 2 : 1;
  Work.RenumberOrder();
  // filter_ is written through here, so the filter it points to must outlive the open dialog.
  if (filter_) {
    *filter_ = Work;
  } else {
    *list_.AddFilter() = Work;
  }
  done(kIdOk);
}
