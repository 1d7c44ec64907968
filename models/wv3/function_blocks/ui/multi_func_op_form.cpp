/*
 * Edits the settings of a block that transforms incoming functions: its inputs, extra arguments, C
 * text, result variable, indexing and appearance. The constructor loads the block's record into
 * the controls and parses its description into a set of variables and functions, which two list
 * frames then edit directly. Operation texts live in the controls and pass to the set on a page
 * change after a code edit, and on OK. The name checks show or hide two "?" buttons, and that
 * visibility decides whether OK is enabled, so a check has to run before UpdateControls. OK writes
 * the record, recomposes the result and sends it on if it changed.
 */
#include "function_blocks/ui/multi_func_op_form.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <QEvent>
#include <QFrame>
#include <algorithm>
#include <cstring>

#include "block_help.h"
#include "block_helpers.h"
#include "interface_group_holder.h"
#include "foundation/utf_codec.h"
#include "library_messages.h"
#include "library_state.h"
#include "service_table.h"
#include "text_helpers.h"
#include "ui/block_modal.h"
#include "ui/font_replacement.h"
#include "ui/page_visibility.h"
#include "ui/form_translation.h"
#include "ui/screen_centre.h"
#include "ui/window_keys.h"
#include "userfuncs/user_name_rules.h"
#include "userfuncs/transfer_functions.h"
#include "function_blocks/ui/function_setup_windows.h"
#include "windows/forms/form_parts.h"
#include "windows/forms/text_rect_frame.h"
#include "windows/forms/var_list_frame.h"

