// The variable list frame and the variable edit dialogs it opens, driven
// with clicks and typing.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <optional>

#include "form_test_support.h"
#include "tests/foundation/comma_locale.h"
#include "library_texts.h"
#include "ui/block_modal.h"
#include "userfuncs/user_vars_and_funcs.h"
#include "windows/forms/complex_var_edit_form.h"
#include "windows/forms/fitting_grid.h"
#include "windows/forms/form_parts.h"
#include "windows/forms/serv_vars_form.h"
#include "windows/forms/simple_var_edit_form.h"
#include "windows/forms/var_list_frame.h"

using wv3test::FormProgram;
using wv3test::WhenModal;

namespace {

// A window that counts the notices of its frames.
class TNoticeCounter : public QWidget {
 public:
  // Counted apart, because a change of the list and a change to what depends on it are separate
  // notices.
  int Changed = 0, Dependents = 0;

 protected:
  bool event(QEvent* event) override {
    // Returning true marks a notice as handled. Events that are no notice must reach QWidget, or
    // the window would not work as a window.
    switch (wv3::NoticeOfEvent(event)) {
      case wv3::NoticeListChanged: ++Changed; return true;
      case wv3::NoticeDependents: ++Dependents; return true;
      default: return QWidget::event(event);
    }
  }
};

// The frame works directly on the lists in Set and reports to Window, so a test checks three
// places: the list, the controls and the counted notices.
class Wv3VarListFrame : public ::testing::Test {
 protected:
  void SetUp() override {
    wv3test::InstallFormFakes(Host, &Helpers);
    Host.Attach();
  }
  wv3::TWv3UserVar* AddVar(wv3::TWv3UserVarList& list, const char* name) {
    wv3::TWv3UserVar* var = list.AddNewVar();
    var->Name = name;
    return var;
  }
  // The frame is a child of Window and is deleted with it; tests keep only a plain pointer. Fill
  // takes the list as it is at that moment, so variables are added before this call.
  wv3::TVarListFrame* MakeFrame(wv3::TWv3UserVarList* list) {
    auto* frame = new wv3::TVarListFrame(&Window);
    frame->resize(369, 240);
    frame->Fill(list, &Set, false, false, &Window, wv3::NoticeListChanged, wv3::NoticeDependents);
    EXPECT_TRUE(wv3test::ShowExposed(&Window));
    return frame;
  }
  wv3test::TFakeHost Host;
  wv3test::TFakeHelperProgram Helpers;
  // Declared before Window, so it is destroyed after it: the frame goes while the lists it points
  // to still exist.
  wv3::TWv3UserVarsAndFuncs Set;
  TNoticeCounter Window;
};

}  // namespace

// The list comes without any columns, and Fill has to give it the single column "N". With no
// variable to select, only adding is possible.
TEST_F(Wv3VarListFrame, AnEmptyListShowsNoneAndOneNameColumn) {
  wv3::TWv3UserVarList& list = Set.SimpleVars;
  list.ColCount = 0;
  list.ColCodes.clear();
  wv3::TVarListFrame* frame = MakeFrame(&list);
  EXPECT_TRUE(frame->DrawGrid1->isHidden());
  EXPECT_TRUE(frame->L_None->isVisible());
  EXPECT_EQ(frame->L_None->text(), QStringLiteral("(нет)"));
  EXPECT_EQ(list.ColCount, 1);
  EXPECT_EQ(list.ColCodes, "N");
  for (QToolButton* b : {frame->DelButton, frame->PropButton, frame->UpButton, frame->DownButton,
                         frame->InfoButton})
    EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
  EXPECT_TRUE(frame->AddButton->isEnabled());
}

