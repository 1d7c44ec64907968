// The setup windows of the function operation blocks, offscreen with real
// Qt events against the fake program: what they show of a record, what OK
// stores, which controls follow which, and the integral's refusal of a
// limit named as its integration variable.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>

#include "fake_host.h"
#include "function_blocks/function_op_windows.h"
#include "function_blocks/ui/func_op_form.h"
#include "helpers/helper_fakes.h"
#include "library_state.h"
#include "windows/forms/form_test_support.h"
#include "windows/forms/text_rect_frame.h"
#include "windows/text_rect_text.h"

#include <QPlainTextEdit>
#include <QTabBar>
#include <QTabWidget>

namespace {

using namespace wv3;
using namespace wv3test;

// GoogleTest builds a new fixture for each test, so Host and Program start afresh. Library is not
// a member: a test that changes it has to set it back.
class FuncOpFormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InstallHelperFakes(Host, &Program);
    Host.Attach();
  }
  TFakeHost Host;
  TFakeHelperProgram Program;
};

// The old text is selected first, so the keys replace it. Keys are used instead of setText because
// they pass through the field as a user's typing does, with its editing signals. An empty text
// sends no keys and leaves the field as it was.
void TypeInto(QLineEdit* edit, const QString& text) {
  edit->selectAll();
  QTest::keyClicks(edit, text);
}

TEST_F(FuncOpFormTest, EveryKindTakesTheProgramsInterfaceFont) {
  Host.SystemInts[18] = 1;
  Host.SystemPaths[19] = QStringLiteral("Liberation Serif");
  // SetUp has already attached the host, so Attach runs again after the settings change and before
  // the first window is built.
  Host.Attach();
  for (int32_t kind : {FuncOpKindMax, FuncOpKindDerivative, FuncOpKindIntegral}) {
    TFuncOpArgMaxData data(kind);
    TFuncOpForm form(kind, data);
    EXPECT_EQ(form.font().family(), QStringLiteral("Liberation Serif")) << kind;
    // The button is checked as well as the window, so a font that stopped at the window itself
    // would be noticed.
    EXPECT_EQ(form.Button1->font().family(), QStringLiteral("Liberation Serif")) << kind;
  }
}

// Alt with an arrow moves each window; F1 presses the maximum's help
// button, which the other kinds do not offer.
TEST_F(FuncOpFormTest, AltArrowsMoveTheWindowAndF1IsTheMaximumsHelp) {
  Host.SystemInts[12] = 1;
  // This flag outlives the test, so it is set back at the end. The checks in between are of the
  // kind that carries on after a failure, so that line is reached.
  Library.HasBlockHelp = true;
  for (int32_t kind : {FuncOpKindMax, FuncOpKindDerivative}) {
    TFuncOpArgMaxData data(kind);
    TFuncOpForm form(kind, data);
    form.show();
    int helps = 0;
    // Counts presses of the help button itself, so F1 has to go through the button to be seen. The
    // connection ends with the button when the form of this round is destroyed.
    QObject::connect(form.HelpButton, &QPushButton::clicked, [&] { ++helps; });
    const QPoint at = form.pos();
    // The keys go to an edit field and not to the window, because that is where the focus is in
    // use. The window has to react although a child receives the key.
    QTest::keyClick(form.Edit1, Qt::Key_Right, Qt::AltModifier);
    // One press moves the window 10 pixels to the right and leaves its height on the screen
    // unchanged.
    EXPECT_EQ(form.pos(), at + QPoint(10, 0)) << kind;
    QTest::keyClick(form.Edit1, Qt::Key_F1);
    EXPECT_EQ(helps, kind == FuncOpKindMax ? 1 : 0) << kind;
  }
  Library.HasBlockHelp = false;
}

