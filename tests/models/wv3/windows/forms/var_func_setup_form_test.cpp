// The setup window of variables and functions: configuration, its tabs
// driven with clicks, keys and typing, and what it hands back, through a
// model text written and read again.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <set>

#include "form_test_support.h"
#include "library_texts.h"
#include "service_table.h"
#include "ui/block_modal.h"
#include "windows/forms/fitting_grid.h"
#include "windows/forms/out_table_func_edit_form.h"
#include "windows/forms/select_block_form.h"
#include "windows/forms/simple_var_edit_form.h"
#include "windows/forms/text_rect_frame.h"
#include "windows/forms/var_func_setup_form.h"
#include "windows/forms/var_list_frame.h"
#include "windows/function_typing.h"

using wv3test::FormProgram;
using wv3test::WhenModal;

namespace {

// The tests fill the form's own VarsAndFuncs first, then call Setup, which builds the controls
// from that set, and show the window only where real clicks, keys or focus are needed. Later
// checks read the same set, so they see what the window wrote into it.
class Wv3SetupWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    wv3test::InstallFormFakes(Host, &Helpers);
    Host.Attach();
  }
  // The name and type are written through the returned pointer, which leads to the variable held
  // by the list. 'V' is the usual type here; a test changes it where another type has to be
  // refused.
  wv3::TWv3UserVar* AddVar(wv3::TWv3UserVarList& list, const char* name, char type = 'V') {
    wv3::TWv3UserVar* var = list.AddNewVar();
    var->Name = name;
    var->Type = type;
    return var;
  }
  // Asks for the tab and not for the page's own visibility, because Qt hides the pages that are
  // not current even when their tabs are there.
  bool TabShown(const wv3::TVarFuncSetupForm& form, QWidget* page) const {
    return form.PageControl1->isTabVisible(form.PageControl1->indexOf(page));
  }
  wv3test::TFakeHost Host;
  wv3test::TFakeHelperProgram Helpers;
};

}  // namespace

// Setup adds a function when the set has none, so the function page has something to show at index
// 0. The tabs for sources, text rectangle and output tables stay hidden because nothing has asked
// for them.
TEST_F(Wv3SetupWindow, ASetWithoutFunctionsShowsOneNewFunction) {
  wv3::TVarFuncSetupForm form(nullptr);
  form.Setup(1, nullptr);
  EXPECT_EQ(form.VarsAndFuncs.UserFunctions.Count(), 1);
  EXPECT_EQ(form.ListBox1->count(), 1);
  EXPECT_EQ(form.ShownFunction, 0);
  EXPECT_EQ(form.PageControl1->currentWidget(), form.FuncTabSheet);
  EXPECT_FALSE(TabShown(form, form.LinksTabSheet));
  EXPECT_FALSE(TabShown(form, form.TextRectTabSheet));
  EXPECT_FALSE(TabShown(form, form.OutTablesTabSheet));
  // isHidden works on a form that was not shown; isVisible would be false for every control in it.
  EXPECT_TRUE(form.GB_Functions->isHidden());  // a single function has no list
}

