// The setup window of the several-function operation block, offscreen
// against the fake program: what it offers and shows of a block, the
// names it refuses, what OK stores and composes, its texts in the
// interface language, its help, how its parts follow its size, and how an
// argument renamed in the lists reaches the operation being edited.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <memory>

#include "fake_host.h"
#include "function_blocks/function_op_data.h"
#include "function_blocks/ui/multi_func_op_form.h"
#include "helpers/helper_fakes.h"
#include "library_state.h"
#include "windows/forms/fitting_grid.h"
#include "windows/forms/form_test_support.h"
#include "windows/forms/simple_var_edit_form.h"
#include "windows/forms/text_rect_frame.h"
#include "windows/forms/var_func_setup_form.h"
#include "windows/forms/var_list_frame.h"
#include "windows/text_rect_text.h"

#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>

namespace {

using namespace wv3;
using namespace wv3test;

class MultiFuncOpFormTest : public ::testing::Test {
 protected:
  // Installs the fake functions before Attach, the order every fixture in the document keeps. Host
  // gets the address of Program, so both are members and live as long as the test body.
  void SetUp() override {
    InstallHelperFakes(Host, &Program);
    Host.Attach();
  }
  TFakeHost Host;
  TFakeHelperProgram Program;
};

// One record per line: "V F1 P" gives a row in the inputs list and "V t V 0" a row in the
// arguments list. The line after X that opens with a bar is the operation's text, which Memo1
// shows without the bar.
const char kDescription[] = "V F1 P\nV t V 0\nF\nTFlow $N\nX\n|return F1(x=t);\n}";

// Two independent things raise the count of offered return types from 3 to 5. The second case has
// only the logical variant, the third only a VB variable in the description; the first has
// neither.
TEST_F(MultiFuncOpFormTest, ReturnTypesFollowTheVariantAndTheDescription) {
  struct TCase {
    bool Logical;
    const char* Description;
    int Types;
  } cases[] = {
      {false, kDescription, 3},
      {true, kDescription, 5},
      {false, "V F1 P\nV b VB 0\nF\nTf\nX\n|return b;\n}", 5},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Description);
    TMultiFuncOpData data;
    data.Description = c.Description;
    TMultiFuncOpForm form(c.Logical, -1, nullptr, data);
    EXPECT_EQ(form.CB_ReturnType->count(), c.Types);
    // The bar before the text belongs to the description's format, so "|return F1(x=t);" must show
    // up as "return F1(x=t);".
    EXPECT_TRUE(form.Memo1->toPlainText().startsWith(QStringLiteral("return ")));
  }
}

// The window is never shown here, so isVisible() would be false for every control. isHidden()
// tells whether the form itself hid the button, which is why the test asks that.
TEST_F(MultiFuncOpFormTest, AnInvalidResultVariableKeepsOkDisabled) {
  TMultiFuncOpData data;
  data.Description = kDescription;
  TMultiFuncOpForm form(false, -1, nullptr, data);
  EXPECT_TRUE(form.Button1->isEnabled());
  QTest::keyClicks(form.Edit2, QStringLiteral("1r"));
  EXPECT_FALSE(form.SpeedButton1->isHidden());
  EXPECT_FALSE(form.Button1->isEnabled());
  // Without clearing, the typed letter would be appended to "1r" and the name would still start
  // with a digit.
  form.Edit2->clear();
  QTest::keyClicks(form.Edit2, QStringLiteral("r"));
  EXPECT_TRUE(form.SpeedButton1->isHidden());
  EXPECT_TRUE(form.Button1->isEnabled());
}