namespace wv3 {

namespace {

// The return type codes in the order of the type names offered in CB_ReturnType; the position of a
// letter here is also its index in ReturnTypeIndex_, so all three must change together.
const char kTypeLetters[] = "DMAB3";

// Nothing is left to apply after the window closes: Button1Click has already stored the record and
// sent the result when the dialog reports Accepted.
int32_t ShowMultiFuncOpWindowModal(ZPX_BLOCKDATA* bd, TMultiFuncOpData& data, bool logical) {
  void* block = bd ? bd->Block : nullptr;
  TMultiFuncOpForm form(logical, kMultiIndexInVar, block, data);
  return ShowBlockModal(&form, block) == QDialog::Accepted ? 1 : 0;
}

QToolButton* SpeedButton(const char* name, const char* text, const QString& hint, QWidget* parent) {
  auto* button = Named(new QToolButton(parent), name);
  button->setText(QString::fromUtf8(text));
  button->setToolTip(hint);
  return button;
}

}  // namespace

// The order of the steps carries weight: controls are built, translated, then loaded; the set is
// parsed before the frames are filled from it; the checks run before UpdateControls reads their
// outcome; and the signals are connected last, so loading does not look like editing. `data` is
// kept by reference and must outlive the form.
TMultiFuncOpForm::TMultiFuncOpForm(bool logical, int32_t indexInput, void* block,
                                   TMultiFuncOpData& data, QWidget* parent)
    : QDialog(parent), Block_(block), Data_(data) {
  setObjectName(QStringLiteral("TMultiFuncOpForm"));
  setWindowTitle(QStringLiteral("Преобразование функций"));
  PageControl1 = Named(new QTabWidget(this), "PageControl1");
  VarTabSheet = Named(new QWidget, "VarTabSheet");
  FuncTabSheet = Named(new QWidget, "FuncTabSheet");
  PostTabSheet = Named(new QWidget, "PostTabSheet");
  PageControl1->addTab(VarTabSheet, QStringLiteral("Функции и параметры"));
  PageControl1->addTab(FuncTabSheet, QStringLiteral("Преобразование"));
  PageControl1->addTab(PostTabSheet, QStringLiteral("Дополнительно"));
  TextRectTabSheet = Named(new QWidget, "TextRectTabSheet");
  PageControl1->addTab(TextRectTabSheet, QStringLiteral("Внешний вид блока"));
  GB_BlockAppearance = Named(new QGroupBox(QStringLiteral(" Внешний вид блока "), TextRectTabSheet),
                             "GB_BlockAppearance");
  TextRectFrame1 = Named(new TTextRectFrame(GB_BlockAppearance), "TextRectFrame1");
  (new QVBoxLayout(GB_BlockAppearance))->addWidget(TextRectFrame1);
  (new QVBoxLayout(TextRectTabSheet))->addWidget(GB_BlockAppearance);

  // The variables tab is laid out by FormResize: the inputs' frame on top,
  // the gap, the arguments' frame below.
  FuncVarListFrame = Named(new TVarListFrame(VarTabSheet), "FuncVarListFrame");
  Panel2 = Named(new QFrame(VarTabSheet), "Panel2");
  Panel2->setFixedHeight(7);
  ParamVarListFrame = Named(new TVarListFrame(VarTabSheet), "ParamVarListFrame");
  // Installed once both frames and the gap exist, because a resize of the tab leads to
  // LayOutVarTab, which uses all three.
  VarTabSheet->installEventFilter(this);

  Edit1 = Named(new QLineEdit, "Edit1");
  Memo1 = FunctionCodeMemo(FuncTabSheet);
  Memo1->setObjectName(QStringLiteral("Memo1"));
  CB_ReturnType = Named(new QComboBox, "CB_ReturnType");
  Edit2 = Named(new QLineEdit, "Edit2");
  SpeedButton1 = SpeedButton("SpeedButton1", "?", QString(), FuncTabSheet);
  auto* operationBox = Named(new QGroupBox(QStringLiteral(" Название, текст и вычисляемая переменная ")),
                             "GB_Operation");
  auto* operation = new QGridLayout(operationBox);
  // The "?" button keeps 2 pixels from its edit.
  auto* resultRow = new QHBoxLayout;
  resultRow->setSpacing(2);
  resultRow->addWidget(Edit2);
  resultRow->addWidget(SpeedButton1);
  operation->addWidget(Named(new QLabel(QStringLiteral("Название:")), "L_FuncTitle"), 0, 0);
  operation->addWidget(Edit1, 0, 1);
  operation->addWidget(Named(new QLabel(QStringLiteral("Текст функции на языке C:")), "L_FuncSourceCode"), 1,
                       0, 1, 2);
  operation->addWidget(Memo1, 2, 0, 1, 2);
  operation->setRowStretch(2, 1);  // the memo takes what the other rows leave
  operation->addWidget(Named(new QLabel(QStringLiteral("Возвращаемый тип:")), "L_ReturnType"), 3, 0);
  operation->addWidget(CB_ReturnType, 3, 1);
  operation->addWidget(Named(new QLabel(QStringLiteral("Переменная-результат:")), "L_ResultVar"), 4, 0);
  operation->addLayout(resultRow, 4, 1);
  (new QVBoxLayout(FuncTabSheet))->addWidget(operationBox);

  auto* indexing = Named(new QGroupBox(QStringLiteral(" Индексирование переменных функции ")), "GB_Indexing");
  RB_IndexingOff = Named(new QRadioButton(QStringLiteral("Не добавлять индекс к переменным")), "RB_IndexingOff");
  RB_IndexingAll = Named(new QRadioButton(QStringLiteral("Добавить индекс ко всем переменным")), "RB_IndexingAll");
  RB_IndexingSel = Named(new QRadioButton(QStringLiteral("Добавить индекс к выбранным переменным")),
                         "RB_IndexingSel");
  CB_IndexingIfConnected = Named(
      new QCheckBox(QStringLiteral("Добавлять индекс только при подключении связи к входу \"Index_in\"")),
      "CB_IndexingIfConnected");
  L_Index = Named(new QLabel(QStringLiteral("Индекс:")), "L_Index");
  Edit3 = Named(new QSpinBox, "Edit3");
  // -1 is a legal value here and is kept, which is why the range does not start at 0.
  Edit3->setRange(-1, 1000);
  ListBox1 = Named(new QListWidget, "ListBox1");
  AddButton = SpeedButton("AddButton", "+", QStringLiteral("Добавить"), this);
  UpButton = SpeedButton("UpButton", "↑", QStringLiteral("Наверх"), this);
  DownButton = SpeedButton("DownButton", "↓", QStringLiteral("Вниз"), this);
  PropButton = SpeedButton("PropButton", "…", QStringLiteral("Параметры"), this);
  DelButton = SpeedButton("DelButton", "×", QStringLiteral("Удалить"), this);
  auto* indexLayout = new QGridLayout(indexing);
  indexLayout->addWidget(RB_IndexingOff, 0, 0, 1, 3);
  indexLayout->addWidget(RB_IndexingAll, 1, 0, 1, 3);
  indexLayout->addWidget(RB_IndexingSel, 2, 0, 1, 3);
  indexLayout->addWidget(CB_IndexingIfConnected, 3, 0, 1, 3);
  indexLayout->addWidget(L_Index, 4, 0);
  indexLayout->addWidget(Edit3, 4, 1);
  indexLayout->addWidget(Named(new QLabel(QStringLiteral("Выбранные для индексирования переменные:")),
                               "L_VarsSelectedForIndexing"),
                         5, 0, 1, 3);
  indexLayout->addWidget(ListBox1, 6, 0, 1, 2);
  auto* listButtons = new QVBoxLayout;
  listButtons->setSpacing(0);
  for (QToolButton* b : {AddButton, UpButton, DownButton, PropButton, DelButton}) listButtons->addWidget(b);
  indexLayout->addLayout(listButtons, 6, 2);

  auto* connVar = Named(new QGroupBox(QStringLiteral(" Переменная связи (для блоков поиска равновесия) ")),
                        "GB_ConnectionVar_Stability");
  CB_SetConnVar = Named(new QCheckBox(QStringLiteral("Установить переменную связи:")), "CB_SetConnVar");
  Edit4 = Named(new QLineEdit, "Edit4");
  SpeedButton2 = SpeedButton("SpeedButton2", "?", QString(), this);
  CB_IndexConnVar = Named(new QCheckBox(QStringLiteral("Добавлять индекс к переменной связи")), "CB_IndexConnVar");
  auto* connLayout = new QGridLayout(connVar);
  connLayout->addWidget(CB_SetConnVar, 0, 0);
  connLayout->addWidget(Edit4, 0, 1);
  connLayout->addWidget(SpeedButton2, 0, 2);
  connLayout->addWidget(CB_IndexConnVar, 1, 0, 1, 3);

  GB_IndexTitle = Named(new QGroupBox(QStringLiteral(" Индексирование названия функции ")), "GB_IndexTitle");
  CB_IndexTitle = Named(new QCheckBox(QStringLiteral("Добавить индекс:")), "CB_IndexTitle");
  CB_IndexPosition = Named(new QComboBox, "CB_IndexPosition");
  // The order is fixed by the record: entry 1 stands for IndexTitleRepl, and UpdateControls
  // enables Edit5 for that entry.
  CB_IndexPosition->addItems({QStringLiteral("в конец названия"), QStringLiteral("вместо текста:")});
  Edit5 = Named(new QLineEdit, "Edit5");
  auto* titleLayout = new QHBoxLayout(GB_IndexTitle);
  titleLayout->addWidget(CB_IndexTitle);
  titleLayout->addWidget(CB_IndexPosition);
  titleLayout->addWidget(Edit5);
  // Its three groups stand close together, so that the page fits the
  // window's designed height.
  auto* post = new QVBoxLayout(PostTabSheet);
  post->setContentsMargins(4, 4, 4, 4);
  post->setSpacing(4);
  post->addWidget(indexing);
  post->addWidget(connVar);
  post->addWidget(GB_IndexTitle);

  // The bottom panel places its buttons itself (Panel1Resize).
  Panel1 = Named(new QFrame(this), "Panel1");
  Panel1->setFixedHeight(35);
  Button1 = Named(new QPushButton(QStringLiteral("OK"), Panel1), "Button1");
  Button1->setDefault(true);
  Button2 = Named(new QPushButton(QStringLiteral("Отмена"), Panel1), "Button2");
  HelpButton = Named(new QPushButton(QStringLiteral("Справка"), Panel1), "HelpButton");
  // The x of 0 is provisional, Panel1Resize moves the buttons. Vertically 5 + 25 leaves 5 pixels
  // below in the 35 pixel panel.
  for (QPushButton* b : {Button1, Button2, HelpButton}) b->setGeometry(0, 5, 75, 25);
  Panel1->installEventFilter(this);
  // The pages fill the window above the bottom panel, edge to edge.
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(PageControl1);
  layout->addWidget(Panel1);
  resize(632, 533);
  CentreOnScreenAtFirstShow(this);

  // The window's texts in the interface language, then the texts it keeps
  // for later.
  TInterfaceGroupHolder texts;
  // Comes after all the controls are built, so that they can be found, and before the code below
  // changes L_Index for a connected link, a text the translation would otherwise replace.
  TranslateFormByGroup(texts, this, Button1, Button2, HelpButton, "TMultiFuncOpForm");
  ApplyFontReplacement(this);
  NewVarCaption_ = texts.ObjectText("_NewVarWin", 1, QStringLiteral("Новая переменная"));
  VarNamePrompt_ = texts.ObjectText("_VarName", 1, QStringLiteral("Имя:"));
  EditVarCaption_ = texts.ObjectText("_EditVarWin", 1, QStringLiteral("Переменная"));
  const QString infoHint =
      texts.ObjectText("_FuncInfoButton", 1, QStringLiteral("Показать последнюю поступившую функцию"));
  HelpButton->setVisible(Library.HasBlockHelp);
  InstallWindowKeys(this, HelpButton);

  // A negative `indexInput` skips the search for a link. With a link the index comes from outside,
  // so the field is locked and, on OK, the stored index is left as it was.
  if (indexInput >= 0 && FindInputLinkOfVar(block, indexInput, nullptr)) {
    L_Index->setText(
        texts.ObjectText("L_Index_Conn", 1, QStringLiteral("Индекс (к \"Index_in\" подключена связь):")));
    IndexEditable_ = false;
  }
  RB_IndexingAll->setChecked(Data_.IndexOp == 1);
  RB_IndexingSel->setChecked(Data_.IndexOp == 2);
  // Any other code than 1 or 2 selects "off", and OK then stores it as 0.
  RB_IndexingOff->setChecked(Data_.IndexOp != 1 && Data_.IndexOp != 2);
  // A value out of range is shown as 0 rather than clamped: 2000 gives 0, not 1000.
  if (IndexEditable_) Edit3->setValue(Data_.Index >= -1 && Data_.Index <= 1000 ? Data_.Index : 0);
  ListBox1->addItems(Data_.IndexVars);
  CB_IndexingIfConnected->setChecked(Data_.IndexConn);
  CB_SetConnVar->setChecked(Data_.ConnVarSet);
  Edit4->setText(Utf8ToUStr(Data_.ConnVarName));
  CB_IndexConnVar->setChecked(Data_.ConnVarIndex);
  CB_IndexTitle->setChecked(Data_.IndexTitle);
  CB_IndexPosition->setCurrentIndex(Data_.IndexTitleRepl ? 1 : 0);
  Edit5->setText(Utf8ToUStr(Data_.IndexTitleTxt));

  const QStringList lines = TextToLines(Utf8ToUStr(Data_.Description));
  VarsAndFuncs.LoadFromText(&lines, false);
  VarsAndFuncs.ClearUsedMarks();
  // The two logical types are offered for a logical block, and also when the loaded description
  // already uses parts that are not double, so that such a return type can still be shown.
  const bool logicalTypes = logical || VarsAndFuncs.HasNonDoubleParts();
  // Takes the names from VarTypeName through a throwaway variable, so the combo box shows the same
  // type names as that function gives elsewhere.
  auto typeName = [](char type, char kind) {
    TWv3UserVar var;
    var.Type = type;
    var.ValueKind = kind;
    return VarTypeName(var);
  };
  const QStringList typeNames = {typeName('V', 'D'), typeName('M', 'D'), typeName('A', 'D'),
                                 typeName('V', 'B'), typeName('V', '3')};
  // Records where each type stands in the combo box. A plain block gets the first three, which are
  // "D", "M" and "A" of kTypeLetters; the last two entries of ReturnTypeIndex_ are then not
  // assigned here.
  for (int i = 0; i < (logicalTypes ? 5 : 3); ++i) {
    ReturnTypeIndex_[static_cast<size_t>(i)] = CB_ReturnType->count();
    CB_ReturnType->addItem(typeNames[i]);
  }
  PageControl1->setCurrentWidget(FuncTabSheet);
  // The description keeps the inputs among the variables; they are split off into NumVars so that
  // each frame edits its own list. Button1Click joins them again before saving.
  VarsAndFuncs.MoveParamsToNumVars();
  // Guarantees that function 0 exists; the rest of the class takes At(0) without asking.
  if (VarsAndFuncs.UserFunctions.Count() == 0) VarsAndFuncs.UserFunctions.AddNew();
  const TWv3UserFunction& f = *VarsAndFuncs.UserFunctions.At(0);
  Edit1->setText(Utf8ToUStr(f.Title));
  Memo1->setPlainText(BodyToMemoText(f.Body));
  Edit2->setText(Utf8ToUStr(f.ResultVar));
  const char* letter = std::strchr(kTypeLetters, f.ReturnType);
  // strchr also finds the terminating zero, so a ReturnType of 0 would give position 5, past the
  // five type letters; the second test sends it to entry 0. As an example, 'A' is at position 2
  // and selects the third entry.
  const int typeIndex = letter && f.ReturnType ? ReturnTypeIndex_[static_cast<size_t>(letter - kTypeLetters)] : 0;
  CB_ReturnType->setCurrentIndex(typeIndex >= 0 ? typeIndex : 0);
  CB_ReturnType->setEnabled(CB_ReturnType->count() > 1);
  // The two lists with their columns, at the widths the block keeps.
  TWv3UserVarList& inputs = VarsAndFuncs.NumVars;
  inputs.Title = texts.ObjectText("_FuncInputs", 1, QStringLiteral("Входы обрабатываемых функций"));
  inputs.ColTitles = QStringList{texts.ObjectText("Col_FuncIn", 1, QStringLiteral("Имя входа функции"))};
  inputs.ColCount = 1;
  inputs.ColCodes = "N";
  inputs.ColWidths.ParseList(Utf8ToUStr(Data_.FCols));
  TWv3UserVarList& args = VarsAndFuncs.SimpleVars;
  args.Title = texts.ObjectText("_AdditionalArguments", 1, QStringLiteral("Дополнительные аргументы функции"));
  args.ColTitles = QStringList{texts.ObjectText("Col_Name", 1, QStringLiteral("Имя")),
                               texts.ObjectText("Col_Type", 1, QStringLiteral("Тип")),
                               texts.ObjectText("Col_Value", 1, QStringLiteral("Значение"))};
  args.ColCount = 3;
  args.ColCodes = "NTV";
  args.ColWidths.ParseList(Utf8ToUStr(Data_.VCols));
  // The information button of the inputs is offered by Fill when the
  // callback is there, so it comes first.
  FuncVarListFrame->InfoHint = UStrToUtf8(infoHint);
  FuncVarListFrame->OnInfo = [this](const std::string& name, int, void*) {
    ShowLastReceivedFunction(name);
  };
  FuncVarListFrame->Fill(&VarsAndFuncs.NumVars, &VarsAndFuncs, false, false, this,
                         NoticeListChanged, NoticeDependents);
  ParamVarListFrame->Fill(&VarsAndFuncs.SimpleVars, &VarsAndFuncs, false, false, this,
                          NoticeListChanged, NoticeDependents);
  // Keeps the places that refer to an argument by name in step with its new name: the connection
  // variable and the names chosen for indexing. The result tells the frame whether anything here
  // changed.
  ParamVarListFrame->OnRenamed = [this](const std::string& oldName, const std::string& newName, void*) {
    bool changed = false;
    if (Edit4->text().trimmed() == Utf8ToUStr(oldName)) {
      Edit4->setText(Utf8ToUStr(newName));
      changed = true;
    }
    for (int i = 0; i < ListBox1->count(); ++i)
      if (ListBox1->item(i)->text() == Utf8ToUStr(oldName)) {
        ListBox1->item(i)->setText(Utf8ToUStr(newName));
        changed = true;
      }
    return changed;
  };
  // The box is cleared before the field on purpose: clearing the text runs the name check and
  // UpdateControls, which then already see the option switched off. setChecked alone would not run
  // them, as the box is connected through `clicked`.
  ParamVarListFrame->OnDeleted = [this](const std::string& name, int, void*) {
    if (Edit4->text().trimmed() != Utf8ToUStr(name)) return;
    CB_SetConnVar->setChecked(false);
    Edit4->clear();
  };
  // Without the option neither the appearance nor the title's index is
  // offered; the appearance needs the block besides.
  if (Library.TextRectEnabled && block) TextRectFrame1->LoadFromBlock(block, Data_.TrMode, Data_.TrText);
  // Runs after LoadFromBlock and hides the page when there is no block or the option is off.
  SetPageShown(PageControl1, PageControl1->indexOf(TextRectTabSheet), AppearanceShown());
  GB_IndexTitle->setVisible(Library.TextRectEnabled);
  CheckConnVarName(false);
  Initialising_ = false;
  CheckResultVarName(false);
  LayOutVarTab();
  UpdateControls();

  for (QRadioButton* b : {RB_IndexingOff, RB_IndexingAll, RB_IndexingSel})
    connect(b, &QRadioButton::clicked, this, [this] { UpdateControls(); });
  // Ticking a box can change whether the connection variable's name matters, so the check is
  // repeated before the controls are updated from it.
  for (QCheckBox* b : {CB_IndexingIfConnected, CB_SetConnVar, CB_IndexTitle})
    connect(b, &QCheckBox::clicked, this, [this] {
      CheckConnVarName(false);
      UpdateControls();
    });
  connect(CB_IndexPosition, &QComboBox::currentIndexChanged, this, [this] { UpdateControls(); });
  connect(ListBox1, &QListWidget::currentRowChanged, this, [this] { UpdateControls(); });
  connect(Edit2, &QLineEdit::textChanged, this, [this] {
    if (!Initialising_) CheckResultVarName(false);
    UpdateControls();
  });
  connect(Edit4, &QLineEdit::textChanged, this, [this] {
    if (!Initialising_) CheckConnVarName(false);
    UpdateControls();
  });
  // The "?" buttons appear next to a refused name and repeat the check with `show` set, to have
  // the reason explained; while typing, the checks run with it off.
  connect(SpeedButton1, &QToolButton::clicked, this, [this] { CheckResultVarName(true); });
  connect(SpeedButton2, &QToolButton::clicked, this, [this] { CheckConnVarName(true); });
  connect(AddButton, &QToolButton::clicked, this, [this] { AddButtonClick(); });
  connect(PropButton, &QToolButton::clicked, this, [this] { PropButtonClick(); });
  connect(DelButton, &QToolButton::clicked, this, [this] { DelButtonClick(); });
  connect(UpButton, &QToolButton::clicked, this, [this] { MoveSelected(-1); });
  connect(DownButton, &QToolButton::clicked, this, [this] { MoveSelected(1); });
  // Marks the code as newer than the set's copy; PageControl1Change carries it over when the page
  // changes.
  connect(Memo1, &QPlainTextEdit::textChanged, this, [this] {
    if (!Initialising_) OperationEdited_ = true;
  });
  connect(PageControl1, &QTabWidget::currentChanged, this, [this] { PageControl1Change(); });
  connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
  connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
  connect(HelpButton, &QPushButton::clicked, this, [this] { HelpButtonClick(); });
}

void TMultiFuncOpForm::FormResize() {
  LayOutVarTab();
  FuncVarListFrame->AutoSizeColumns();
  ParamVarListFrame->AutoSizeColumns();
}

// Splits the height left by the gap in two, and the lower frame takes an odd pixel: at a height of
// 400 with the gap of 7, the upper frame gets 196, the gap ends at 203 and the lower frame gets
// 197. The limits at 0 keep the heights from going negative in a very small window.
void TMultiFuncOpForm::LayOutVarTab() {
  const int width = VarTabSheet->width();
  const int top = (VarTabSheet->height() - Panel2->height()) / 2;
  FuncVarListFrame->setGeometry(0, 0, width, std::max(top, 0));
  Panel2->setGeometry(0, FuncVarListFrame->height(), width, Panel2->height());
  const int below = Panel2->y() + Panel2->height();
  ParamVarListFrame->setGeometry(0, below, width, std::max(VarTabSheet->height() - below, 0));
}

// Works from the right edge leftwards, so Button2 has to be placed before Button1, which is
// measured from it. At a width of 632, Button2 with its 75 pixels lands at 549.
void TMultiFuncOpForm::Panel1Resize() {
  Button2->move(Panel1->width() - 8 - Button2->width(), Button2->y());
  Button1->move(Button2->x() - ButtonGap_ - Button1->width(), Button1->y());
  HelpButton->move(8, HelpButton->y());
}

// After an edit of the code, moves title, code and result name into the set, so that whatever
// works on the set from the other pages sees the current text. The return type is not taken here
// but on OK.
void TMultiFuncOpForm::PageControl1Change() {
  if (OperationEdited_) {
    OperationEdited_ = false;
    TWv3UserFunction& f = *VarsAndFuncs.UserFunctions.At(0);
    f.Title = UStrToUtf8(Edit1->text());
    f.Body = MemoTextToBody(Memo1->toPlainText());
    f.ResultVar = UStrToUtf8(Edit2->text().trimmed());
  }
  FormResize();
}

void TMultiFuncOpForm::HelpButtonClick() { ShowBlockHelp(QString::fromLatin1(kBlockHelpIndex), "MultiFuncOp"); }

// Handles the notices that the list frames were given in Fill; other events go to QDialog.
// Returning true marks the notice as dealt with.
bool TMultiFuncOpForm::event(QEvent* event) {
  switch (NoticeOfEvent(event)) {
    case NoticeListChanged:
      FuncVarListFrame->AutoSizeColumns();
      ParamVarListFrame->AutoSizeColumns();
      UpdateControls();
      return true;
    case NoticeDependents:
      // Replaces the memo with the set's copy of the body, so the set has to be current by then;
      // PageControl1Change sees to that when the user leaves the code page. The replacement also
      // raises textChanged, which merely causes the same text to be stored again later.
      Memo1->setPlainText(BodyToMemoText(VarsAndFuncs.UserFunctions.At(0)->Body));
      UpdateControls();
      return true;
    default:
      return QDialog::event(event);
  }
}

// Watches the variables tab and the bottom panel, whose children have no layout manager and are
// placed by hand. The event is passed on, so the widgets still handle their own resizing.
bool TMultiFuncOpForm::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Resize) {
    if (watched == VarTabSheet) LayOutVarTab();
    if (watched == Panel1) Panel1Resize();
  }
  return QDialog::eventFilter(watched, event);
}

