/*
 * Runs the setup window for a set of user variables, functions and output tables, with optional
 * tabs for a block's links and text rectangle. SetupForModel loads the set from texts, lets Setup
 * fill and lock the controls, then looks up the linked block and opens the optional tabs for it.
 * The list frames report changes as notices to this window; event answers them by refreshing the
 * parts that depend on the lists, and UpdateButtons recomputes what may be clicked. OK collects
 * column widths and pending function edits into VarsAndFuncs before closing with 1. A filter on
 * the whole application serves focus changes, shortcuts and the first paint of the links grid.
 */
#include "windows/forms/var_func_setup_form.h"

#include <QApplication>
#include <QCheckBox>
#include <QFocusEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cstring>
#include <memory>

#include "foundation/utf_codec.h"
#include "interface_group_holder.h"
#include "library_files.h"
#include "library_messages.h"
#include "library_state.h"
#include "service_table.h"
#include "text_helpers.h"
#include "ui/combo_selection.h"
#include "ui/font_replacement.h"
#include "ui/form_translation.h"
#include "ui/page_visibility.h"
#include "ui/screen_centre.h"
#include "ui/window_keys.h"
#include "userfuncs/transfer_functions.h"
#include "windows/forms/fitting_grid.h"
#include "windows/forms/form_parts.h"
#include "windows/forms/text_rect_frame.h"
#include "windows/forms/var_list_frame.h"