// Walks the index settings in the order the window unlocks them, then presses OK and reads
// everything back from data, which the form was given at construction.
TEST_F(MultiFuncOpFormTest, OkStoresTheSettingsAndComposes) {
  TMultiFuncOpData data;
  data.Description = kDescription;
  data.IndexTitle = true;  // kept: the title's index is not offered here
  // With this option off the window hides GB_IndexTitle, so OK has no choice of the user to store
  // there and must leave IndexTitle as it came.
  Library.TextRectEnabled = false;
  TMultiFuncOpForm form(false, -1, nullptr, data);
  EXPECT_TRUE(form.GB_IndexTitle->isHidden());
  // Choosing this button is what makes the check box below available; in data it comes back as
  // IndexOp 1.
  form.RB_IndexingAll->click();
  EXPECT_TRUE(form.CB_IndexingIfConnected->isEnabled());
  // click() toggles, so this relies on the box being checked when the window opens. Once it is
  // off, IndexConn is stored as false and Edit3 accepts an index.
  form.CB_IndexingIfConnected->click();  // off: the index applies always
  EXPECT_TRUE(form.Edit3->isEnabled());
  form.Edit3->setValue(3);
  form.Memo1->setPlainText(QStringLiteral("return F1(x=t)*2;"));
  QTest::mouseClick(form.Button1, Qt::LeftButton);
  EXPECT_EQ(form.result(), QDialog::Accepted);
  EXPECT_EQ(data.IndexOp, 1);
  EXPECT_EQ(data.Index, 3);
  EXPECT_FALSE(data.IndexConn);
  EXPECT_TRUE(data.IndexTitle);
  EXPECT_NE(data.Description.find("return F1(x=t)*2;"), std::string::npos) << data.Description;
  // Inputs was empty before OK. The one entry comes from the description's only P line, F1; the
  // argument t gives none.
  ASSERT_EQ(data.Inputs.size(), 1u);
  EXPECT_EQ(data.Inputs[0]->Name, "F1");
  // The inputs hold the zero function: the operation cannot be composed.
  EXPECT_EQ(data.ResultText, kZeroFunctionText);
  // The composing failure does not block OK: the dialog is accepted and the settings are stored,
  // while the result is the zero function with this flag set.
  EXPECT_TRUE(data.ComposeErrors);
}

// Widths travel as comma-separated text, one number per column: FCols for the single column of the
// inputs, VCols for the three of the arguments.
TEST_F(MultiFuncOpFormTest, TheListsOpenAtTheKeptColumnWidthsAndOkKeepsTheNewOnes) {
  TMultiFuncOpData data;
  data.Description = kDescription;
  data.FCols = "90";
  data.VCols = "50,40,70";
  TMultiFuncOpForm form(false, -1, nullptr, data);
  QTableWidget* inputs = form.FuncVarListFrame->DrawGrid1;
  QTableWidget* args = form.ParamVarListFrame->DrawGrid1;
  ASSERT_EQ(inputs->columnCount(), 1);
  ASSERT_EQ(args->columnCount(), 3);
  EXPECT_EQ(inputs->columnWidth(0), 90);
  EXPECT_EQ(args->columnWidth(0), 50);
  EXPECT_EQ(args->columnWidth(2), 70);
  // Only the middle column changes, from 40 to 66. "50,40,70" must therefore come back as
  // "50,66,70", and the untouched inputs list as "90".
  args->horizontalHeader()->resizeSection(1, 66);  // as the user drags the column's edge
  QTest::mouseClick(form.Button1, Qt::LeftButton);
  EXPECT_EQ(form.result(), QDialog::Accepted);
  EXPECT_EQ(data.FCols, "90");
  EXPECT_EQ(data.VCols, "50,66,70");
}