void TMultiFuncOpForm::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  FormResize();
}

// The tab and panel may get their final sizes only when shown, so the lists and columns are fitted
// once more here.
void TMultiFuncOpForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  FormResize();
}

// An empty name is accepted. The outcome is kept in the visibility of SpeedButton1, which
// UpdateControls and Button1Click read instead of checking again themselves.
bool TMultiFuncOpForm::CheckResultVarName(bool show) {
  const QString name = Edit2->text().trimmed();
  const bool ok = name.isEmpty() ||
                  VarsAndFuncs.CheckUserNameUnique(true, name, nullptr, 0, nullptr,
                                                   QStringLiteral("Преобразование"), show, 0, true);
  MarkRefusedField(Edit2, !ok);
  SpeedButton1->setVisible(!ok);
  return ok;
}

// A name is judged only while its option is ticked; unticking it makes a bad name acceptable, and
// the mark and button disappear.
bool TMultiFuncOpForm::CheckConnVarName(bool show) {
  const QString name = Edit4->text().trimmed();
  const bool ok = !CB_SetConnVar->isChecked() || name.isEmpty() ||
                  CheckUserNameRules(name, windowTitle(), show, ObjConnVariable, false);
  MarkRefusedField(Edit4, !ok);
  SpeedButton2->setVisible(!ok);
  return ok;
}