TEST_F(FuncOpFormTest, TheMaximumWindowShowsAndStoresItsRecord) {
  TFuncOpArgMaxData data(FuncOpKindMax);
  data.Variable = "x";
  TFuncOpForm form(FuncOpKindMax, data);
  EXPECT_EQ(form.windowTitle(), QStringLiteral("Преобразование Max/Arg Max"));
  // A new block: the argument of the maximum, half the range as the step.
  EXPECT_TRUE(form.RB_CalcArgMax->isChecked());
  // With entry 1 the step is derived from the range, so Edit4, the field for a typed step, is
  // disabled. Entry 0, chosen further down, enables it.
  EXPECT_EQ(form.CB_Step->currentIndex(), 1);
  EXPECT_EQ(form.Edit4->text(), QStringLiteral("10"));
  EXPECT_FALSE(form.Edit4->isEnabled());
  EXPECT_TRUE(form.Edit5->isEnabled());
  EXPECT_FALSE(form.Edit6->isEnabled());
  EXPECT_TRUE(form.Edit9->isEnabled());  // refining to the step
  EXPECT_EQ(form.CheckBox3->text(), QStringLiteral("Значение с входа x_max"));
  // The trailing blank is dropped at once in the captions, giving "v_end", and later in the stored
  // name "v".
  TypeInto(form.Edit1, QStringLiteral("v "));
  EXPECT_EQ(form.CheckBox5->text(), QStringLiteral("Значение с входа v_end"));

  // Typed before the next click, which disables this field: a disabled field takes no keys. The
  // value is stored from the disabled field all the same, and only the 42 of "42abc" reaches the
  // record.
  TypeInto(form.Edit9, QStringLiteral("42abc"));
  // Takes back the refining to the step, which a new block has switched on. The three controls
  // that belong to it are disabled together.
  QTest::mouseClick(form.CB_PrecStep, Qt::LeftButton);
  EXPECT_FALSE(form.Edit5->isEnabled());
  EXPECT_FALSE(form.CheckBox5->isEnabled());
  EXPECT_FALSE(form.Edit9->isEnabled());
  form.CB_Step->setCurrentIndex(0);
  EXPECT_TRUE(form.Edit4->isEnabled());
  TypeInto(form.Edit4, QStringLiteral("0.25"));
  form.RB_CalcMaximum->setChecked(true);
  QTest::mouseClick(form.Button1, Qt::LeftButton);
  EXPECT_EQ(form.result(), QDialog::Accepted);
  EXPECT_EQ(data.Variable, "v");
  EXPECT_EQ(data.Operation, FuncOpMaximum);
  // The typed number is stored, not the preset 10, because entry 0 was chosen before OK.
  EXPECT_EQ(data.Step, 0.25);
  EXPECT_FALSE(data.RefineToStep);
  EXPECT_EQ(data.MaxIterations, 42);
}

TEST_F(FuncOpFormTest, TheDerivativeWindowLimitsOnlyWhenAsked) {
  TFuncOpArgMaxData data(FuncOpKindDerivative);
  TFuncOpForm form(FuncOpKindDerivative, data);
  // A derivative record starts with the variable x, unlike the integral below, which starts
  // without one.
  EXPECT_EQ(form.Edit1->text(), QStringLiteral("x"));
  EXPECT_FALSE(form.CB_LimitAbsVal->isChecked());  // -1: no limit
  // The field offers 1e8 although the record holds -1, so ticking the box gives a usable limit
  // straight away.
  EXPECT_EQ(form.Edit2->text(), QStringLiteral("1e8"));
  EXPECT_FALSE(form.Edit2->isEnabled());
  EXPECT_EQ(form.Edit7->minimum(), 2);
  QTest::mouseClick(form.CB_LimitAbsVal, Qt::LeftButton);
  EXPECT_TRUE(form.Edit2->isEnabled());
  TypeInto(form.Edit2, QStringLiteral("5"));
  QTest::mouseClick(form.Button1, Qt::LeftButton);
  // The limit comes from the field only because the box was ticked before OK.
  EXPECT_EQ(data.DerivativeLimit, 5.0);
  EXPECT_EQ(data.Operation, FuncOpDerivative);

  // A limit of 0 shows the box checked.
  data.DerivativeLimit = 0.0;
  TFuncOpForm again(FuncOpKindDerivative, data);
  EXPECT_TRUE(again.CB_LimitAbsVal->isChecked());
}