// The name dialog of the indexing list: what it was asked with, and the
// answers it gives in turn (none left: cancel).
struct TNameDialog {
  // Taken from the front, one for each time the dialog is opened, so a test lists them in the
  // order it expects to be asked.
  std::deque<std::u16string> Answers;
  std::vector<std::pair<QString, QString>> Asked;  // caption, prompt
};
TNameDialog gNameDialog;
// Stands in for the program's name dialog. The last two parameters are left unnamed because the
// tests do not look at them.
ZPX_WCHAR* FakeInputString(const ZPX_WCHAR* caption, const ZPX_WCHAR* prompt, const ZPX_WCHAR*,
                           int32_t) {
  // Recorded before the check for answers, so a cancelled dialog counts as asked too. The
  // translation test depends on this for its count of 3.
  gNameDialog.Asked.emplace_back(QString::fromUtf16(caption), QString::fromUtf16(prompt));
  if (gNameDialog.Answers.empty()) return nullptr;
  const std::u16string answer = gNameDialog.Answers.front();
  gNameDialog.Answers.pop_front();
  // The extra element holds the terminating zero, which c_str() supplies to the copy: the name "a"
  // takes two elements, 4 bytes.
  auto* copy = static_cast<ZPX_WCHAR*>(std::malloc((answer.size() + 1) * sizeof(char16_t)));
  std::memcpy(copy, answer.c_str(), (answer.size() + 1) * sizeof(char16_t));
  // The returned block is counted in the host's number of live allocations, as it is handed over
  // to the caller.
  ++TFakeHost::Current()->LiveAllocations;
  return copy;
}

class MultiFuncOpFormTextsTest : public MultiFuncOpFormTest {
 protected:
  // Repeats the base SetUp instead of calling it, because the base already ends with Attach and
  // the name dialog has to be installed before that.
  void SetUp() override {
    InstallHelperFakes(Host, &Program);
    Host.Install("zpxInputStringW", &FakeInputString);
    Host.Attach();
    // The dialog's state is global and outlives a test; leftover answers or records would change
    // what the next one sees.
    gNameDialog = {};
  }
  // Library is shared by all tests, and the help test ends with this switch on.
  void TearDown() override { Library.HasBlockHelp = false; }
  // Gives the entry for a control or message in the fake translation file, creating it if needed,
  // so a test simply assigns to it. Entries must be filled before the form is built, since the
  // captions are checked straight after construction.
  TFakeTexts& Text(const char* group, const char* key) {
    return Program.Files[Wv3TranslationFile()][QString::fromUtf8(group)][key];
  }
};

