// The setup window of the several-function operation block, offscreen
// against the fake program: what it offers and shows of a block, the
// names it refuses, and what OK stores and composes.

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
#include <memory>

#include "fake_host.h"
#include "function_blocks/function_op_data.h"
#include "function_blocks/ui/multi_func_op_form.h"
#include "helpers/helper_fakes.h"
#include "library_state.h"
#include "windows/forms/fitting_grid.h"
#include "windows/forms/form_test_support.h"
#include "windows/forms/text_rect_frame.h"
#include "windows/forms/var_func_setup_form.h"
#include "windows/forms/var_list_frame.h"
#include "windows/text_rect_text.h"

#include <QHeaderView>
#include <QTabWidget>
#include <QTableWidget>

namespace {

using namespace wv3;
using namespace wv3test;

class MultiFuncOpFormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InstallHelperFakes(Host, &Program);
    Host.Attach();
  }
  TFakeHost Host;
  TFakeHelperProgram Program;
};

const char kDescription[] = "V F1 P\nV t V 0\nF\nTFlow $N\nX\n|return F1(x=t);\n}";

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
    EXPECT_TRUE(form.Memo1->toPlainText().startsWith(QStringLiteral("return ")));
  }
}

TEST_F(MultiFuncOpFormTest, AnInvalidResultVariableKeepsOkDisabled) {
  TMultiFuncOpData data;
  data.Description = kDescription;
  TMultiFuncOpForm form(false, -1, nullptr, data);
  EXPECT_TRUE(form.Button1->isEnabled());
  QTest::keyClicks(form.Edit2, QStringLiteral("1r"));
  EXPECT_FALSE(form.SpeedButton1->isHidden());
  EXPECT_FALSE(form.Button1->isEnabled());
  form.Edit2->clear();
  QTest::keyClicks(form.Edit2, QStringLiteral("r"));
  EXPECT_TRUE(form.SpeedButton1->isHidden());
  EXPECT_TRUE(form.Button1->isEnabled());
}

TEST_F(MultiFuncOpFormTest, OkStoresTheSettingsAndComposes) {
  TMultiFuncOpData data;
  data.Description = kDescription;
  data.IndexTitle = true;  // kept: the title's index is not offered here
  Library.TextRectEnabled = false;
  TMultiFuncOpForm form(false, -1, nullptr, data);
  EXPECT_TRUE(form.GB_IndexTitle->isHidden());
  form.RB_IndexingAll->click();
  EXPECT_TRUE(form.CB_IndexingIfConnected->isEnabled());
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
  ASSERT_EQ(data.Inputs.size(), 1u);
  EXPECT_EQ(data.Inputs[0]->Name, "F1");
  // The inputs hold the zero function: the operation cannot be composed.
  EXPECT_EQ(data.ResultText, kZeroFunctionText);
  EXPECT_TRUE(data.ComposeErrors);
}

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
  args->horizontalHeader()->resizeSection(1, 66);  // as the user drags the column's edge
  QTest::mouseClick(form.Button1, Qt::LeftButton);
  EXPECT_EQ(form.result(), QDialog::Accepted);
  EXPECT_EQ(data.FCols, "90");
  EXPECT_EQ(data.VCols, "50,66,70");
}

// The window against the fake program that keeps text rectangles: the
// block's appearance and the functions received on the inputs.
class MultiFuncOpWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InstallFormFakes(Host, &Program);
    Host.Attach();
    FormProgram().TextRects.clear();
  }
  void TearDown() override { Library.TextRectEnabled = true; }
  TFakeHost Host;
  TFakeHelperProgram Program;
};

const char kTwoInputs[] = "V F1 P\nV F2 P\nV t V 0\nF\nTFlow\nX\n|return F1(x=t)+F2(x=t);\n}";
const char kGauss[] = "V x V 1\nF\nTGauss\nX\n|return x*x;\n}";