// Derives all the enabled states from the current controls, so it can be called after any change
// and in any number. The lines go from the controlling widgets to those depending on them, since
// the later ones ask isEnabled of the earlier ones.
void TMultiFuncOpForm::UpdateControls() {
  const bool off = RB_IndexingOff->isChecked();
  CB_IndexingIfConnected->setEnabled(!off);
  // The index field is also locked when indexing is limited to a connected link, because the typed
  // number would then have no use.
  const bool index = IndexEditable_ && !off && !CB_IndexingIfConnected->isChecked();
  L_Index->setEnabled(index);
  Edit3->setEnabled(index);
  const bool list = RB_IndexingSel->isChecked();
  ListBox1->setEnabled(list);
  AddButton->setEnabled(list);
  const int row = ListBox1->currentRow();
  UpButton->setEnabled(list && row > 0);
  DownButton->setEnabled(list && row >= 0 && row < ListBox1->count() - 1);
  PropButton->setEnabled(list && row >= 0);
  DelButton->setEnabled(list && row >= 0);
  Edit4->setEnabled(CB_SetConnVar->isChecked());
  CB_IndexConnVar->setEnabled(CB_SetConnVar->isChecked() && !off);
  // isHidden reports the button's own state. isVisible would be false for a button on a page that
  // is not current, and a refused name there would leave OK enabled.
  Button1->setEnabled(SpeedButton1->isHidden() && (SpeedButton2->isHidden() || !CB_SetConnVar->isChecked()));
  CB_IndexTitle->setEnabled(CB_IndexConnVar->isEnabled());
  CB_IndexPosition->setEnabled(CB_IndexTitle->isEnabled() && CB_IndexTitle->isChecked());
  Edit5->setEnabled(CB_IndexPosition->isEnabled() && CB_IndexPosition->currentIndex() == 1);
}

