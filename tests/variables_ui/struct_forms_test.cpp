// The structure type editor, the structure alert and the structure types
// window as forms, offscreen.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <memory>
#include <string>
#include <vector>

#include "foundation/installed_slot.h"
#include "foundation/message_services.h"
#include "interface_texts/general_words.h"
#include "tests/variables/fake_struct_users.h"
#include "variables/plain_vars.h"
#include "variables/struct_holder.h"
#include "variables/struct_type_users.h"
#include "variables/struct_var.h"
#include "variables/ui/global_struct_form.h"
#include "variables/ui/struct_alert_form.h"
#include "variables/ui/struct_edit_form.h"
#include "variables/var_list_editing.h"

namespace {

// Stands in for the message boxes while it lives: it notes the key of each question and returns
// Answer at once, so no test waits for a user.
class TFormBoxes : public TMessageServices {
 public:
  TFormBoxes() {}
  int MessageBox(const char*, const char* key, const char16_t*, const char16_t*, int,
                 const char* const*) override {
    Keys.push_back(key);
    return Answer;
  }
  std::vector<std::string> Keys;
  // 6 is yes. Tests set 7 for no, also between two questions.
  int Answer = 6;

 private:
  // Declared last, so it is set up after Keys and Answer and goes before them. The service is thus
  // never reachable while its members are missing.
  const TInstallScope<TMessageServices*> installed_{InstallMessageServices, this};
};

// Gives the type one double field x, enough for the lists and for a field count of 1.
void AddSchemeType(const char* name) {
  TStructVar s("", name, 0);
  s.AppendField(new TDoubleVar("x"));
  SchemeStructTypes.AddCopy(&s);
}

// Keeps the shared type list empty around each test and the boxes answered during it.
class StructForms : public ::testing::Test {
 protected:
  void SetUp() override { SchemeStructTypes.Clear(); }
  void TearDown() override { SchemeStructTypes.Clear(); }
  TFormBoxes boxes;
};

// "B" is taken, "1x" starts with a digit and "a b" holds a space. Each one is refused with its own
// question key, and the name goes back to "A".
TEST_F(StructForms, EditorNameRefusalsRestoreTheOriginalName) {
  AddSchemeType("A");
  AddSchemeType("B");
  TStructEditForm form(nullptr, nullptr, nullptr, nullptr, 0, 0, nullptr, false, false, "A");
  EXPECT_EQ(form.E_Name->text(), "A");
  for (const char* typed : {"B", "1x", "a b"}) {
    form.E_Name->setText(QString::fromUtf8(typed));
    // Called directly because setText moves no focus, so the field is not left by itself.
    form.E_NameExit();
    EXPECT_EQ(form.E_Name->text(), "A") << typed;
  }
  EXPECT_EQ(boxes.Keys, (std::vector<std::string>{"StructAlreadyExists", "BadStructTypeName",
                                                  "BadStructTypeName"}));
  // OK with another type's name keeps the dialog open.
  form.E_Name->setText("B");
  // The form has to be visible first, or the check that it stays open would fail for a form that
  // was never shown.
  form.show();
  form.Button2->click();
  EXPECT_TRUE(form.isVisible());
  EXPECT_EQ(boxes.Keys.back(), "StructAlreadyExists");
}

// A box that holds the focus while it is up, as the program's boxes do.
class TModalFormBoxes : public TMessageServices {
 public:
  int MessageBox(const char*, const char* key, const char16_t*, const char16_t*, int,
                 const char* const*) override {
    Keys.push_back(key);
    // A real modal dialog takes the focus from the name field, which a recorded answer would not
    // do. The name check thus runs with the extra focus changes a box brings.
    QDialog box;
    // Started before exec() and fired by the event loop inside it, so the box closes itself. With
    // the box as context, the timer cannot fire after the box is gone.
    QTimer::singleShot(0, &box, [&box] { box.accept(); });
    box.exec();
    return 1;
  }
  std::vector<std::string> Keys;