// Each character of the pattern belongs to the function at the same position: '0' locks it and '+'
// leaves it free. "0" on the only function locks the whole window, while "0+" locks the first of
// two and the variables used in its body.
TEST_F(Wv3SetupWindow, ALockPatternLocksFunctionsAndTheVariablesTheyUse) {
  {
    wv3::TVarFuncSetupForm form(nullptr);
    wv3::TWv3UserVarsAndFuncs& set = form.VarsAndFuncs;
    AddVar(set.SimpleVars, "a");
    AddVar(set.ServVars, "s");
    // The body mentions neither a nor s, so their InUse marks below can only come from the window
    // being locked as a whole.
    set.UserFunctions.AddNew()->Body = "return 1;";
    form.Setup(1, "0");
    EXPECT_TRUE(form.AllLocked);
    EXPECT_TRUE(set.SimpleVars.At(0)->InUse);
    EXPECT_TRUE(set.ServVars.At(0)->InUse);
    EXPECT_TRUE(set.UserFunctions.At(0)->Fixed);
    for (QToolButton* b : {form.FuncAddButton, form.FuncUpButton, form.FuncDownButton,
                           form.FuncDelButton, form.SimpleVarListFrame->AddButton})
      EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    EXPECT_TRUE(form.GB_FunctionParameters->title().contains(
        wv3::LibraryText(wv3::TextEditLockedByConnection)));
    EXPECT_FALSE(form.Memo1->isEnabled());
  }
  wv3::TVarFuncSetupForm form(nullptr);
  wv3::TWv3UserVarsAndFuncs& set = form.VarsAndFuncs;
  set.UserFunctions.Multiple = true;
  AddVar(set.SimpleVars, "a");
  AddVar(set.SimpleVars, "b");
  set.UserFunctions.AddNew()->Body = "return a;";
  set.UserFunctions.AddNew()->Body = "return b;";
  form.Setup(1, "0+");
  EXPECT_FALSE(form.AllLocked);
  EXPECT_TRUE(set.UserFunctions.At(0)->Fixed);
  EXPECT_FALSE(set.UserFunctions.At(1)->Fixed);
  // a stands in the locked body "return a;" and is held with it; b is used only by the free
  // function and stays editable.
  EXPECT_TRUE(set.SimpleVars.At(0)->InUse);
  EXPECT_FALSE(set.SimpleVars.At(1)->InUse);
  EXPECT_TRUE(set.UserFunctions.At(0)->UseAltConnVar);  // its connection variable stays editable
  EXPECT_TRUE(form.FuncAddButton->isEnabled());
  EXPECT_FALSE(form.FuncDelButton->isEnabled());  // the selected one is locked
  // Deleting follows the selected function: row 1 is not locked, so the button becomes available.
  form.ListBox1->setCurrentRow(1);
  EXPECT_TRUE(form.FuncDelButton->isEnabled());
  EXPECT_EQ(form.PageControl1->tabText(form.PageControl1->indexOf(form.FuncTabSheet)),
            QStringLiteral("Вычисляемые функции"));
}

// With only Button2 left, that button turns into "Закрыть" and becomes the default. A text
// rectangle gives the read-only window something to confirm, so Button1 stays and Button2 keeps
// its role.
TEST_F(Wv3SetupWindow, AReadOnlyWindowWithoutAppearanceOnlyCloses) {
  int blockData = 0;
  // Naming the key is enough: the map creates the block's record with default contents.
  FormProgram().TextRects[&blockData];
  for (const bool appearance : {false, true}) {
    wv3::TVarFuncSetupForm form(nullptr);
    form.ReadOnly = true;
    // The block is given before Setup, which decides on the buttons.
    if (appearance) form.SetTextRectBlock(&blockData, 3, "x");
    form.Setup(0, nullptr);
    EXPECT_EQ(form.Button1->isHidden(), !appearance);
    EXPECT_EQ(form.Button2->text() == QStringLiteral("Закрыть"), !appearance);
    EXPECT_EQ(form.Button2->isDefault(), !appearance);
  }
}

