// The setup windows of the function source blocks and of FuncParamsOut,
// opened through the blocks' setup call and driven offscreen with real Qt
// events against the fake program: what the user sets reaches the block.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "fake_host.h"
#include "function_blocks/func_params_out_data.h"
#include "function_blocks/input_func_data.h"
#include "function_blocks/source_windows.h"
#include "text_helpers.h"
#include "userfuncs/user_vars_and_funcs.h"
#include "windows/forms/fitting_grid.h"
#include "windows/forms/form_test_support.h"
#include "windows/forms/text_rect_frame.h"
#include "windows/forms/var_func_setup_form.h"
#include "windows/forms/var_list_frame.h"
#include "windows/text_rect_text.h"

namespace wv3 {
// The setup calls go through these two entry points. The parameter types must match the
// definitions exactly, or the test program will not link.
int32_t SourceModel(bool logical, bool network, int32_t mode, ZPX_BLOCKDATA* bd, void* modeData);
int32_t ParamsOutModel(int32_t mode, ZPX_BLOCKDATA* bd, void* modeData);
}  // namespace wv3

namespace {

using namespace wv3;
using namespace wv3test;

// The function "Sum" of one argument a, as the blocks keep it.
std::string SumFunction() {
  bool valid = false;
  return FunctionTextOf("Sum", "a", "return a;", &valid);
}

// Three distinct made-up addresses. The fakes below only compare or return them, so nothing needs
// to stand behind them.
void* const kBlock = reinterpret_cast<void*>(0x7100);
void* const kFeeder = reinterpret_cast<void*>(0x7200);
void* const kSystem = reinterpret_cast<void*>(0x7300);
// The fakes are plain functions that capture nothing, so a test steers them through globals such
// as this one. SetUp puts back the ones for the feed, the editing right and the opened windows.
// The compile test sets its own.
bool gFed = false;

// A source block joined to the input: it answers "IsFuncSource".
void* FakeEnumConnected(void*, int32_t, int32_t, ZPX_ENUMCONNBLOCKSCALLBACK proc, void* context) {
  // Unfed, the callback is not called and null is returned. Fed, exactly one connection is
  // reported, with the feeder at the far end marked as the source.
  if (!gFed) return nullptr;
  ZPX_POINTDESCRIPTION near{}, far{};
  far.Block = kFeeder;
  far.Source = 1;
  proc(&near, &far, context);
  return kFeeder;
}
// The answer depends on the block alone and not on the name asked for, so the feeder says yes to
// every function.
int32_t FakeCallBlockFunction(void* block, int32_t, void*) { return block == kFeeder ? 1 : 0; }
void* FakeParentBlock(void* block, ZPX_BLOCKDESCRIPTION*) { return block ? kSystem : nullptr; }
bool gCanEdit = true;
// Editing needs both the switch and the right subsystem, so asking about the block itself instead
// of its parent gives 0.
int32_t FakeCanEditSystem(void* system) { return gCanEdit && system == kSystem ? 1 : 0; }
// The subsystem windows the block asked to open, and what runs then.
std::vector<void*> gOpened;
// Called from inside the fake that opens a subsystem window. This lets a test prepare for the next
// setup window at the moment the block is shown.
std::function<void()> gOnOpen;
void FakeOpenSystemWindow(void* system) {
  gOpened.push_back(system);
  if (gOnOpen) gOnOpen();
}

// The program's temporary model file and its compile tool, which refuses
// a model whose text holds `gRefusedText`.
QString gTempFolder;
// Kept as a global because the fake hands out a pointer into it, which has to stay valid after the
// fake returns.
std::u16string gTempFile;
std::string gRefusedText;
int gCompiles = 0;
int32_t FakeCreateFileSet() { return 3; }
const ZPX_WCHAR* FakeCreateEmptyFileW(int32_t, const ZPX_WCHAR*) {
  const QString file = gTempFolder + QStringLiteral("/test.mdl");
  // Opening for writing creates the file, or empties one left from before. The temporary QFile
  // closes it again at the end of the statement.
  QFile(file).open(QIODevice::WriteOnly);
  gTempFile = file.toStdU16String();
  return gTempFile.c_str();
}
int32_t FakeForgetFileNameW(int32_t, const ZPX_WCHAR*) { return 1; }
// Neither this fake nor the one above removes anything from the disk. The empty folder at the end
// of the compile test therefore shows that the tested code deleted its file itself.
void FakeDeleteFileSet(int32_t) {}
ZPX_WCHAR* FakeBlockNameW(void*, int32_t*) {
  static const char16_t kName[] = u"root:Src";
  // The name goes out in allocated memory and is counted in LiveAllocations. sizeof is in bytes
  // and includes the closing zero: eight characters and the zero make 18 bytes.
  auto* out = static_cast<ZPX_WCHAR*>(std::malloc(sizeof kName));
  ++TFakeHost::Current()->LiveAllocations;
  std::memcpy(out, kName, sizeof kName);
  return out;
}
// Two answers are kept apart: the return value 1 says that the tool ran, and Result says whether
// the model compiled.
int32_t FakeExecToolExtW(int32_t, const ZPX_WCHAR*, const ZPX_WCHAR*, ZPX_TOOLEXTCALLDATA* record) {
  ++gCompiles;
  QFile model(QString::fromUtf16(record->InStringsW[0]));
  // The model is read from the disk, so the block must have written it before calling the tool. A
  // missing or empty file counts as a model that does not compile.
  const QByteArray text = model.open(QIODevice::ReadOnly) ? model.readAll() : QByteArray();
  record->Result = !text.isEmpty() && !text.contains(gRefusedText.c_str()) ? 1 : 0;
  return 1;
}

// Drives a block through its model function in the order the program would: INIT creates the block
// data, SETUP opens the window, CLEANUP ends it. ParamsOut selects which of the two kinds of block
// the test works on.
class FunctionSetupWindows : public ::testing::Test {
 protected:
  void SetUp() override {
    gFed = false;
    gCanEdit = true;
    InstallFormFakes(Host, &Helpers);
    Host.Install("zpxEnumConnectedBlocksByVar", &FakeEnumConnected);
    Host.Install("zpxCallBlockFunction", &FakeCallBlockFunction);
    Host.Install("zpxGetParentBlock", &FakeParentBlock);
    Host.Install("zpxCanEditSystem", &FakeCanEditSystem);
    Host.Install("zpxOpenSystemWindow", &FakeOpenSystemWindow);
    gOpened.clear();
    // Cleared for each test because a handler left over would refer to local variables of a test
    // that has ended.
    gOnOpen = nullptr;
    Host.Attach();
    FormProgram().BlockVarNames[kBlock] = {"_Start", "_Ready", "Func_in", "Func_out"};
    Block.Block = kBlock;
  }
  void TearDown() override {
    // BlockData is null until INIT has run, so a test that stopped earlier needs no cleanup. The
    // members are still alive here, so the block can call the fake host while it ends.
    if (Block.BlockData) SourceOrParams(ZPX_BFM_CLEANUP);
  }
  // ParamsOut must be set before INIT and left alone afterwards: the same model function has to
  // create, use and clean up the block data.
  int32_t SourceOrParams(int32_t mode, void* modeData = nullptr) {
    return ParamsOut ? ParamsOutModel(mode, &Block, modeData)
                     : SourceModel(false, false, mode, &Block, modeData);
  }
  // An unchecked cast, right only after INIT and with ParamsOut false. Params() below needs
  // ParamsOut to be true.
  TInputFuncData& Source() { return *static_cast<TInputFuncData*>(Block.BlockData); }
  TFuncParamsOutData& Params() { return *static_cast<TFuncParamsOutData*>(Block.BlockData); }