TEST_F(MultiFuncOpFormTextsTest, TheTranslationGroupOfTheWindowReachesItsControlsAndLists) {
  const char* g = "TMultiFuncOpForm";
  // The key equal to the group's own name holds the window title, which also becomes the caption
  // of the window's message boxes.
  Text(g, g) = {{1, QStringLiteral("Functions")}};
  Text(g, "FuncTabSheet") = {{1, QStringLiteral("Operation")}};
  Text(g, "L_FuncTitle") = {{1, QStringLiteral("Title:")}};
  Text(g, "GB_Indexing") = {{1, QStringLiteral("Indexing")}};
  Text(g, "RB_IndexingAll") = {{1, QStringLiteral("Index every variable")}};
  // The number picks which text of the control is meant: entry 3 ends up as the tool tip of
  // AddButton, whereas the captions in this test come from entry 1.
  Text(g, "AddButton") = {{3, QStringLiteral("Add a name")}};
  // Keys with a leading underscore are not taken for controls of that name here: this one becomes
  // the title of the inputs list's group box, and _FuncInfoButton the tool tip of a button inside
  // that list.
  Text(g, "_FuncInputs") = {{1, QStringLiteral("Function inputs")}};
  Text(g, "_AdditionalArguments") = {{1, QStringLiteral("Arguments")}};
  Text(g, "Col_Name") = {{1, QStringLiteral("Name")}};
  Text(g, "Col_FuncIn") = {{1, QStringLiteral("Input")}};
  Text(g, "_FuncInfoButton") = {{1, QStringLiteral("Last function")}};
  Text(g, "_NewVarWin") = {{1, QStringLiteral("New name")}};
  Text(g, "_VarName") = {{1, QStringLiteral("Name:")}};
  Text("Messages", "VariableAlreadyInList") = {{2, QStringLiteral("Listed already")}};
  TMultiFuncOpData data;
  data.Description = kDescription;
  TMultiFuncOpForm form(false, -1, nullptr, data);
  EXPECT_EQ(form.windowTitle(), QStringLiteral("Functions"));
  EXPECT_EQ(form.PageControl1->tabText(form.PageControl1->indexOf(form.FuncTabSheet)),
            QStringLiteral("Operation"));
  ASSERT_TRUE(form.findChild<QLabel*>(QStringLiteral("L_FuncTitle")));
  EXPECT_EQ(form.findChild<QLabel*>(QStringLiteral("L_FuncTitle"))->text(), QStringLiteral("Title:"));
  // Group box titles are padded with one space on each side, so the file's "Indexing" is shown as
  // " Indexing ". The titles of the two lists below follow the same rule.
  EXPECT_EQ(form.findChild<QGroupBox*>(QStringLiteral("GB_Indexing"))->title(), QStringLiteral(" Indexing "));
  EXPECT_EQ(form.RB_IndexingAll->text(), QStringLiteral("Index every variable"));
  EXPECT_EQ(form.AddButton->toolTip(), QStringLiteral("Add a name"));
  // The lists' frames keep their own buttons' texts, though named alike.
  EXPECT_NE(form.FuncVarListFrame->AddButton->toolTip(), QStringLiteral("Add a name"));
  EXPECT_EQ(form.FuncVarListFrame->GroupBox1->title(), QStringLiteral(" Function inputs "));
  EXPECT_EQ(form.ParamVarListFrame->GroupBox1->title(), QStringLiteral(" Arguments "));
  EXPECT_EQ(form.FuncVarListFrame->DrawGrid1->horizontalHeaderItem(0)->text(), QStringLiteral("Input"));
  EXPECT_EQ(form.ParamVarListFrame->DrawGrid1->horizontalHeaderItem(0)->text(), QStringLiteral("Name"));
  // Untranslated texts keep their built-in values.
  EXPECT_EQ(form.ParamVarListFrame->DrawGrid1->horizontalHeaderItem(1)->text(), QStringLiteral("Тип"));
  EXPECT_EQ(form.FuncVarListFrame->InfoButton->toolTip(), QStringLiteral("Last function"));
  EXPECT_EQ(form.Button2->text(), QStringLiteral("Отмена"));
  EXPECT_EQ(form.HelpButton->text(), QStringLiteral("Справка"));

  // The name dialog and its message speak the language too.
  form.RB_IndexingSel->click();
  gNameDialog.Answers = {u"a"};
  QTest::mouseClick(form.AddButton, Qt::LeftButton);
  // The second "a" is a duplicate: the window reports it and asks again, the queue is now empty,
  // and the dialog cancels. That makes one dialog for the first click and two for this one, 3 in
  // all, with one message and one name in the list.
  gNameDialog.Answers = {u"a"};
  QTest::mouseClick(form.AddButton, Qt::LeftButton);
  ASSERT_EQ(gNameDialog.Asked.size(), 3u);
  EXPECT_EQ(gNameDialog.Asked[0].first, QStringLiteral("New name"));
  EXPECT_EQ(gNameDialog.Asked[0].second, QStringLiteral("Name:"));
  ASSERT_EQ(Host.Boxes.size(), 1u);
  EXPECT_EQ(Host.Boxes[0].Text, "Listed already");
  EXPECT_EQ(Host.Boxes[0].Caption, "Functions");
  EXPECT_EQ(Host.Boxes[0].Flags, 48);
  EXPECT_EQ(form.ListBox1->count(), 1);
}