TEST_F(MultiFuncOpWindowTest, TheAppearanceTabStoresTheRectangleWithTheOperation) {
  void* const block = reinterpret_cast<void*>(0x6610);
  TMultiFuncOpData data;
  data.Description = kDescription;
  ZPX_BLOCKDATA bd{};
  bd.Block = block;
  bool shown = false;
  WhenModal<TMultiFuncOpForm>([&](TMultiFuncOpForm* form) {
    shown = true;
    EXPECT_TRUE(form->AppearanceShown());
    const int tab = form->PageControl1->indexOf(form->TextRectTabSheet);
    EXPECT_TRUE(form->PageControl1->isTabVisible(tab));
    EXPECT_EQ(form->PageControl1->tabText(tab), QStringLiteral("Внешний вид блока"));
    form->PageControl1->setCurrentWidget(form->TextRectTabSheet);
    Click(form->TextRectFrame1->RB_AppearanceRect);
    form->TextRectFrame1->Memo1->setFocus();
    QTest::keyClicks(form->TextRectFrame1->Memo1, QStringLiteral("rect"));
    Click(form->TextRectFrame1->CB_AddToText);
    form->TextRectFrame1->CB_AddToTextItems->setCurrentIndex(2);  // the program before the text
    QTest::mouseClick(form->Button1, Qt::LeftButton);
  });
  ASSERT_TRUE(MultiFuncOpWindowHook);
  EXPECT_EQ(MultiFuncOpWindowHook(&bd, data, false), 1);
  ASSERT_TRUE(shown);
  EXPECT_EQ(data.TrMode, TextRectProgramsBefore);
  EXPECT_EQ(data.TrText, "rect");
  ASSERT_EQ(FormProgram().TextRects.count(block), 1u);
  const std::string& text = FormProgram().TextRects[block].Text;
  EXPECT_NE(text.find("return F1(x=t);"), std::string::npos) << text;
  EXPECT_NE(text.find("rect"), std::string::npos) << text;
}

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
    data.TrMode = TextRectFixedOnly;
    data.TrText = "kept";
    ZPX_BLOCKDATA bd{};
    bd.Block = c.Block ? reinterpret_cast<void*>(0x6610) : nullptr;
    bool shown = false;
    WhenModal<TMultiFuncOpForm>([&](TMultiFuncOpForm* form) {
      shown = true;
      EXPECT_FALSE(form->AppearanceShown());
      EXPECT_FALSE(form->PageControl1->isTabVisible(form->PageControl1->indexOf(form->TextRectTabSheet)));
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
  WhenModal<TVarFuncSetupForm>([&](TVarFuncSetupForm* viewer) {
    viewed = true;
    EXPECT_TRUE(viewer->ReadOnly);
    ASSERT_GT(viewer->VarsAndFuncs.UserFunctions.Count(), 0);
    EXPECT_EQ(viewer->VarsAndFuncs.UserFunctions.At(0)->Title, "Gauss");
    ASSERT_TRUE(viewer->VarsAndFuncs.SimpleVars.FindByName("x"));
    EXPECT_EQ(viewer->windowTitle(), QStringLiteral("Функция и ее аргументы (поступает по связи)"));
    QTest::mouseClick(viewer->Button2, Qt::LeftButton);
  });
  QTest::mouseClick(info, Qt::LeftButton);
  EXPECT_TRUE(viewed);
  EXPECT_TRUE(Host.Boxes.empty());
  // The received function is only shown.
  EXPECT_EQ(data.Inputs[0]->Text, kGauss);
}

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
    form.ShowLastReceivedFunction(name);
    ASSERT_EQ(Host.Boxes.size(), 1u);
    EXPECT_EQ(Host.Boxes[0].Text, std::string("На вход \"") + name + "\" функция еще не поступала");
    EXPECT_EQ(Host.Boxes[0].Caption, "Преобразование функций");
    EXPECT_EQ(Host.Boxes[0].Flags, 64);
  }
}

}  // namespace
