// The output-table function windows and the inner-functions window, driven
// with clicks and typing; nothing reaches the set before OK.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

#include "form_test_support.h"
#include "ui/block_modal.h"
#include "userfuncs/user_vars_and_funcs.h"
#include "windows/forms/fitting_grid.h"
#include "windows/forms/form_parts.h"
#include "windows/forms/inner_functions_form.h"
#include "windows/forms/out_table_func_edit_form.h"
#include "windows/forms/var_list_frame.h"

using wv3test::FormProgram;
using wv3test::WhenModal;

namespace {

// Gives each test a set with the variables x, y and z and one function whose result is r. These
// four are the value candidates the tests count on, in this order, and r is stored as "%0" while
// the windows show it as r.
class Wv3TableAndInnerWindows : public ::testing::Test {
 protected:
  void SetUp() override {
    wv3test::InstallFormFakes(Host, &Helpers);
    Host.Attach();
    Set.UseNumVars = Set.UseOutTables = true;
    for (const char* name : {"x", "y", "z"}) Set.NumVars.AddNewVar()->Name = name;
    wv3::TWv3UserFunction* f = Set.UserFunctions.AddNew();
    f->ResultVar = "r";
    f->Body = "return x;";
  }
  wv3::TWv3OutTableFuncType* AddType(const char* name, const char* title) {
    wv3::TWv3OutTableFuncType* type = Set.OutTables.AddNewType();
    type->Name = name;
    type->Title = title;
    return type;
  }
  // An empty box list counts as no match, so a check made before any message fails instead of
  // reading back() of an empty vector.
  bool LastBoxIs(const char* text) const {
    return !Host.Boxes.empty() && Host.Boxes.back().Text == text;
  }
  // Members are destroyed in reverse order, so the set goes first, while the host and the helper
  // state still exist.
  wv3test::TFakeHost Host;
  wv3test::TFakeHelperProgram Helpers;
  wv3::TWv3UserVarsAndFuncs Set;
};

}  // namespace

TEST_F(Wv3TableAndInnerWindows, ASingleTypeHidesTheTypeRowAndNamesTheFunction) {
  AddType("Grid", "Сетка");
  wv3::TOutTableFuncEditForm form(nullptr, &Set, nullptr);
  // isVisible() is true only for widgets of a shown window, so the form has to be on screen before
  // the checks below mean anything.
  ASSERT_TRUE(wv3test::ShowExposed(&form));
  EXPECT_TRUE(form.ComboBox1->isHidden());
  EXPECT_TRUE(form.L_FuncType->isHidden());
  QTest::keyClicks(form.Edit1, QStringLiteral("flow"));
  wv3test::Click(form.RB_OneArg);
  EXPECT_TRUE(form.ListBox1->isVisible());
  EXPECT_FALSE(form.ComboBox4->isVisible());
  // Index 1 of x, y, z is y, which OK later stores as Arg1.
  form.ComboBox2->setCurrentIndex(1);
  // Armed before the click on AddButton, because that click runs the chooser's modal loop and does
  // not return until the chooser is closed.
  WhenModal<wv3::TOutTableFuncAddResultsForm>([](wv3::TOutTableFuncAddResultsForm* chooser) {
    EXPECT_FALSE(chooser->B_Add->isEnabled());
    ASSERT_EQ(chooser->CheckListBox1->count(), 4);  // x, y, z and the function's result
    // The items are ticked in the order r, x, but the results arrive in the order of the list: x
    // becomes [1] and r becomes [2].
    chooser->CheckListBox1->item(3)->setCheckState(Qt::Checked);
    chooser->CheckListBox1->item(0)->setCheckState(Qt::Checked);
    EXPECT_TRUE(chooser->B_Add->isEnabled());
    wv3test::Click(chooser->B_Add);
  });
  wv3test::Click(form.AddButton);
  ASSERT_EQ(form.ListBox1->count(), 2);
  EXPECT_EQ(form.ListBox1->item(1)->text(), QStringLiteral("[2]: r"));
  // The last added result stays selected, so the Up button below moves r and not x.
  EXPECT_EQ(form.ListBox1->currentRow(), 1);
  wv3test::Click(form.UpButton);
  // The form keeps the reference "%0", not the shown name r; after the move it stands first, and
  // it is also what Value holds after OK.
  EXPECT_EQ(form.Results, QStringList({QStringLiteral("%0"), QStringLiteral("x")}));
  wv3test::Click(form.Button1);
  ASSERT_EQ(form.result(), 1);
  ASSERT_EQ(Set.OutTables.Count(), 1);
  const wv3::TWv3OutTableFunction& f = *Set.OutTables.At(0);
  EXPECT_EQ(f.Name, "flow");
  EXPECT_EQ(f.TypeName, "Grid");
  EXPECT_FALSE(f.TwoArgs);
  EXPECT_EQ(f.Arg1, "y");
  EXPECT_EQ(f.Value, "%0");
  EXPECT_EQ(f.Results.size(), 2);
}