namespace wv3 {

namespace {

constexpr int32_t kYesNoExclamation = 52;
constexpr int32_t kYes = 6;

// Callback for the broadcast in ShowLinks. The user pointer must be the TWv3VarConnList given
// there, since the cast can't check it.
void ZPX_CALL ReportLinkSource(void* user, int32_t nameId, int32_t part, int32_t direct,
                               void* block) {
  AddSource(*static_cast<TWv3VarConnList*>(user), nameId, part, block, direct != 0);
}

// The value of `name` among name=value lines (the name without regard to
// case; the first matching line).
QString LinkValue(const QStringList& lines, const QString& name) {
  for (const QString& line : lines) {
    // Just the first equals sign splits the line, so "Block=a=b" gives "a=b". A line without one
    // is skipped, and if nothing matches the result is an empty string.
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    if (eq >= 0 && line.left(eq).compare(name, Qt::CaseInsensitive) == 0) return line.mid(eq + 1);
  }
  return {};
}

}  // namespace

TVarFuncSetupForm::TVarFuncSetupForm(QWidget* owner) : QDialog(owner) {
  setObjectName(QStringLiteral("VarFuncSetupForm"));
  setWindowTitle(QStringLiteral("Переменные и функция"));
  PageControl1 = Named(new QTabWidget(this), "PageControl1");

  VarTabSheet = Named(new QWidget, "VarTabSheet");
  NumVarListFrame = Named(new TVarListFrame(VarTabSheet), "NumVarListFrame");
  Panel2 = Named(new QWidget(VarTabSheet), "Panel2");
  Panel2->setFixedHeight(32);
  DownButton = Named(new QToolButton(Panel2), "DownButton");
  DownButton->setText(QStringLiteral("↓"));
  UpButton = Named(new QToolButton(Panel2), "UpButton");
  UpButton->setText(QStringLiteral("↑"));
  auto* panel2Layout = new QHBoxLayout(Panel2);
  panel2Layout->addStretch();
  panel2Layout->addWidget(DownButton);
  panel2Layout->addStretch();
  panel2Layout->addWidget(UpButton);
  panel2Layout->addStretch();
  SimpleVarListFrame = Named(new TVarListFrame(VarTabSheet), "SimpleVarListFrame");
  auto* varLayout = new QVBoxLayout(VarTabSheet);
  varLayout->addWidget(NumVarListFrame, 1);
  varLayout->addWidget(Panel2);
  varLayout->addWidget(SimpleVarListFrame, 1);
  PageControl1->addTab(VarTabSheet, QStringLiteral("Переменные"));

  BuildFunctionsTab();
  BuildTablesAndLinksTabs();

  Button1 = Named(new QPushButton(QStringLiteral("OK"), this), "Button1");
  Button2 = Named(new QPushButton(QStringLiteral("Отмена"), this), "Button2");
  HelpButton = Named(new QPushButton(QStringLiteral("Справка"), this), "HelpButton");
  HelpButton->hide();
  Button1->setDefault(true);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(HelpButton);
  buttons->addStretch();
  buttons->addWidget(Button1);
  buttons->addWidget(Button2);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(PageControl1, 1);
  layout->addLayout(buttons);
  Timer1 = new QTimer(this);
  Timer1->setObjectName(QStringLiteral("Timer1"));
  resize(632, 508);
  CentreOnScreenAtFirstShow(this);

  // The name set is stored in Links here, before ShowLinks can pass the list on to be filled.
  Links.NameSetId = Svc.zpxRegisterUserNameSetA("QEL.Wv3.FuncParamNames");
  {
    // The holder lives only in this block, so texts needed later are copied into fields now. The
    // second argument of ObjectText aside, each call carries a Russian text of its own.
    TInterfaceGroupHolder holder;
    TranslateFormByGroup(holder, this, Button1, Button2, HelpButton, "TVarFuncSetupForm");
    CloseText = holder.ObjectText("B_Close", 1, QStringLiteral("Закрыть"));
    CalculatedFunctionsTabText =
        holder.ObjectText("_CalculatedFunctionsTab", 1, QStringLiteral("Вычисляемые функции"));
    ConnVarStabilityText = holder.ObjectText(
        "L_ConnectionVar_Stability", 1,
        QStringLiteral("Переменная связи (для блоков поиска равновесия):"));
    ShowBlocksText = holder.ObjectText("B_ShowBlocks", 1, QStringLiteral("Показать блоки"));
    NewFunctionTitle = holder.ObjectText("_NewFunctionTitle", 2, QStringLiteral("Функция"));
    LinksVarColTitle = holder.ObjectText("_LinksTable_VarCol", 2, QStringLiteral("Переменная"));
    LinksSourceColTitle = holder.ObjectText("_LinksTable_SourceCol", 2, QStringLiteral("Источник"));
  }
  ApplyFontReplacement(this);
  InstallWindowKeys(this, HelpButton);
  // Installed on the application, so the filter sees events of every widget, including those of
  // other windows. It reads members such as DrawGrid2 on each event, which is why it comes after
  // the tabs are built; the destructor has to take it off again.
  qApp->installEventFilter(this);
  // These copies must follow the translation, or they would hold the untranslated captions.
  // UpdateButtons uses ShowBlockCaption to restore the button's text after it has shown the plural
  // form.
  Label6->setText(L_None->text());
  FunctionParametersCaption = GB_FunctionParameters->title();
  ShowBlockCaption = B_ShowBlock->text();
  DrawGrid2->SetTitles({LinksVarColTitle, LinksSourceColTitle});
  // Both tabs stay hidden until there is something to show: SetTextRectBlock opens the first for a
  // block, and ShowLinks the second once a source has been found.
  SetTabShown(TextRectTabSheet, false);
  SetTabShown(LinksTabSheet, false);

  connect(DownButton, &QToolButton::clicked, this, [this] { DownButtonClick(); });
  connect(UpButton, &QToolButton::clicked, this, [this] { UpButtonClick(); });
  connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
  connect(Button2, &QPushButton::clicked, this, [this] { done(2); });
  connect(HelpButton, &QPushButton::clicked, this, [this] { HelpButtonClick(); });
  connect(PageControl1, &QTabWidget::currentChanged, this, [this] { PageControl1Change(); });
  connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
}

TVarFuncSetupForm::~TVarFuncSetupForm() {
  // qApp is null once the application object is gone, and then there is no filter left to remove.
  if (qApp) qApp->removeEventFilter(this);
  ClearOwnedRecordList(Links);
}

void TVarFuncSetupForm::SetTabShown(QWidget* page, bool shown) {
  const int index = PageControl1->indexOf(page);
  SetPageShown(PageControl1, index, shown);
}

bool TVarFuncSetupForm::TabShown(QWidget* page) const {
  const int index = PageControl1->indexOf(page);
  // indexOf gives -1 for a page that isn't in the tab widget, and such a page counts as not shown.
  return index >= 0 && PageControl1->isTabVisible(index);
}

// Translates a return type letter into its position in CB_ReturnType. 'B' gives 3 while logical
// types are offered and -1, no selection, while they aren't; an unknown letter counts as a number.
int TVarFuncSetupForm::ReturnTypeSlot(char letter) const {
  switch (letter) {
    case 'M': return ReturnTypeIndex[1];
    case 'A': return ReturnTypeIndex[2];
    case 'B': return ReturnTypeIndex[3];
    case '3': return ReturnTypeIndex[4];
    default: return ReturnTypeIndex[0];
  }
}

// Fills the window from VarsAndFuncs, which must be loaded before. Locks are worked out first,
// since the later steps read them, then visibility, then the function list and the variable lists.
// Updating stays set throughout and is cleared just before the final UpdateButtons.
void TVarFuncSetupForm::Setup(int tab, const char* allowed) {
  Updating = true;
  ShownFunction = -1;
  EditsPending = false;
  HelpButton->setVisible(!VarsAndFuncs.HelpFile.isEmpty() &&
                         SystemPathFileExists(VarsAndFuncs.HelpFile));
  // The return types: the types of user variables, the logical ones only
  // where logical values are in use.
  CB_ReturnType->clear();
  // A throwaway variable is described to VarTypeName, so the type names in this list come from the
  // same function that names the types of real variables.
  auto typeName = [](char type, char kind) {
    TWv3UserVar var;
    var.Type = type;
    var.ValueKind = kind;
    return VarTypeName(var);
  };
  CB_ReturnType->addItems({typeName('V', 'D'), typeName('M', 'D'), typeName('A', 'D')});
  ReturnTypeIndex = {0, 1, 2, -1, -1};
  if (VarsAndFuncs.LogicalValues || VarsAndFuncs.HasNonDoubleParts()) {
    CB_ReturnType->addItems({typeName('V', 'B'), typeName('V', '3')});
    ReturnTypeIndex[3] = 3;
    ReturnTypeIndex[4] = 4;
  }
  CB_ReturnType->show();
  L_ReturnType->show();

  TWv3UserFunctionsSet& functions = VarsAndFuncs.UserFunctions;
  // Each character of allowed speaks for the function at the same position: '+' or '1' leaves it
  // free, anything else locks it. Functions past the end of the string stay free and surplus
  // characters are ignored. With three functions, "+-" locks just the second.
  if (allowed) {
    const int n = std::min<int>(static_cast<int>(std::strlen(allowed)), functions.Count());
    int locked = 0;
    for (int i = 0; i < n; ++i) {
      if (allowed[i] == '+' || allowed[i] == '1') continue;
      ++locked;
      // If the only function is locked, the whole set is marked as used and the loop ends. The
      // count of 1 then equals the number of functions, so AllLocked takes over and Fixed need not
      // be set.
      if (i == 0 && functions.Count() == 1) {
        VarsAndFuncs.MarkAllUsed();
        break;
      }
      TWv3UserFunction& f = *functions.At(i);
      // A locked function must keep working, so every variable it names, in any of the three
      // lists, is marked as in use too.
      f.Fixed = true;
      for (TWv3UserVarList* list : {&VarsAndFuncs.NumVars, &VarsAndFuncs.SimpleVars,
                                    &VarsAndFuncs.ServVars})
        for (const auto& var : list->Vars)
          if (!var->InUse && f.UsesName(var->Name)) var->InUse = true;
    }
    // Locking everything needs every function locked: "--" on two functions gives 2 of 2, while
    // "-" gives 1 of 2 and leaves the window editable. The test for a count above zero keeps an
    // empty set from passing as 0 of 0.
    AllLocked = locked == functions.Count() && functions.Count() > 0;
  }
  // Reads Fixed and AllLocked, so it has to stay after the locking above.
  if (functions.Multiple)
    for (const auto& f : functions.Functions)
      if ((f->Fixed || AllLocked) && f->ConnVar.empty()) f->UseAltConnVar = true;
  // A window that can only be read loses its OK button, and Cancel becomes Close, which still ends
  // with result 2. If the text rectangle tab is already shown, OK stays, because there is still
  // something to save.
  if (ReadOnly && !TabShown(TextRectTabSheet)) {
    Button1->hide();
    Button1->setDefault(false);
    Button2->setText(CloseText);
    Button2->setDefault(true);
  }
  if (!VarsAndFuncs.Caption.isEmpty()) setWindowTitle(VarsAndFuncs.Caption);
  if (!VarsAndFuncs.UseNumVars) {
    NumVarListFrame->hide();
    Panel2->hide();
  }
  SetTabShown(OutTablesTabSheet, VarsAndFuncs.UseOutTables);
  resize(VarsAndFuncs.WindowWidth, VarsAndFuncs.WindowHeight);
  B_InternalFunctions->setVisible(functions.ShowInnerFunctions || functions.AnyHasInner());
  B_FuncServParams->setVisible(VarsAndFuncs.ServVars.Count() > 0);
  Bevel3->setVisible(VarsAndFuncs.ServVars.Count() > 0);
  if (functions.Multiple) {
    PageControl1->setTabText(PageControl1->indexOf(FuncTabSheet), CalculatedFunctionsTabText);
  } else {
    GB_Functions->hide();
  }
  SetComboTyped(ComboBox1, !functions.ConnVarFromList);
  if (!functions.ConnVarFromList) L_ConnectionVar->setText(ConnVarStabilityText);
  L_ConnectionVar->setVisible(!ComboBox1->isHidden());
  FillConnectionVarList();
  // The window needs at least one function to show, so an empty set gets one before the list is
  // filled. UpdateButtons keeps to the same rule by refusing to delete the last one.
  if (functions.Count() == 0) functions.AddNew();
  FillFunctionList();
  if (ListBox1->count() > 0) ListBox1->setCurrentRow(0);
  ShowFunction();
  // Both frames receive this window and the two notice numbers, which is how their changes arrive
  // in event.
  NumVarListFrame->Fill(&VarsAndFuncs.NumVars, &VarsAndFuncs, ReadOnly, AllLocked, this,
                        NoticeListChanged, NoticeDependents);
  SimpleVarListFrame->Fill(&VarsAndFuncs.SimpleVars, &VarsAndFuncs, ReadOnly, AllLocked, this,
                           NoticeListChanged, NoticeDependents);
  SetupOutTablesGrid();
  // Saved widths are applied after the grid has been set up. Zero or negative entries are skipped,
  // and so are entries beyond the present number of columns.
  if (VarsAndFuncs.UseOutTables) {
    const TIntArray& widths = VarsAndFuncs.OutTables.ColumnWidths;
    for (int c = 0; c < widths.Count && c < DrawGrid1->columnCount(); ++c)
      if (widths.Items[c] > 0) DrawGrid1->setColumnWidth(c, widths.Items[c]);
  }
  // 1 asks for the functions and 2 for the output tables. Any other number, or a tab that is
  // hidden, leads to the variables.
  if (tab == 1 && TabShown(FuncTabSheet))
    PageControl1->setCurrentWidget(FuncTabSheet);
  else if (tab == 2 && TabShown(OutTablesTabSheet))
    PageControl1->setCurrentWidget(OutTablesTabSheet);
  else
    PageControl1->setCurrentWidget(VarTabSheet);
  Updating = false;
  UpdateButtons();
}

void TVarFuncSetupForm::SetupForModel(const QString& contentText, const QString& templateText,
                                      const char* extraText, int tab, const char* allowed,
                                      const char* linkText, int textRectMode,
                                      const char* textRectText) {
  // The present window size goes in as the starting value, since Setup resizes the window to
  // whatever these fields hold after loading.
  VarsAndFuncs.WindowWidth = width();
  VarsAndFuncs.WindowHeight = height();
  VarsAndFuncs.LoadFromFiles(false, contentText, templateText, extraText);
  Setup(tab, allowed);
  // Without link text the work ends here, and no block is looked up or remembered.
  if (!linkText || !*linkText) return;
  const QStringList lines = TextToLines(QString::fromUtf8(linkText));
  const std::string name = UStrToUtf8(LinkValue(lines, QStringLiteral("Block")));
  // A missing name and a name that no longer leads to a block end alike: the links and the
  // rectangle are skipped and BlockToShow becomes null.
  void* block = name.empty() ? nullptr : Svc.zpxBlockByFullNameA(name.c_str(), nullptr);
  if (block) {
    bool ok = false;
    // If FuncIn is missing or isn't a number, variable 0 is used, both here and for ShowLinks.
    const int32_t varIndex = LinkValue(lines, QStringLiteral("FuncIn")).trimmed().toInt(&ok);
    ZPX_VARDESCRIPTION description{};
    description.servSize = sizeof description;
    if (Svc.zpxGetBlockVar(block, ok ? varIndex : 0, &description) && description.NameA)
      LinkVarName = description.NameA;
    // Set only for a block that was found. Kept windows are stored and found again under this
    // name, and their block is looked up anew from it.
    BlockName = name;
    ShowLinks(block, ok ? varIndex : 0);
    // A mode of -1 or a missing text means the caller wants no rectangle tab, even where the
    // library has it enabled.
    if (Library.TextRectEnabled && textRectMode != -1 && textRectText)
      SetTextRectBlock(block, textRectMode, textRectText);
  }
  BlockToShow = block;
}

void TVarFuncSetupForm::ShowLinks(void* block, int32_t varIndex) {
  // SetupForModel may have set the name already; it is asked for here just when it is still empty.
  if (LinkVarName.empty()) {
    ZPX_VARDESCRIPTION description{};
    description.servSize = sizeof description;
    if (Svc.zpxGetBlockVar(block, varIndex, &description) && description.NameA)
      LinkVarName = description.NameA;
  }
  // The sources must have been reported by the time this call returns, because the list is tested
  // right after it. With no source the tab is hidden; otherwise the list is sorted before its rows
  // are built.
  BroadcastCheckParamTransfer(block, &Links, &ReportLinkSource);
  if (Links.Items.empty()) {
    SetTabShown(LinksTabSheet, false);
    return;
  }
  SortByName(Links);
  SetTabShown(LinksTabSheet, true);
  UpdateLinksRows();
  UpdateButtons();
}

// A null block hides the tab and clears the remembered block, so that a later save through
// SaveTextRectToShownBlock does nothing.
void TVarFuncSetupForm::SetTextRectBlock(void* block, int32_t mode, const std::string& text) {
  SetTabShown(TextRectTabSheet, block != nullptr);
  TextRectBlock = block;
  if (block) TextRectFrame1->LoadFromBlock(block, mode, text);
}

bool TVarFuncSetupForm::TextRectShown() const { return TabShown(TextRectTabSheet); }

void TVarFuncSetupForm::SaveTextRect(void* block, int32_t* mode, std::string* text,
                                     const std::string& titlesText, const std::string& programText) {
  // With a null block neither output is written, so the caller has to give mode and text their
  // starting values.
  if (block) TextRectFrame1->SaveToBlock(block, mode, text, titlesText, programText);
}

void TVarFuncSetupForm::SaveTextRectToShownBlock(int32_t* mode, std::string* text,
                                                 const std::string& titlesText,
                                                 const std::string& programText) {
  SaveTextRect(TextRectBlock, mode, text, titlesText, programText);
}

void TVarFuncSetupForm::UpdateButtons() {
  const int selected = ListBox1->currentRow();
  const int count = ListBox1->count();
  const TWv3UserFunctionsSet& functions = VarsAndFuncs.UserFunctions;
  // No selection counts as editable here, so the buttons that need a function test the selected
  // row themselves.
  const bool editable =
      !AllLocked && !(selected >= 0 && selected < functions.Count() && functions.At(selected)->Fixed);
  DownButton->setEnabled(NumVarListFrame->SelectedVar() != nullptr);
  const TWv3UserVar* simple = SimpleVarListFrame->SelectedVar();
  const TWv3UserVarList& num = VarsAndFuncs.NumVars;
  // Only a plain number may move to the numbered list, and only while there is room. A negative
  // MaxCount means no limit; with a limit of 3 and three variables in place the button is off.
  UpButton->setEnabled(simple && simple->Type == 'V' && simple->ValueKind == 'D' &&
                       (num.MaxCount < 0 || num.Count() < num.MaxCount));
  FuncAddButton->setEnabled(!AllLocked);
  // Moving up needs a row above and moving down a row below. With three functions, row 0 can only
  // go down and row 2 only up.
  FuncUpButton->setEnabled(editable && selected > 0);
  FuncDownButton->setEnabled(editable && selected >= 0 && selected < count - 1);
  FuncDelButton->setEnabled(editable && selected >= 0 && count > 1);
  const bool tables = !DrawGrid1->isHidden();
  const int row = DrawGrid1->SelectedRow();
  OutTabDelButton->setEnabled(tables);
  OutTabPropButton->setEnabled(tables);
  OutTabUpButton->setEnabled(tables && row > 0);
  OutTabDownButton->setEnabled(tables && row >= 0 && row < DrawGrid1->rowCount() - 1);
  DrawGrid1->viewport()->update();
  const TWv3VarConn* link = SelectedLink();
  B_ShowBlock->setText(link && link->Blocks.size() >= 2 ? ShowBlocksText : ShowBlockCaption);
  B_ShowBlock->setEnabled(link && !link->Blocks.isEmpty());
}

// Moves the selected variable from the numbered list to the simple one and first removes what
// depends on it. The question comes before any change, so a refusal leaves everything as it was.
// The name is read through the pointer while the frame still has the variable; the transfer itself
// comes last.
void TVarFuncSetupForm::DownButtonClick() {
  TWv3UserVar* v = NumVarListFrame->SelectedVar();
  if (v) {
    if (!VarsAndFuncs.IsNameFreeOfOutTables(v->Name) &&
        ShowLibraryMessage("DeleteTableFuncWithRemovedVarAsk",
                           QStringLiteral("Исключаемая из списка переменная используется в "
                                          "формируемых табличных функциях. Удалить все "
                                          "использующие ее функции?"),
                           windowTitle(), kYesNoExclamation) != kYes)
      return;
    // When tables were removed, the notice goes to this window itself, where event refreshes the
    // table rows and the shown function.
    if (VarsAndFuncs.OutTables.RemoveName(v->Name)) SendNotice(this, NoticeDependents);
    bool cleared = false;
    for (const auto& f : VarsAndFuncs.UserFunctions.Functions)
      if (f->ConnVar == v->Name) {
        // The variable is leaving the numbered list, so functions that used it as their connection
        // variable lose that choice. The function controls are refilled once after the loop, and
        // only if something was cleared.
        f->ConnVar.clear();
        cleared = true;
      }
    if (cleared) {
      FillFunctionList();
      ShowFunction();
      UpdateButtons();
    }
  }
  // TakeSelected hands over ownership, or null when nothing is selected, in which case nothing is
  // moved.
  if (std::unique_ptr<TWv3UserVar> taken = NumVarListFrame->TakeSelected())
    SimpleVarListFrame->AppendVar(std::move(taken));
  UpdateButtons();
}

void TVarFuncSetupForm::UpButtonClick() {
  // Neither type nor free space is checked here; that rests on UpdateButtons having disabled the
  // button for variables that may not move.
  if (std::unique_ptr<TWv3UserVar> taken = SimpleVarListFrame->TakeSelected())
    NumVarListFrame->AppendVar(std::move(taken));
  UpdateButtons();
}

void TVarFuncSetupForm::Button1Click() {
  // Widths are read from the numbered list only if it is in use and not hidden, so a list that was
  // never shown doesn't overwrite the saved ones.
  if (!NumVarListFrame->isHidden() && VarsAndFuncs.UseNumVars) NumVarListFrame->SaveColWidths();
  SimpleVarListFrame->SaveColWidths();
  if (VarsAndFuncs.UseOutTables) {
    TIntArray& widths = VarsAndFuncs.OutTables.ColumnWidths;
    // The list is rebuilt from the grid with one width per column, in column order, which is how
    // Setup reads it back.
    widths.Clear();
    for (int c = 0; c < DrawGrid1->columnCount(); ++c) widths.Add(DrawGrid1->columnWidth(c));
  }
  // Edits still sitting in the function controls go into the set before closing, because the
  // caller reads the set once the result is 1.
  ApplyFunctionEdits();
  done(1);
}

void TVarFuncSetupForm::HelpButtonClick() {
  // Tested again at the click, since the file may have disappeared after Setup decided to show the
  // button.
  if (!VarsAndFuncs.HelpFile.isEmpty() && SystemPathFileExists(VarsAndFuncs.HelpFile))
    VarsAndFuncs.ShowHelp();
}

// Ctrl+Alt with C, S, F2, F4 or the 3 of the numeric keypad brings up the two buttons and the
// separator that Setup may have hidden. The 3 of the main row doesn't count. True tells the event
// filter to swallow the key.
bool TVarFuncSetupForm::FormShortCut(int key, Qt::KeyboardModifiers modifiers) {
  if (!(modifiers & Qt::ControlModifier) || !(modifiers & Qt::AltModifier)) return false;
  const bool keypad3 = key == Qt::Key_3 && (modifiers & Qt::KeypadModifier);
  if (key != Qt::Key_C && key != Qt::Key_S && !keypad3 && key != Qt::Key_F2 && key != Qt::Key_F4)
    return false;
  B_FuncServParams->show();
  B_InternalFunctions->show();
  Bevel3->show();
  return true;
}

void TVarFuncSetupForm::PageControl1Change() {
  // Pending function edits are taken over before the other page is used, since its content may
  // depend on them; then the columns are fitted to the page now in front.
  ApplyFunctionEdits();
  FormResize();
}

bool TVarFuncSetupForm::event(QEvent* event) {
  // NoticeListChanged refreshes what lists the variables, such as the choice of connection
  // variables. NoticeDependents is for changes that reach further and also rebuilds the table rows
  // and the shown function. Everything else goes on to QDialog.
  switch (NoticeOfEvent(event)) {
    case NoticeListChanged:
      FillConnectionVarList();
      if (!NumVarListFrame->isHidden()) NumVarListFrame->AutoSizeColumns();
      SimpleVarListFrame->AutoSizeColumns();
      FitLinksColumns();
      UpdateButtons();
      return true;
    case NoticeDependents:
      UpdateOutTablesRows();
      FitOutTablesColumns();
      FitLinksColumns();
      ShowFunction();
      UpdateButtons();
      return true;
    default:
      return QDialog::event(event);
  }
}

bool TVarFuncSetupForm::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Memo1 && event->type() == QEvent::FocusIn) Memo1Enter();
  // A typed connection variable is checked when the field is left (not
  // when its own list drops down).
  if (watched == ComboBox1 && event->type() == QEvent::FocusOut &&
      static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason)
    ComboBox1Exit();
  // The first paint of the sources grid draws nothing: it fits the columns
  // to the texts and paints again.
  if (watched == DrawGrid2->viewport() && event->type() == QEvent::Paint && FitLinksOnPaint) {
    // Cleared before the new paint is requested, so that this one passes through and draws. If the
    // flag stayed set, each paint would be swallowed and would ask for another.
    FitLinksOnPaint = false;
    FitLinksColumns();
    DrawGrid2->viewport()->update();
    return true;
  }
  if (event->type() == QEvent::KeyPress) {
    auto* widget = qobject_cast<QWidget*>(watched);
    // Keys pressed in other windows also pass through here. isAncestorOf accepts only widgets
    // within this same window, so a dialog opened on top of it keeps its own keys.
    if (widget && (widget == this || isAncestorOf(widget))) {
      auto* key = static_cast<QKeyEvent*>(event);
      if (FormShortCut(key->key(), key->modifiers())) return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

void TVarFuncSetupForm::showEvent(QShowEvent* event) {
  // The base class handles the event first and the columns are fitted afterwards, each time the
  // window is shown, so also when a kept window returns.
  QDialog::showEvent(event);
  FormResize();
}

// Fits the columns of the lists and grids to their present space. The numbered list is left out
// when Setup has hidden it.
void TVarFuncSetupForm::FormResize() {
  if (!NumVarListFrame->isHidden()) NumVarListFrame->AutoSizeColumns();
  SimpleVarListFrame->AutoSizeColumns();
  FitOutTablesColumns();
  FitLinksColumns();
}

}  // namespace wv3