TEST_F(Wv3VarListFrame, AFullListRefusesAdditionsUntilOneIsDeleted) {
  wv3::TWv3UserVarList& list = Set.SimpleVars;
  // The limit equals the three variables added below, so the list is full from the start.
  list.MaxCount = 3;
  AddVar(list, "a")->InUse = true;
  AddVar(list, "b");
  AddVar(list, "c");
  wv3::TVarListFrame* frame = MakeFrame(&list);
  EXPECT_FALSE(frame->AddButton->isEnabled());
  // Row 0 is in use and is the first, which rules out both deleting it and moving it up.
  wv3test::ClickRow(frame->DrawGrid1, 0);
  EXPECT_FALSE(frame->DelButton->isEnabled());  // in use
  EXPECT_FALSE(frame->UpButton->isEnabled());
  EXPECT_TRUE(frame->DownButton->isEnabled());
  // Row 2 is free but last: it can be deleted, though not moved down.
  wv3test::ClickRow(frame->DrawGrid1, 2);
  EXPECT_TRUE(frame->DelButton->isEnabled());
  EXPECT_FALSE(frame->DownButton->isEnabled());
  wv3test::Click(frame->DelButton);
  EXPECT_EQ(list.Count(), 2);
  EXPECT_TRUE(list.Modified);
  EXPECT_TRUE(frame->AddButton->isEnabled());
  // The list notice is posted to the window and not sent, so it is delivered here before the
  // counter is read.
  QCoreApplication::sendPostedEvents(&Window);
  EXPECT_GT(Window.Changed, 0);
}

// x stands in the body "return x*2;", so deleting it would break the function and the user is
// asked. OnDeleted reports only a deletion that took place.
TEST_F(Wv3VarListFrame, DeletingAVariableAFunctionUsesAsksFirst) {
  wv3::TWv3UserVarList& list = Set.SimpleVars;
  AddVar(list, "x");
  AddVar(list, "y");
  Set.UserFunctions.AddNew()->Body = "return x*2;";
  std::string deleted;
  wv3::TVarListFrame* frame = MakeFrame(&list);
  frame->OnDeleted = [&](const std::string& name, int, void*) { deleted = name; };
  wv3test::ClickRow(frame->DrawGrid1, 0);
  // One refusing answer is queued for the first click; the second click finds the queue empty and
  // gets the fake's own answer.
  FormProgram().BoxAnswers = {7};
  wv3test::Click(frame->DelButton);
  ASSERT_EQ(Host.Boxes.size(), 1u);
  EXPECT_EQ(Host.Boxes[0].Flags, 0x34);
  EXPECT_NE(Host.Boxes[0].Text.find("используется в тексте функции"), std::string::npos);
  EXPECT_EQ(list.Count(), 2);
  EXPECT_TRUE(deleted.empty());
  wv3test::Click(frame->DelButton);  // answered Yes
  EXPECT_EQ(list.Count(), 1);
  EXPECT_EQ(deleted, "x");
}

// The table uses x as its argument and as a result, so it cannot outlive the variable. Refusing
// keeps both, and agreeing removes both.
TEST_F(Wv3VarListFrame, DeletingAVariableOfAnOutputTableTakesTheTablesAlongOnYes) {
  wv3::TWv3UserVarList& list = Set.NumVars;
  list.Simple = false;
  AddVar(list, "x");
  wv3::TWv3OutTableFunction* table = Set.OutTables.AddNew();
  table->Name = "t";
  table->Arg1 = "x";
  table->Results = {QStringLiteral("x")};
  wv3::TVarListFrame* frame = MakeFrame(&list);
  wv3test::ClickRow(frame->DrawGrid1, 0);
  FormProgram().BoxAnswers = {7};
  wv3test::Click(frame->DelButton);
  EXPECT_EQ(list.Count(), 1);
  EXPECT_EQ(Set.OutTables.Count(), 1);
  wv3test::Click(frame->DelButton);
  EXPECT_EQ(list.Count(), 0);
  EXPECT_EQ(Set.OutTables.Count(), 0);
  // Two clicks give one notice, because the refused deletion changed nothing that depends on the
  // list.
  EXPECT_EQ(Window.Dependents, 1);
  EXPECT_TRUE(frame->DrawGrid1->isHidden());
}

TEST_F(Wv3VarListFrame, MovesExchangeVariablesAndFollowTheSelection) {
  wv3::TWv3UserVarList& list = Set.SimpleVars;
  AddVar(list, "a");
  AddVar(list, "b");
  wv3::TVarListFrame* frame = MakeFrame(&list);
  wv3test::ClickRow(frame->DrawGrid1, 0);
  wv3test::Click(frame->DownButton);
  EXPECT_EQ(list.At(0)->Name, "b");
  // The selection goes with the moved variable, so the click on Up below moves a back and not b.
  EXPECT_EQ(frame->SelectedIndex(), 1);
  wv3test::Click(frame->UpButton);
  EXPECT_EQ(list.At(0)->Name, "a");
  // The grid is checked besides the list, as it has to be filled again after an exchange.
  EXPECT_EQ(frame->DrawGrid1->item(0, 0)->text(), QStringLiteral("a"));
}