// Asks again until the name is unused or the user cancels, starting from the last text typed. The
// comparison ignores outer spaces but not case. `except` lets a renamed row keep its own name; -1
// excludes no row.
bool TMultiFuncOpForm::AskName(const QString& caption, int except, QString* name) {
  for (;;) {
    std::string text = UStrToUtf8(*name);
    if (!InputStringDialog(UStrToUtf8(caption).c_str(), UStrToUtf8(VarNamePrompt_).c_str(), &text, 200))
      return false;
    *name = Utf8ToUStr(text);
    bool taken = false;
    for (int i = 0; i < ListBox1->count() && !taken; ++i)
      taken = i != except && ListBox1->item(i)->text().trimmed() == name->trimmed();
    if (!taken) return true;
    ShowLibraryMessage("VariableAlreadyInList", QStringLiteral("Переменная с этим именем уже есть в списке"),
                       windowTitle(), 48);
  }
}

void TMultiFuncOpForm::AddButtonClick() {
  QString name;
  if (AskName(NewVarCaption_, -1, &name)) {
    ListBox1->addItem(name);
    ListBox1->setCurrentRow(ListBox1->count() - 1);
  }
  UpdateControls();
}

void TMultiFuncOpForm::PropButtonClick() {
  const int row = ListBox1->currentRow();
  if (row < 0) return;
  QString name = ListBox1->item(row)->text();
  if (AskName(EditVarCaption_, row, &name)) ListBox1->item(row)->setText(name);
  UpdateControls();
}