// Walks one window through a refusal and then an acceptance: the clash of names must keep it open,
// mark the field and store nothing, and a corrected name must let the same window finish.
TEST_F(FuncOpFormTest, TheIntegralWindowRefusesALimitNamedAsTheIntegrationVariable) {
  TFuncOpArgMaxData data(FuncOpKindIntegral);
  TFuncOpForm form(FuncOpKindIntegral, data);
  form.show();
  // No variable yet: the inputs are named with "?".
  EXPECT_EQ(form.CheckBox2->text(), QStringLiteral("Значение с входа ?_step"));
  TypeInto(form.Edit1, QStringLiteral("x"));
  EXPECT_EQ(form.CB_ValFromInput->text(), QStringLiteral("Значение с входа x_min"));
  EXPECT_FALSE(form.Edit3->isEnabled());
  // The limit can be a value or an argument, so the click swaps the two fields: Edit3 for the name
  // is enabled and Edit2 is disabled.
  QTest::mouseClick(form.RadioButton2, Qt::LeftButton);
  EXPECT_TRUE(form.Edit3->isEnabled());
  EXPECT_FALSE(form.Edit2->isEnabled());
  TypeInto(form.Edit3, QStringLiteral("x"));
  QTest::mouseClick(form.Button1, Qt::LeftButton);
  EXPECT_NE(form.result(), QDialog::Accepted);
  // Stops the test if no message came, because the lines below read the first entry.
  ASSERT_EQ(Host.Boxes.size(), 1u);
  EXPECT_EQ(Host.Boxes[0].Text,
            "Имя переменной предела интегрирования \"x\" совпадает с именем переменной "
            "интегрирования");
  EXPECT_EQ(Host.Boxes[0].Caption, "Интеграл функции");
  EXPECT_EQ(form.Edit3->palette().color(QPalette::Base), QColor(255, 255, 0));
  // The name is checked before the record is written, so a refusal leaves it unchanged.
  EXPECT_FALSE(data.UpperIsArgument);  // nothing stored

  // Another name: accepted and stored, the field's colour back.
  TypeInto(form.Edit3, QStringLiteral("t"));
  // Editing the name is enough to take the yellow away. OK has not been pressed again yet.
  EXPECT_NE(form.Edit3->palette().color(QPalette::Base), QColor(255, 255, 0));
  QTest::mouseClick(form.Button1, Qt::LeftButton);
  EXPECT_EQ(form.result(), QDialog::Accepted);
  EXPECT_TRUE(data.UpperIsArgument);
  EXPECT_EQ(data.UpperArgument, "t");
  EXPECT_FALSE(data.LowerIsArgument);
}

// An argument choice with its name left blank does not make the store fail. It returns true and
// records the lower limit as no argument.
TEST_F(FuncOpFormTest, AnIntegralLowerLimitArgumentWithoutANameIsNoArgument) {
  TFuncOpArgMaxData data(FuncOpKindIntegral);
  data.Variable = "x";
  TFuncOpForm form(FuncOpKindIntegral, data);
  QTest::mouseClick(form.RB_Argument, Qt::LeftButton);
  EXPECT_TRUE(form.Edit10->isEnabled());
  EXPECT_FALSE(form.Edit9->isEnabled());
  // Called directly, without pressing OK, so the test needs no closing window.
  EXPECT_TRUE(form.Store(false));
  EXPECT_FALSE(data.LowerIsArgument);
}

// The appearance page of the three windows, reached through the blocks'
// window hook: shown with the text-rectangle option for a block, stored on
// OK with the output function's title as the rectangle's titles.
class FuncOpAppearanceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InstallFormFakes(Host, &Program);
    Host.Attach();
  }
  TFakeHost Host;
  TFakeHelperProgram Program;
};