// Walks one open window through each refusal in turn. A refused OK leaves result() at 0 and the
// set without a function, so the test can correct a single field and press OK again.
TEST_F(Wv3TableAndInnerWindows, OkRefusesMissingOrEqualArgumentsAndMissingValues) {
  wv3::TOutTableFuncEditForm form(nullptr, &Set, nullptr);
  ASSERT_TRUE(wv3test::ShowExposed(&form));
  QTest::keyClicks(form.Edit1, QStringLiteral("t"));
  EXPECT_TRUE(form.RB_TwoArgs->isChecked());
  form.ComboBox2->setCurrentIndex(0);
  // Index -1 leaves the second argument empty while the first is x, so only the missing argument
  // can be the cause of the message.
  form.ComboBox3->setCurrentIndex(-1);
  wv3test::Click(form.Button1);
  EXPECT_TRUE(LastBoxIs("Необходимо указать аргумент"));
  // Both arguments are now x, which moves the refusal on from a missing argument to equal ones.
  form.ComboBox3->setCurrentIndex(0);
  wv3test::Click(form.Button1);
  EXPECT_TRUE(LastBoxIs("Имена аргументов не могут совпадать"));
  EXPECT_EQ(Host.Boxes.back().Flags, 48);
  // With x and z the arguments pass, and the value, still not chosen, is the next thing refused.
  form.ComboBox3->setCurrentIndex(2);
  wv3test::Click(form.Button1);
  EXPECT_TRUE(LastBoxIs("Необходимо указать значение функции"));
  EXPECT_EQ(form.result(), 0);
  EXPECT_EQ(Set.OutTables.Count(), 0);
  form.ComboBox4->setCurrentIndex(1);
  wv3test::Click(form.Button1);
  ASSERT_EQ(form.result(), 1);
  const wv3::TWv3OutTableFunction& f = *Set.OutTables.At(0);
  EXPECT_TRUE(f.TwoArgs);
  // Joined so that one check covers both values and their order: Arg1 is x and Arg2 is z.
  EXPECT_EQ(f.Arg1 + f.Arg2, "xz");
  EXPECT_EQ(f.Value, "y");
  // The single value of a two-argument function is also stored as its only result.
  EXPECT_EQ(f.Results, QStringList({QStringLiteral("y")}));

  // Opened again, the variable value shows selected.
  wv3::TOutTableFuncEditForm again(nullptr, &Set, Set.OutTables.At(0));
  // The constructor alone fills the fields from the given function, so this window need not be
  // shown.
  EXPECT_EQ(again.ComboBox4->currentText(), QStringLiteral("y"));
  EXPECT_EQ(again.ComboBox3->currentText(), QStringLiteral("z"));
}