// The item taken out is owned by the caller and deleted at once. The next row moves into the
// selection; after the last row was deleted the new last one is selected, and an emptied list
// gives -1.
void TMultiFuncOpForm::DelButtonClick() {
  const int row = ListBox1->currentRow();
  if (row < 0) return;
  delete ListBox1->takeItem(row);
  ListBox1->setCurrentRow(row < ListBox1->count() ? row : ListBox1->count() - 1);
  UpdateControls();
}

// Refuses a move without a selection or beyond either end before taking the item out, so no item
// is left outside the list.
void TMultiFuncOpForm::MoveSelected(int by) {
  const int row = ListBox1->currentRow(), to = row + by;
  if (row < 0 || to < 0 || to >= ListBox1->count()) return;
  QListWidgetItem* item = ListBox1->takeItem(row);
  ListBox1->insertItem(to, item);
  ListBox1->setCurrentRow(to);
  UpdateControls();
}

// Copies the operation page into function 0 regardless of OperationEdited_, since edits of the
// title, the result name or the type do not set that mark.
void TMultiFuncOpForm::StoreOperation() {
  TWv3UserFunction& f = *VarsAndFuncs.UserFunctions.At(0);
  f.Title = UStrToUtf8(Edit1->text());
  f.Body = MemoTextToBody(Memo1->toPlainText());
  f.ResultVar = UStrToUtf8(Edit2->text().trimmed());
  // 'D' is the default and the loop looks at the four other letters: if the current entry is the
  // one recorded for position 1, the type becomes 'M'.
  f.ReturnType = 'D';
  for (int i = 1; i < 5; ++i)
    if (ReturnTypeIndex_[static_cast<size_t>(i)] == CB_ReturnType->currentIndex()) f.ReturnType = kTypeLetters[i];
}

