/*
 * Edits the inner functions of one user function on a private copy, Work, which is written back to
 * Edited when OK accepts it. The list picks a function, ShowInnerFunction loads it into the fields
 * and StoreInnerFunction writes the fields back before another one is shown. Shown is the index
 * the fields belong to, which may differ from the list's current row for a moment. Changed tells
 * whether there is anything to store, and Updating keeps the signals of programmatic changes from
 * being taken for user edits.
 */
#include "windows/forms/inner_functions_form.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "foundation/utf_codec.h"
#include "interface_group_holder.h"
#include "library_messages.h"
#include "service_table.h"
#include "text_helpers.h"
#include "ui/font_replacement.h"
#include "ui/form_translation.h"
#include "ui/screen_centre.h"
#include "ui/window_keys.h"
#include "windows/forms/form_parts.h"
#include "windows/forms/var_list_frame.h"

namespace wv3 {

namespace {

constexpr int32_t kExclamation = 48;
constexpr int32_t kYesNoExclamation = 52;
constexpr int32_t kYes = 6;

QToolButton* ListButton(QWidget* parent, const char* name, const char* text, const char* hint) {
  auto* button = Named(new QToolButton(parent), name);
  button->setText(QString::fromUtf8(text));
  button->setToolTip(QString::fromUtf8(hint));
  return button;
}

bool StartsWithIgnoringCase(const std::string& text, const char* start) {
  return QString::fromStdString(text).startsWith(QLatin1String(start), Qt::CaseInsensitive);
}

// Goes through a temporary variable so that the return types are named by the same VarTypeName as
// variables are.
QString TypeName(char type, char kind) {
  TWv3UserVar var;
  var.Type = type;
  var.ValueKind = kind;
  return VarTypeName(var);
}

}  // namespace

// Controls are built and laid out first, then translated, then filled from the function. The
// signals are connected last, so the initial filling cannot reach the handlers.
TInnerFunctionsForm::TInnerFunctionsForm(QWidget* owner, TWv3UserFunction* function)
    : QDialog(owner), Edited(function) {
  setObjectName(QStringLiteral("InnerFunctionsForm"));
  setWindowTitle(QStringLiteral("Внутренние функции"));
  GB_FuncList = Named(new QGroupBox(QStringLiteral(" Функции "), this), "GB_FuncList");
  ListBox1 = Named(new QListWidget(GB_FuncList), "ListBox1");
  FuncAddButton = ListButton(GB_FuncList, "FuncAddButton", "+", "Добавить");
  FuncUpButton = ListButton(GB_FuncList, "FuncUpButton", "↑", "Наверх");
  FuncDownButton = ListButton(GB_FuncList, "FuncDownButton", "↓", "Вниз");
  FuncDelButton = ListButton(GB_FuncList, "FuncDelButton", "×", "Удалить");
  GB_FuncParams = Named(
      new QGroupBox(QStringLiteral(" Название, текст, параметры и вычисляемая переменная "), this),
      "GB_FuncParams");
  L_FuncCallName = Named(new QLabel(QStringLiteral("Имя функции для вызова:"), GB_FuncParams), "L_FuncCallName");
  Label5 = Named(new QLabel(GB_FuncParams), "Label5");
  Edit3 = Named(new QLineEdit(GB_FuncParams), "Edit3");
  SpeedButton2 = ListButton(GB_FuncParams, "SpeedButton2", "?", "");
  L_FuncTitle = Named(new QLabel(QStringLiteral("Название:"), GB_FuncParams), "L_FuncTitle");
  Edit1 = Named(new QLineEdit(GB_FuncParams), "Edit1");
  ParamsFrame = Named(new TVarListFrame(GB_FuncParams), "ParamsFrame");
  ParamsFrame->setMinimumHeight(120);
  L_FuncSourceCode = Named(new QLabel(QStringLiteral("Текст функции на языке C:"), GB_FuncParams), "L_FuncSourceCode");
  Memo1 = Named(FunctionCodeMemo(GB_FuncParams), "Memo1");
  L_ReturnType = Named(new QLabel(QStringLiteral("Возвращаемый тип:"), GB_FuncParams), "L_ReturnType");
  CB_ReturnType = Named(new QComboBox(GB_FuncParams), "CB_ReturnType");
  L_ResultVar = Named(new QLabel(QStringLiteral("Переменная-результат:"), GB_FuncParams), "L_ResultVar");
  Edit2 = Named(new QLineEdit(GB_FuncParams), "Edit2");
  SpeedButton1 = ListButton(GB_FuncParams, "SpeedButton1", "?", "");
  L_None = Named(new QLabel(QStringLiteral("(нет)"), GB_FuncParams), "L_None");
  L_None->setAlignment(Qt::AlignCenter);
  Button1 = Named(new QPushButton(QStringLiteral("OK"), this), "Button1");
  Button2 = Named(new QPushButton(QStringLiteral("Отмена"), this), "Button2");
  Button1->setDefault(true);

  auto* listLayout = new QHBoxLayout(GB_FuncList);
  listLayout->addWidget(ListBox1, 1);
  auto* listButtons = new QVBoxLayout;
  for (QToolButton* b : {FuncAddButton, FuncUpButton, FuncDownButton, FuncDelButton})
    listButtons->addWidget(b);
  listButtons->addStretch();
  listLayout->addLayout(listButtons);
  auto* params = new QGridLayout(GB_FuncParams);
  auto* callRow = new QHBoxLayout;
  callRow->setSpacing(0);
  callRow->addWidget(Label5);
  callRow->addWidget(Edit3, 1);
  callRow->addWidget(SpeedButton2);
  params->addWidget(L_FuncCallName, 0, 0);
  params->addLayout(callRow, 0, 1);
  params->addWidget(L_FuncTitle, 1, 0);
  params->addWidget(Edit1, 1, 1);
  params->addWidget(ParamsFrame, 2, 0, 1, 2);
  params->addWidget(L_FuncSourceCode, 3, 0, 1, 2);
  params->addWidget(Memo1, 4, 0, 1, 2);
  params->addWidget(L_ReturnType, 5, 0);
  params->addWidget(CB_ReturnType, 5, 1);
  auto* resultRow = new QHBoxLayout;
  resultRow->addWidget(Edit2, 1);
  resultRow->addWidget(SpeedButton1);
  params->addWidget(L_ResultVar, 6, 0);
  params->addLayout(resultRow, 6, 1);
  // Covers all seven rows and both columns, the same cells as the detail fields. SetDetailsVisible
  // shows either this label or the fields.
  params->addWidget(L_None, 0, 0, 7, 2);
  params->setRowStretch(4, 1);
  auto* top = new QHBoxLayout;
  GB_FuncList->setFixedWidth(185);
  top->addWidget(GB_FuncList);
  top->addSpacing(7);
  top->addWidget(GB_FuncParams, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(Button1);
  buttons->addWidget(Button2);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top, 1);
  layout->addLayout(buttons);
  resize(692, 468);
  CentreOnScreenAtFirstShow(this);

  ParamList.Title = QStringLiteral("Параметры функции");
  TInterfaceGroupHolder holder;
  TranslateFormByGroup(holder, this, Button1, Button2, nullptr, "TInnerFunctionsForm");
  ParamList.Title = holder.ObjectText("FuncParamGrid", 2, ParamList.Title);
  ParamList.ColCount = 3;
  ParamList.ColCodes = "1NT";
  ParamList.ColTitles = {holder.ObjectText("FuncParamNumberCol", 2, QStringLiteral("№ в списке")),
                         holder.ObjectText("FuncParamNameCol", 2, QStringLiteral("Имя")),
                         holder.ObjectText("FuncParamTypeCol", 2, QStringLiteral("Тип"))};
  TitlePrefix = UStrToUtf8(holder.ObjectText("_NewFunctionPrefix", 2, QStringLiteral("Функция")));
  ApplyFontReplacement(this);
  InstallWindowKeys(this, nullptr);
  // Set after the translation, so the label shows the very prefix CheckInnerName puts before a
  // call name.
  Label5->setText(QStringLiteral("_f_"));

  ReadOnly = Edited && Edited->Fixed;
  if (Edited) {
    // The inner functions and the body are copied, so Cancel, which ends with done(2), leaves
    // Edited as it was.
    Work.CopyInnerFrom(*Edited);
    Work.Body = Edited->Body;
    if (!Edited->Title.empty())
      setWindowTitle(windowTitle() + QStringLiteral(": ") + Utf8ToUStr(Edited->Title));
  }
  // The order must follow kReturnTypes: ShowInnerFunction and StoreInnerFunction convert between a
  // type and its position here by index alone.
  CB_ReturnType->addItems({TypeName('V', 'D'), TypeName('M', 'D'), TypeName('A', 'D'),
                           TypeName('V', 'B'), TypeName('V', '3')});
  if (ReadOnly)
    for (QWidget* w : {static_cast<QWidget*>(Edit3), static_cast<QWidget*>(Edit1),
                       static_cast<QWidget*>(Memo1), static_cast<QWidget*>(Edit2),
                       static_cast<QWidget*>(CB_ReturnType)})
      w->setEnabled(false);
  RefreshFunctionList();
  if (ListBox1->count() > 0) ListBox1->setCurrentRow(0);
  ShowInnerFunction();
  Updating = false;
  UpdateListButtons();

  connect(ListBox1, &QListWidget::currentRowChanged, this, [this] { ListBox1Click(); });
  connect(FuncAddButton, &QToolButton::clicked, this, [this] { FuncAddButtonClick(); });
  connect(FuncUpButton, &QToolButton::clicked, this, [this] { FuncUpButtonClick(); });
  connect(FuncDownButton, &QToolButton::clicked, this, [this] { FuncDownButtonClick(); });
  connect(FuncDelButton, &QToolButton::clicked, this, [this] { FuncDelButtonClick(); });
  auto edited = [this] {
    if (!Updating) Changed = true;
  };
  connect(Edit1, &QLineEdit::textChanged, this, edited);
  connect(Memo1, &QPlainTextEdit::textChanged, this, edited);
  connect(CB_ReturnType, &QComboBox::currentIndexChanged, this, edited);
  // The name is checked at each keystroke without messages; the mark and the "?" button tell the
  // user, and a click on that button runs the same check with its message.
  connect(Edit2, &QLineEdit::textChanged, this, [this] {
    if (Updating) return;
    Changed = true;
    CheckResultVar(false);
  });
  connect(Edit3, &QLineEdit::textChanged, this, [this] {
    if (Updating) return;
    Changed = true;
    CheckCallName(Shown, false);
  });
  connect(SpeedButton1, &QToolButton::clicked, this, [this] { CheckResultVar(true); });
  connect(SpeedButton2, &QToolButton::clicked, this, [this] { CheckCallName(Shown, true); });
  connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
  connect(Button2, &QPushButton::clicked, this, [this] { done(2); });
}

// The parameter frame reports edits of the list by a notice instead of a signal. Without this,
// StoreInnerFunction would take a function with changed parameters alone for unchanged.
bool TInnerFunctionsForm::event(QEvent* event) {
  if (NoticeOfEvent(event) == NoticeListChanged) {
    Changed = true;
    return true;
  }
  return QDialog::event(event);
}

// Clearing the list loses its current row, so callers that need one must set it afterwards. The
// previous Updating is restored rather than cleared, because some callers are already inside an
// update of their own.
void TInnerFunctionsForm::RefreshFunctionList() {
  const bool was = Updating;
  Updating = true;
  ListBox1->clear();
  for (int32_t i = 0; i < Work.InnerCount(); ++i)
    ListBox1->addItem(Utf8ToUStr(Work.InnerAt(i)->CallIdentifier()));
  Updating = was;
}

// Loads the current row into the fields, or empties and hides them when there is no row. It
// overwrites whatever the fields held, so edits worth keeping must be stored before the call.
void TInnerFunctionsForm::ShowInnerFunction() {
  const bool was = Updating;
  Updating = true;
  const int i = ListBox1->currentRow();
  if (i >= 0 && i < Work.InnerCount()) {
    const TWv3GeneralUserFunction& f = *Work.InnerAt(i);
    Edit1->setText(Utf8ToUStr(f.Title));
    Edit3->setText(Utf8ToUStr(f.Name));
    Memo1->setPlainText(BodyToMemoText(f.Body));
    Edit2->setText(Utf8ToUStr(f.ResultVar));
    // A return type outside the table shows as the first entry.
    const auto found = std::find(kReturnTypes.begin(), kReturnTypes.end(), f.ReturnType);
    CB_ReturnType->setCurrentIndex(found == kReturnTypes.end() ? 0 : int(found - kReturnTypes.begin()));
    f.Params.CopyToVarList(&ParamList);
    // Order remembers the position each parameter had when loaded; StoreInnerFunction compares it
    // with the position at that time to find moved parameters.
    for (int32_t k = 0; k < ParamList.Count(); ++k) ParamList.At(k)->Order = k;
    ParamsFrame->Fill(&ParamList, nullptr, ReadOnly, false, this, NoticeListChanged,
                      NoticeDependentsInner);
    ParamsFrame->AutoSizeColumns();
    SetDetailsVisible(true);
    // Both checks come after the fields are made visible, because they show their "?" button only
    // beside an edit that is not hidden. The row is passed as i, since Shown still holds the
    // previous function here.
    CheckResultVar(false);
    CheckCallName(i, false);
  } else {
    Edit1->clear();
    Edit3->clear();
    Memo1->clear();
    Edit2->clear();
    CB_ReturnType->setCurrentIndex(0);
    ParamList.Clear(true, false);
    ParamsFrame->Fill(&ParamList, nullptr, true, true, this, NoticeListChanged,
                      NoticeDependentsInner);
    SetDetailsVisible(false);
  }
  // Filling the controls and the list is not an edit, so both flags are cleared once everything is
  // loaded.
  ParamList.Modified = false;
  Changed = false;
  Shown = i;
  Updating = was;
}

void TInnerFunctionsForm::SetDetailsVisible(bool visible) {
  // Returns early only when label and fields both have the wanted state. A new window has neither
  // hidden, so its first call goes on in either case.
  if (!L_None->isHidden() == !visible && Edit1->isHidden() == !visible) return;
  for (QWidget* w : {static_cast<QWidget*>(L_FuncCallName), static_cast<QWidget*>(Edit3),
                     static_cast<QWidget*>(Label5), static_cast<QWidget*>(L_FuncTitle),
                     static_cast<QWidget*>(L_FuncSourceCode), static_cast<QWidget*>(L_ResultVar),
                     static_cast<QWidget*>(Edit1), static_cast<QWidget*>(Memo1),
                     static_cast<QWidget*>(Edit2), static_cast<QWidget*>(L_ReturnType),
                     static_cast<QWidget*>(CB_ReturnType), static_cast<QWidget*>(ParamsFrame)})
    w->setVisible(visible);
  // The "?" buttons are only hidden here; showing them is left to CheckResultVar and
  // CheckCallName, which know whether the name is refused.
  if (!visible) {
    SpeedButton1->hide();
    SpeedButton2->hide();
  }
  L_None->setVisible(!visible);
}

// Writes the fields to the function at Shown, not to the list's current row. It does nothing while
// Updating is set, so callers must run it before they raise that flag.
void TInnerFunctionsForm::StoreInnerFunction() {
  if (Updating || Shown < 0 || Shown >= Work.InnerCount() || !Changed || ReadOnly) return;
  TWv3GeneralUserFunction& f = *Work.InnerAt(Shown);
  f.Title = UStrToUtf8(Edit1->text());
  f.Body = MemoTextToBody(Memo1->toPlainText());
  const std::string oldName = f.Name;
  // The button is hidden while the call name is accepted. With a refused name the function keeps
  // its old one, and the other fields are still stored.
  if (SpeedButton2->isHidden()) f.Name = UStrToUtf8(Edit3->text().trimmed());
  f.ResultVar = UStrToUtf8(Edit2->text().trimmed());
  f.Params.CopyFromVarList(&ParamList);
  const int type = CB_ReturnType->currentIndex();
  f.ReturnType = type >= 0 && type < int(kReturnTypes.size()) ? kReturnTypes[size_t(type)] : 'D';
  if (QListWidgetItem* item = ListBox1->item(Shown)) {
    const bool was = Updating;
    Updating = true;
    item->setText(Utf8ToUStr(f.CallIdentifier()));
    Updating = was;
  }
  Changed = false;
  const std::string newName = f.Name;
  // RenameFunction gets both names, so the old one is saved before the field overwrites it.
  if (newName != oldName) Work.RenameFunction(oldName, newName);
  bool moved = false;
  // Parameters loaded as 0, 1, 2 and then swapped to 1, 0, 2 differ at the first position, so the
  // calls are remapped. This comes after the renaming and therefore uses the new name. The Order
  // values are renewed by ShowInnerFunction, which follows a store unless the window closes.
  for (int32_t k = 0; k < ParamList.Count(); ++k) moved = moved || ParamList.At(k)->Order != k;
  if (moved && !ParamList.Modified) Work.RemapInnerCalls(newName, &ParamList);
}

// The text is formatted with the kind of object and the message key. Both strings are kept in
// locals because the message box receives pointers into their buffers.
void TInnerFunctionsForm::ShowNameMessage(const char* key, const QString& text, int kind) {
  const QString message = FormatObjMessage(text, kind, key);
  const QString caption = windowTitle();
  Svc.zpxMessageBoxW(reinterpret_cast<const ZPX_WCHAR*>(message.utf16()),
                     reinterpret_cast<const ZPX_WCHAR*>(caption.utf16()), kExclamation);
}

// Tests one name and stops at the first rule it breaks, so at most one message appears. The name
// is trimmed first, and an empty one passes only if emptyAllowed is set.
bool TInnerFunctionsForm::CheckInnerName(const std::string& rawName, bool isCallName,
                                         bool showMessages, int kind, bool emptyAllowed) {
  const std::string name = UStrToUtf8(Utf8ToUStr(rawName).trimmed());
  auto fail = [&](const char* key, const QString& text) {
    if (showMessages) ShowNameMessage(key, text, kind);
    return false;
  };
  if (name.empty() && !emptyAllowed)
    return fail("_NameCantBeEmpty", QStringLiteral("$OBJ: имя не может быть пустым"));
  if (name.empty()) return true;
  if (name.find('_') != std::string::npos)
    return fail("_NoUnderscore",
                QStringLiteral("$OBJ: в имени не может содержаться символ подчеркивания, он "
                               "зарезервирован для служебных переменных блока"));
  // The underscore test above had to see the name without this prefix. With it a call name may
  // begin with a digit: "0" is tested as "_f_0", while a result variable "0" is tested as it
  // stands.
  const std::string identifier = isCallName ? "_f_" + name : name;
  if (!Svc.zpxIsValidVarNameA(identifier.c_str(), 0))
    return fail("_BadForC", QStringLiteral("$OBJ: введенное имя не является допустимым в языке C"));
  if (IsReservedWord(identifier))
    return fail("_CKeyword",
                QStringLiteral("$OBJ: введенное имя совпадает с одним из ключевых слов языка C"));
  // The reserved beginnings matter only for names used bare: a result variable "zpxSum" is refused
  // here, but the call name "zpxSum" becomes "_f_zpxSum" and skips both prefix tests.
  if (!isCallName && (StartsWithIgnoringCase(identifier, "zpx") ||
                      StartsWithIgnoringCase(identifier, "tzpx")))
    return fail("_ZPXPrefixInName",
                QStringLiteral("$OBJ: введенное имя не должно начинаться с \"zpx\" или \"tzpx\" в "
                               "любом регистре для исключения конфликтов со стандартными "
                               "функциями и типами ZPX и обслуживающих библиотек"));
  if (!isCallName && StartsWithIgnoringCase(identifier, "Wv3"))
    return fail("_Wv3PrefixInName",
                QStringLiteral("$OBJ: введенное имя не должно начинаться с \"Wv3\" для "
                               "исключения конфликтов со стандартными идентификаторами "
                               "служебных библиотек"));
  return true;
}

// An empty result variable is accepted. The outcome is shown by the yellow mark and the "?" button
// as well as returned.
bool TInnerFunctionsForm::CheckResultVar(bool showMessages) {
  const std::string name = UStrToUtf8(Edit2->text().trimmed());
  const bool ok = name.empty() || CheckInnerName(name, false, showMessages, ObjValueVariable, true);
  MarkRefusedField(Edit2, !ok);
  // isHidden rather than isVisible, because the constructor runs this check before the window is
  // on screen, when isVisible would still be false.
  SpeedButton1->setVisible(!Edit2->isHidden() && !ok);
  return ok;
}

// Adds to the rules of CheckInnerName that no other inner function has this name. `position` is
// the function being edited, which is skipped so that its own stored name does not count as a
// duplicate. The comparison is exact, so names differing in case are distinct.
bool TInnerFunctionsForm::CheckCallName(int position, bool showMessages) {
  const std::string name = UStrToUtf8(Edit3->text().trimmed());
  bool ok = CheckInnerName(name, true, showMessages, ObjFunction, false);
  for (int32_t i = 0; ok && i < Work.InnerCount(); ++i) {
    if (i == position || Work.InnerAt(i)->Name != name) continue;
    ok = false;
    if (showMessages)
      ShowNameMessage("_InUseAny", QStringLiteral("$OBJ: введенное имя уже используется"), ObjFunction);
  }
  MarkRefusedField(Edit3, !ok);
  SpeedButton2->setVisible(!Edit3->isHidden() && !ok);
  return ok;
}

// Of three rows, row 0 can only go down, row 2 only up, and row 1 both ways; with no current row
// (-1) only adding remains, and a fixed function allows none of these.
void TInnerFunctionsForm::UpdateListButtons() {
  const int i = ListBox1->currentRow();
  const int n = ListBox1->count();
  FuncAddButton->setEnabled(!ReadOnly);
  FuncUpButton->setEnabled(!ReadOnly && i > 0);
  FuncDownButton->setEnabled(!ReadOnly && i >= 0 && i < n - 1);
  FuncDelButton->setEnabled(!ReadOnly && i >= 0);
}

// The list has already moved to the new row, but Shown still names the old one, so the fields are
// stored where they came from before the new function is loaded. During an update only the buttons
// follow.
void TInnerFunctionsForm::ListBox1Click() {
  if (!Updating) {
    StoreInnerFunction();
    ShowInnerFunction();
  }
  UpdateListButtons();
}

// Expects the caller to have set Updating, so that changing the row does not start a store and a
// second load through ListBox1Click. The flag is then cleared and the row loaded once. A row of -1
// leaves the details hidden.
void TInnerFunctionsForm::SelectAndShow(int row) {
  RefreshFunctionList();
  ListBox1->setCurrentRow(row);
  Updating = false;
  ShowInnerFunction();
  UpdateListButtons();
}

void TInnerFunctionsForm::FuncAddButtonClick() {
  if (ReadOnly) return;
  // Must precede Updating = true, or the store would return at once and the edits in the fields
  // would be lost.
  StoreInnerFunction();
  Updating = true;
  TWv3GeneralUserFunction* f = Work.AddNewInner();
  f->Name = Work.UniqueInnerName("0", nullptr);
  // The title is built from the call identifier, so the name has to be set first.
  f->Title = TitlePrefix + " " + f->CallIdentifier();
  SelectAndShow(Work.InnerCount() - 1);
}

void TInnerFunctionsForm::FuncDelButtonClick() {
  const int i = ListBox1->currentRow();
  if (ReadOnly || Work.InnerCount() == 0 || i < 0 || i >= Work.InnerCount()) return;
  // A function whose identifier is found in use is deleted only after a Yes; an unused one goes
  // without a question.
  if (Work.BodyUsesName(Work.InnerAt(i)->CallIdentifier()) &&
      ShowLibraryMessage("DeleteInnerFunction",
                         QStringLiteral("Эта функция используется в других функциях. Удалить ее?"),
                         windowTitle(), kYesNoExclamation) != kYes)
    return;
  Updating = true;
  Work.DeleteInner(i);
  // The fields still hold the deleted function, while its index may now belong to the next one; -1
  // keeps them from being stored there.
  Shown = -1;
  // Stays at the same index, or takes the new last row: deleting index 2 of three selects 1, and
  // deleting the only function gives -1.
  SelectAndShow(i < Work.InnerCount() ? i : Work.InnerCount() - 1);
}

// Neither stores nor reloads: the fields stay with the same function, unsaved edits included, and
// only its index changes.
void TInnerFunctionsForm::FuncUpButtonClick() {
  const int i = ListBox1->currentRow();
  if (ReadOnly || i <= 0) return;
  Updating = true;
  if (!Work.ExchangeInner(i, i - 1)) {
    Updating = false;
    return;
  }
  // Shown follows the moved function; otherwise the next store would write its fields into the
  // neighbour it changed places with.
  if (Shown == i) Shown = i - 1;
  RefreshFunctionList();
  ListBox1->setCurrentRow(i - 1);
  Updating = false;
  UpdateListButtons();
}

void TInnerFunctionsForm::FuncDownButtonClick() {
  const int i = ListBox1->currentRow();
  if (ReadOnly || i < 0 || i + 1 >= Work.InnerCount()) return;
  // Keeps setCurrentRow below from running the store and load of ListBox1Click. It must be cleared
  // on the failing path too, or later edits would be ignored.
  Updating = true;
  if (!Work.ExchangeInner(i, i + 1)) {
    Updating = false;
    return;
  }
  if (Shown == i) Shown = i + 1;
  RefreshFunctionList();
  ListBox1->setCurrentRow(i + 1);
  Updating = false;
  UpdateListButtons();
}

void TInnerFunctionsForm::Button1Click() {
  // A refused call name in the field would be dropped by storing: it is
  // reported, and the window stays open, rather than closed as if accepted.
  if (!ReadOnly && Shown >= 0 && !Edit3->isHidden() && !CheckCallName(Shown, false)) {
    CheckCallName(Shown, true);
    Edit3->setFocus();
    return;
  }
  StoreInnerFunction();
  // Checks each function again, not just the one in the fields, since names from the loaded
  // function may break the rules as well. The search runs from the last to the first and stops at
  // the first one refused, which is then opened for correction.
  for (int32_t i = Work.InnerCount() - 1; i >= 0; --i) {
    const TWv3GeneralUserFunction& f = *Work.InnerAt(i);
    bool callOk = CheckInnerName(f.Name, true, true, ObjFunction, false);
    for (int32_t k = 0; callOk && k < Work.InnerCount(); ++k)
      if (k != i && Work.InnerAt(k)->Name == f.Name) {
        callOk = false;
        ShowNameMessage("_InUseAny", QStringLiteral("$OBJ: введенное имя уже используется"), ObjFunction);
      }
    // The result variable is tested only once the call name has passed, so one message is shown
    // and callOk alone decides which edit gets the focus.
    const bool resultOk =
        !callOk || f.ResultVar.empty() || CheckInnerName(f.ResultVar, false, true, ObjValueVariable, true);
    if (callOk && resultOk) continue;
    // The row is changed silently and loaded once below; the fields were stored before the loop.
    Updating = true;
    ListBox1->setCurrentRow(i);
    Updating = false;
    ShowInnerFunction();
    UpdateListButtons();
    (callOk ? Edit2 : Edit3)->setFocus();
    return;
  }
  // Reached when no name was refused; until here Edited has not been touched.
  if (Edited) {
    Edited->CopyInnerFrom(Work);
    Edited->Body = Work.Body;
  }
  done(1);
}

}  // namespace wv3
