/*
 * Builds the window that edits one table function, and the chooser that appends results to it.
 * Edits stay in the widgets and in the working members Results, FirstArg and SecondArg; OK
 * validates them and then writes to the existing function or to a newly added one. UpdateControls
 * is the hub: type, argument count and result selection changes lead there, and it refills the
 * lists to suit the chosen type. The Updating flag keeps the change handlers quiet while code
 * rather than the user alters the widgets. Candidates runs parallel to ComboBox4, so an index in
 * one must mean the same value in the other.
 */
#include "windows/forms/out_table_func_edit_form.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "foundation/utf_codec.h"
#include "interface_group_holder.h"
#include "library_messages.h"
#include "ui/block_modal.h"
#include "ui/combo_selection.h"
#include "ui/font_replacement.h"
#include "ui/form_translation.h"
#include "ui/screen_centre.h"
#include "ui/window_keys.h"
#include "userfuncs/user_vars_and_funcs.h"
#include "windows/forms/form_parts.h"

namespace wv3 {

namespace {

constexpr int32_t kExclamation = 48;
// The window's height with one argument, its result list shown.
constexpr int kDesignedHeight = 322;

// Refs that differ in case alone count as the same value, both when results are filtered by type
// and when the chooser leaves out what is already there.
bool ContainsIgnoringCase(const QStringList& list, const QString& text) {
  return list.contains(text, Qt::CaseInsensitive);
}

QStringList ComboItems(const QComboBox* combo) {
  QStringList items;
  for (int i = 0; i < combo->count(); ++i) items << combo->itemText(i);
  return items;
}

// A combo box that is not editable selects its first line when items are added to an empty one.
// The reset to -1 leaves it with nothing chosen, so callers must select a line themselves.
void SetComboItems(QComboBox* combo, const QStringList& items) {
  combo->clear();
  combo->addItems(items);
  combo->setCurrentIndex(-1);
}

QToolButton* ListButton(QWidget* parent, const char* name, const char* text, const char* hint) {
  auto* button = Named(new QToolButton(parent), name);
  button->setText(QString::fromUtf8(text));
  button->setToolTip(QString::fromUtf8(hint));
  return button;
}

}  // namespace

// The order matters: widgets are built and translated first, then filled, and the signals are
// connected last, so filling them runs no handler. A null function leaves the defaults for a new
// one.
TOutTableFuncEditForm::TOutTableFuncEditForm(QWidget* owner, TWv3UserVarsAndFuncs* set,
                                             TWv3OutTableFunction* function)
    : QDialog(owner), VarsAndFuncs(set), Function(function) {
  setObjectName(QStringLiteral("OutTableFuncEditForm"));
  L_BlockOutName = Named(new QLabel(QStringLiteral("Имя выхода блока:"), this), "L_BlockOutName");
  Edit1 = Named(new QLineEdit(this), "Edit1");
  Label6 = Named(new QLabel(this), "Label6");
  SpeedButton1 = ListButton(this, "SpeedButton1", "?", "");
  SpeedButton1->hide();
  L_FuncType = Named(new QLabel(QStringLiteral("Тип табличной функции:"), this), "L_FuncType");
  ComboBox1 = Named(new QComboBox(this), "ComboBox1");
  RB_OneArg = Named(new QRadioButton(QStringLiteral("Функция одной переменной"), this), "RB_OneArg");
  RB_TwoArgs = Named(new QRadioButton(QStringLiteral("Функция двух переменных"), this), "RB_TwoArgs");
  // Radio buttons with the same parent exclude each other, so checking one here or later unchecks
  // the other.
  RB_TwoArgs->setChecked(true);
  L_Arguments = Named(new QLabel(QStringLiteral("Аргументы функции:"), this), "L_Arguments");
  ComboBox2 = Named(new QComboBox(this), "ComboBox2");
  ComboBox3 = Named(new QComboBox(this), "ComboBox3");
  L_Values = Named(new QLabel(QStringLiteral("Значения функции:"), this), "L_Values");
  ListBox1 = Named(new QListWidget(this), "ListBox1");
  AddButton = ListButton(this, "AddButton", "+", "Добавить");
  UpButton = ListButton(this, "UpButton", "↑", "Наверх");
  DownButton = ListButton(this, "DownButton", "↓", "Вниз");
  DelButton = ListButton(this, "DelButton", "×", "Удалить");
  ComboBox4 = Named(new QComboBox(this), "ComboBox4");
  Button1 = Named(new QPushButton(QStringLiteral("OK"), this), "Button1");
  Button2 = Named(new QPushButton(QStringLiteral("Отмена"), this), "Button2");
  Button1->setDefault(true);

  auto* grid = new QGridLayout;
  auto* nameRow = new QHBoxLayout;
  nameRow->addWidget(Edit1, 1);
  nameRow->addWidget(Label6);
  nameRow->addWidget(SpeedButton1);
  grid->addWidget(L_BlockOutName, 0, 0);
  grid->addLayout(nameRow, 0, 1);
  grid->addWidget(L_FuncType, 1, 0);
  grid->addWidget(ComboBox1, 1, 1);
  auto* count = new QHBoxLayout;
  count->addWidget(RB_OneArg);
  count->addWidget(RB_TwoArgs);
  grid->addLayout(count, 2, 0, 1, 2);
  auto* args = new QHBoxLayout;
  args->addWidget(ComboBox2, 1);
  args->addWidget(ComboBox3, 1);
  grid->addWidget(L_Arguments, 3, 0);
  grid->addLayout(args, 3, 1);
  auto* values = new QHBoxLayout;
  values->addWidget(ListBox1, 1);
  auto* listButtons = new QVBoxLayout;
  for (QToolButton* b : {AddButton, UpButton, DownButton, DelButton}) listButtons->addWidget(b);
  listButtons->addStretch();
  values->addLayout(listButtons);
  values->addWidget(ComboBox4, 1, Qt::AlignTop);
  grid->addWidget(L_Values, 4, 0, Qt::AlignTop);
  grid->addLayout(values, 4, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(Button1);
  buttons->addWidget(Button2);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(grid, 1);
  layout->addLayout(buttons);
  resize(505, kDesignedHeight);
  CentreOnScreenAtFirstShow(this);

  TInterfaceGroupHolder holder;
  TranslateFormByGroup(holder, this, Button1, Button2, nullptr, "TOutTableFuncEditForm");
  ValueText = holder.ObjectText("L_Value", 1, QStringLiteral("Значение функции:"));
  ArgumentText = holder.ObjectText("L_Argument", 1, QStringLiteral("Аргумент функции:"));
  const QString editCaption =
      holder.ObjectText("_EditModeWindow", 1, QStringLiteral("Изменение табличной функции"));
  ApplyFontReplacement(this);
  InstallWindowKeys(this, nullptr);
  // Set after the translation, so this text stands whatever the translation did to the label.
  Label6->setText(QStringLiteral("_func"));
  // Both captions are taken after translation, because UpdateControls later overwrites the labels,
  // swapping these texts with the singular ones as the argument count changes.
  ArgumentsCaption = L_Arguments->text();
  ValuesCaption = L_Values->text();

  const TWv3UserVarList& numVars = VarsAndFuncs->NumVars;
  const TWv3UserFunctionsSet& functions = VarsAndFuncs->UserFunctions;
  QStringList names;
  for (const auto& var : numVars.Vars) names << Utf8ToUStr(var->Name);
  SetComboItems(ComboBox2, names);
  SetComboItems(ComboBox3, names);
  // Candidates holds the refs that get stored, while shown holds what the user reads. Both list
  // the variables first and then the functions: with variables a and b and one function, index 2
  // is the function in both.
  Candidates = names;
  QStringList shown = names;
  for (int32_t i = 0; i < functions.Count(); ++i) {
    Candidates << Utf8ToUStr(functions.RefTextAt(i));
    shown << functions.DisplayName(i);
  }
  SetComboItems(ComboBox4, shown);
  QStringList titles;
  VarsAndFuncs->OutTables.GetTypeTitles(titles);
  SetComboItems(ComboBox1, titles);
  // With one type or none there is nothing to choose, so the row disappears. OK then takes the
  // type from the set and not from this box.
  if (VarsAndFuncs->OutTables.Types.size() <= 1) {
    L_FuncType->hide();
    ComboBox1->hide();
  }

  if (Function) {
    setWindowTitle(editCaption);
    Edit1->setText(Utf8ToUStr(Function->Name));
    // The index stays -1 if FindType does not set it, which leaves no type selected.
    int32_t typeIndex = -1;
    VarsAndFuncs->OutTables.FindType(Function->TypeName, &typeIndex);
    ComboBox1->setCurrentIndex(typeIndex);
    (Function->TwoArgs ? RB_TwoArgs : RB_OneArg)->setChecked(true);
    // The stored names are kept beside the combo boxes, so that UpdateControls can select them
    // again after it refills the lists for the type.
    FirstArg = Function->Arg1;
    SecondArg = Function->Arg2;
    SelectComboItem(ComboBox2, FirstArg);
    SelectComboItem(ComboBox3, SecondArg);
    SelectComboItem(ComboBox4, UStrToUtf8(functions.DisplayNameOfRef(Function->Value)));
    Results = Function->Results;
    // A function that has a Value but no Results starts with that value as its one result, so the
    // list is not empty for it.
    if (Results.isEmpty() && !Function->Value.empty()) Results << Utf8ToUStr(Function->Value);
  } else {
    // A new function starts with the first type and the first variable. FirstArg is set by hand
    // because no handler is connected yet. The second argument stays unchosen, and OK refuses two
    // arguments until one is picked.
    ComboBox1->setCurrentIndex(ComboBox1->count() > 0 ? 0 : -1);
    ComboBox2->setCurrentIndex(ComboBox2->count() > 0 ? 0 : -1);
    FirstArg = ComboBox2->currentIndex() >= 0 ? UStrToUtf8(ComboBox2->currentText()) : std::string();
  }
  RefreshResultList();
  if (ListBox1->count() > 0) ListBox1->setCurrentRow(0);
  CheckOutputName(false);
  // Forced, because no widget has been explicitly shown or hidden yet and the visibility test
  // inside could wrongly find nothing to do.
  UpdateControls(true);
  Updating = false;

  connect(SpeedButton1, &QToolButton::clicked, this, [this] { CheckOutputName(true); });
  connect(Edit1, &QLineEdit::textChanged, this, [this] { CheckOutputName(false); });
  connect(ComboBox1, &QComboBox::currentIndexChanged, this, [this] {
    if (!Updating) UpdateControls(false);
  });
  // Switching the count makes both buttons emit toggled, so UpdateControls runs twice. The second
  // run finds the widgets already in place and does not resize again.
  for (QRadioButton* rb : {RB_OneArg, RB_TwoArgs})
    connect(rb, &QRadioButton::toggled, this, [this] {
      if (!Updating) UpdateControls(false);
    });
  connect(ListBox1, &QListWidget::currentRowChanged, this, [this] {
    if (!Updating) UpdateControls(false);
  });
  connect(ComboBox2, &QComboBox::currentIndexChanged, this, [this] {
    if (!Updating) FirstArg = ChosenArgument(ComboBox2);
  });
  connect(ComboBox3, &QComboBox::currentIndexChanged, this, [this] {
    if (!Updating) SecondArg = ChosenArgument(ComboBox3);
  });
  connect(AddButton, &QToolButton::clicked, this, [this] { AddButtonClick(); });
  connect(UpButton, &QToolButton::clicked, this, [this] { UpButtonClick(); });
  connect(DownButton, &QToolButton::clicked, this, [this] { DownButtonClick(); });
  connect(DelButton, &QToolButton::clicked, this, [this] { DelButtonClick(); });
  connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
  connect(Button2, &QPushButton::clicked, this, [this] { done(2); });
}

// Returns null when no type is selected, so callers have to test the result. The pointer belongs
// to the set.
const TWv3OutTableFuncType* TOutTableFuncEditForm::SelectedType() const {
  const int index = ComboBox1->currentIndex();
  const auto& types = VarsAndFuncs->OutTables.Types;
  return index >= 0 && index < static_cast<int>(types.size()) ? types[static_cast<size_t>(index)].get()
                                                               : nullptr;
}

// A name found among the type's ArgNames is selected by its position there, since the combo shows
// a display name for it. Any other name is looked up by its exact text, and one that is not found
// leaves the combo with no selection.
void TOutTableFuncEditForm::SelectArgument(QComboBox* combo, const std::string& name) {
  const TWv3OutTableFuncType* type = SelectedType();
  if (type) {
    const int k = static_cast<int>(type->ArgNames.indexOf(Utf8ToUStr(name)));
    if (k >= 0 && k < combo->count()) {
      combo->setCurrentIndex(k);
      return;
    }
  }
  combo->setCurrentIndex(combo->findText(Utf8ToUStr(name), Qt::MatchExactly));
}

// Brings the widgets in line with the chosen type and argument count. The earlier state of
// Updating is saved and put back, so a call made while it is already set does not switch the
// handlers on too soon.
void TOutTableFuncEditForm::UpdateControls(bool force) {
  const bool was = Updating;
  Updating = true;
  if (const TWv3OutTableFuncType* type = SelectedType()) {
    RB_OneArg->setEnabled(type->OneArgAllowed);
    RB_TwoArgs->setEnabled(type->TwoArgsAllowed);
    // The radio button moves off a count the type does not allow. This comes before the visibility
    // part below, which reads the final choice.
    if (RB_OneArg->isChecked() && !type->OneArgAllowed) RB_TwoArgs->setChecked(true);
    if (RB_TwoArgs->isChecked() && !type->TwoArgsAllowed) RB_OneArg->setChecked(true);
    const TWv3UserFunctionsSet& functions = VarsAndFuncs->UserFunctions;
    // Built side by side like Candidates and ComboBox4: the display text goes into values, the
    // stored ref at the same index into refs.
    QStringList values, refs;
    if (type->VarValues)
      for (const auto& var : VarsAndFuncs->NumVars.Vars) {
        values << Utf8ToUStr(var->Name);
        refs << Utf8ToUStr(var->Name);
      }
    if (type->FuncValues)
      for (int32_t i = 0; i < functions.Count(); ++i) {
        values << functions.DisplayName(i);
        refs << Utf8ToUStr(functions.RefTextAt(i));
      }
    // Refilled only when the offered lines differ, so an unrelated change, such as another result
    // row, keeps the selection. The chosen value survives if its text is still offered; otherwise
    // the box is left empty.
    if (values != ComboItems(ComboBox4)) {
      const QString shown = ComboBox4->currentText();
      SetComboItems(ComboBox4, values);
      ComboBox4->setCurrentIndex(ComboBox4->findText(shown, Qt::MatchExactly));
      // Results the new type cannot take are dropped. If it takes variables but no functions, and
      // the only variable is a, the results a and F become just a. Going back to the former type
      // does not bring F back.
      QStringList kept;
      for (const QString& result : Results)
        if (ContainsIgnoringCase(refs, result)) kept << result;
      Results = kept;
      Candidates = refs;
      RefreshResultList();
    }
    QStringList args;
    for (const QString& name : type->ArgNames) {
      const QString display = VarsAndFuncs->OutTables.ArgumentDisplayName(UStrToUtf8(name));
      if (!display.isEmpty()) args << display;
    }
    if (type->VarArgs)
      for (const auto& var : VarsAndFuncs->NumVars.Vars) args << Utf8ToUStr(var->Name);
    if (args != ComboItems(ComboBox2)) {
      SetComboItems(ComboBox2, args);
      SetComboItems(ComboBox3, args);
      SelectArgument(ComboBox2, FirstArg);
      if (ComboBox2->currentIndex() < 0 && ComboBox2->count() > 0) ComboBox2->setCurrentIndex(0);
      SelectArgument(ComboBox3, SecondArg);
    }
  }
  const bool two = RB_TwoArgs->isChecked();
  // True when the second argument box is hidden but needed, or shown but not needed. isHidden is
  // used because isVisible is also false for a child of a window not yet shown. As the resize sits
  // inside this test, a height set by the user survives refreshes that do not change the argument
  // count.
  if (force || ComboBox3->isHidden() == two) {
    ComboBox3->setVisible(two);
    ComboBox4->setVisible(two);
    for (QWidget* w : {static_cast<QWidget*>(ListBox1), static_cast<QWidget*>(AddButton),
                       static_cast<QWidget*>(UpButton), static_cast<QWidget*>(DownButton),
                       static_cast<QWidget*>(DelButton)})
      w->setVisible(!two);
    // One argument takes the designed height; two take it less the result
    // list, with the value box in its place: OK and Cancel move up with it.
    int height = kDesignedHeight;
    if (two) {
      // Drops the cached sizes, so that the minimum height reflects the widgets just shown and
      // hidden.
      layout()->invalidate();
      height = layout()->totalMinimumSize().height();
    }
    if (height != this->height()) resize(width(), height);
  }
  L_Arguments->setText(two ? ArgumentsCaption : ArgumentText);
  L_Values->setText(two ? ValueText : ValuesCaption);
  const int selected = ListBox1->currentRow();
  // The row limits follow the working list: with three results, row 0 can only go down and row 2
  // only up. No selected row is -1, which disables moving and deleting.
  AddButton->setEnabled(Results.size() < Candidates.size());
  UpButton->setEnabled(selected > 0);
  DownButton->setEnabled(selected >= 0 && selected < Results.size() - 1);
  DelButton->setEnabled(selected >= 0);
  Updating = was;
}

// Rebuilds the lines from Results, with numbers that start at 1, so it must run after each change
// of that list. The selected row is kept by position, not by value, and is dropped when the list
// has become too short.
void TOutTableFuncEditForm::RefreshResultList() {
  const bool was = Updating;
  Updating = true;
  const int selected = ListBox1->currentRow();
  ListBox1->clear();
  for (qsizetype i = 0; i < Results.size(); ++i)
    ListBox1->addItem(QStringLiteral("[%1]: ").arg(i + 1) +
                      VarsAndFuncs->UserFunctions.DisplayNameOfRef(UStrToUtf8(Results[i])));
  if (selected < ListBox1->count()) ListBox1->setCurrentRow(selected);
  Updating = was;
}

// Runs silently on each edit of the name, and with messages from the SpeedButton1 click and from
// OK. An empty name that is refused still shows the button, but the field is not marked.
bool TOutTableFuncEditForm::CheckOutputName(bool showMessages) {
  const QString name = Edit1->text().trimmed();
  const bool ok = VarsAndFuncs->CheckUserNameUnique(false, name, nullptr, -1, Function,
                                                    windowTitle(), showMessages, 0, true);
  MarkRefusedField(Edit1, !ok && !name.isEmpty());
  SpeedButton1->setVisible(!ok);
  return ok;
}

// Returns the name to store, not the one displayed. With two ArgNames, index 1 gives ArgNames[1],
// while index 3 gives the text of its own line. No selection gives an empty string.
std::string TOutTableFuncEditForm::ChosenArgument(QComboBox* combo) const {
  const int k = combo->currentIndex();
  if (k < 0) return {};
  const TWv3OutTableFuncType* type = SelectedType();
  if (type && k < type->ArgNames.size()) return UStrToUtf8(type->ArgNames[k]);
  return UStrToUtf8(combo->currentText());
}

// Common last step after Results has changed: redraw, select the row, then refresh the buttons
// once. A select of -1 leaves no row current. It ends by clearing Updating outright, so it suits
// click handlers and not code that is itself muted.
void TOutTableFuncEditForm::ResultEdited(int select) {
  Updating = true;
  RefreshResultList();
  ListBox1->setCurrentRow(select);
  UpdateControls(false);
  Updating = false;
}

void TOutTableFuncEditForm::AddButtonClick() {
  // The chooser appends straight into Results through the pointer, so on a result of 1 the list is
  // already longer and its last entry is selected.
  TOutTableFuncAddResultsForm chooser(this, Candidates, &Results, VarsAndFuncs);
  if (ShowBlockModal(&chooser, nullptr) == 1)
    ResultEdited(static_cast<int>(Results.size()) - 1);
}

void TOutTableFuncEditForm::DelButtonClick() {
  const int i = ListBox1->currentRow();
  if (i < 0 || i >= Results.size()) return;
  Results.removeAt(i);
  // The selection stays at the same position or falls back to the new last row. Deleting row 2 of
  // three leaves size 2 and selects row 1; deleting the only row gives -1.
  ResultEdited(i < Results.size() ? i : static_cast<int>(Results.size()) - 1);
}

void TOutTableFuncEditForm::UpButtonClick() {
  const int i = ListBox1->currentRow();
  if (i <= 0 || i >= Results.size()) return;
  // The selection follows the moved entry, so repeated clicks carry the same result further.
  Results.swapItemsAt(i, i - 1);
  ResultEdited(i - 1);
}

void TOutTableFuncEditForm::DownButtonClick() {
  const int i = ListBox1->currentRow();
  if (i < 0 || i + 1 >= Results.size()) return;
  Results.swapItemsAt(i, i + 1);
  ResultEdited(i + 1);
}

// Every check comes before the first write, and AddNew is called after them, so a refused OK
// leaves the set as it was and adds no half-filled function. The first failed check shows its
// message, moves the focus to the field concerned and keeps the window open.
void TOutTableFuncEditForm::Button1Click() {
  auto refuse = [this](const char* key, const QString& text, QWidget* focus) {
    ShowLibraryMessage(key, text, windowTitle(), kExclamation);
    focus->setFocus();
  };
  if (!CheckOutputName(true)) {
    Edit1->setFocus();
    return;
  }
  const bool two = RB_TwoArgs->isChecked();
  const QString noArgument = QStringLiteral("Необходимо указать аргумент");
  if (ComboBox2->currentIndex() < 0)
    return refuse("TableFunc_MustSpecifyFuncArgument", noArgument, ComboBox2);
  if (two && ComboBox3->currentIndex() < 0)
    return refuse("TableFunc_MustSpecifyFuncArgument", noArgument, ComboBox3);
  if (two && ComboBox2->currentIndex() == ComboBox3->currentIndex())
    return refuse("TableFunc_TwoArgsNamesMustDiffer",
                  QStringLiteral("Имена аргументов не могут совпадать"), ComboBox2);
  // Each mode has its own source for the value: the result list for one argument, ComboBox4 for
  // two. This check also guarantees the non-empty Results and the valid index that the code below
  // relies on.
  if ((!two && Results.isEmpty()) || (two && ComboBox4->currentIndex() < 0))
    return refuse("TableFunc_MustSpecifyFuncValue",
                  QStringLiteral("Необходимо указать значение функции"),
                  two ? static_cast<QWidget*>(ComboBox4) : ListBox1);
  TWv3OutTableFunction* f = Function ? Function : VarsAndFuncs->OutTables.AddNew();
  f->Name = UStrToUtf8(Edit1->text().trimmed());
  const auto& types = VarsAndFuncs->OutTables.Types;
  // A sole type is taken directly, because its combo box is hidden. Among several, no selection
  // stores an empty type name.
  if (types.empty())
    f->TypeName.clear();
  else if (types.size() == 1)
    f->TypeName = types[0]->Name;
  else
    f->TypeName = SelectedType() ? SelectedType()->Name : std::string();
  f->TwoArgs = two;
  f->Arg1 = ChosenArgument(ComboBox2);
  f->Arg2 = two ? ChosenArgument(ComboBox3) : std::string();
  if (two) {
    // The combo text is a display name, so the stored ref is taken from Candidates at the same
    // index.
    const int k = ComboBox4->currentIndex();
    const QString ref = k < Candidates.size() ? Candidates[k] : QString();
    f->Value = UStrToUtf8(ref);
    f->Results = {ref};
  } else {
    // Value repeats the first result in either mode, so Value and Results must be written
    // together.
    f->Results = Results;
    f->Value = UStrToUtf8(Results.first());
  }
  done(1);
}

// Lists the candidates that are not yet results. The pointer must be valid and outlive the dialog,
// as B_AddClick writes through it; the candidates are read here and not kept by reference.
TOutTableFuncAddResultsForm::TOutTableFuncAddResultsForm(QWidget* owner,
                                                         const QStringList& candidates,
                                                         QStringList* results,
                                                         TWv3UserVarsAndFuncs* set)
    : QDialog(owner), Results(results) {
  setObjectName(QStringLiteral("OutTableFuncAddResultsForm"));
  setWindowTitle(QStringLiteral("Добавление результатов функции"));
  L_Results = Named(new QLabel(QStringLiteral("Результаты функции:"), this), "L_Results");
  CheckListBox1 = Named(new QListWidget(this), "CheckListBox1");
  B_Add = Named(new QPushButton(QStringLiteral("Добавить"), this), "B_Add");
  Button2 = Named(new QPushButton(QStringLiteral("Отмена"), this), "Button2");
  B_Add->setDefault(true);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(L_Results);
  layout->addWidget(CheckListBox1, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(B_Add);
  buttons->addWidget(Button2);
  layout->addLayout(buttons);
  resize(321, 220);
  TInterfaceGroupHolder holder;
  TranslateFormByGroup(holder, this, nullptr, Button2, nullptr, "TOutTableFuncAddResultsForm");
  ApplyFontReplacement(this);
  InstallWindowKeys(this, nullptr);
  for (const QString& ref : candidates) {
    // Skipped candidates get neither an item nor a ref, which keeps row i and Refs[i] together.
    // For candidates a, b, c with b already a result, the rows are a and c, and Refs[1] is c.
    if (ContainsIgnoringCase(*Results, ref)) continue;
    // Passing the list to the item's constructor inserts the item and makes the list its owner.
    auto* item = new QListWidgetItem(set->UserFunctions.DisplayNameOfRef(UStrToUtf8(ref)), CheckListBox1);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Unchecked);
    Refs << ref;
  }
  // Nothing is ticked at the start. The handler is connected after the filling, so it does not run
  // for each new item.
  B_Add->setEnabled(false);
  connect(CheckListBox1, &QListWidget::itemChanged, this, [this] { CheckListBox1ClickCheck(); });
  connect(B_Add, &QPushButton::clicked, this, [this] { B_AddClick(); });
  connect(Button2, &QPushButton::clicked, this, [this] { done(2); });
}

void TOutTableFuncAddResultsForm::CheckListBox1ClickCheck() {
  bool any = false;
  for (int i = 0; i < CheckListBox1->count(); ++i)
    any = any || CheckListBox1->item(i)->checkState() == Qt::Checked;
  B_Add->setEnabled(any);
}

// Appends in the order of the rows, not of the ticking. The contains test keeps a ref that occurs
// twice among the candidates from being added twice.
void TOutTableFuncAddResultsForm::B_AddClick() {
  for (int i = 0; i < CheckListBox1->count(); ++i)
    if (CheckListBox1->item(i)->checkState() == Qt::Checked && !Results->contains(Refs[i]))
      Results->append(Refs[i]);
  done(1);
}

}  // namespace wv3