// The dialog is given no variable to edit and creates one only when it is confirmed, so a
// cancelled run leaves the list empty.
TEST_F(Wv3VarListFrame, AddingThroughTheSimpleDialogAppendsOnOkOnly) {
  wv3::TWv3UserVarList& list = Set.SimpleVars;
  wv3::TVarListFrame* frame = MakeFrame(&list);
  // Each action serves one modal run, so it is registered anew before each click on Add.
  WhenModal<wv3::TSimpleVarEditForm>([](wv3::TSimpleVarEditForm* f) { wv3test::Click(f->Button2); });
  wv3test::Click(frame->AddButton);
  EXPECT_EQ(list.Count(), 0);
  WhenModal<wv3::TSimpleVarEditForm>([](wv3::TSimpleVarEditForm* f) {
    QTest::keyClicks(f->Edit1, QStringLiteral("speed"));
    f->Edit2->setText(QStringLiteral("2.5"));
    wv3test::Click(f->Button1);
  });
  wv3test::Click(frame->AddButton);
  ASSERT_EQ(list.Count(), 1);
  EXPECT_EQ(list.At(0)->Name, "speed");
  EXPECT_EQ(list.At(0)->Value, "2.5");
  EXPECT_FALSE(frame->DrawGrid1->isHidden());
  // The first variable makes the grid appear, and the new entry is selected.
  EXPECT_EQ(frame->SelectedIndex(), 0);
}

// A double click opens the edit dialog. After x becomes z, the body "return x*2;" turns into
// "return z*2;", the owner is told both names and one dependents notice arrives.
TEST_F(Wv3VarListFrame, ARenameAsksToCarryItIntoTheFunctions) {
  wv3::TWv3UserVarList& list = Set.SimpleVars;
  AddVar(list, "x");
  Set.UserFunctions.AddNew()->Body = "return x*2;";
  wv3::TVarListFrame* frame = MakeFrame(&list);
  std::string renamed;
  frame->OnRenamed = [&](const std::string& o, const std::string& n, void*) {
    renamed = o + ">" + n;
    return false;
  };
  WhenModal<wv3::TSimpleVarEditForm>([](wv3::TSimpleVarEditForm* f) {
    f->Edit1->selectAll();
    QTest::keyClicks(f->Edit1, QStringLiteral("z"));
    wv3test::Click(f->Button1);
  });
  wv3test::DoubleClickRow(frame->DrawGrid1, 0);
  EXPECT_EQ(list.At(0)->Name, "z");
  EXPECT_EQ(Set.UserFunctions.At(0)->Body, "return z*2;");
  EXPECT_EQ(renamed, "x>z");
  EXPECT_EQ(Window.Dependents, 1);

  // With this set, a rename stays inside the list: no question is asked and the body keeps z,
  // although the variable is now w.
  list.NoRenamePropagation = true;
  const size_t boxes = Host.Boxes.size();
  WhenModal<wv3::TSimpleVarEditForm>([](wv3::TSimpleVarEditForm* f) {
    f->Edit1->setText(QStringLiteral("w"));
    wv3test::Click(f->Button1);
  });
  wv3test::DoubleClickRow(frame->DrawGrid1, 0);
  EXPECT_EQ(list.At(0)->Name, "w");
  EXPECT_EQ(Set.UserFunctions.At(0)->Body, "return z*2;");
  EXPECT_EQ(Host.Boxes.size(), boxes);
}