  TFakeHost Host;
  TFakeHelperProgram Helpers;
  ZPX_BLOCKDATA Block{};
  bool ParamsOut = false;
};

// Selects the old text first, so that the typed keys replace it.
void TypeInto(QLineEdit* edit, const QString& text) {
  edit->selectAll();
  QTest::keyClicks(edit, text);
}

void ReplaceText(QPlainTextEdit* memo, const QString& text) {
  memo->setFocus();
  memo->selectAll();
  QTest::keyClicks(memo, text);
}

// A function that does not compile, confirmed in the window: the window
// closes with the function as typed, the block is marked and passes
// nothing on, and the switch to the calculation names the block: the
// blocks behind it go on with the function they were given before.
TEST_F(FunctionSetupWindows, AConfirmedFunctionThatDoesNotCompileIsMarkedAndTheRunSaysSo) {
  QTemporaryDir temp;
  ASSERT_TRUE(temp.isValid());
  gTempFolder = temp.path();
  gRefusedText = "return p+;";
  gCompiles = 0;
  Host.PathMacros[QStringLiteral("$ZPXINCLUDE$")] = QStringLiteral(ZPX_WV3_COMPILE_INCLUDE);
  Host.Install("zpxTMPCreateFileSet", &FakeCreateFileSet);
  Host.Install("zpxTMPCreateEmptyFileW", &FakeCreateEmptyFileW);
  Host.Install("zpxTMPForgetFileNameW", &FakeForgetFileNameW);
  Host.Install("zpxTMPDeleteFileSet", &FakeDeleteFileSet);
  Host.Install("zpxCreateFullBlockNameStringW", &FakeBlockNameW);
  Host.Install("zpxExecToolExtW", &FakeExecToolExtW);
  // Attached a second time, because the tool and file fakes were added after SetUp had attached
  // the host.
  Host.Attach();
  SourceOrParams(ZPX_BFM_INIT);
  Source().Function.Assign(SumFunction().c_str());
  struct Case {
    const char* Body;
    bool Compiles;
  };
  // The failing body comes first, so the second round also shows that a function that compiles
  // takes the error mark away again. The fake tool looks only for the refused text, so p need not
  // be an argument of the function.
  for (const Case c : {Case{"return p+;", false}, Case{"return 3*p;", true}}) {
    SCOPED_TRACE(c.Body);
    WhenModal<TVarFuncSetupForm>([&](TVarFuncSetupForm* form) {
      ReplaceText(form->Memo1, QString::fromUtf8(c.Body));
      QTest::mouseClick(form->Button1, Qt::LeftButton);
    });
    const int compilesBefore = gCompiles;
    // OK returns 1 in both rounds: a function that does not compile is kept as typed and not
    // refused.
    EXPECT_EQ(SourceOrParams(ZPX_BFM_SETUP), 1);
    // Confirming the window compiles once, neither twice nor from a remembered result.
    EXPECT_EQ(gCompiles, compilesBefore + 1);
    TWv3UserVarsAndFuncs set;
    ASSERT_TRUE(ParseFunctionText(Source().FunctionText(), set));
    // Only the start is compared, as long as the typed body, so line breaks after it do not
    // matter.
    EXPECT_EQ(NormalizeLineBreaks(set.FunctionBody(0)).substr(0, std::strlen(c.Body)), c.Body);
    EXPECT_EQ(Source().CompileError, !c.Compiles);
    // LastPassedText follows the function only when it compiles. After the failing round the two
    // differ, which is how the blocks behind keep the earlier function.
    EXPECT_EQ(Source().LastPassedText == Source().FunctionText(), c.Compiles);

    // Messages from the setup call are dropped, so the checks below see only what the switch to
    // calculation reports.
    Helpers.BlockBoxes.clear();
    SourceOrParams(ZPX_BFM_CALCMODE);
    if (c.Compiles) {
      EXPECT_TRUE(Helpers.BlockBoxes.empty());
      continue;
    }
    ASSERT_EQ(Helpers.BlockBoxes.size(), 1u);
    EXPECT_EQ(Helpers.BlockBoxes[0].Block, kBlock);
    EXPECT_EQ(Helpers.BlockBoxes[0].Text, "Ошибка компиляции - проверьте текст функции");
  }
  EXPECT_TRUE(QDir(temp.path()).entryList(QDir::Files).isEmpty());
}

// Picks the appearance tab and sets a rectangle with `text`.
void SetRectangle(TVarFuncSetupForm* form, const QString& text) {
  // The page comes first and the radio button second, so that the text field is reachable when the
  // keys are sent.
  form->PageControl1->setCurrentWidget(form->TextRectTabSheet);
  Click(form->TextRectFrame1->RB_AppearanceRect);
  ReplaceText(form->TextRectFrame1->Memo1, text);
}

// The whole way of a normal edit: the window starts from the block's function, and OK carries
// title, body and appearance back to the block, while the argument list, which is not touched,
// stays "a".
TEST_F(FunctionSetupWindows, ATypedFunctionAndTheAppearanceReachTheBlock) {
  SourceOrParams(ZPX_BFM_INIT);
  Source().Function.Assign(SumFunction().c_str());
  bool shown = false;
  WhenModal<TVarFuncSetupForm>([&](TVarFuncSetupForm* form) {
    shown = true;
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Ввод функции и ее аргументов"));
    EXPECT_EQ(form->PageControl1->currentWidget(), form->FuncTabSheet);
    EXPECT_FALSE(form->ReadOnly);
    EXPECT_TRUE(form->Button1->isVisible());
    EXPECT_EQ(form->Edit1->text(), QStringLiteral("Sum"));
    // The argument list as the source blocks show it: its caption, three
    // columns, the variable of the function.
    EXPECT_EQ(form->VarsAndFuncs.SimpleVars.Title, QStringLiteral("Аргументы функции"));
    EXPECT_EQ(form->VarsAndFuncs.SimpleVars.ColCodes, "NTV");
    EXPECT_EQ(form->VarsAndFuncs.SimpleVars.Count(), 1);
    EXPECT_TRUE(form->NumVarListFrame->isHidden());
    TypeInto(form->Edit1, QStringLiteral("Twice"));
    ReplaceText(form->Memo1, QStringLiteral("return 2*a;"));
    SetRectangle(form, QStringLiteral("twice a"));
    QTest::mouseClick(form->Button1, Qt::LeftButton);
  });
  EXPECT_EQ(SourceOrParams(ZPX_BFM_SETUP), 1);
  ASSERT_TRUE(shown);
  TWv3UserVarsAndFuncs set;
  ASSERT_TRUE(ParseFunctionText(Source().FunctionText(), set));
  EXPECT_EQ(set.FunctionTitle(0), "Twice");
  // The typed text "return 2*a;" is 11 characters long, and only these are compared.
  EXPECT_EQ(NormalizeLineBreaks(set.FunctionBody(0)).substr(0, 11), "return 2*a;");
  EXPECT_EQ(set.VarNamesText(0), "a");
  EXPECT_EQ(Source().TextRectMode, TextRectFixedOnly);
  EXPECT_EQ(Source().TextRectText, "twice a");
  EXPECT_EQ(FormProgram().TextRects[kBlock].Text, "twice a");
  // The flag is set after an OK with a rectangle. The cancelled window below leaves it clear.
  EXPECT_NE(Block.Flags & 0x4000u, 0u);

}

// Both the function and the appearance are changed before Cancel, so a window that wrote to the
// block while the user was still typing would be noticed.
TEST_F(FunctionSetupWindows, CancelLeavesTheBlockAsItWas) {
  SourceOrParams(ZPX_BFM_INIT);
  Source().Function.Assign(SumFunction().c_str());
  const std::string before = Source().FunctionText();
  WhenModal<TVarFuncSetupForm>([&](TVarFuncSetupForm* form) {
    ReplaceText(form->Memo1, QStringLiteral("return 3*a;"));
    SetRectangle(form, QStringLiteral("x"));
    QTest::mouseClick(form->Button2, Qt::LeftButton);
  });
  EXPECT_EQ(SourceOrParams(ZPX_BFM_SETUP), 0);
  EXPECT_EQ(Source().FunctionText(), before);
  EXPECT_EQ(Source().TextRectMode, 0);
  // Asked with count, because looking the block up by index would create the entry.
  EXPECT_EQ(FormProgram().TextRects.count(kBlock), 0u);
  EXPECT_EQ(Block.Flags & 0x4000u, 0u);
}

TEST_F(FunctionSetupWindows, AFedSourceShowsItsFunctionReadOnly) {
  // Set before INIT, so the block is fed from the start. The function is then assigned by hand in
  // place of one that arrives.
  gFed = true;
  SourceOrParams(ZPX_BFM_INIT);
  Source().Function.Assign(SumFunction().c_str());
  const std::string before = Source().FunctionText();
  WhenModal<TVarFuncSetupForm>([&](TVarFuncSetupForm* form) {
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Функция и ее аргументы (поступает по связи)"));
    EXPECT_TRUE(form->ReadOnly);
    EXPECT_TRUE(form->AllLocked);
    // Read-only or disabled will do: the rule is that the body cannot be typed into.
    EXPECT_TRUE(form->Memo1->isReadOnly() || !form->Memo1->isEnabled());
    // The appearance may still be set, so OK stays.
    EXPECT_TRUE(form->Button1->isVisible());
    SetRectangle(form, QStringLiteral("fed"));
    QTest::mouseClick(form->Button1, Qt::LeftButton);
  });
  // OK on a read-only window still returns 1, since the appearance has changed, while the function
  // text stays the same.
  EXPECT_EQ(SourceOrParams(ZPX_BFM_SETUP), 1);
  EXPECT_EQ(Source().FunctionText(), before);
  EXPECT_EQ(Source().TextRectText, "fed");
}

// No feed and no function here, so the pages for variables and body are hidden and the window
// starts on the appearance page. The rectangle can still be set and stored.
TEST_F(FunctionSetupWindows, ParametersOutputWithoutAFunctionOffersOnlyTheAppearance) {
  ParamsOut = true;
  SourceOrParams(ZPX_BFM_INIT);
  WhenModal<TVarFuncSetupForm>([&](TVarFuncSetupForm* form) {
    QTabWidget* pages = form->PageControl1;
    EXPECT_FALSE(pages->isTabVisible(pages->indexOf(form->VarTabSheet)));
    EXPECT_FALSE(pages->isTabVisible(pages->indexOf(form->FuncTabSheet)));
    EXPECT_EQ(pages->currentWidget(), form->TextRectTabSheet);
    SetRectangle(form, QStringLiteral("params"));
    QTest::mouseClick(form->Button1, Qt::LeftButton);
  });
  EXPECT_EQ(SourceOrParams(ZPX_BFM_SETUP), 1);
  EXPECT_EQ(Params().TextRectMode, TextRectFixedOnly);
  EXPECT_EQ(Params().TextRectText, "params");
  EXPECT_EQ(FormProgram().TextRects[kBlock].Text, "params");
  EXPECT_NE(Block.Flags & 0x4000u, 0u);
}

TEST_F(FunctionSetupWindows, ParametersOutputShowsTheArrivingFunctionWithoutItsListButtons) {
  ParamsOut = true;
  gFed = true;
  SourceOrParams(ZPX_BFM_INIT);
  // Puts the function straight into the block in place of one passed along the link, so the window
  // has something to show.
  Params().Function.Assign(SumFunction().c_str());
  bool shown = false;
  WhenModal<TVarFuncSetupForm>([&](TVarFuncSetupForm* form) {
    shown = true;
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Функция и ее аргументы (поступает по связи)"));
    const TWv3UserVarList& list = form->VarsAndFuncs.SimpleVars;
    // None of the five list buttons may be offered: the arguments belong to the block that sends
    // the function.
    EXPECT_FALSE(list.ShowAdd || list.ShowUp || list.ShowDown || list.ShowDelete ||
                 list.ShowProperties);
    EXPECT_EQ(list.Count(), 1);
    EXPECT_EQ(form->Edit1->text(), QStringLiteral("Sum"));
    EXPECT_TRUE(form->ReadOnly);
    QTest::mouseClick(form->Button2, Qt::LeftButton);
  });
  EXPECT_EQ(SourceOrParams(ZPX_BFM_SETUP), 0);
  EXPECT_TRUE(shown);
}

TEST_F(FunctionSetupWindows, AskingToSeeASourceBlockShowsItAndOpensTheWindowAgain) {
  // A parameter of the function comes from block "/s/A".
  int a = 0;
  // The address of a local variable serves as the block's identity, and the list of blocks and the
  // parameter's source both refer to it.
  FormProgram().Blocks = {{"/s/A", &a}};
  FormProgram().UserNames = {"k"};
  FormProgram().Sources = {{0, 0, true, &a}};
  SourceOrParams(ZPX_BFM_INIT);
  Source().Function.Assign(SumFunction().c_str());
  int runs = 0;
  // The first window: it chooses the source block in the list, changes the body and then asks to
  // see the block, without pressing OK or Cancel.
  WhenModal<TVarFuncSetupForm>([&](TVarFuncSetupForm* form) {
    ++runs;
    QTabWidget* pages = form->PageControl1;
    ASSERT_TRUE(pages->isTabVisible(pages->indexOf(form->LinksTabSheet)));
    pages->setCurrentWidget(form->LinksTabSheet);
    ClickRow(form->DrawGrid2, 0);
    ReplaceText(form->Memo1, QStringLiteral("return 5*a;"));  // kept for the second run
    pages->setCurrentWidget(form->LinksTabSheet);
    Click(form->B_ShowBlock);
  });
  // Once the block is shown, the window runs again as it was left.
  gOnOpen = [&] {
    // Registered only when the subsystem is opened, by which time the first handler has done its
    // work. The second window therefore meets this handler, which presses OK.
    WhenModal<TVarFuncSetupForm>([&](TVarFuncSetupForm* form) {
      ++runs;
      EXPECT_EQ(form->Memo1->toPlainText().left(11), QStringLiteral("return 5*a;"));
      QTest::mouseClick(form->Button1, Qt::LeftButton);
    });
  };
  // One setup call covers both windows, and its result is that of the second.
  EXPECT_EQ(SourceOrParams(ZPX_BFM_SETUP), 1);
  EXPECT_EQ(runs, 2);
  // The subsystem that holds the block is opened, not the block itself, and only once.
  EXPECT_EQ(gOpened, std::vector<void*>{kSystem});
  TWv3UserVarsAndFuncs set;
  ASSERT_TRUE(ParseFunctionText(Source().FunctionText(), set));
  EXPECT_EQ(NormalizeLineBreaks(set.FunctionBody(0)).substr(0, 11), "return 5*a;");
}

// Two ways to have nothing to show, each tried by itself: first the option is off in an editable
// scheme, then the option is on in a scheme that may not be edited. Either one must lead to the
// message and no window.
TEST_F(FunctionSetupWindows, ParametersOutputWithNothingToShowOnlySaysSo) {
  ParamsOut = true;
  SourceOrParams(ZPX_BFM_INIT);
  // Without the text-rectangle option, or in a scheme that may not be
  // edited, an unfed block has no page to offer.
  for (const bool textRect : {false, true}) {
    SCOPED_TRACE(textRect);
    Library.TextRectEnabled = textRect;
    gCanEdit = !textRect;
    Host.Boxes.clear();
    // A window shown by mistake is closed by the first event it sees.
    bool shown = false;
    // The timer fires once events are processed: inside the window if one opens, which would
    // otherwise wait for ever, or else in the processEvents call below.
    QTimer::singleShot(0, [&shown] {
      if (auto* window = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
        shown = true;
        // The result 2 is neither Accepted nor Rejected, so the setup call is not closed by an
        // ordinary OK or Cancel.
        window->done(2);
      }
    });
    EXPECT_EQ(SourceOrParams(ZPX_BFM_SETUP), 0);
    // Lets the timer fire now, while the local flag it refers to still exists.
    QApplication::processEvents();
    EXPECT_FALSE(shown);
    ASSERT_EQ(Host.Boxes.size(), 1u);
    EXPECT_EQ(Host.Boxes[0].Text, "На этот блок функция сейчас не поступает");
    EXPECT_EQ(Params().TextRectMode, 0);
  }
  // The option is shared with the other tests, which expect it to be on.
  Library.TextRectEnabled = true;
}

}  // namespace