// The steps depend on each other: both checks may stop the window from closing, so they precede
// all storing; the record's fields are filled before ComposeResult works on it; and the set is
// taken apart for saving late, because the frames can no longer use it sensibly after that.
void TMultiFuncOpForm::Button1Click() {
  // Checked again because the variable lists may have changed since the result name was last
  // edited; a notice from the lists refreshes the controls but does not repeat this check.
  CheckResultVarName(true);
  if (!SpeedButton1->isHidden()) return;
  if (CB_SetConnVar->isChecked()) {
    CheckConnVarName(true);
    if (!SpeedButton2->isHidden()) return;
  }
  // The frames first put their current column widths into the lists, from which the next lines
  // read them.
  FuncVarListFrame->SaveColWidths();
  ParamVarListFrame->SaveColWidths();
  Data_.FCols = UStrToUtf8(VarsAndFuncs.NumVars.ColWidths.ToText());
  Data_.VCols = UStrToUtf8(VarsAndFuncs.SimpleVars.ColWidths.ToText());
  Data_.IndexOp = RB_IndexingAll->isChecked() ? 1 : RB_IndexingSel->isChecked() ? 2 : 0;
  // With a link the field was never loaded from the record, so storing it would overwrite the kept
  // index.
  if (IndexEditable_) Data_.Index = Edit3->value();
  Data_.IndexVars.clear();
  for (int i = 0; i < ListBox1->count(); ++i) Data_.IndexVars << ListBox1->item(i)->text().trimmed();
  Data_.IndexConn = CB_IndexingIfConnected->isChecked();
  Data_.ConnVarSet = CB_SetConnVar->isChecked();
  Data_.ConnVarName = UStrToUtf8(Edit4->text().trimmed());
  Data_.ConnVarIndex = CB_IndexConnVar->isChecked();
  // When the group is not offered its settings stay in the record unchanged. isHidden is used
  // because the group may be shown and yet lie on a page that is not current.
  if (!GB_IndexTitle->isHidden()) {
    Data_.IndexTitle = CB_IndexTitle->isChecked();
    Data_.IndexTitleRepl = CB_IndexPosition->currentIndex() != 0;
    Data_.IndexTitleTxt = UStrToUtf8(Edit5->text().trimmed());
  }
  // Marks each input as a parameter and collects the names in list order, so that SyncInputs can
  // bring the record's inputs into line with the list.
  QStringList names;
  for (int32_t i = 0; i < VarsAndFuncs.NumVars.Count(); ++i) {
    VarsAndFuncs.NumVars.At(i)->Type = 'P';
    names << Utf8ToUStr(VarsAndFuncs.NumVars.At(i)->Name);
  }
  Data_.SyncInputs(&names);
  StoreOperation();
  // The inputs go back among the variables, where the description keeps
  // them.
  while (VarsAndFuncs.NumVars.Count() > 0)
    VarsAndFuncs.SimpleVars.Add(VarsAndFuncs.NumVars.Extract(VarsAndFuncs.NumVars.Count() - 1));
  // Written after the inputs have rejoined the arguments; otherwise the description would lack
  // them.
  QStringList written;
  VarsAndFuncs.SaveFunctionToText(0, &written, false);
  Data_.Description = ListTextToUtf8(written);
  // The saved text is read back into a fresh set and split once more, so the block's variables are
  // built from exactly what the description now says, without the inputs among them.
  TWv3UserVarsAndFuncs parsed;
  parsed.LoadFromText(&written, false);
  parsed.MoveParamsToNumVars();
  Data_.SetBlockVars(Block_, parsed.SimpleVars, &parsed.ServVars);
  std::string result, operationText, title;
  Data_.ComposeResult(Block_, &result, &operationText, &title, true, true);
  // Confirming without an effective change neither marks the scheme as modified nor sends the
  // function on. ResultText is updated before sending, as the text passed on is read from it.
  if (result != Data_.ResultText) {
    Data_.ResultText = result;
    Svc.zpxSetSysModifiedFlag(Svc.zpxGetParentBlock(Block_, nullptr), 1);
    SendFunctionText(Block_, kMultiOutputVar, 1, Data_.ResultText.c_str(), nullptr);
  }
  // Uses the title and operation text that ComposeResult has just produced, so it has to come
  // after that call.
  if (AppearanceShown())
    TextRectFrame1->SaveToBlock(Block_, &Data_.TrMode, &Data_.TrText, title, operationText);
  accept();
}