// The button follows Library.HasBlockHelp as it stands when the window is built, so each pass of
// the loop sets the switch first and makes a new form.
TEST_F(MultiFuncOpFormTextsTest, HelpIsOfferedWithTheLibrarysHelpFileAndOpensTheBlocksTopic) {
  for (bool help : {false, true}) {
    SCOPED_TRACE(help);
    Library.HasBlockHelp = help;
    TMultiFuncOpData data;
    data.Description = kDescription;
    TMultiFuncOpForm form(false, -1, nullptr, data);
    // isVisible() is true only inside a shown window, so without this step the pass with help on
    // would fail.
    ASSERT_TRUE(ShowExposed(&form));
    EXPECT_EQ(form.HelpButton->isVisible(), help);
    if (!help) continue;
    QTest::mouseClick(form.HelpButton, Qt::LeftButton);
    // Program is shared by both passes; a count of 1 also shows that the pass without help made no
    // call.
    ASSERT_EQ(Program.HelpCalls.size(), 1u);
    EXPECT_EQ(Program.HelpCalls[0].Index, "$DOCLANG$\\Blocks\\Wv3.ui");
    EXPECT_EQ(Program.HelpCalls[0].Topic, "MultiFuncOp");
    EXPECT_EQ(form.result(), 0);  // the window stays
  }
}

TEST_F(MultiFuncOpFormTest, TheListsShareTheVariablesTabAndTheButtonsKeepToTheRight) {
  TMultiFuncOpData data;
  data.Description = kDescription;
  TMultiFuncOpForm form(false, -1, nullptr, data);
  ASSERT_TRUE(ShowExposed(&form));
  // On the variables tab, as the user opens it.
  QTabBar* tabs = form.PageControl1->tabBar();
  // A page of the tab widget is laid out when it becomes current, so its geometry is read only
  // after this click.
  QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(form.PageControl1->indexOf(form.VarTabSheet)).center());
  ASSERT_EQ(form.PageControl1->currentWidget(), form.VarTabSheet);
  // The gap is measured once at the opening size and then required at every other size, so the
  // buttons must move together and not spread.
  const int gap = form.Button2->x() - form.Button1->x() - form.Button1->width();
  EXPECT_GT(gap, 0);
  // The last size is smaller than both before it, so the parts have to shrink as well as grow.
  for (QSize size : {QSize(700, 560), QSize(900, 761), QSize(640, 540)}) {
    SCOPED_TRACE(size.width());
    form.resize(size);
    // Lets the resize and layout events run before any geometry is read.
    QApplication::processEvents();
    const QWidget* tab = form.VarTabSheet;
    // The two lists share what the 7-pixel Panel2 leaves. For a tab 500 high, half is 493 / 2 =
    // 246: the upper list takes 0 to 245, the panel starts at 246, and the lower list starts at
    // 253 with height 247. The division rounds down, so an odd pixel goes to the lower list.
    const int half = (tab->height() - form.Panel2->height()) / 2;
    EXPECT_EQ(form.FuncVarListFrame->geometry(), QRect(0, 0, tab->width(), half));
    EXPECT_EQ(form.Panel2->geometry(), QRect(0, half, tab->width(), 7));
    EXPECT_EQ(form.ParamVarListFrame->geometry(), QRect(0, half + 7, tab->width(), tab->height() - half - 7));
    // Cancel 8 pixels from the right edge, OK beside it with the gap.
    EXPECT_EQ(form.Button2->x() + form.Button2->width(), form.Panel1->width() - 8);
    EXPECT_EQ(form.Button1->x() + form.Button1->width() + gap, form.Button2->x());
    // Panel1 keeps the same margin on both sides: if its x were 4, it would be 692 wide in a
    // window of 700.
    EXPECT_EQ(form.Panel1->width(), form.width() - form.Panel1->x() * 2);
  }
}