// Down moves the variable from list N to the simple list, where an output table cannot use it. The
// window therefore asks first, and a move that goes ahead removes the table and clears the
// function's connection variable.
TEST_F(Wv3SetupWindow, MovingAVariableOfOutputTablesDownAsksAndTakesThemAlong) {
  wv3::TVarFuncSetupForm form(nullptr);
  wv3::TWv3UserVarsAndFuncs& set = form.VarsAndFuncs;
  set.UseNumVars = set.UseOutTables = true;
  set.NumVars.Simple = false;
  AddVar(set.NumVars, "x");
  wv3::TWv3OutTableFunction* table = set.OutTables.AddNew();
  table->Name = "t";
  table->Arg1 = "x";
  table->Results = {QStringLiteral("x")};
  set.UserFunctions.AddNew()->ConnVar = "x";
  form.Setup(0, nullptr);
  ASSERT_TRUE(wv3test::ShowExposed(&form));
  wv3test::ClickRow(form.NumVarListFrame->DrawGrid1, 0);
  EXPECT_TRUE(form.DownButton->isEnabled());
  // One refusing answer is queued. It is used up by the first click, so the second gets the fake's
  // own answer and the move goes through.
  FormProgram().BoxAnswers = {7};
  wv3test::Click(form.DownButton);
  ASSERT_FALSE(Host.Boxes.empty());
  EXPECT_EQ(Host.Boxes.back().Flags, 52);
  // After the refusal the variable, the table and the connection variable must all be as they
  // were.
  EXPECT_EQ(set.NumVars.Count(), 1);
  EXPECT_EQ(set.OutTables.Count(), 1);
  EXPECT_EQ(set.UserFunctions.At(0)->ConnVar, "x");
  wv3test::Click(form.DownButton);
  EXPECT_EQ(set.NumVars.Count(), 0);
  ASSERT_EQ(set.SimpleVars.Count(), 1);
  EXPECT_EQ(set.SimpleVars.At(0)->Name, "x");
  EXPECT_EQ(set.OutTables.Count(), 0);
  EXPECT_TRUE(set.UserFunctions.At(0)->ConnVar.empty());
  EXPECT_TRUE(form.DrawGrid1->isHidden());
  // Back up: a number may go while list N has room.
  EXPECT_TRUE(form.UpButton->isEnabled());
  // A limit of 0 leaves list N no room, and -1 below lifts the limit again.
  set.NumVars.MaxCount = 0;
  // The set was changed behind the window's back, so the buttons have to be worked out again by
  // hand.
  form.UpdateButtons();
  EXPECT_FALSE(form.UpButton->isEnabled());
  set.NumVars.MaxCount = -1;
  // Room alone is not enough: a variable of type 'M' may not go up to list N.
  set.SimpleVars.At(0)->Type = 'M';
  form.UpdateButtons();
  EXPECT_FALSE(form.UpButton->isEnabled());
  set.SimpleVars.At(0)->Type = 'V';
  form.UpdateButtons();
  wv3test::Click(form.UpButton);
  EXPECT_EQ(set.NumVars.Count(), 1);
}

// The title is the first line that is not blank, trimmed: from "\n  // Flow rate  \nreturn 1;" it
// takes "// Flow rate", slashes included. While the box is checked the title field is disabled and
// follows the body.
TEST_F(Wv3SetupWindow, TheFirstBodyLineCanBeTheTitle) {
  wv3::TVarFuncSetupForm form(nullptr);
  wv3::TWv3UserFunction* f = form.VarsAndFuncs.UserFunctions.AddNew();
  f->Title = "old";
  f->Body = "\n  // Flow rate  \nreturn 1;";
  form.Setup(1, nullptr);
  ASSERT_TRUE(wv3test::ShowExposed(&form));
  wv3test::Click(form.CB_UseFirstLineAsTitle);
  EXPECT_EQ(form.Edit1->text(), QStringLiteral("// Flow rate"));
  EXPECT_FALSE(form.Edit1->isEnabled());
  form.Memo1->setFocus();
  // Typed at the very start, the x lands on the empty first line, which then is the first line
  // with text and so becomes the title.
  form.Memo1->moveCursor(QTextCursor::Start);
  QTest::keyClicks(form.Memo1, QStringLiteral("x"));
  EXPECT_EQ(form.Edit1->text(), QStringLiteral("x"));
  // Until this call the typed title is only in the controls; here it goes into the function
  // together with the box's state.
  form.ApplyFunctionEdits();
  EXPECT_EQ(f->Title, "x");
  EXPECT_TRUE(f->FirstLineTitle);
  wv3test::Click(form.CB_UseFirstLineAsTitle);
  // Unchecking empties the field and does not bring back the former title "old".
  EXPECT_TRUE(form.Edit1->text().isEmpty());
  EXPECT_TRUE(form.Edit1->isEnabled());
}

