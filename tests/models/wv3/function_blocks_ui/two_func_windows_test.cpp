// The setup windows of the TwoFuncOp and FuncVarIndexer blocks, offscreen
// with real Qt events against the fake program: the substitution name and
// the replacement lists checked before OK, what OK stores, and the list of
// names the indexer is to index.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>

#include <cstdlib>
#include <cstring>
#include <deque>
#include <string>

#include "fake_host.h"
#include "function_blocks/ui/func_var_indexer_form.h"
#include "function_blocks/ui/two_func_op_form.h"
#include "helpers/helper_fakes.h"
#include "windows/forms/form_parts.h"

namespace {

using namespace wv3;
using namespace wv3test;

// The answers the name dialog gives in turn; none left: cancel.
std::deque<std::u16string> gAnswers;
// Each call uses up one answer and returns a zero-terminated copy that is counted as a live
// allocation; null means the user cancelled.
ZPX_WCHAR* FakeInputString(const ZPX_WCHAR*, const ZPX_WCHAR*, const ZPX_WCHAR*, int32_t) {
  if (gAnswers.empty()) return nullptr;
  const std::u16string answer = gAnswers.front();
  gAnswers.pop_front();
  auto* copy = static_cast<ZPX_WCHAR*>(std::malloc((answer.size() + 1) * sizeof(char16_t)));
  std::memcpy(copy, answer.c_str(), (answer.size() + 1) * sizeof(char16_t));
  ++TFakeHost::Current()->LiveAllocations;
  return copy;
}

class TwoFuncWindows : public ::testing::Test {
 protected:
  void SetUp() override {
    InstallHelperFakes(Host, &Program);
    Host.Install("zpxInputStringW", &FakeInputString);
    Host.Attach();
    // The queue is global: an answer left over from one test would be given to the next where it
    // expects a cancel.
    gAnswers.clear();
  }
  TFakeHost Host;
  TFakeHelperProgram Program;
};

// The name is checked as soon as the window opens, before anything is typed: "1x" starts with a
// digit, so the field is marked and the button that explains the refusal appears.
TEST_F(TwoFuncWindows, AnInvalidSubstitutionNameIsMarkedAndExplained) {
  TTwoFuncOpData data;
  data.Op = TwoFuncSubstitute;
  data.Subst = "1x";
  TTwoFuncOpForm form(&data);
  EXPECT_TRUE(FieldMarkedRefused(form.Edit1));
  EXPECT_FALSE(form.SpeedButton1->isHidden());
  QTest::mouseClick(form.SpeedButton1, Qt::LeftButton);
  ASSERT_EQ(Host.Boxes.size(), 1u);
  EXPECT_EQ(Host.Boxes[0].Caption, "Подстановка");
  // OK stays in the window.
  QTest::mouseClick(form.Button2, Qt::LeftButton);
  EXPECT_EQ(form.result(), 0);
  EXPECT_EQ(data.Subst, "1x");

  // Selecting first makes the typed letter replace "1x" instead of extending it.
  form.Edit1->selectAll();
  QTest::keyClicks(form.Edit1, QStringLiteral("x"));
  EXPECT_FALSE(FieldMarkedRefused(form.Edit1));
  EXPECT_TRUE(form.SpeedButton1->isHidden());
  QTest::mouseClick(form.Button2, Qt::LeftButton);
  EXPECT_EQ(form.result(), QDialog::Accepted);
  EXPECT_EQ(data.Subst, "x");
}

// The name matters only for substitution. For other operations the field is disabled and "1x" goes
// through OK unchanged, without a message.
TEST_F(TwoFuncWindows, OtherOperationsNeitherMarkNorCheckTheName) {
  TTwoFuncOpData data;
  data.Op = TwoFuncAdd;
  data.Subst = "1x";
  TTwoFuncOpForm form(&data);
  EXPECT_FALSE(form.Edit1->isEnabled());
  EXPECT_FALSE(FieldMarkedRefused(form.Edit1));
  // The entries of the combo box stand in the order of the operation constants, so the constant
  // serves as the index.
  form.ComboBox1->setCurrentIndex(TwoFuncPower);
  QTest::mouseClick(form.Button2, Qt::LeftButton);
  EXPECT_EQ(form.result(), QDialog::Accepted);
  EXPECT_EQ(data.Op, TwoFuncPower);
  EXPECT_EQ(data.Subst, "1x");
  EXPECT_TRUE(Host.Boxes.empty());
}

// Memo1 belongs to F1 and Memo2 to F2. A refusal comes from a bad name on the left, "1a", or a
// space inside the right side, "a b"; blank lines, spaces around the sign and empty lists are
// accepted.
TEST_F(TwoFuncWindows, ReplacementListsAreCheckedOnlyInTheirMode) {
  struct TCase {
    bool Manual;
    const char* Memo1;
    const char* Memo2;
    bool Accepted;
    const char* Caption;
  } cases[] = {
      {true, "1a=b", "", false, "Замены в F1"},
      {true, "a=b", "x=a b", false, "Замены в F2"},
      {true, "a=b\n\nc = 2.5", "x=t", true, nullptr},
      {true, "", "", true, nullptr},
      // Lists of another mode are stored unchecked.
      {false, "1a=b", "", true, nullptr},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::string(c.Memo1) + " | " + c.Memo2);
    Host.Boxes.clear();
    TTwoFuncOpData data;
    // A marker for the refused cases: R1 must still hold "old" after OK, so nothing may be stored
    // before both lists pass.
    data.R1 = std::make_unique<QStringList>(QStringList{QStringLiteral("old")});
    TTwoFuncOpForm form(&data);
    form.show();
    (c.Manual ? form.RadioButton3 : form.RadioButton2)->click();
    EXPECT_EQ(form.Memo1->isEnabled(), c.Manual);
    // Setting the text from code works on a disabled field too, which is how the last case gets a
    // bad list into a mode that does not check it.
    form.Memo1->setPlainText(QString::fromUtf8(c.Memo1));
    form.Memo2->setPlainText(QString::fromUtf8(c.Memo2));
    QTest::mouseClick(form.Button2, Qt::LeftButton);
    EXPECT_EQ(form.result() == QDialog::Accepted, c.Accepted);
    if (c.Caption) {
      ASSERT_EQ(Host.Boxes.size(), 1u);
      EXPECT_EQ(Host.Boxes[0].Caption, c.Caption);
      EXPECT_EQ(data.R1->join(u'\n'), QStringLiteral("old"));
      continue;
    }
    EXPECT_EQ(data.Join, c.Manual ? JoinReplacements : JoinCopy);
    // An empty field is stored as no list at all, even though R1 held "old" before. Otherwise the
    // lines come back exactly as typed, including the blank line in the third case.
    if (!*c.Memo1) EXPECT_EQ(data.R1, nullptr);
    else EXPECT_EQ(data.R1->join(u'\n'), QString::fromUtf8(c.Memo1));
    EXPECT_EQ(data.R2 != nullptr, *c.Memo2 != 0);
  }
}

