// The block variable editor edits through its variable list grid: rows are
// picked in the grid, its buttons and name edit change them, and OK hands
// over what the grid shows.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableWidget>

#include <memory>
#include <string>
#include <vector>

#include "scheme/notify_holder.h"
#include "tests/variables_ui/var_grid_test_support.h"
#include "scheme/ui/var_edit_form.h"
#include "variables/builtin_var_kinds.h"
#include "variables/struct_var.h"
#include "variables/var_edit.h"
#include "variables/var_factory.h"
#include "variables/var_list_editing.h"

namespace {

// The variable is created by its kind letter, which is why the fixture registers the built-in
// kinds first. The result is a bare pointer that the callers pass straight to AppendField.
TVar* GridFormVar(char letter, const char* name, uint8_t dir) {
  TVar* var = NewVarOfType(letter, "", nullptr, false);
  var->Name.SetUtf8(name);
  var->SetDirLetter(dir);
  return var;
}

// Start, Ready, a and b as a block has them.
TStructVar* GridFormBlockVars() {
  auto* vars = new TStructVar("", "", 0);
  vars->AppendField(GridFormVar('S', "Start", 'I'));
  vars->AppendField(GridFormVar('S', "Ready", 'O'));
  vars->AppendField(GridFormVar('D', "a", 'I'));
  vars->AppendField(GridFormVar('D', "b", 'O'));
  return vars;
}

// Keeps the field order, so one comparison checks both which variables are left and where they
// stand.
std::vector<std::string> GridFormNames(const TStructVar* vars) {
  std::vector<std::string> names;
  for (int32_t i = 0; i < vars->FieldCount(); ++i) names.push_back(vars->GetField(i)->NameUtf8());
  return names;
}

// Kind registrations are shared by the whole test program, so TearDown takes back these kinds, the
// matrix wrapper and the struct builder, and later tests do not depend on this one having run.
class VarEditFormGrid : public ::testing::Test {
 protected:
  void SetUp() override { RegisterBuiltInVarKinds(); }
  void TearDown() override {
    for (char letter : {'M', 'A', 'V', '{'}) RegisterVarKind(letter, nullptr);
    RegisterMatrixWrapper(nullptr);
    RegisterStructBuilder(nullptr);
  }

  static QTableWidget* Grid(TVarEditForm& form) { return VarGridOf(form.DrawGrid1); }

  // A press on the name cell of variable `row` (from 0), as the user picks it.
  static void PressRow(TVarEditForm& form, int row) { PressVarGridRow(form.DrawGrid1, row, 1); }

  static void TypeName(TVarEditForm& form, const char* name) { TypeVarGridName(form.Edit1, name); }