// Adding selects the new function, and moving keeps it selected. Edits wait in the controls until
// they are applied, so a move has to store them before it exchanges the functions.
TEST_F(Wv3SetupWindow, FunctionsAreAddedMovedWithTheirEditsAndDeleted) {
  wv3::TVarFuncSetupForm form(nullptr);
  wv3::TWv3UserFunctionsSet& functions = form.VarsAndFuncs.UserFunctions;
  functions.Multiple = true;
  functions.AddNew()->Body = "return 0;";
  form.Setup(1, nullptr);
  ASSERT_TRUE(wv3test::ShowExposed(&form));
  EXPECT_FALSE(form.FuncDelButton->isEnabled());  // never the only one
  wv3test::Click(form.FuncAddButton);
  ASSERT_EQ(functions.Count(), 2);
  EXPECT_EQ(functions.At(1)->Title, "Функция 1");
  EXPECT_EQ(form.ListBox1->currentRow(), 1);
  form.Memo1->setFocus();
  QTest::keyClicks(form.Memo1, QStringLiteral("return 5;"));
  EXPECT_TRUE(form.EditsPending);
  wv3test::Click(form.FuncUpButton);  // the pending edit goes with the moved function
  // The stored body has CR LF line ends and one behind the last line, while the memo shows the
  // text without it.
  EXPECT_EQ(functions.At(0)->Body, "return 5;\r\n");
  EXPECT_EQ(form.ListBox1->currentRow(), 0);
  EXPECT_EQ(form.Memo1->toPlainText(), QStringLiteral("return 5;"));
  // Row 1 now holds the original "return 0;", which the move pushed down. Deleting it leaves the
  // typed function at row 0.
  form.ListBox1->setCurrentRow(1);
  wv3test::Click(form.FuncDelButton);
  EXPECT_EQ(functions.Count(), 1);
  EXPECT_EQ(form.ListBox1->currentRow(), 0);
}

// Output tables refer to a result variable by its name, so a rename has to be carried into their
// result lists or they would point at nothing.
TEST_F(Wv3SetupWindow, ARenamedResultVariableFollowsInTheOutputTables) {
  wv3::TVarFuncSetupForm form(nullptr);
  wv3::TWv3UserVarsAndFuncs& set = form.VarsAndFuncs;
  set.UseNumVars = set.UseOutTables = true;
  AddVar(set.NumVars, "x");
  set.UserFunctions.AddNew()->ResultVar = "y";
  wv3::TWv3OutTableFunction* table = set.OutTables.AddNew();
  table->Name = "t";
  table->Arg1 = "x";
  table->Results = {QStringLiteral("y")};
  form.Setup(1, nullptr);
  ASSERT_TRUE(wv3test::ShowExposed(&form));
  form.Edit2->setFocus();
  form.Edit2->selectAll();
  QTest::keyClicks(form.Edit2, QStringLiteral("z"));
  // Return applies the edit without the field being left.
  QTest::keyClick(form.Edit2, Qt::Key_Return);
  EXPECT_EQ(set.UserFunctions.At(0)->ResultVar, "z");
  EXPECT_EQ(table->Results, QStringList({QStringLiteral("z")}));
  // Emptied while the old name is a variable of list N: the tables stay.
  set.UserFunctions.At(0)->ResultVar = "x";
  // The name was changed directly in the function, so the controls are loaded again; otherwise the
  // field would still hold "z".
  form.ShowFunction();
  table->Results = {QStringLiteral("x")};
  form.Edit2->clear();
  // Clearing the field is no key press, so the edit is applied by hand. x is also a variable of
  // list N, and the table may go on using it.
  form.ApplyFunctionEdits();
  EXPECT_EQ(table->Results, QStringList({QStringLiteral("x")}));
}