// Both conditions are needed: the option must be on, and there must be a block to load the
// appearance from and save it to.
bool TMultiFuncOpForm::AppearanceShown() const { return Library.TextRectEnabled && Block_; }

// Called by the information button of the inputs' list with the name of an input. `input` starts
// as null, so an input the record does not know and one whose text is still empty both end in the
// message, in which %NAME is replaced by the name.
void TMultiFuncOpForm::ShowLastReceivedFunction(const std::string& name) {
  TMultiFuncOpInput* input = nullptr;
  Data_.FindInput(name, &input);
  if (input && !input->Text.empty()) {
    ShowReceivedFunction(input->Text);
    return;
  }
  ShowMessageWithPlaceholdersCaption(64, "NoFunctionInputYet",
                                     QStringLiteral("На вход \"%NAME\" функция еще не поступала"),
                                     windowTitle(), {{"%NAME", name.c_str()}});
}

// Makes this window the one the hook opens; the constant below calls it during static
// initialisation.
void InstallMultiFuncOpWindow() { MultiFuncOpWindowHook = &ShowMultiFuncOpWindowModal; }

namespace {
// The library's windows are there once it is loaded.
const bool kMultiFuncOpWindowInstalled = (InstallMultiFuncOpWindow(), true);
}  // namespace

}  // namespace wv3
