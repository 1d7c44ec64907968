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

#include "fake_host.h"
#include "function_blocks/function_op_data.h"
#include "function_blocks/ui/multi_func_op_form.h"
#include "helpers/helper_fakes.h"
#include "library_state.h"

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

}  // namespace