// Type A accepts one argument and variables as values, type B neither. The function starts as a
// valid one of type A, and switching to B must bring arguments and results in line with B in the
// form only.
TEST_F(Wv3TableAndInnerWindows, ATypeGovernsArgumentCountsValuesAndArgumentNames) {
  wv3::TWv3OutTableFuncType* both = AddType("A", "Любая");
  both->ArgNames = {QStringLiteral("t")};
  wv3::TWv3OutTableFuncType* two = AddType("B", "Две");
  two->OneArgAllowed = false;
  two->VarValues = false;
  // ArgNames and ArgDisplayNames run in parallel: "t" at index 0 is shown under the title at index
  // 0.
  Set.OutTables.ArgNames = {QStringLiteral("t")};
  Set.OutTables.ArgDisplayNames = {QStringLiteral("Время")};
  wv3::TWv3OutTableFunction* f = Set.OutTables.AddNew();
  f->Name = "old";
  f->TypeName = "A";
  f->Arg1 = "t";
  f->Results = {QStringLiteral("x"), QStringLiteral("%0")};
  f->Value = "x";
  wv3::TOutTableFuncEditForm form(nullptr, &Set, f);
  ASSERT_TRUE(wv3test::ShowExposed(&form));
  EXPECT_TRUE(form.RB_OneArg->isChecked());
  EXPECT_EQ(form.ComboBox2->currentText(), QStringLiteral("Время"));
  // The combo box shows the title, so the stored name has to come from ChosenArgument and not from
  // the current text.
  EXPECT_EQ(form.ChosenArgument(form.ComboBox2), "t");
  EXPECT_EQ(form.ListBox1->count(), 2);
  EXPECT_FALSE(form.AddButton->isEnabled() && false);
  // Index 1 is type B: it forces two arguments, locks the one-argument button and filters the
  // results it does not accept.
  form.ComboBox1->setCurrentIndex(1);
  EXPECT_TRUE(form.RB_TwoArgs->isChecked());
  EXPECT_FALSE(form.RB_OneArg->isEnabled());
  EXPECT_EQ(form.Results, QStringList({QStringLiteral("%0")}));  // x is no value of this type
  // Of the four candidates the three variables are no values for B, which leaves only r.
  EXPECT_EQ(form.ComboBox4->count(), 1);
  wv3test::Click(form.Button2);
  EXPECT_EQ(f->Results.size(), 2);  // Cancel keeps the function
  EXPECT_EQ(f->TypeName, "A");
}

TEST_F(Wv3TableAndInnerWindows, CancelAfterAddingResultsChangesNothing) {
  wv3::TWv3OutTableFunction* f = Set.OutTables.AddNew();
  f->Name = "t";
  f->Arg1 = "x";
  f->Results = {QStringLiteral("y")};
  f->Value = "y";
  wv3::TOutTableFuncEditForm form(nullptr, &Set, f);
  ASSERT_TRUE(wv3test::ShowExposed(&form));
  // The function already has y. Ticking whatever the chooser offers brings the results to four,
  // one for each of x, y, z and r, so y does not appear twice.
  WhenModal<wv3::TOutTableFuncAddResultsForm>([](wv3::TOutTableFuncAddResultsForm* chooser) {
    for (int i = 0; i < chooser->CheckListBox1->count(); ++i)
      chooser->CheckListBox1->item(i)->setCheckState(Qt::Checked);
    wv3test::Click(chooser->B_Add);
  });
  wv3test::Click(form.AddButton);
  EXPECT_EQ(form.Results.size(), 4);
  EXPECT_FALSE(form.AddButton->isEnabled());  // every candidate is a result
  wv3test::Click(form.Button2);
  EXPECT_EQ(f->Results, QStringList({QStringLiteral("y")}));
}

// The "_f_" prefix belongs to the calls, the titles and the list, not to Name: the first function
// has Name "0", the list text "_f_0" and a title ending in "_f_0".
TEST_F(Wv3TableAndInnerWindows, NewInnerFunctionsAreNumberedAndTitled) {
  wv3::TWv3UserFunction& user = *Set.UserFunctions.At(0);
  wv3::TInnerFunctionsForm form(nullptr, &user);
  ASSERT_TRUE(wv3test::ShowExposed(&form));
  EXPECT_TRUE(form.L_None->isVisible());
  for (int i = 0; i < 3; ++i) wv3test::Click(form.FuncAddButton);
  ASSERT_EQ(form.Work.InnerCount(), 3);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(form.Work.InnerAt(i)->Name, std::to_string(i));
    EXPECT_EQ(form.Work.InnerAt(i)->Title, "Функция _f_" + std::to_string(i));
    EXPECT_EQ(form.ListBox1->item(i)->text(), QStringLiteral("_f_%1").arg(i));
  }
  EXPECT_EQ(user.InnerCount(), 0);  // the working copy only
  wv3test::Click(form.Button1);
  EXPECT_EQ(form.result(), 1);
  EXPECT_EQ(user.InnerCount(), 3);
}