// A typed connection variable loses its mark while it is typed and is
// checked again when the user leaves the field.
TEST_F(Wv3SetupWindow, ATypedConnectionVariableIsCheckedWhenTheFieldIsLeft) {
  // SpeedButton2 is the mark of a refused name. It stays hidden during typing, so that a
  // half-typed name is not reported, and the name is judged when the focus goes elsewhere.
  wv3::TVarFuncSetupForm form(nullptr);
  form.VarsAndFuncs.UserFunctions.AddNew()->ResultVar = "y";
  form.Setup(1, nullptr);
  ASSERT_TRUE(wv3test::ShowExposed(&form));
  ASSERT_TRUE(form.ComboBox1->isEditable());
  form.ComboBox1->setFocus();
  QTest::keyClicks(form.ComboBox1, QStringLiteral("_bad"));
  EXPECT_TRUE(form.SpeedButton2->isHidden());
  // Moving the focus away is what triggers the check; "_bad" is refused and the mark appears.
  form.Edit1->setFocus();
  EXPECT_FALSE(form.SpeedButton2->isHidden());
  form.ComboBox1->setFocus();
  // Selecting everything makes the next keys replace "_bad" and not extend it.
  form.ComboBox1->lineEdit()->selectAll();
  QTest::keyClicks(form.ComboBox1, QStringLiteral("good"));
  form.Edit1->setFocus();
  EXPECT_TRUE(form.SpeedButton2->isHidden());
  // Leaving the field also stores an accepted name in the function.
  EXPECT_EQ(form.VarsAndFuncs.UserFunctions.At(0)->ConnVar, "good");
}

TEST_F(Wv3SetupWindow, CtrlAltKeysShowTheHiddenButtons) {
  wv3::TVarFuncSetupForm form(nullptr);
  form.Setup(1, nullptr);
  ASSERT_TRUE(wv3test::ShowExposed(&form));
  EXPECT_FALSE(form.B_InternalFunctions->isVisible());
  EXPECT_FALSE(form.B_FuncServParams->isVisible());
  // The key goes to a child field, so the window has to catch it while the focus is inside. F3
  // with the same modifiers must do nothing; F4 shows both buttons.
  QTest::keyClick(form.Edit1, Qt::Key_F3, Qt::ControlModifier | Qt::AltModifier);
  EXPECT_FALSE(form.B_InternalFunctions->isVisible());
  QTest::keyClick(form.Edit1, Qt::Key_F4, Qt::ControlModifier | Qt::AltModifier);
  EXPECT_TRUE(form.B_InternalFunctions->isVisible());
  EXPECT_TRUE(form.B_FuncServParams->isVisible());
}

// Ctrl+Tab and Ctrl+Shift+Tab go round the pages whose tabs are there and
// never bring up one whose tab is hidden (a block without output tables or
// sources).
TEST_F(Wv3SetupWindow, CtrlTabStepsOverHiddenPages) {
  wv3::TVarFuncSetupForm form(nullptr);
  form.Setup(1, nullptr);
  ASSERT_TRUE(wv3test::ShowExposed(&form));
  ASSERT_FALSE(TabShown(form, form.OutTablesTabSheet));
  ASSERT_FALSE(TabShown(form, form.LinksTabSheet));
  // The visible tabs are counted here, so the test does not depend on how many pages the form has.
  int shown = 0;
  for (int i = 0; i < form.PageControl1->count(); ++i)
    shown += form.PageControl1->isTabVisible(i) ? 1 : 0;
  // With a single visible page the steps would prove nothing.
  ASSERT_GE(shown, 2);
  for (const Qt::KeyboardModifiers keys :
       {Qt::KeyboardModifiers(Qt::ControlModifier), Qt::ControlModifier | Qt::ShiftModifier}) {
    SCOPED_TRACE(static_cast<int>(keys));
    // Both directions start from the same page, so the result of the first does not influence the
    // second.
    form.PageControl1->setCurrentWidget(form.VarTabSheet);
    std::set<QWidget*> visited;
    // One step more than there are pages is enough to pass the end and come round to the starting
    // page, which gets into the set only that way.
    for (int step = 0; step < form.PageControl1->count() + 1; ++step) {
      // Qt reports Tab with Shift held as Key_Backtab, so the backward round has to send that key.
      QTest::keyClick(form.PageControl1, keys & Qt::ShiftModifier ? Qt::Key_Backtab : Qt::Key_Tab,
                      keys);
      QWidget* page = form.PageControl1->currentWidget();
      EXPECT_TRUE(TabShown(form, page)) << "step " << step;
      visited.insert(page);
    }
    // Equal counts, with the visibility check at each step, mean that no visible page was left
    // out.
    EXPECT_EQ(static_cast<int>(visited.size()), shown);
  }
}