 private:
  const TInstallScope<TMessageServices*> installed_{InstallMessageServices, this};
};

// Every leaving of the name field by Tab tests the name again, also after
// a refusal has put the original name back.
TEST(StructEditFormKeys, EveryLeavingOfTheNameTestsIt) {
  // This test has no fixture, so it empties the shared list itself at both ends.
  SchemeStructTypes.Clear();
  AddSchemeType("A");
  AddSchemeType("B");
  TModalFormBoxes boxes;
  TStructEditForm form(nullptr, nullptr, nullptr, nullptr, 0, 0, nullptr, false, false, "A");
  form.show();
  form.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
  // Two bad names with the same key follow each other, to show that the second one is tested too
  // and not passed over because the first was already reported.
  const std::vector<std::pair<const char*, const char*>> typed = {
      {"1x", "BadStructTypeName"}, {"8x", "BadStructTypeName"}, {"B", "StructAlreadyExists"}};
  for (const auto& [name, key] : typed) {
    // The box of the round before took the activation. Without an active window the name field
    // never reports the focus, and the wait below would run out.
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form)) << name;
    form.E_Name->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return form.E_Name->hasFocus(); })) << name;
    // Makes the typed text replace the "A" that is there instead of being added to it.
    form.E_Name->selectAll();
    QTest::keyClicks(form.E_Name, QString::fromUtf8(name));
    // Leaves the field by a real focus change, unlike the tests that call E_NameExit.
    QTest::keyClick(form.E_Name, Qt::Key_Tab);
    QCoreApplication::processEvents();
    // back() on an empty vector is undefined, so the test has to stop here if no box came up.
    ASSERT_FALSE(boxes.Keys.empty()) << name;
    EXPECT_EQ(boxes.Keys.back(), key) << name;
    EXPECT_EQ(form.E_Name->text(), "A") << name;
    // Each round must bring its own question; a key left from the round before would satisfy the
    // check.
    boxes.Keys.clear();
  }
  SchemeStructTypes.Clear();
}

// OK follows the name field: off for an empty text, on as soon as there is one.
TEST_F(StructForms, EditorOkDisabledWhileTheNameIsEmpty) {
  TStructEditForm form(nullptr, nullptr, nullptr, nullptr, 0, 0, nullptr, false, false, "");
  EXPECT_FALSE(form.Button2->isEnabled());
  form.E_Name->setText("New");
  EXPECT_TRUE(form.Button2->isEnabled());
  // The handlers are called in the order a user would cause them: add a row, type its name, leave
  // the edit, press OK. The form need not be shown for that.
  form.B_AddClick();
  form.Edit1->setText("v");
  form.Edit1Exit();
  form.Button2Click();
  EXPECT_EQ(form.result(), 1);
  ASSERT_NE(SchemeStructTypes.FindByName("New"), nullptr);
  EXPECT_EQ(SchemeStructTypes.FindByName("New")->FieldCount(), 1);
}

// With this option value the name row is hidden, so nobody can type a name. OK must be enabled all
// the same, and the new structure takes "Own" from the last argument.
TEST_F(StructForms, HiddenNameRowKeepsTheStructuresName) {
  TStructVar own("", "Own", 0);
  own.AppendField(new TDoubleVar("a"));
  TStructVar* target = &own;
  TStructEditForm form(nullptr, nullptr, nullptr, "Набор", 5, 0x2000, &target, false, false, "Own");
  EXPECT_EQ(form.windowTitle(), "Набор");
  // isHidden() tells whether the widget itself was hidden. isVisible() would be false for every
  // control of a form that is not shown.
  EXPECT_TRUE(form.E_Name->isHidden());
  EXPECT_TRUE(form.Button2->isEnabled());
  form.Button2Click();
  ASSERT_NE(target, &own);
  // After OK the new structure belongs to the caller, so the test has to delete it. The check
  // above keeps the local `own` from being deleted instead.
  std::unique_ptr<TStructVar> made(target);
  EXPECT_EQ(made->TypeName.GetUtf8(), "Own");
  EXPECT_EQ(made->FieldCount(), 1);
}

// The form must accept the key even where the row cannot move, or it would be passed on as if
// nobody wanted it.
TEST_F(StructForms, CtrlUpOnTheFirstRowIsTakenAndChangesNothing) {
  TStructVar own("", "Own", 0);
  own.AppendField(new TDoubleVar("a"));
  own.AppendField(new TDoubleVar("b"));
  TStructVar* target = &own;
  TStructEditForm form(nullptr, nullptr, nullptr, nullptr, 5, 0, &target, false, false, "Own");
  // The editor opens with nothing selected; the first row is chosen.
  EXPECT_EQ(form.Editor().CurrentRow(), -1);
  form.Editor().SetCurrentRow(0);
  EXPECT_FALSE(form.B_Up->isEnabled());
  EXPECT_TRUE(form.B_Up->toolTip().endsWith(QStringLiteral(")")));
  QKeyEvent up(QEvent::KeyPress, Qt::Key_Up, Qt::ControlModifier);
  // sendEvent delivers at once and does not take the event over, so a local event is fine and its
  // accepted state can be read afterwards.
  QApplication::sendEvent(&form, &up);
  EXPECT_TRUE(up.isAccepted());
  // Both fields are doubles, so this shows that none was lost but not their order; the current row
  // below stands in for that.
  EXPECT_EQ(form.Editor().ListTypeString(), "{DD}");
  EXPECT_EQ(form.Editor().CurrentRow(), 0);
  // Moves the first field below the second, and the selection goes along from 0 to 1. Up is then
  // possible again.
  QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::ControlModifier);
  QApplication::sendEvent(&form, &down);
  EXPECT_EQ(form.Editor().CurrentRow(), 1);
  EXPECT_TRUE(form.B_Up->isEnabled());
}