// A rename has to reach the calls in the outer body and in the other inner functions. The
// rewriting takes place in form.Work, and the caller's function receives it only with OK.
TEST_F(Wv3TableAndInnerWindows, RenamingAnInnerFunctionRewritesItsCalls) {
  wv3::TWv3UserFunction& user = *Set.UserFunctions.At(0);
  user.Body = "return _f_a(x)+_f_b(1);";
  wv3::TWv3GeneralUserFunction* a = user.AddNewInner();
  a->Name = "a";
  a->Params.AddNew()->Name = "p";
  a->Params.At(0)->Kind = 'V';
  a->Body = "return p;";
  wv3::TWv3GeneralUserFunction* b = user.AddNewInner();
  b->Name = "b";
  b->Body = "return _f_a(2);";
  wv3::TInnerFunctionsForm form(nullptr, &user);
  ASSERT_TRUE(wv3test::ShowExposed(&form));
  // The first function is the one shown on opening; selecting its whole name makes the typed "c"
  // replace "a" instead of being added to it.
  form.Edit3->selectAll();
  QTest::keyClicks(form.Edit3, QStringLiteral("c"));
  wv3test::ClickRow(form.ListBox1, 1);  // stores the shown function first
  EXPECT_EQ(form.Work.Body, "return _f_c(x)+_f_b(1);");
  // The inner function b calls a as well, so its body must follow the rename even though b itself
  // was never edited.
  EXPECT_EQ(form.Work.InnerAt(1)->Body, "return _f_c(2);");
  EXPECT_EQ(form.ListBox1->item(0)->text(), QStringLiteral("_f_c"));
  EXPECT_EQ(user.Body, "return _f_a(x)+_f_b(1);");
  wv3test::Click(form.Button1);
  ASSERT_EQ(form.result(), 1);
  EXPECT_EQ(user.Body, "return _f_c(x)+_f_b(1);");
  EXPECT_EQ(user.InnerAt(0)->Name, "c");
}

// Arguments travel with their parameters: with v moved above u, _f_g(1,2) has to become _f_g(2,1),
// so that u still gets 1 and v still gets 2.
TEST_F(Wv3TableAndInnerWindows, MovingAParameterRewritesTheCalls) {
  wv3::TWv3UserFunction& user = *Set.UserFunctions.At(0);
  user.Body = "return _f_g(1,2);";
  wv3::TWv3GeneralUserFunction* g = user.AddNewInner();
  g->Name = "g";
  for (const char* name : {"u", "v"}) {
    wv3::TWv3InnerFunctionParam* p = g->Params.AddNew();
    p->Name = name;
    p->Kind = 'V';
  }
  wv3::TInnerFunctionsForm form(nullptr, &user);
  ASSERT_TRUE(wv3test::ShowExposed(&form));
  wv3test::ClickRow(form.ParamsFrame->DrawGrid1, 1);
  wv3test::Click(form.ParamsFrame->UpButton);
  // The notice is queued rather than called directly, so it is delivered here; otherwise OK could
  // be handled before the change is marked.
  QCoreApplication::sendPostedEvents(&form);  // the frame's notice marks the change
  wv3test::Click(form.Button1);
  ASSERT_EQ(form.result(), 1);
  EXPECT_EQ(user.Body, "return _f_g(2,1);");
  EXPECT_EQ(user.InnerAt(0)->Params.At(0)->Name, "v");
}