// x comes from block a alone, and y from a and b. One source is shown at once; with several the
// chooser opens first. Either way the window closes with result 6 and leaves the block in
// BlockToShow for the caller.
TEST_F(Wv3SetupWindow, ASourceBlockIsShownAtOnceOrChosenAmongSeveral) {
  int a = 0, b = 0;
  FormProgram().Blocks = {{"/s/A", &a}, {"/s/B", &b}, {"/s/owner", &Host}};
  // x and y are positions in UserNames, and the sources refer to variables by them.
  const int32_t x = 0, y = 1;
  FormProgram().UserNames = {"x", "y"};
  // Three sources make two rows, because both entries for y fall together. The 2 in them gives the
  // row name "y_min", while the 0 leaves x plain.
  FormProgram().Sources = {{x, 0, true, &a}, {y, 2, false, &a}, {y, 2, false, &b}};
  FormProgram().BlockVarNames[&Host] = {"F", "Func_in"};
  for (const bool several : {false, true}) {
    SCOPED_TRACE(several);
    wv3::TVarFuncSetupForm form(nullptr);
    form.Setup(0, nullptr);
    form.ShowLinks(&Host, 1);
    // The 1 passed to ShowLinks picks the second name of the owner block.
    EXPECT_EQ(form.LinkVarName, "Func_in");
    ASSERT_TRUE(TabShown(form, form.LinksTabSheet));
    ASSERT_EQ(form.Links.Items.size(), 2u);
    EXPECT_EQ(form.Links.Items[0]->Name, "x");
    EXPECT_EQ(form.Links.Items[1]->Name, "y_min");
    form.PageControl1->setCurrentWidget(form.LinksTabSheet);
    // The columns are fitted at the first painting of the grid, so the request stays pending until
    // the window is shown.
    EXPECT_TRUE(form.FitLinksOnPaint);
    ASSERT_TRUE(wv3test::ShowExposed(&form));
    // repaint paints at once, so the flag can be checked on the next line without waiting for
    // events.
    form.DrawGrid2->viewport()->repaint();
    EXPECT_FALSE(form.FitLinksOnPaint);
    wv3test::ClickRow(form.DrawGrid2, several ? 1 : 0);
    EXPECT_EQ(form.B_ShowBlock->text(),
              several ? QStringLiteral("Показать блоки") : QStringLiteral("Показать блок"));
    // The chooser opens inside the click made in the outer modal run, so its action must be
    // waiting before that run starts. Row 1 is block b.
    if (several)
      WhenModal<wv3::TSelectBlockForm>([](wv3::TSelectBlockForm* chooser) {
        chooser->ListBox1->setCurrentRow(1);
        wv3test::Click(chooser->Button1);
      });
    form.hide();  // shown again by the modal run
    int result = 0;
    // The click has to happen while the form runs modally, because its result is what ends the
    // run.
    WhenModal<wv3::TVarFuncSetupForm>([&](wv3::TVarFuncSetupForm* f) {
      wv3test::Click(f->B_ShowBlock);
      if (f->isVisible() && !several) f->done(0);  // a refused click ends the run too
    });
    result = wv3::ShowBlockModal(&form, nullptr);
    EXPECT_EQ(result, 6);
    EXPECT_EQ(form.BlockToShow, several ? static_cast<void*>(&b) : static_cast<void*>(&a));
  }
  wv3::TVarFuncSetupForm none(nullptr);
  // Without sources the tab must stay hidden even though ShowLinks is called.
  FormProgram().Sources.clear();
  none.Setup(0, nullptr);
  none.ShowLinks(&Host, 1);
  EXPECT_FALSE(TabShown(none, none.LinksTabSheet));
}