// The last argument picks the wording: 0 names the structure in use, 1 asks about merging buses
// and hides Button5.
TEST_F(StructForms, AlertVariants) {
  TStructAlertForm structAlert(nullptr, "P", 0);
  EXPECT_EQ(structAlert.Label1->text(), "Структура \"P\" используется в других структурах:");
  EXPECT_EQ(structAlert.windowTitle(), "Структура используется");
  TStructAlertForm busAlert(nullptr, "", 1);
  EXPECT_EQ(busAlert.L_EditStruct->text(), "Объединять шины?");
  EXPECT_TRUE(busAlert.Button5->isHidden());
}

TEST_F(StructForms, AlertMovesByAltArrowsAndEscapeAnswersNo) {
  TStructAlertForm alert(nullptr, "P", 0);
  alert.show();
  const QPoint before = alert.pos();
  QKeyEvent altRight(QEvent::KeyPress, Qt::Key_Right, Qt::AltModifier);
  QApplication::sendEvent(&alert, &altRight);
  EXPECT_EQ(alert.pos(), before + QPoint(10, 0));
  QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  QApplication::sendEvent(&alert, &escape);
  // Escape ends the alert with 7, the answer no, and not with the 0 that a rejected QDialog has by
  // default.
  EXPECT_EQ(alert.result(), 7);
  EXPECT_FALSE(alert.isVisible());
}

TEST_F(StructForms, MergeBusesAsksOnlyForSharedChannelNames) {
  // No name is on both sides, so the answer is 6 without a dialog. A dialog here would wait for
  // good, as nothing is set up to close it.
  EXPECT_EQ(AskMergeBuses(nullptr, {"a", "b"}, {"c"}), 6);
  EXPECT_EQ(AskMergeBuses(nullptr, {}, {"a"}), 6);
  QStringList listed;
  // Has to be set up before the call, which blocks until the dialog closes. The timer fires in the
  // dialog's own event loop, copies the list and presses the button that answers 7.
  QTimer::singleShot(0, [&] {
    auto* form = dynamic_cast<TStructAlertForm*>(QApplication::activeModalWidget());
    ASSERT_NE(form, nullptr);
    for (int i = 0; i < form->ListBox1->count(); ++i) listed << form->ListBox1->item(i)->text();
    form->Button1->click();
  });
  EXPECT_EQ(AskMergeBuses(nullptr, {"a", "b"}, {"b", "x", "a"}), 7);
  // The shared names come in the order of the second list, and x is left out as the first list
  // lacks it.
  EXPECT_EQ(listed, (QStringList{"b", "a"}));
}

// An empty list shows the bevel in place of the table. Each button that needs a selected type is
// off, and adding stays possible.
TEST_F(StructForms, TypesWindowWithoutTypesShowsTheBevel) {
  TGlobalStructForm form(nullptr, true, QString());
  form.show();
  EXPECT_FALSE(form.StringGrid1->isVisible());
  EXPECT_TRUE(form.Bevel1->isVisible());
  for (QToolButton* b : {form.B_Up, form.B_Down, form.B_Edit, form.B_Del})
    EXPECT_FALSE(b->isEnabled());
  EXPECT_TRUE(form.B_Add->isEnabled());
}

TEST_F(StructForms, TypesWindowIsTitledByTheTranslatedWordForStructures) {
  const QString before = GeneralWord(gwStructuresList);
  SetGeneralWord(gwStructuresList, QStringLiteral("Structures"));
  TGlobalStructForm form(nullptr, true, QString());
  // The word is put back before the check, so a failure cannot leave it changed for other tests.
  // It also shows that the title was read when the form was built.
  SetGeneralWord(gwStructuresList, before);
  EXPECT_EQ(form.windowTitle(), "Structures");
}

TEST_F(StructForms, TypesWindowRowsCountsAndMoves) {
  TFakeStructUsers users;
  // Makes B count as used twice. The number shows in column 1 of its row and is the reason why
  // deleting it is refused.
  users.Blocks["B"] = 2;
  for (const char* n : {"A", "B", "C"}) AddSchemeType(n);
  TGlobalStructForm form(nullptr, true, QString());
  form.show();
  ASSERT_TRUE(form.StringGrid1->isVisible());
  EXPECT_FALSE(form.Bevel1->isVisible());
  EXPECT_EQ(form.StringGrid1->item(1, 1)->text(), "2");
  EXPECT_FALSE(form.B_Up->isEnabled());  // row 1 selected
  form.StringGrid1->setCurrentCell(1, 0);
  form.B_DelClick();
  EXPECT_EQ(boxes.Keys, std::vector<std::string>{"CantDeleteUsedStructure"});
  EXPECT_EQ(form.StringGrid1->rowCount(), 3);

  form.StringGrid1->setCurrentCell(2, 0);
  // The drop counts the heading as 0, while the table's own rows start at 0 below it. The selected
  // C moves from last to first, in the table and in the scheme's list alike.
  form.StringGrid1DragDrop(0);  // onto the heading: first place
  EXPECT_EQ(form.StringGrid1->item(0, 0)->text(), "C");
  EXPECT_EQ(SchemeStructTypes.TypeNameAt(0), "C");
  EXPECT_EQ(form.StringGrid1->currentRow(), 0);
  EXPECT_FALSE(form.B_Up->isEnabled());
}