// The window against the fake program that keeps text rectangles: the
// block's appearance and the functions received on the inputs.
class MultiFuncOpWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InstallFormFakes(Host, &Program);
    Host.Attach();
    // FormProgram() hands out a state shared between tests, unlike the members of this fixture, so
    // rectangles of an earlier test have to be dropped.
    FormProgram().TextRects.clear();
  }
  // One test switches the global option off; the others in this fixture count on it being on.
  void TearDown() override { Library.TextRectEnabled = true; }
  TFakeHost Host;
  TFakeHelperProgram Program;
};

const char kTwoInputs[] = "V F1 P\nV F2 P\nV t V 0\nF\nTFlow\nX\n|return F1(x=t)+F2(x=t);\n}";
// Used as the function received on an input, not as an operation: it has no P line, only its own
// argument x and the title Gauss.
const char kGauss[] = "V x V 1\nF\nTGauss\nX\n|return x*x;\n}";

TEST_F(MultiFuncOpWindowTest, TheAppearanceTabStoresTheRectangleWithTheOperation) {
  // Any distinct number would do: it only identifies the block, and is the key under which the
  // rectangle is looked up at the end.
  void* const block = reinterpret_cast<void*>(0x6610);
  TMultiFuncOpData data;
  data.Description = kDescription;
  ZPX_BLOCKDATA bd{};
  bd.Block = block;
  // The expectations sit in a callback. Without this flag the test could pass them by never
  // opening the window.
  bool shown = false;
  // Has to be set up before the hook is called, because the hook returns only when the window
  // closes. The callback therefore must end with a click that closes it.
  WhenModal<TMultiFuncOpForm>([&](TMultiFuncOpForm* form) {
    shown = true;
    EXPECT_TRUE(form->AppearanceShown());
    const int tab = form->PageControl1->indexOf(form->TextRectTabSheet);
    EXPECT_TRUE(form->PageControl1->isTabVisible(tab));
    EXPECT_EQ(form->PageControl1->tabText(tab), QStringLiteral("Внешний вид блока"));
    // The tab is brought to the front first, so that its controls are visible and can take the
    // clicks and the focus that follow.
    form->PageControl1->setCurrentWidget(form->TextRectTabSheet);
    Click(form->TextRectFrame1->RB_AppearanceRect);
    form->TextRectFrame1->Memo1->setFocus();
    QTest::keyClicks(form->TextRectFrame1->Memo1, QStringLiteral("rect"));
    Click(form->TextRectFrame1->CB_AddToText);
    form->TextRectFrame1->CB_AddToTextItems->setCurrentIndex(2);  // the program before the text
    QTest::mouseClick(form->Button1, Qt::LeftButton);
  });
  ASSERT_TRUE(MultiFuncOpWindowHook);
  // Returns 1 when the window was left with OK; by then both data and the program's rectangle have
  // been written.
  EXPECT_EQ(MultiFuncOpWindowHook(&bd, data, false), 1);
  ASSERT_TRUE(shown);
  EXPECT_EQ(data.TrMode, TextRectProgramsBefore);
  EXPECT_EQ(data.TrText, "rect");
  ASSERT_EQ(FormProgram().TextRects.count(block), 1u);
  // The rectangle's text combines the operation with the user's own words, while data.TrText keeps
  // only those words.
  const std::string& text = FormProgram().TextRects[block].Text;
  EXPECT_NE(text.find("return F1(x=t);"), std::string::npos) << text;
  EXPECT_NE(text.find("rect"), std::string::npos) << text;
}