// The text to type is kept in a state shared by all windows. A locked window leaves it armed; the
// first editable body that gets the focus takes it, disarms it and types one character at each
// timer step.
TEST_F(Wv3SetupWindow, TypingArmedByTheToolGoesIntoTheNextEditableBody) {
  // The state is shared by the whole process, so it is put back to its defaults before the test
  // sets its own.
  wv3::FunctionTyping() = wv3::TFunctionTypingState();
  wv3::FunctionTyping().TypingArmed = true;
  wv3::FunctionTyping().TypingDelay = 50;
  wv3::FunctionTyping().TypingText = "ab\r\nЖ";
  {
    wv3::TVarFuncSetupForm locked(nullptr);
    locked.VarsAndFuncs.UserFunctions.AddNew();
    locked.Setup(1, "0");
    ASSERT_TRUE(wv3test::ShowExposed(&locked));
    // Called directly, because a disabled memo cannot get the focus that would lead here.
    locked.Memo1Enter();
    EXPECT_FALSE(locked.Timer1->isActive());
    EXPECT_TRUE(wv3::FunctionTyping().TypingArmed);
  }
  wv3::TVarFuncSetupForm form(nullptr);
  form.VarsAndFuncs.UserFunctions.AddNew()->Body = "x";
  form.Setup(1, nullptr);
  ASSERT_TRUE(wv3test::ShowExposed(&form));
  form.Memo1->setFocus();
  EXPECT_TRUE(form.Timer1->isActive());
  EXPECT_EQ(form.Timer1->interval(), 50);
  EXPECT_FALSE(wv3::FunctionTyping().TypingArmed);
  form.Timer1->stop();  // the steps are taken here, one by one
  // "ab\r\nЖ" takes four steps behind the existing "x": CR LF counts as one line break, and the
  // two bytes of Ж are typed as one letter.
  const char* expected[] = {"xa", "xab", "xab\n", "xab\nЖ"};
  for (const char* text : expected) {
    form.Timer1Timer();
    EXPECT_EQ(form.Memo1->toPlainText(), QString::fromUtf8(text));
  }
  EXPECT_TRUE(form.EditsPending);
  // The timer runs again only so that the next step, with no text left, can be seen to stop it.
  form.Timer1->start();
  form.Timer1Timer();
  EXPECT_FALSE(form.Timer1->isActive());
}

// The window opens at its own client size: no page asks for more room.
TEST_F(Wv3SetupWindow, OpensAtItsOwnSize) {
  wv3::TVarFuncSetupForm form(nullptr);
  form.show();
  // Showing only queues part of the layout work; the sizes are read after it has been done.
  QApplication::processEvents();
  EXPECT_NEAR(form.width(), 632, 3);
  EXPECT_NEAR(form.height(), 508, 3);
  // The pages of a tab widget share one area, so the current page's size is the room each of them
  // gets. A page that needed more would push the window beyond its own size.
  const QSize room = form.PageControl1->currentWidget()->size();
  for (int i = 0; i < form.PageControl1->count(); ++i) {
    const QSize need = form.PageControl1->widget(i)->minimumSizeHint();
    EXPECT_LE(need.width(), room.width()) << i;
    EXPECT_LE(need.height(), room.height()) << i;
  }
}