// OK asks only because the order was changed, so each form first moves a row. With no, one
// question comes and the form still closes with 1; with yes, the question about the default set
// follows.
TEST_F(StructForms, TypesWindowOkWithoutASchemeAsksTwice) {
  AddSchemeType("A");
  AddSchemeType("B");
  TGlobalStructForm form(nullptr, true, QString());
  form.StringGrid1->setCurrentCell(0, 0);
  form.B_DownClick();
  boxes.Answer = 7;
  form.Button2Click();
  EXPECT_EQ(boxes.Keys, std::vector<std::string>{"SaveStructsOnOkWithoutScheme"});
  EXPECT_EQ(form.result(), 1);
  boxes.Keys.clear();
  boxes.Answer = 6;
  TGlobalStructForm again(nullptr, true, QString());
  again.StringGrid1->setCurrentCell(1, 0);
  again.B_UpClick();
  // The folder does not exist, so the yes answer writes no file.
  again.List.DefaultTypesPath = QStringLiteral("/nonexistent-dir/Types.dat");
  again.Button2Click();
  // Checks for at least two questions and not for exactly two, as the failed save may bring up a
  // further box.
  ASSERT_GE(boxes.Keys.size(), 2u);
  EXPECT_EQ(boxes.Keys[0], "SaveStructsOnOkWithoutScheme");
  EXPECT_EQ(boxes.Keys[1], "SaveStructsAsDefaultAsk");
}

TEST_F(StructForms, TypesWindowEscapeIsOkAndWarnsAboutChangesWithoutAScheme) {
  AddSchemeType("A");
  AddSchemeType("B");
  TGlobalStructForm form(nullptr, true, QString());
  form.show();
  form.StringGrid1->setCurrentCell(0, 0);
  form.B_DownClick();
  boxes.Answer = 7;
  QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  // Sent to the table, where the focus usually is. The key has to get from there to the form,
  // which treats it as OK: result 1, after the same warning.
  QApplication::sendEvent(form.StringGrid1, &escape);
  EXPECT_EQ(boxes.Keys, std::vector<std::string>{"SaveStructsOnOkWithoutScheme"});
  EXPECT_EQ(form.result(), 1);
  EXPECT_FALSE(form.isVisible());
}

TEST_F(StructForms, TypesWindowAndEditorMoveByAltArrowsFromTheirControls) {
  for (const char* n : {"A", "B"}) AddSchemeType(n);
  TGlobalStructForm form(nullptr, true, QString());
  form.show();
  form.StringGrid1->setCurrentCell(0, 0);
  QPoint before = form.pos();
  QKeyEvent altDown(QEvent::KeyPress, Qt::Key_Down, Qt::AltModifier);
  // Without the form stepping in, the table would use the arrow to change its row. The window must
  // move 10 pixels down and row 0 stay current.
  QApplication::sendEvent(form.StringGrid1, &altDown);
  EXPECT_EQ(form.pos(), before + QPoint(0, 10));
  EXPECT_EQ(form.StringGrid1->currentRow(), 0);  // the grid did not take it

  TStructEditForm editor(nullptr, nullptr, nullptr, nullptr, 0, 0, nullptr, false, false, "A");
  editor.show();
  before = editor.pos();
  QKeyEvent altLeft(QEvent::KeyPress, Qt::Key_Left, Qt::AltModifier);
  // The same for a line edit, which would otherwise use the arrow for its text cursor.
  QApplication::sendEvent(editor.E_Name, &altLeft);
  EXPECT_EQ(editor.pos(), before - QPoint(10, 0));
}

TEST_F(StructForms, WithoutServiceFunctionsOkSitsInTheMiddle) {
  TGlobalStructForm form(nullptr, false, QString());
  form.show();
  EXPECT_FALSE(form.B_Save->isVisible());
  QWidget* row = form.Button2->parentWidget();
  // Centred means that half of the free width lies to the left, in whole pixels. The form has to
  // be shown first so that the layout has placed the button.
  EXPECT_EQ(form.Button2->x(), (row->width() - form.Button2->width()) / 2);
}

}  // namespace