// Stored numbers are mapped to items by thresholds. For kind 'B', 0.5 is still item 0 and 0.7 is
// item 1. Kind '3' has three items: 0.5 already gives item 2, -0.5 still belongs to the middle
// item 1, and -0.6 gives item 0.
TEST_F(Wv3VarListFrame, TheSimpleDialogShowsLogicalValuesByThreshold) {
  struct TCase {
    char Kind;
    const char* Value;
    int Type, Log, Tri;
  };
  const TCase cases[] = {{'B', "0.5", 5, 0, 0}, {'B', "0.7", 5, 1, 0}, {'3', "0.5", 6, 0, 2},
                         {'3', "-0.5", 6, 0, 1}, {'3', "-0.6", 6, 0, 0}};
  // Also where the C library's numbers take a decimal comma: the value is
  // read as the program wrote it.
  for (const bool comma : {false, true}) {
    SCOPED_TRACE(comma ? "a decimal comma" : "C");
    // Lives for one pass of the loop, so the comma locale ends with the pass that set it up.
    std::optional<CommaLocale> locale;
    if (comma) {
      locale.emplace();
      // Without such a locale the second pass would only repeat the first, so the test fails
      // openly.
      ASSERT_TRUE(locale->Active()) << "no locale with a decimal comma (scripts/setup.sh installs ru_RU.UTF-8)";
    }
    for (const TCase& c : cases) {
      SCOPED_TRACE(c.Value);
      wv3::TWv3UserVar var;
      var.Name = "l";
      var.ValueKind = c.Kind;
      var.Value = c.Value;
      wv3::TSimpleVarEditForm form(nullptr, &Set, &Set.SimpleVars, &var);
      // Items 5 and 6 are the logical types. They are offered here although the set does not have
      // logical values switched on, since the variable's own type could not be shown otherwise.
      EXPECT_EQ(form.CB_Type->count(), 7);  // the variable itself is logical
      EXPECT_EQ(form.CB_Type->currentIndex(), c.Type);
      EXPECT_EQ(form.CB_LogValues->currentIndex(), c.Log);
      EXPECT_EQ(form.CB_TriLogValues->currentIndex(), c.Tri);
    }
  }
  wv3::TSimpleVarEditForm plain(nullptr, &Set, &Set.SimpleVars, nullptr);
  // A new variable has no kind of its own yet, so the set's setting alone decides between five and
  // seven items.
  EXPECT_EQ(plain.CB_Type->count(), 5);
  Set.LogicalValues = true;
  wv3::TSimpleVarEditForm logical(nullptr, &Set, &Set.SimpleVars, nullptr);
  EXPECT_EQ(logical.CB_Type->count(), 7);
}

// The typed "7" is stored only for item 0. Items 1 to 4 differ in the stored type letter and leave
// the value empty. Items 5 and 6 keep type 'V', mark the kind, and take the value from their own
// combo: item 1 of the three-way combo gives "0.0".
TEST_F(Wv3VarListFrame, TheSimpleDialogStoresTypeAndValueByTheChosenItem) {
  Set.LogicalValues = true;
  struct TCase {
    int Type, Log, Tri;
    char StoredType, Kind;
    const char* Value;
  };
  const TCase cases[] = {{0, 0, 0, 'V', 'D', "7"}, {1, 0, 0, 'M', 'D', ""}, {2, 0, 0, 'A', 'D', ""},
                         {3, 0, 0, '1', 'D', ""}, {4, 0, 0, '2', 'D', ""}, {5, 0, 0, 'V', 'B', "0"},
                         {5, 1, 0, 'V', 'B', "1"}, {6, 0, 0, 'V', '3', "-1.0"},
                         {6, 0, 1, 'V', '3', "0.0"}, {6, 0, 2, 'V', '3', "1.0"}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Type);
    // A fresh list for each row keeps the name v free and the stored variable at index 0.
    wv3::TWv3UserVarList list;
    wv3::TSimpleVarEditForm form(nullptr, &Set, &list, nullptr);
    form.Edit1->setText(QStringLiteral("v"));
    form.CB_Type->setCurrentIndex(c.Type);
    form.CB_LogValues->setCurrentIndex(c.Log);
    form.CB_TriLogValues->setCurrentIndex(c.Tri);
    // Set for each row, so that the logical and empty cases show that the field is ignored there.
    form.Edit2->setText(QStringLiteral("7"));
    form.Button1Click();
    EXPECT_EQ(form.result(), 1);
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list.At(0)->Type, c.StoredType);
    EXPECT_EQ(list.At(0)->ValueKind, c.Kind);
    EXPECT_EQ(list.At(0)->Value, c.Value);
  }
}