TEST_F(TwoFuncWindows, TheIndexerWindowEditsItsList) {
  TFuncVarIndexerData data;
  data.Operation = IndexSelected;
  data.Index = 4;
  data.SelectedNames = {QStringLiteral("a"), QStringLiteral("b")};
  TFuncVarIndexerForm form(data, false);
  form.show();
  EXPECT_TRUE(form.RadioButton3->isChecked());
  EXPECT_EQ(form.Edit1->value(), 4);
  EXPECT_TRUE(form.ListBox1->isEnabled());
  // Nothing is selected yet, so there is no row to delete.
  EXPECT_FALSE(form.DelButton->isEnabled());

  // A name already there is refused and asked for again.
  gAnswers = {u"a", u" c "};
  // One click consumes both answers: "a" is a duplicate and brings the message, then " c " is
  // trimmed and appended, giving a, b, c with the new row selected.
  QTest::mouseClick(form.AddButton, Qt::LeftButton);
  ASSERT_EQ(Host.Boxes.size(), 1u);
  EXPECT_EQ(Host.Boxes[0].Caption, "Новая переменная");
  ASSERT_EQ(form.ListBox1->count(), 3);
  EXPECT_EQ(form.ListBox1->currentRow(), 2);
  // Moves c above b, with the selection following it: a, c, b. Deleting row 0 then leaves c, b,
  // and the selection stays on row 0.
  QTest::mouseClick(form.UpButton, Qt::LeftButton);
  EXPECT_EQ(form.ListBox1->currentRow(), 1);
  form.ListBox1->setCurrentRow(0);
  QTest::mouseClick(form.DelButton, Qt::LeftButton);
  EXPECT_EQ(form.ListBox1->currentRow(), 0);
  // The first choice switches the list off.
  form.RadioButton2->click();
  EXPECT_FALSE(form.ListBox1->isEnabled());
  EXPECT_TRUE(form.Edit1->isEnabled());
  QTest::mouseClick(form.Button2, Qt::LeftButton);
  EXPECT_EQ(form.result(), QDialog::Accepted);
  EXPECT_EQ(data.Operation, IndexAll);
  // The edited names are stored although indexing everything does not use them, so they are there
  // if the user returns to the selection.
  EXPECT_EQ(data.SelectedNames, (QStringList{QStringLiteral("c"), QStringLiteral("b")}));

  // With Index_in connected the index is not edited.
  TFuncVarIndexerForm connected(data, true);
  EXPECT_FALSE(connected.Edit1->isEnabled());
  EXPECT_EQ(connected.Label1->text(), QStringLiteral("Индекс (подключена связь):"));
}

}  // namespace