// Each case lacks just one of the two conditions for the appearance tab: the library option or a
// block to draw on. Either is enough to hide it.
TEST_F(MultiFuncOpWindowTest, WithoutTheOptionOrABlockTheAppearanceIsKept) {
  struct TCase {
    bool Option;
    bool Block;
  } cases[] = {{false, true}, {true, false}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Option);
    Library.TextRectEnabled = c.Option;
    FormProgram().TextRects.clear();
    TMultiFuncOpData data;
    data.Description = kDescription;
    // Values that differ from what an untouched tab might give, so that OK writing from the hidden
    // tab would be noticed.
    data.TrMode = TextRectFixedOnly;
    data.TrText = "kept";
    ZPX_BLOCKDATA bd{};
    bd.Block = c.Block ? reinterpret_cast<void*>(0x6610) : nullptr;
    bool shown = false;
    WhenModal<TMultiFuncOpForm>([&](TMultiFuncOpForm* form) {
      shown = true;
      EXPECT_FALSE(form->AppearanceShown());
      EXPECT_FALSE(form->PageControl1->isTabVisible(form->PageControl1->indexOf(form->TextRectTabSheet)));
      // This group depends on the option alone: it is offered in the second case even though there
      // is no block.
      EXPECT_EQ(form->GB_IndexTitle->isHidden(), !c.Option);
      QTest::mouseClick(form->Button1, Qt::LeftButton);
    });
    EXPECT_EQ(MultiFuncOpWindowHook(&bd, data, false), 1);
    ASSERT_TRUE(shown);
    EXPECT_EQ(data.TrMode, TextRectFixedOnly);
    EXPECT_EQ(data.TrText, "kept");
    EXPECT_TRUE(FormProgram().TextRects.empty());
  }
}

TEST_F(MultiFuncOpWindowTest, TheInputsInformationButtonShowsTheReceivedFunctionReadOnly) {
  TMultiFuncOpData data;
  data.Description = kTwoInputs;
  data.Inputs.push_back(std::make_unique<TMultiFuncOpInput>("F1"));
  data.Inputs.back()->Text = kGauss;
  TMultiFuncOpForm form(false, -1, nullptr, data);
  QToolButton* info = form.FuncVarListFrame->InfoButton;
  ASSERT_FALSE(info->isHidden());
  EXPECT_EQ(info->toolTip(), QStringLiteral("Показать последнюю поступившую функцию"));
  ASSERT_TRUE(info->isEnabled());
  bool viewed = false;
  // Prepared before the click, since the click does not return until the viewer is closed; Button2
  // at the end of the callback does that.
  WhenModal<TVarFuncSetupForm>([&](TVarFuncSetupForm* viewer) {
    viewed = true;
    EXPECT_TRUE(viewer->ReadOnly);
    ASSERT_GT(viewer->VarsAndFuncs.UserFunctions.Count(), 0);
    EXPECT_EQ(viewer->VarsAndFuncs.UserFunctions.At(0)->Title, "Gauss");
    ASSERT_TRUE(viewer->VarsAndFuncs.SimpleVars.FindByName("x"));
    EXPECT_EQ(viewer->windowTitle(), QStringLiteral("Функция и ее аргументы (поступает по связи)"));
    QTest::mouseClick(viewer->Button2, Qt::LeftButton);
  });
  // No row was picked by the test, yet the button is enabled and shows F1, the first input.
  QTest::mouseClick(info, Qt::LeftButton);
  EXPECT_TRUE(viewed);
  EXPECT_TRUE(Host.Boxes.empty());
  // The received function is only shown.
  EXPECT_EQ(data.Inputs[0]->Text, kGauss);
}

// F2 has a record with an empty text and "Unknown" has no record at all; both must lead to the
// same message with the name in quotes. F1 has a function, so the lookup must really go by name.
TEST_F(MultiFuncOpWindowTest, AnInputWithoutAFunctionYetGivesTheMessage) {
  TMultiFuncOpData data;
  data.Description = kTwoInputs;
  data.Inputs.push_back(std::make_unique<TMultiFuncOpInput>("F1"));
  data.Inputs.back()->Text = kGauss;
  data.Inputs.push_back(std::make_unique<TMultiFuncOpInput>("F2"));
  data.Inputs.back()->Text.clear();  // nothing kept for it
  TMultiFuncOpForm form(false, -1, nullptr, data);
  for (const char* name : {"F2", "Unknown"}) {
    SCOPED_TRACE(name);
    Host.Boxes.clear();
    // Called directly, because the button could not ask about an input that is not in the list.
    form.ShowLastReceivedFunction(name);
    ASSERT_EQ(Host.Boxes.size(), 1u);
    EXPECT_EQ(Host.Boxes[0].Text, std::string("На вход \"") + name + "\" функция еще не поступала");
    EXPECT_EQ(Host.Boxes[0].Caption, "Преобразование функций");
    EXPECT_EQ(Host.Boxes[0].Flags, 64);
  }
}