// A name already in the list is marked while it is typed, and OK then reports it and leaves the
// dialog open. The same dialog must accept a good name afterwards.
TEST_F(Wv3VarListFrame, TheSimpleDialogKeepsARefusedNameOpenAndMarked) {
  wv3::TWv3UserVarList& list = Set.SimpleVars;
  AddVar(list, "taken");
  wv3::TSimpleVarEditForm form(nullptr, &Set, &list, nullptr);
  ASSERT_TRUE(wv3test::ShowExposed(&form));
  QTest::keyClicks(form.Edit1, QStringLiteral("taken"));
  EXPECT_TRUE(wv3::FieldMarkedRefused(form.Edit1));
  EXPECT_TRUE(form.SpeedButton1->isVisible());
  wv3test::Click(form.Button1);
  // A result of 0 means that the dialog was not closed by the click.
  EXPECT_EQ(form.result(), 0);
  EXPECT_EQ(list.Count(), 1);
  EXPECT_FALSE(Host.Boxes.empty());
  form.Edit1->clear();
  EXPECT_FALSE(wv3::FieldMarkedRefused(form.Edit1));  // empty: window colour
  // The leading space is part of the test: it must not count against the name, and it is cut off
  // when the variable is stored.
  QTest::keyClicks(form.Edit1, QStringLiteral(" fresh"));
  EXPECT_FALSE(wv3::FieldMarkedRefused(form.Edit1));
  EXPECT_FALSE(form.SpeedButton1->isVisible());
  wv3test::Click(form.Button1);
  EXPECT_EQ(form.result(), 1);
  EXPECT_EQ(list.At(1)->Name, "fresh");
}

// Name and type are locked because something outside the dialog relies on them, and the title says
// so.
TEST_F(Wv3VarListFrame, TheSimpleDialogLocksAVariableInUse) {
  wv3::TWv3UserVar var;
  var.Name = "u";
  var.InUse = true;
  var.Value = "3";
  // Hides the value field. Confirming must then leave the stored value alone and not write the
  // hidden field's contents.
  Set.SimpleVars.ShowInitialValue = false;
  wv3::TSimpleVarEditForm form(nullptr, &Set, &Set.SimpleVars, &var);
  EXPECT_FALSE(form.Edit1->isEnabled());
  EXPECT_FALSE(form.CB_Type->isEnabled());
  EXPECT_TRUE(form.windowTitle().endsWith(QStringLiteral(" ") +
                                          wv3::LibraryText(wv3::TextEditLockedByConnection)));
  EXPECT_TRUE(form.Edit2->isHidden());
  form.Button1Click();
  EXPECT_EQ(var.Value, "3");  // the hidden value stays
}