TEST_F(FuncOpAppearanceTest, EveryOperationWindowStoresTheBlockAppearance) {
  // A made-up address. The test uses it only as the key under which the block's rectangle is found
  // again.
  void* const block = reinterpret_cast<void*>(0x6600);
  for (const int32_t kind : {FuncOpKindMax, FuncOpKindDerivative, FuncOpKindIntegral}) {
    SCOPED_TRACE(kind);
    // The three kinds use the same block address, so a rectangle left by the previous round could
    // otherwise satisfy the checks of this one.
    FormProgram().TextRects.clear();
    TFuncOpArgMaxData data(kind);
    data.Variable = "x";
    data.Title = "Peak";
    ZPX_BLOCKDATA bd{};
    bd.Block = block;
    bool shown = false;
    // Has to be set up before the window is opened, because ShowFuncOpWindow returns only after
    // the window has closed. The steps run while it is open.
    WhenModal<TFuncOpForm>([&](TFuncOpForm* form) {
      shown = true;
      EXPECT_TRUE(form->AppearanceShown());
      EXPECT_TRUE(form->PageControl1->tabBar()->isVisible());
      EXPECT_EQ(form->PageControl1->tabText(1), QStringLiteral("Внешний вид блока"));
      // The appearance page is brought to the front first, so that its controls are visible and
      // can take clicks and keys.
      form->PageControl1->setCurrentWidget(form->TabSheet2);
      Click(form->TextRectFrame1->RB_AppearanceRect);
      form->TextRectFrame1->Memo1->setFocus();
      QTest::keyClicks(form->TextRectFrame1->Memo1, QStringLiteral("rect"));
      Click(form->TextRectFrame1->CB_AddToText);
      // Entry 0 puts the titles before the typed text, which is stored as TextRectTitlesBefore.
      form->TextRectFrame1->CB_AddToTextItems->setCurrentIndex(0);
      QTest::mouseClick(form->Button1, Qt::LeftButton);
    });
    EXPECT_EQ(ShowFuncOpWindow(&bd, data), 1);
    // Without this check a window that never appeared would also skip the expectations inside the
    // handler unnoticed.
    ASSERT_TRUE(shown);
    EXPECT_EQ(data.TextRectMode, TextRectTitlesBefore);
    // The record keeps only what was typed. The title "Peak" is joined to it in the block's
    // rectangle, so the two texts differ.
    EXPECT_EQ(data.TextRectText, "rect");
    const std::string& text = FormProgram().TextRects[block].Text;
    EXPECT_NE(text.find("Peak"), std::string::npos) << text;
    EXPECT_NE(text.find("rect"), std::string::npos) << text;
  }
}

TEST_F(FuncOpAppearanceTest, WithoutTheOptionThereAreNoPages) {
  Library.TextRectEnabled = false;
  TFuncOpArgMaxData data(FuncOpKindDerivative);
  // The record already has an appearance. With the option off, OK must neither clear it nor set a
  // rectangle for the block.
  data.TextRectMode = TextRectFixedOnly;
  data.TextRectText = "kept";
  ZPX_BLOCKDATA bd{};
  bd.Block = reinterpret_cast<void*>(0x6600);
  WhenModal<TFuncOpForm>([&](TFuncOpForm* form) {
    EXPECT_FALSE(form->AppearanceShown());
    EXPECT_FALSE(form->PageControl1->tabBar()->isVisible());
    EXPECT_TRUE(form->Edit1->isVisible());
    QTest::mouseClick(form->Button1, Qt::LeftButton);
  });
  EXPECT_EQ(ShowFuncOpWindow(&bd, data), 1);
  // Set back as soon as the window has closed, before the checks, since the flag is shared with
  // the other tests.
  Library.TextRectEnabled = true;
  EXPECT_EQ(data.TextRectMode, TextRectFixedOnly);
  EXPECT_EQ(data.TextRectText, "kept");
  EXPECT_TRUE(FormProgram().TextRects.empty());
}

}  // namespace