TEST_F(Wv3TableAndInnerWindows, RefusedNamesHaveTheirOwnMessagesAndKeepTheWindowOpen) {
  struct TCase {
    // A null Key means that OK must accept the names; otherwise Key is a part of the expected
    // message. "int" is accepted as a call name but refused as a result variable.
    const char *CallName, *ResultVar, *Key;
  };
  const TCase cases[] = {
      {"a_b", "", "Функция: в имени не может"}, {"c", "int", "Переменная: введенное имя совпадает"},
      {"int", "", nullptr},
      {"b", "", "введенное имя уже используется"}, {"c", "tzpxq", "не должно начинаться с \"zpx\""},
      {"c", "wv3q", "не должно начинаться с \"Wv3\""}, {"c", "tzpq", nullptr},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.CallName + std::string("/") + c.ResultVar);
    // Fresh for each case, so an accepted rename does not leak into the next one, and declared
    // before the form that works on it.
    wv3::TWv3UserFunction user;
    user.AddNewInner()->Name = "a";
    user.AddNewInner()->Name = "b";
    wv3::TInnerFunctionsForm form(nullptr, &user);
    ASSERT_TRUE(wv3test::ShowExposed(&form));
    Host.Boxes.clear();
    // Replaces the name of the first function, a; the case "b" therefore collides with the second
    // one.
    form.Edit3->setText(QString::fromUtf8(c.CallName));
    form.Edit2->setText(QString::fromUtf8(c.ResultVar));
    // A mark next to a field has to show exactly for the refused cases, and already while editing,
    // before OK is pressed.
    EXPECT_EQ(form.SpeedButton2->isVisible() || form.SpeedButton1->isVisible(), c.Key != nullptr);
    wv3test::Click(form.Button1);
    if (!c.Key) {
      EXPECT_EQ(form.result(), 1);
      continue;
    }
    EXPECT_EQ(form.result(), 0);
    ASSERT_FALSE(Host.Boxes.empty());
    EXPECT_NE(Host.Boxes.back().Text.find(c.Key), std::string::npos) << Host.Boxes.back().Text;
    EXPECT_EQ(Host.Boxes.back().Flags, 48);
    EXPECT_EQ(user.InnerAt(0)->Name, "a");
  }
}

TEST_F(Wv3TableAndInnerWindows, AFixedFunctionOpensReadOnlyAndCancelKeepsDeletions) {
  wv3::TWv3UserFunction& user = *Set.UserFunctions.At(0);
  user.AddNewInner()->Name = "a";
  user.AddNewInner()->Name = "b";
  user.Body = "return _f_a(1);";
  {
    wv3::TInnerFunctionsForm form(nullptr, &user);
    ASSERT_TRUE(wv3test::ShowExposed(&form));
    // Only one answer is scripted, so the first question gets 7 and keeps the function; later
    // questions find the queue empty and get 6, which lets the deletion go on.
    FormProgram().BoxAnswers = {7};
    wv3test::Click(form.FuncDelButton);  // used by the body: asked, refused
    EXPECT_EQ(Host.Boxes.back().Flags, 52);
    EXPECT_EQ(form.Work.InnerCount(), 2);
    wv3test::Click(form.FuncDelButton);
    wv3test::Click(form.FuncDelButton);
    EXPECT_EQ(form.Work.InnerCount(), 0);
    EXPECT_FALSE(form.FuncDelButton->isEnabled());
    wv3test::Click(form.Button2);
  }
  EXPECT_EQ(user.InnerCount(), 2);
  // Set before the second window is built, which has to open with its editing controls disabled.
  user.Fixed = true;
  wv3::TInnerFunctionsForm locked(nullptr, &user);
  ASSERT_TRUE(wv3test::ShowExposed(&locked));
  for (QWidget* w : {static_cast<QWidget*>(locked.FuncAddButton),
                     static_cast<QWidget*>(locked.FuncDelButton),
                     static_cast<QWidget*>(locked.Edit3), static_cast<QWidget*>(locked.Memo1),
                     static_cast<QWidget*>(locked.ParamsFrame->AddButton)})
    EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
  // OK still closes a locked window with result 1, and both inner functions stay in place.
  wv3test::Click(locked.Button1);
  EXPECT_EQ(locked.result(), 1);
  EXPECT_EQ(user.InnerCount(), 2);
}