// The rows take their captions from the list and build their input names from the variable's name,
// so typing x offers x_min and x_0. Each row gives either its own number or the note that the
// value comes from an input.
TEST_F(Wv3VarListFrame, TheComplexDialogShowsRowsOfTheListAndStoresThem) {
  wv3::TWv3UserVarList& list = Set.NumVars;
  list.Simple = false;
  list.MinCaption = QStringLiteral("Минимум");
  // This caption already ends in a colon, and the label must show it with that one colon only.
  list.MaxCaption = QStringLiteral("Максимум:");
  list.StepCaption = QStringLiteral("Шаг");
  list.EndCaption = QStringLiteral("Конечный шаг");
  list.ValueCaption = QStringLiteral("Значение");
  list.ArgValueCaption = QStringLiteral("Аргумент");
  list.KeepOffered = true;
  wv3::TComplexVarEditForm form(nullptr, 0, &Set, &list, nullptr);
  ASSERT_TRUE(wv3test::ShowExposed(&form));
  EXPECT_TRUE(form.EndStepFrame->isHidden());  // the list keeps no end steps
  EXPECT_EQ(form.VMaxFrame->Label1->text(), QStringLiteral("Максимум:"));
  // A new variable starts with the range 0 to 100.
  EXPECT_EQ(form.VMinFrame->Edit1->text(), QStringLiteral("0"));
  EXPECT_EQ(form.VMaxFrame->Edit1->text(), QStringLiteral("100"));
  const QString prefix = wv3::LibraryText(wv3::TextDataFromInputPrefix);
  QTest::keyClicks(form.Edit1, QStringLiteral("x"));
  EXPECT_EQ(form.VMinFrame->CheckBox1->text(), prefix + QStringLiteral(" x_min"));
  EXPECT_EQ(form.ArgValueFrame->CheckBox1->text(), prefix + QStringLiteral(" x_0"));
  // "x_" is no valid name, so no input name can be built from it and the captions fall back to the
  // prefix.
  QTest::keyClicks(form.Edit1, QStringLiteral("_"));  // refused: the prefix alone
  EXPECT_EQ(form.StepFrame->CheckBox1->text(), prefix);
  // Taking the underscore away makes the name valid again, which confirming the dialog needs.
  QTest::keyClick(form.Edit1, Qt::Key_Backspace);
  form.VMinFrame->Edit1->setText(QStringLiteral("-5"));
  wv3test::Click(form.StepFrame->CheckBox1);
  // The two rows are given different numbers to show where each is stored: the argument's 2 ends
  // up in Value and this 1 in End.
  form.ValueFrame->Edit1->setText(QStringLiteral("1"));
  form.ArgValueFrame->Edit1->setText(QStringLiteral("2"));
  wv3test::Click(form.CB_NoAutoDelete);
  wv3test::Click(form.Button1);
  ASSERT_EQ(form.result(), 1);
  const wv3::TWv3UserVar& v = *list.At(0);
  EXPECT_EQ(v.Name, "x");
  EXPECT_EQ(v.Min, "-5");
  EXPECT_TRUE(v.StepFromInput);
  EXPECT_EQ(v.Value, "2");  // the argument row decides
  EXPECT_EQ(v.End, "1");
  EXPECT_TRUE(v.KeepOnNewFunction);
}

// The form edits the set's own list, so the deletion is visible there even when the run is
// cancelled. The list is put back only when the form is destroyed, which is why the checks are
// split between the inner block and the lines after it.
TEST_F(Wv3VarListFrame, TheServiceVariablesComeBackWholeUnlessConfirmed) {
  wv3::TWv3UserVar* kept = AddVar(Set.ServVars, "s1");
  kept->KeepOnNewFunction = true;
  // The fields beyond the name are filled so that a restore which copied names alone would fail.
  kept->SourceName = "origin";
  kept->Min = "-3";
  AddVar(Set.ServVars, "s2");
  // The cancelled run has to come first: it leaves both variables in place for the confirmed one.
  for (const bool confirm : {false, true}) {
    SCOPED_TRACE(confirm);
    {
      wv3::TServVarsForm form(nullptr, false, &Set);
      WhenModal<wv3::TServVarsForm>([confirm](wv3::TServVarsForm* f) {
        wv3test::ClickRow(f->VarListFrame1->DrawGrid1, 0);
        wv3test::Click(f->VarListFrame1->DelButton);
        wv3test::Click(confirm ? f->Button1 : f->Button2);
      });
      EXPECT_EQ(wv3::ShowBlockModal(&form, nullptr), confirm ? 1 : 2);
      // Read while the form still exists, so both runs show one variable here.
      EXPECT_EQ(Set.ServVars.Count(), 1);
      EXPECT_EQ(Set.ServVars.ColTitles.size(), 3);
    }
    if (!confirm) {
      ASSERT_EQ(Set.ServVars.Count(), 2);
      // The deleted variable must return to its old place at index 0, with its flag, source name
      // and minimum. It is fetched again from the list, because the pointer from the beginning may
      // no longer be valid after the deletion.
      const wv3::TWv3UserVar& back = *Set.ServVars.At(0);
      EXPECT_EQ(back.Name, "s1");
      EXPECT_TRUE(back.KeepOnNewFunction);
      EXPECT_EQ(back.SourceName, "origin");
      EXPECT_EQ(back.Min, "-3");
    } else {
      ASSERT_EQ(Set.ServVars.Count(), 1);
      EXPECT_EQ(Set.ServVars.At(0)->Name, "s2");
    }
  }
}
