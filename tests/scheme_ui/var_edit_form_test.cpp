// The block variable editor dialog, offscreen.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QToolButton>

#include <memory>
#include <string>
#include <vector>

#include "scheme/notify_holder.h"
#include "scheme/ui/var_edit_form.h"
#include "tests/variables_ui/var_grid_test_support.h"
#include "variables/plain_vars.h"
#include "variables/struct_var.h"
#include "variables/var_list_editing.h"

namespace {

// A block's own two variables (the first two rows stay in place) and a, b.
TStructVar* TwoVars() {
  // Uses the variable classes directly instead of kind letters, so the tests here register no
  // kinds.
  auto* s = new TStructVar("", "", 0);
  s->AppendField(new TSignalVar("Start"));
  s->AppendField(new TSignalVar("Ready"));
  s->AppendField(new TDoubleVar("a"));
  s->AppendField(new TDoubleVar("b"));
  return s;
}

TEST(VarEditForm, OkWithoutAnyVariableClosesAndKeepsTheOldStructure) {
  // Collects the key of each message box the form raises, which lets the test see that OK gave
  // exactly one message.
  TVarGridBoxes boxes;
  // A list whose only rows were added and deleted again.
  auto old = std::make_unique<TStructVar>("", "", 0);
  // With no variables left OK still closes with result 1 but does not replace the structure, so
  // old remains the owner throughout.
  TStructVar* structure = old.get();
  TVarEditForm form(nullptr, nullptr, nullptr, 5, 0x1FFF, "Блок", nullptr, nullptr, &structure);
  EXPECT_EQ(form.windowTitle(), "Блок");
  form.B_AddClick();
  form.B_DelClick();
  EXPECT_TRUE(form.Editor().HasNoVariables());
  form.show();
  form.Button2->click();
  EXPECT_EQ(boxes.Keys, std::vector<std::string>{"NoVariablesDefined"});
  EXPECT_EQ(form.result(), 1);
  EXPECT_FALSE(form.isVisible());
  EXPECT_EQ(structure, old.get());
}

TEST(VarEditForm, OkHandsOverTheNewStructureAndLeavesAMissingHolderPlace) {
  TStructVar* structure = TwoVars();
  TVarEditForm form(nullptr, nullptr, nullptr, 5, 0x1FFF, nullptr, nullptr, nullptr, &structure);
  // Row 2 is a, the first row that may move; one step down gives Start, Ready, b, a.
  form.Editor().SetCurrentRow(2);
  form.B_DownClick();  // a below b
  // The holder argument was null, so OK has to hand over the structure without storing a holder.
  form.Button2Click();
  // The handed-over structure belongs to the caller.
  std::unique_ptr<TStructVar> made(structure);
  ASSERT_EQ(made->FieldCount(), 4);
  EXPECT_EQ(made->GetField(2)->NameUtf8(), "b");
}

TEST(VarEditForm, CtrlUpWhileUpIsDisabledIsTakenAndChangesNothing) {
  std::unique_ptr<TStructVar> vars(TwoVars());
  TStructVar* structure = vars.get();
  TVarEditForm form(nullptr, nullptr, nullptr, 5, 0x1FFF, nullptr, nullptr, nullptr, &structure);
  // The editor opens with nothing selected; the first row is chosen.
  EXPECT_EQ(form.Editor().CurrentRow(), -1);
  form.Editor().SetCurrentRow(0);
  ASSERT_FALSE(form.B_Up->isEnabled());
  EXPECT_TRUE(form.B_Up->toolTip().startsWith("Поменять местами с предыдущей ("));
  QKeyEvent up(QEvent::KeyPress, Qt::Key_Up, Qt::ControlModifier);
  // A new QKeyEvent starts out accepted. Ignoring it first means that isAccepted() below is true
  // only if the form really took the key.
  up.ignore();
  QApplication::sendEvent(&form, &up);
  EXPECT_TRUE(up.isAccepted());
  // Taking the key must not move the selection or swap rows.
  EXPECT_EQ(form.Editor().CurrentRow(), 0);
  EXPECT_FALSE(form.B_Up->isEnabled());
  EXPECT_EQ(structure, vars.get());
}

}  // namespace