TEST_F(MultiFuncOpWindowTest, AnArgumentRenamedInTheListsRenamesItInTheOperationBeingEdited) {
  TMultiFuncOpData data;
  data.Description = kDescription;
  TMultiFuncOpForm form(false, -1, nullptr, data);
  ASSERT_TRUE(ShowExposed(&form));
  // The operation is edited, and the user goes to the lists without OK.
  form.Memo1->setFocus();
  form.Memo1->selectAll();
  // The argument stands in two places, and the letter t also occurs inside "return". Only whole
  // names may change: x=t becomes x=u and *t becomes *u, while "return" and the parameter name x
  // stay.
  QTest::keyClicks(form.Memo1, QStringLiteral("return F1(x=t)*t;"));
  QTabBar* tabs = form.PageControl1->tabBar();
  QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(form.PageControl1->indexOf(form.VarTabSheet)).center());
  ASSERT_EQ(form.PageControl1->currentWidget(), form.VarTabSheet);
  // t becomes u; the program's question to carry it into the text: yes.
  FormProgram().BoxAnswers = {6};
  WhenModal<TSimpleVarEditForm>([](TSimpleVarEditForm* f) {
    f->Edit1->selectAll();
    QTest::keyClicks(f->Edit1, QStringLiteral("u"));
    Click(f->Button1);
  });
  // Row 0 is t, the only argument. The answer to the question and the callback for the edit window
  // are set before this, as the double click runs through both.
  DoubleClickRow(form.ParamVarListFrame->DrawGrid1, 0);
  // Still one argument: the rename changes the existing entry and does not add another.
  ASSERT_EQ(form.VarsAndFuncs.SimpleVars.Count(), 1);
  EXPECT_EQ(form.VarsAndFuncs.SimpleVars.At(0)->Name, "u");
  // The edited text, renamed, is what the window shows and OK keeps.
  EXPECT_EQ(form.Memo1->toPlainText(), QStringLiteral("return F1(x=u)*u;"));
  QTest::mouseClick(form.Button1, Qt::LeftButton);
  EXPECT_EQ(form.result(), QDialog::Accepted);
  EXPECT_NE(data.Description.find("return F1(x=u)*u;"), std::string::npos) << data.Description;
}

TEST_F(MultiFuncOpWindowTest, AChangeInOneListFitsTheColumnsOfBoth) {
  TMultiFuncOpData data;
  // The long name makes the fitted column far wider than the few pixels it is dragged to below.
  data.Description = "V F1 P\nV F2 P\nV a_rather_long_argument_name V 0\nF\nTFlow\nX\n|return F1+F2;\n}";
  TMultiFuncOpForm form(false, -1, nullptr, data);
  ASSERT_TRUE(ShowExposed(&form));
  QTabBar* tabs = form.PageControl1->tabBar();
  QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(form.PageControl1->indexOf(form.VarTabSheet)).center());
  // The user drags the arguments' name column narrow, then picks an input.
  QTableWidget* args = form.ParamVarListFrame->DrawGrid1;
  args->horizontalHeader()->resizeSection(0, 2);
  // Read back and not assumed to be 2, because the header may hold a section at its minimum size.
  const int narrow = args->columnWidth(0);
  ClickRow(form.FuncVarListFrame->DrawGrid1, 1);
  QApplication::processEvents();
  EXPECT_GT(args->columnWidth(0), narrow + 40);
}

}  // namespace
