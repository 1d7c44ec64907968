// The functions tab of the setup window: the list of user functions and,
// for the selected one, its title, body, return type, result variable and
// connection variable. Edits are collected and written back when the user
// leaves the field, picks another function, switches tab or confirms.

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "foundation/utf_codec.h"
#include "library_texts.h"
#include "number_texts.h"
#include "text_helpers.h"
#include "ui/block_modal.h"
#include "ui/combo_selection.h"
#include "windows/forms/form_parts.h"
#include "windows/forms/inner_functions_form.h"
#include "windows/forms/serv_vars_form.h"
#include "windows/forms/var_func_setup_form.h"
#include "windows/function_typing.h"

namespace wv3 {

namespace {

// Builds the functions page and keeps its widgets in step with the function set held by the
// window. Picking a row first stores pending edits in the function shown until then, then loads
// the fields from the new one. Field handlers set EditsPending; some write back at once, others
// leave it to a later ApplyFunctionEdits. Updating is the shared guard: while it is set, signals
// raised by the code's own changes store nothing. ShownFunction names the function whose data the
// fields hold, which for a moment can differ from the list's current row.
QToolButton* ListButton(QWidget* parent, const char* name, const char* text, const char* hint) {
  auto* button = Named(new QToolButton(parent), name);
  button->setText(QString::fromUtf8(text));
  button->setToolTip(QString::fromUtf8(hint));
  return button;
}

// Only the end is cut; a leading blank stays. " Text " becomes " Text", so that ShowFunction can
// append a suffix after exactly one blank.
QString TrimTrailingBlanks(QString text) {
  while (!text.isEmpty() && text.back().isSpace()) text.chop(1);
  return text;
}

// Empty lines are kept, so "a\n\nb" gives three entries and an empty memo gives one empty entry.
QStringList MemoLines(const QPlainTextEdit* memo) {
  return memo->toPlainText().split(QLatin1Char('\n'));
}

}  // namespace

// Creates the page, lays it out, adds it to PageControl1 and only then connects the signals.
// PageControl1 must exist before the call.
void TVarFuncSetupForm::BuildFunctionsTab() {
  // Created without a parent; addTab below hands the page to the tab widget, which then owns it
  // and the child widgets.
  FuncTabSheet = Named(new QWidget, "FuncTabSheet");
  GB_Functions = Named(new QGroupBox(QStringLiteral(" Функции "), FuncTabSheet), "GB_Functions");
  GB_Functions->setFixedHeight(137);
  ListBox1 = Named(new QListWidget(GB_Functions), "ListBox1");
  FuncAddButton = ListButton(GB_Functions, "FuncAddButton", "+", "Добавить");
  FuncUpButton = ListButton(GB_Functions, "FuncUpButton", "↑", "Наверх");
  FuncDownButton = ListButton(GB_Functions, "FuncDownButton", "↓", "Вниз");
  FuncDelButton = ListButton(GB_Functions, "FuncDelButton", "×", "Удалить");
  auto* listLayout = new QHBoxLayout(GB_Functions);
  listLayout->addWidget(ListBox1, 1);
  auto* listButtons = new QVBoxLayout;
  for (QToolButton* b : {FuncAddButton, FuncUpButton, FuncDownButton, FuncDelButton})
    listButtons->addWidget(b);
  listButtons->addStretch();
  listLayout->addLayout(listButtons);

  GB_FunctionParameters = Named(
      new QGroupBox(QStringLiteral(" Название, текст и вычисляемая переменная "), FuncTabSheet),
      "GB_FunctionParameters");
  QWidget* g = GB_FunctionParameters;
  L_FuncTitle = Named(new QLabel(QStringLiteral("Название:"), g), "L_FuncTitle");
  Edit1 = Named(new QLineEdit(g), "Edit1");
  CB_UseFirstLineAsTitle = Named(
      new QCheckBox(QStringLiteral("Использовать первую строку текста в качестве названия"), g),
      "CB_UseFirstLineAsTitle");
  L_FuncSourceCode = Named(new QLabel(QStringLiteral("Текст функции на языке C:"), g), "L_FuncSourceCode");
  Memo1 = Named(FunctionCodeMemo(g), "Memo1");
  L_ReturnType = Named(new QLabel(QStringLiteral("Возвращаемый тип:"), g), "L_ReturnType");
  CB_ReturnType = Named(new QComboBox(g), "CB_ReturnType");
  B_FuncServParams = Named(new QPushButton(QStringLiteral("Служебные параметры..."), g), "B_FuncServParams");
  B_InternalFunctions = Named(new QPushButton(QStringLiteral("Внутренние функции..."), g), "B_InternalFunctions");
  Bevel3 = Named(new QFrame(g), "Bevel3");
  Bevel3->setFrameShape(QFrame::HLine);
  L_ResultVar = Named(new QLabel(QStringLiteral("Переменная-результат:"), g), "L_ResultVar");
  Edit2 = Named(new QLineEdit(g), "Edit2");
  SpeedButton1 = ListButton(g, "SpeedButton1", "?", "");
  // Stays hidden until CheckResultVar refuses the name; a click then repeats the check with its
  // message.
  SpeedButton1->hide();
  L_ConnectionVar = Named(new QLabel(QStringLiteral("Переменная связи:"), g), "L_ConnectionVar");
  // The caption for blocks that seek an equilibrium is long: it wraps
  // rather than widening the window beyond the width it is given.
  L_ConnectionVar->setWordWrap(true);
  ComboBox1 = Named(new QComboBox(g), "ComboBox1");
  SpeedButton2 = ListButton(g, "SpeedButton2", "?", "");
  SpeedButton2->hide();

  auto* grid = new QGridLayout(g);
  grid->addWidget(L_FuncTitle, 0, 0);
  grid->addWidget(Edit1, 0, 1);
  grid->addWidget(CB_UseFirstLineAsTitle, 1, 1);
  grid->addWidget(L_FuncSourceCode, 2, 0, 1, 2);
  grid->addWidget(Memo1, 3, 0, 1, 2);
  // Row 3 holds the code memo, the only row with a stretch, so extra height goes to the text.
  grid->setRowStretch(3, 1);
  auto* innerRow = new QHBoxLayout;
  innerRow->addWidget(B_FuncServParams);
  innerRow->addStretch();
  innerRow->addWidget(B_InternalFunctions);
  grid->addLayout(innerRow, 4, 0, 1, 2);
  grid->addWidget(Bevel3, 5, 0, 1, 2);
  grid->addWidget(L_ReturnType, 6, 0);
  grid->addWidget(CB_ReturnType, 6, 1);
  auto* resultRow = new QHBoxLayout;
  resultRow->addWidget(Edit2, 1);
  resultRow->addWidget(SpeedButton1);
  grid->addWidget(L_ResultVar, 7, 0);
  grid->addLayout(resultRow, 7, 1);
  auto* connRow = new QHBoxLayout;
  connRow->addWidget(ComboBox1, 1);
  connRow->addWidget(SpeedButton2);
  grid->addWidget(L_ConnectionVar, 8, 0);
  grid->addLayout(connRow, 8, 1);
  // The rows stand close and the text takes what they leave, so that the
  // page fits the window's own size.
  grid->setVerticalSpacing(2);
  Memo1->setMinimumHeight(48);

  auto* layout = new QVBoxLayout(FuncTabSheet);
  layout->setContentsMargins(6, 6, 6, 6);
  layout->addWidget(GB_Functions);
  layout->addSpacing(7);
  layout->addWidget(GB_FunctionParameters, 1);
  PageControl1->addTab(FuncTabSheet, QStringLiteral("Вычисляемая функция"));

  // Also fires when code moves the row, so ListBox1Click tests Updating before it stores or loads
  // anything.
  connect(ListBox1, &QListWidget::currentRowChanged, this, [this] { ListBox1Click(); });
  // The title is stored on each change, which keeps the caption in the list current while the user
  // types.
  connect(Edit1, &QLineEdit::textChanged, this, [this] {
    if (!Updating) FuncChangeToList();
  });
  connect(CB_ReturnType, &QComboBox::currentIndexChanged, this, [this] {
    if (!Updating) FuncChangeToList();
  });
  connect(Memo1, &QPlainTextEdit::textChanged, this, [this] { Memo1Change(); });
  // The clicked signal comes from the user's action and not from setChecked, so loading a function
  // does not run this handler.
  connect(CB_UseFirstLineAsTitle, &QCheckBox::clicked, this, [this] { CB_UseFirstLineAsTitleClick(); });
  connect(Edit2, &QLineEdit::textChanged, this, [this] { Edit2Change(); });
  // The result name is stored when editing ends, not per letter: storing a changed name can rename
  // the variable everywhere, and half-typed names would take part in that.
  connect(Edit2, &QLineEdit::editingFinished, this, [this] { ApplyFunctionEdits(); });
  connect(SpeedButton1, &QToolButton::clicked, this, [this] {
    CheckResultVar(ListBox1->currentRow(), true);
  });
  connect(ComboBox1, &QComboBox::currentTextChanged, this, [this] { ComboBox1Change(); });
  connect(SpeedButton2, &QToolButton::clicked, this, [this] { CheckConnectionVar(true); });
  connect(FuncAddButton, &QToolButton::clicked, this, [this] { FuncAddButtonClick(); });
  connect(FuncDelButton, &QToolButton::clicked, this, [this] { FuncDelButtonClick(); });
  connect(FuncUpButton, &QToolButton::clicked, this, [this] { FuncUpButtonClick(); });
  connect(FuncDownButton, &QToolButton::clicked, this, [this] { FuncDownButtonClick(); });
  connect(B_InternalFunctions, &QPushButton::clicked, this, [this] { B_InternalFunctionsClick(); });
  connect(B_FuncServParams, &QPushButton::clicked, this, [this] { B_FuncServParamsClick(); });
}

// Loads the fields from the current row, or empties them when no valid row is selected. Edits
// still pending are dropped, because EditsPending is cleared at the end; call ApplyFunctionEdits
// first to keep them.
void TVarFuncSetupForm::ShowFunction() {
  const int i = ListBox1->currentRow();
  // The earlier value is put back at the end instead of false, since callers such as
  // FuncAddButtonClick already hold the guard and need it to stay set.
  const bool was = Updating;
  Updating = true;
  const TWv3UserFunctionsSet& functions = VarsAndFuncs.UserFunctions;
  if (i >= 0 && i < functions.Count()) {
    TWv3UserFunction& f = *functions.At(i);
    const QString caption =
        f.Fixed ? TrimTrailingBlanks(FunctionParametersCaption) + QStringLiteral(" ") +
                      LibraryText(TextEditLockedByConnection) + QStringLiteral(" ")
                : FunctionParametersCaption;
    Edit1->setText(Utf8ToUStr(f.Title));
    Memo1->setPlainText(BodyToMemoText(f.Body));
    // isHidden tells whether the field itself was hidden. isVisible would also be false while
    // another tab is in front.
    if (!ComboBox1->isHidden()) {
      // The list is refilled before the selection, because the variables may have changed since
      // the last function was shown.
      FillConnectionVarList();
      SelectComboItem(ComboBox1, f.UseAltConnVar ? f.AltConnVar : f.ConnVar);
    }
    Edit2->setText(Utf8ToUStr(f.ResultVar));
    CB_ReturnType->setCurrentIndex(ReturnTypeSlot(f.ReturnType));
    CheckResultVar(i, false);
    CheckConnectionVar(false);
    const bool free = !f.Fixed && !AllLocked && !ReadOnly;
    CB_UseFirstLineAsTitle->setEnabled(free);
    CB_UseFirstLineAsTitle->setChecked(f.FirstLineTitle);
    // With the first line used as title, the title field only mirrors the memo and is closed to
    // typing.
    Edit1->setEnabled(free && !f.FirstLineTitle);
    Memo1->setEnabled(free);
    Edit2->setEnabled(free);
    CB_ReturnType->setEnabled(free && CB_ReturnType->count() > 1);
    // A function with an alternative connection variable keeps this choice open even when it is
    // fixed or all is locked; only ReadOnly closes it.
    ComboBox1->setEnabled(free || (f.UseAltConnVar && !ReadOnly));
    if (GB_FunctionParameters->title() != caption) GB_FunctionParameters->setTitle(caption);
    const QString item = f.ListCaption(i);
    if (ListBox1->item(i)->text() != item) ListBox1->item(i)->setText(item);
  } else {
    Edit1->clear();
    Edit2->clear();
    Memo1->clear();
    ComboBox1->setCurrentIndex(-1);
    CB_UseFirstLineAsTitle->setChecked(false);
    CB_ReturnType->setCurrentIndex(ReturnTypeIndex[0]);
    SpeedButton1->setVisible(!Edit2->isHidden());
    GB_FunctionParameters->setTitle(FunctionParametersCaption);
  }
  EditsPending = false;
  // From here on ApplyFunctionEdits writes to this function. It must change together with the
  // field contents, or edits would land in another function.
  ShownFunction = i;
  Updating = was;
}

// Writes the fields into the function at ShownFunction, not at the current row: when the row
// changes, the list has already moved while the fields still show the old function. It does
// nothing while Updating is set, so callers must run it before they raise the guard.
void TVarFuncSetupForm::ApplyFunctionEdits() {
  TWv3UserFunctionsSet& functions = VarsAndFuncs.UserFunctions;
  if (Updating || ShownFunction < 0 || ShownFunction >= functions.Count() || !EditsPending) return;
  TWv3UserFunction& f = *functions.At(ShownFunction);
  // Kept because the rename below needs both the old and the new name.
  const std::string old = f.ResultVar;
  f.FirstLineTitle = CB_UseFirstLineAsTitle->isChecked();
  const QStringList lines = MemoLines(Memo1);
  f.Title = f.FirstLineTitle ? FirstNonEmptyLineUtf8(&lines) : UStrToUtf8(Edit1->text());
  f.Body = MemoTextToBody(Memo1->toPlainText());
  // The name goes to whichever of the two fields ShowFunction read it from. With the field hidden,
  // ConnVar is emptied and AltConnVar is left alone.
  if (!ComboBox1->isHidden()) {
    const std::string conn = UStrToUtf8(ComboBox1->currentText());
    (f.UseAltConnVar ? f.AltConnVar : f.ConnVar) = conn;
  } else {
    f.ConnVar.clear();
  }
  f.ResultVar = UStrToUtf8(Edit2->text().trimmed());
  if (!CB_ReturnType->isHidden()) {
    const int index = CB_ReturnType->currentIndex();
    // The slots for B and 3 may be -1 when the type is not offered, and an empty combo also has
    // index -1. The test for index >= 0 keeps the two from matching: with slots 0, 1, 2, -1, -1
    // and index -1 the result is D.
    f.ReturnType = index == ReturnTypeIndex[3] && index >= 0   ? 'B'
                   : index == ReturnTypeIndex[4] && index >= 0 ? '3'
                   : index == ReturnTypeIndex[2]               ? 'A'
                   : index == ReturnTypeIndex[1]               ? 'M'
                                                               : 'D';
  }
  if (QListWidgetItem* item = ListBox1->item(ShownFunction)) {
    const bool was = Updating;
    Updating = true;
    item->setText(f.ListCaption(ShownFunction));
    Updating = was;
  }
  // A changed result name is carried over to its other uses. An emptied name is carried over only
  // if the old one is in neither variable list: clearing "y" while "y" is a listed variable
  // renames nothing. The rename comes last in the condition, so it runs only when the other tests
  // pass.
  if (f.ResultVar != old &&
      (!f.ResultVar.empty() || (!VarsAndFuncs.NumVars.FindByName(old) &&
                                !VarsAndFuncs.SimpleVars.FindByName(old))) &&
      VarsAndFuncs.RenameVarEverywhere(old, f.ResultVar, false)) {
    // The output tables are redrawn only after a successful rename, as their rows may show the old
    // name.
    UpdateOutTablesRows();
    FitOutTablesColumns();
    UpdateButtons();
  }
  EditsPending = false;
}

// Rebuilds the captions and restores the row by number, not by function. After an exchange or a
// deletion the caller must select the right row itself.
void TVarFuncSetupForm::FillFunctionList() {
  const bool was = Updating;
  const int selected = ListBox1->currentRow();
  Updating = true;
  ListBox1->clear();
  const TWv3UserFunctionsSet& functions = VarsAndFuncs.UserFunctions;
  for (int32_t i = 0; i < functions.Count(); ++i) ListBox1->addItem(functions.At(i)->ListCaption(i));
  // If row 2 of three was selected and one function was deleted, 2 < 2 fails and no row is
  // restored here; FuncDelButtonClick then picks row 1.
  if (selected < ListBox1->count() && selected != ListBox1->currentRow())
    ListBox1->setCurrentRow(selected);
  Updating = was;
}

// Refills the choices and tries to select the earlier text again. The guard matters here: without
// it, clearing the combo would run ComboBox1Change and store an empty name in the function.
void TVarFuncSetupForm::FillConnectionVarList() {
  if (ComboBox1->isHidden()) return;
  const bool was = Updating;
  Updating = true;
  const std::string kept = UStrToUtf8(ComboBox1->currentText());
  ComboBox1->clear();
  for (const auto& var : VarsAndFuncs.NumVars.Vars)
    ComboBox1->addItem(Utf8ToUStr(TextToDeclString(var->Name)));
  // Unless ConnVarFromList limits the choice to the numeric list, simple variables of type V are
  // offered after it.
  if (!VarsAndFuncs.UserFunctions.ConnVarFromList)
    for (const auto& var : VarsAndFuncs.SimpleVars.Vars)
      if (var->Type == 'V') ComboBox1->addItem(Utf8ToUStr(TextToDeclString(var->Name)));
  SelectComboItem(ComboBox1, kept);
  Updating = was;
}

// Checks the text in the field, not the stored name; functionIndex tells the uniqueness check
// which function the name belongs to. An empty name passes without that check when the result is
// optional.
bool TVarFuncSetupForm::CheckResultVar(int functionIndex, bool showMessage) {
  const QString name = Edit2->text().trimmed();
  const bool ok = (VarsAndFuncs.UserFunctions.ResultVarOptional && name.isEmpty()) ||
                  VarsAndFuncs.CheckUserNameUnique(true, name, nullptr, functionIndex, nullptr,
                                                   PageControl1->tabText(PageControl1->indexOf(FuncTabSheet)),
                                                   showMessage, 0, true);
  // A missing but required name shows the button without marking the field as refused.
  MarkRefusedField(Edit2, !ok && !name.isEmpty());
  SpeedButton1->setVisible(!ok);
  return ok;
}

bool TVarFuncSetupForm::CheckConnectionVar(bool showMessage) {
  const bool ok =
      VarsAndFuncs.CheckConnVarName(ComboBox1->currentText().trimmed(), QString(), showMessage, 1);
  MarkRefusedField(ComboBox1, !ok);
  SpeedButton2->setVisible(!ok);
  return ok;
}

// setCurrentRow sends no signal when the row is already current, so the fields are reloaded
// explicitly.
void TVarFuncSetupForm::SelectFunction(int index) {
  ListBox1->setCurrentRow(index);
  ShowFunction();
  UpdateButtons();
}

void TVarFuncSetupForm::ListBox1Click() {
  if (!Updating) {
    // Must come before ShowFunction, which overwrites the fields and moves ShownFunction to the
    // new row.
    ApplyFunctionEdits();
    ShowFunction();
  }
  UpdateButtons();
}

// Shared by the title, return type and connection fields. The flag is set first because
// ApplyFunctionEdits returns at once without it.
void TVarFuncSetupForm::FuncChangeToList() {
  EditsPending = true;
  ApplyFunctionEdits();
}

void TVarFuncSetupForm::Memo1Change() {
  if (Updating) return;
  // The body is only marked as changed here and is converted and stored later.
  EditsPending = true;
  if (CB_UseFirstLineAsTitle->isChecked()) {
    // Keeps the title's change signal from calling FuncChangeToList, which would store the whole
    // function on each typed letter.
    Updating = true;
    const QStringList lines = MemoLines(Memo1);
    Edit1->setText(FirstNonEmptyLine(&lines));
    Updating = false;
  }
}

// A negative interval means there is nothing to type, and the timer is not started.
void TVarFuncSetupForm::Memo1Enter() {
  const int32_t interval = StartFunctionTyping(Memo1->isEnabled(), Memo1->isReadOnly());
  if (interval < 0) return;
  Timer1->setInterval(interval);
  Timer1->start();
}

// Each tick appends one step to the memo, and an empty step stops the timer. The insertion raises
// textChanged, so the text is marked as an edit like typed input.
void TVarFuncSetupForm::Timer1Timer() {
  const std::string step = TakeTypingStep();
  if (step.empty()) {
    Timer1->stop();
    return;
  }
  // Moving to the end also drops any selection, which insertPlainText would otherwise replace.
  Memo1->moveCursor(QTextCursor::End);
  Memo1->insertPlainText(Utf8ToUStr(step));
  Memo1->moveCursor(QTextCursor::End);
}

void TVarFuncSetupForm::CB_UseFirstLineAsTitleClick() {
  EditsPending = true;
  if (Updating) return;
  Updating = true;
  if (CB_UseFirstLineAsTitle->isChecked()) {
    const QStringList lines = MemoLines(Memo1);
    Edit1->setText(FirstNonEmptyLine(&lines));
  } else {
    // Unticking empties the title, so the user starts a new one; if nothing is typed, the next
    // write-back stores an empty title.
    Edit1->clear();
  }
  Updating = false;
  Edit1->setEnabled(CB_UseFirstLineAsTitle->isEnabled() && !CB_UseFirstLineAsTitle->isChecked());
}

void TVarFuncSetupForm::Edit2Change() {
  if (Updating) return;
  EditsPending = true;
  CheckResultVar(ListBox1->currentRow(), false);
}

// A pick from a fixed list is complete and is checked at once. In an editable field a name may be
// half typed, so only the refusal mark is removed and the check waits for ComboBox1Exit. The value
// is stored in both cases.
void TVarFuncSetupForm::ComboBox1Change() {
  if (Updating) return;
  if (!ComboBox1->isEditable())
    CheckConnectionVar(false);
  else if (SpeedButton2->isVisible() || !SpeedButton2->isHidden())
    MarkRefusedField(ComboBox1, false);
  FuncChangeToList();
}

void TVarFuncSetupForm::ComboBox1Exit() {
  if (ComboBox1->isEditable()) CheckConnectionVar(false);
}

void TVarFuncSetupForm::FuncAddButtonClick() {
  if (AllLocked) return;
  // Has to precede the guard below, under which it would do nothing.
  ApplyFunctionEdits();
  Updating = true;
  TWv3UserFunctionsSet& functions = VarsAndFuncs.UserFunctions;
  TWv3UserFunction* f = functions.AddNew();
  // The count already includes the new function: the third one gets the number 2.
  f->Title = UStrToUtf8(NewFunctionTitle) + " " + std::to_string(functions.Count() - 1);
  FillFunctionList();
  ListBox1->setCurrentRow(ListBox1->count() - 1);
  ShowFunction();
  UpdateButtons();
  Updating = false;
}

// Pending edits are not stored first, since they belong to the function being removed;
// ShowFunction clears them. At least one function remains in the set.
void TVarFuncSetupForm::FuncDelButtonClick() {
  TWv3UserFunctionsSet& functions = VarsAndFuncs.UserFunctions;
  const int i = ListBox1->currentRow();
  if (functions.Count() < 2 || !FuncDelButton->isEnabled()) return;
  // After the deletion ShownFunction is out of date until ShowFunction runs; the guard keeps edits
  // from being written by that old index.
  Updating = true;
  if (functions.Delete(i)) {
    FillFunctionList();
    // The row that moved up into the gap is selected, or the new last one: deleting row 2 of three
    // selects row 1.
    ListBox1->setCurrentRow(std::min(i, ListBox1->count() - 1));
    ShowFunction();
    UpdateButtons();
  }
  Updating = false;
}

void TVarFuncSetupForm::FuncUpButtonClick() {
  const int i = ListBox1->currentRow();
  ApplyFunctionEdits();
  Updating = true;
  if (i > 0 && VarsAndFuncs.UserFunctions.Exchange(i, i - 1)) {
    FillFunctionList();
    // The selection follows the moved function: from row 2 it goes to row 1.
    ListBox1->setCurrentRow(i - 1);
    ShowFunction();
    UpdateButtons();
  }
  Updating = false;
}

void TVarFuncSetupForm::FuncDownButtonClick() {
  const int i = ListBox1->currentRow();
  ApplyFunctionEdits();
  Updating = true;
  // The upper bound is not tested here, so for the last row the move depends on Exchange returning
  // false.
  if (i >= 0 && VarsAndFuncs.UserFunctions.Exchange(i, i + 1)) {
    FillFunctionList();
    ListBox1->setCurrentRow(i + 1);
    ShowFunction();
    UpdateButtons();
  }
  Updating = false;
}

void TVarFuncSetupForm::B_InternalFunctionsClick() {
  // The form works on the stored function, so the memo's text has to be written there before it
  // opens.
  ApplyFunctionEdits();
  const int i = ListBox1->currentRow();
  TWv3UserFunctionsSet& functions = VarsAndFuncs.UserFunctions;
  if (i < 0 || i >= functions.Count()) return;
  int result = 0;
  {
    TInnerFunctionsForm form(this, functions.At(i));
    result = ShowBlockModal(&form, nullptr);
  }
  // Once no function has inner functions and they are not set to be shown, the button disappears.
  if (!functions.ShowInnerFunctions && !functions.AnyHasInner()) {
    B_InternalFunctions->hide();
    UpdateButtons();
  }
  // The dialog was accepted, so the memo is reloaded from the stored body. The guard keeps this
  // from counting as a user edit.
  if (result == 1) {
    const bool was = Updating;
    Updating = true;
    Memo1->setPlainText(BodyToMemoText(functions.At(i)->Body));
    Updating = was;
  }
}

void TVarFuncSetupForm::B_FuncServParamsClick() {
  {
    // The first flag passes on whether the window is locked or read-only.
    TServVarsForm form(this, AllLocked || ReadOnly, &VarsAndFuncs);
    ShowBlockModal(&form, nullptr);
  }
  // With the last service parameter gone, the button and the separator line are hidden too.
  if (VarsAndFuncs.ServVars.Count() == 0) {
    B_FuncServParams->hide();
    Bevel3->hide();
    UpdateButtons();
  }
}

}  // namespace wv3