  // Exists for the whole test, before any form is built, so that a message box raised by a form
  // meets it.
  TVarGridBoxes boxes;
};

// Every case gets a fresh structure and a fresh form, plays its steps through the widgets, presses
// OK and compares the names in the structure that comes back.
TEST_F(VarEditFormGrid, RowCommandsOfTheGridEndInTheHandedOverStructure) {
  enum class Op { Up, Down, Add, Del, Name };
  struct Step {
    // Counts variables from 0 without the heading. With four variables, 4 is therefore the empty
    // new row at the end.
    int row;  // -1: keep the current row
    Op op;
    const char* name = nullptr;
  };
  struct Case {
    const char* what;
    std::vector<Step> steps;
    std::vector<std::string> names;
  };
  // Rows 0 and 1, Start and Ready, are locked. In the insert case a press on row 2 selects a, Add
  // puts an unnamed row in its place and makes that row current, and the step with -1 names it
  // without another press: Start, Ready, n, a, b.
  const std::vector<Case> cases = {
      {"move b up", {{3, Op::Up}}, {"Start", "Ready", "b", "a"}},
      {"move a down", {{2, Op::Down}}, {"Start", "Ready", "b", "a"}},
      {"delete a", {{2, Op::Del}}, {"Start", "Ready", "b"}},
      {"name the new row", {{4, Op::Name, "c"}}, {"Start", "Ready", "a", "b", "c"}},
      {"insert before a and name it", {{2, Op::Add}, {-1, Op::Name, "n"}},
       {"Start", "Ready", "n", "a", "b"}},
      {"an inserted row left unnamed is dropped", {{3, Op::Add}}, {"Start", "Ready", "a", "b"}},
      {"Start stays first", {{0, Op::Del}, {0, Op::Down}}, {"Start", "Ready", "a", "b"}},
      {"nothing moves above the locked rows", {{2, Op::Up}}, {"Start", "Ready", "a", "b"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Kept only to compare addresses after OK; the object itself must not be used by then.
    TStructVar* const old = GridFormBlockVars();
    TStructVar* structure = old;
    TVarEditForm form(nullptr, nullptr, nullptr, 5, 0x1FFF, nullptr, nullptr, nullptr,
                      &structure);
    form.show();
    ASSERT_NE(Grid(form), nullptr);
    EXPECT_EQ(form.findChild<QTableWidget*>("DrawGrid1"), Grid(form));
    for (const Step& step : c.steps) {
      // The buttons and the name edit act on the current row, so the press has to come first.
      if (step.row >= 0) PressRow(form, step.row);
      switch (step.op) {
        case Op::Up: form.B_Up->click(); break;
        case Op::Down: form.B_Down->click(); break;
        case Op::Add: form.B_Add->click(); break;
        case Op::Del: form.B_Del->click(); break;
        case Op::Name: TypeName(form, step.name); break;
      }
    }
    // The grid shows the rows the editor holds: heading, rows, new row.
    EXPECT_EQ(Grid(form)->rowCount(), form.Editor().RowCount() + 2);
    form.Button2->click();
    // 1 is QDialog::Accepted.
    EXPECT_EQ(form.result(), 1);
    std::unique_ptr<TStructVar> made(structure);  // OK destroyed the old one
    ASSERT_NE(structure, old);
    EXPECT_EQ(GridFormNames(made.get()), c.names);
  }
}

// Runs the editor twice on the same data: first unchanged, where the connection must survive, then
// with the control variable deleted, where the holder must go too.
TEST_F(VarEditFormGrid, AutomaticConnectionsGoThroughTheGridAndBack) {
  TStructVar* structure = GridFormBlockVars();
  structure->AppendField(GridFormVar('S', "as", 'i'));
  auto* holder = new TNotifyHolder;
  // Connects variable a with the control variable as, the fifth field (row 4).
  holder->AddElement("a", "as");
  TNotifyHolder* callerHolder = holder;
  {
    // The inner block destroys the form before the results are read, so they cannot depend on it.
    // Holder and structure are passed by address because OK may put other objects in their place.
    TVarEditForm form(nullptr, nullptr, nullptr, 5, 0x1FFF, nullptr, nullptr, &callerHolder,
                      &structure);
    form.Button2Click();
  }
  // Takes whatever holder the form left in the caller's pointer, which need not be the one passed
  // in.
  std::unique_ptr<TNotifyHolder> kept(callerHolder);
  ASSERT_NE(callerHolder, nullptr);
  ASSERT_EQ(callerHolder->Count(), 1);
  EXPECT_EQ(callerHolder->At(0).Var, "a");
  EXPECT_EQ(callerHolder->At(0).Ctrl, "as");
  std::unique_ptr<TStructVar> first(structure);

  // Deleting the control variable in the grid leaves no connection.
  TStructVar* again = first.get();
  TVarEditForm form(nullptr, nullptr, nullptr, 5, 0x1FFF, nullptr, nullptr, &callerHolder, &again);
  form.show();
  PressRow(form, 4);
  form.B_Del->click();
  form.Button2->click();
  // The holder went to the second form through callerHolder, which is null now, so kept gives up
  // its pointer without deleting.
  kept.release();
  EXPECT_EQ(callerHolder, nullptr);
  // OK has already destroyed the structure that first held. Letting first delete it would free it
  // twice; only the replacement in again is left to delete.
  first.release();
  delete again;
}

// A model's name check: nonzero refuses the name, 0 accepts it.
int RefuseBadName(const char* name) { return std::string(name) == "bad" ? 1 : 0; }

TEST_F(VarEditFormGrid, ModelNameCheckReachesTheGrid) {
  std::unique_ptr<TStructVar> vars(GridFormBlockVars());
  // OK is not pressed in this test, so the structure is not replaced and vars stays its owner.
  TStructVar* structure = vars.get();
  TVarEditForm form(nullptr, nullptr, RefuseBadName, 5, 0x1FFF, nullptr, nullptr, nullptr,
                    &structure);
  form.show();
  // Row 4 is the new row below the four variables. A refused name must leave the count at 4, an
  // accepted one makes it 5.
  PressRow(form, 4);
  TypeName(form, "bad");
  EXPECT_EQ(form.Editor().RowCount(), 4);
  PressRow(form, 4);
  TypeName(form, "good");
  EXPECT_EQ(form.Editor().RowCount(), 5);
}

TEST_F(VarEditFormGrid, NamingTheOnlyVariablesAgainEnablesOk) {
  // Without a structure the editor starts empty, and row 0 is already the new row.
  TStructVar* structure = nullptr;
  TVarEditForm form(nullptr, nullptr, nullptr, 5, 0x1FFF, nullptr, nullptr, nullptr, &structure);
  form.show();
  PressRow(form, 0);
  TypeName(form, "");
  EXPECT_FALSE(form.Button2->isEnabled());
  // No second press is needed: the row stays current after the empty name, and the first valid
  // name brings OK back.
  TypeName(form, "x");
  EXPECT_TRUE(form.Button2->isEnabled());
  form.Button2->click();
  std::unique_ptr<TStructVar> made(structure);
  ASSERT_NE(structure, nullptr);
  EXPECT_EQ(GridFormNames(made.get()), std::vector<std::string>{"x"});
}

TEST_F(VarEditFormGrid, CopyMenuPutsTheRowsDeclarationsOnTheClipboard) {
  std::unique_ptr<TStructVar> vars(GridFormBlockVars());
  TStructVar* structure = vars.get();
  TVarEditForm form(nullptr, nullptr, nullptr, 5, 0x1FFF, nullptr, nullptr, nullptr, &structure);
  form.show();
  PressRow(form, 3);
  form.B_Up->click();  // unsaved edits are what is copied
  struct Case {
    QAction* action;
    const char* part;
  };
  // After the move the order is Start, Ready, b, a. Two signals come before b, which gives the
  // offset 2*ZPX_VSZ_S and the number 2; in the old order b would have had number 3.
  const Case cases[] = {
      {form.M_CopyType, "SSDD"},
      {form.N2, "ZPX_VAL_D *b=(ZPX_VAL_D *)(Start+2*ZPX_VSZ_S);"},
      {form.M_CopyDefinePtrs, "#define pb ((ZPX_VAL_D *)(pStart+2*ZPX_VSZ_S))"},
      {form.M_CopyDefineData, "#define b (*((ZPX_VAL_D *)(pStart+2*ZPX_VSZ_S)))"},
      {form.M_CopyDefinePtrsNums, "  #define b_NUM 2"},
      {form.M_CopyDefineDataNums, "#undef a_NUM"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.part);
    // Emptied each time, so that text left by the previous action cannot satisfy the check.
    QGuiApplication::clipboard()->clear();
    c.action->trigger();
    EXPECT_TRUE(QGuiApplication::clipboard()->text().contains(QString::fromUtf8(c.part)))
        << QGuiApplication::clipboard()->text().toStdString();
  }
}

}  // namespace
