/*
 * Drives the class list dialog with mouse and key input and compares its rows with the program's
 * shared class list. The dialog works on its own copy of the classes: edits show in its list at
 * once, but reach the shared list only through Button2, while Button3 drops them. Each test starts
 * from the classes A, B and C. Questions go to a recorder, which keeps their texts and gives the
 * queued answers.
 */
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "editor/sys_undo_holder.h"
#include "interface_texts/general_words.h"
#include "scheme/class_filters_list.h"
#include "scheme/object_class_holder.h"
#include "scheme_services/ui/object_classes_form.h"
#include "tests/scheme_services/fake_translation_host.h"
#include "tests/scheme_services_ui/dialog_input.h"

namespace {

// Without a modifier the click selects this row alone; with Control it adds the row to the
// selection.
void ClickClassRow(QListWidget* list, int row, Qt::KeyboardModifiers modifiers = {}) {
  const QRect rect = list->visualItemRect(list->item(row));
  ClickWidgetAt(list->viewport(), rect.center(), modifiers);
}

QStringList ClassRows(QListWidget* list) {
  QStringList rows;
  for (int i = 0; i < list->count(); ++i) rows << list->item(i)->text();
  return rows;
}

class ObjectClassesFormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TTranslBoxRecorder::Install();
    SchemeClasses().Clear();
    SchemeClassFilters().Clear();
    for (const char* name : {"A", "B", "C"}) SchemeClasses().AddClass(nullptr, true)->Name.SetUtf8(name);
  }
  void TearDown() override {
    TTranslBoxRecorder::Remove();
    SchemeClasses().Clear();
  }
};

}  // namespace

TEST_F(ObjectClassesFormTest, MergeAddRenameAndApply) {
  TObjectClassesForm form(nullptr, nullptr, nullptr);
  form.show();
  ASSERT_EQ(form.ListBox1->count(), 3);
  EXPECT_FALSE(form.B_Up->isEnabled());
  EXPECT_FALSE(form.B_MergeClasses->isEnabled());
  // Row 0 is selected when the dialog opens, so this makes two selected rows, A and C, which need
  // not be neighbours. Two rows can be merged but not renamed.
  ClickClassRow(form.ListBox1, 2, Qt::ControlModifier);
  EXPECT_TRUE(form.B_MergeClasses->isEnabled());
  EXPECT_FALSE(form.B_EditName->isEnabled());
  ClickWidget(form.B_MergeClasses);
  // The merged class takes the place of the first selected row and joins both names with a comma.
  EXPECT_EQ(ClassRows(form.ListBox1), (QStringList{"A,C", "B"}));

  ClickWidget(form.B_Add);
  EXPECT_EQ(ClassRows(form.ListBox1), (QStringList{"A,C", "B", "Класс 1"}));
  EXPECT_EQ(form.SelectedIndex(), 2);

  // Escape keeps the old name; Enter takes the new one.
  ClickWidget(form.B_EditName);
  ASSERT_TRUE(form.HiddenEdit->isVisible());
  TypeWidgetText(form.HiddenEdit, QStringLiteral("X"));
  PressWidgetKey(form.HiddenEdit, Qt::Key_Escape);
  EXPECT_FALSE(form.HiddenEdit->isVisible());
  // Both keys could also close a dialog, so the test checks that they end only the name edit.
  EXPECT_TRUE(form.isVisible());
  EXPECT_EQ(form.ListBox1->item(2)->text(), QStringLiteral("Класс 1"));
  ClickWidget(form.B_EditName);
  form.HiddenEdit->clear();
  TypeWidgetText(form.HiddenEdit, QStringLiteral("Valves"));
  PressWidgetKey(form.HiddenEdit, Qt::Key_Return);
  EXPECT_TRUE(form.isVisible());
  EXPECT_EQ(form.ListBox1->item(2)->text(), QStringLiteral("Valves"));

  int applied = 0;
  form.Applied = [&] { ++applied; };
  ClickWidget(form.Button2);
  EXPECT_EQ(form.result(), 1);
  EXPECT_EQ(applied, 1);
  ASSERT_EQ(SchemeClasses().Count(), 3);
  EXPECT_EQ(SchemeClasses().NameAt(0), "A,C");
  EXPECT_EQ(SchemeClasses().NameAt(2), "Valves");
}

TEST_F(ObjectClassesFormTest, NewClassesAreNamedByTheTranslatedWord) {
  const QString before = GeneralWord(gwNewClassName);
  SetGeneralWord(gwNewClassName, QStringLiteral("Class"));
  TObjectClassesForm form(nullptr, nullptr, nullptr);
  // The word is put back before the class is added, so the name below shows that the form took the
  // word when it was constructed.
  SetGeneralWord(gwNewClassName, before);
  form.show();
  ClickWidget(form.B_Add);
  // Three classes listed: the new one is numbered from 2.
  EXPECT_EQ(form.ListBox1->item(form.ListBox1->count() - 1)->text(), QStringLiteral("Class 2"));
}

TEST_F(ObjectClassesFormTest, DeletingAsksAndCancelLeavesTheClasses) {
  TObjectClassesForm form(nullptr, nullptr, nullptr);
  form.show();
  ClickClassRow(form.ListBox1, 1);
  // The one queued answer is a refusal and serves the first question. The second click finds none
  // queued, and the class is deleted.
  TTranslBoxRecorder::Answers() = {7};
  ClickWidget(form.B_Delete);
  ASSERT_EQ(TTranslBoxRecorder::Texts().size(), 1);
  EXPECT_EQ(TTranslBoxRecorder::Texts()[0], QStringLiteral("Удалить класс \"B\"?"));
  EXPECT_EQ(form.ListBox1->count(), 3);
  ClickWidget(form.B_Delete);  // Yes
  EXPECT_EQ(ClassRows(form.ListBox1), (QStringList{"A", "C"}));
  // The selection stays at index 1, where C has moved up into B's place, so B_Up then moves C.
  EXPECT_EQ(form.SelectedIndex(), 1);
  ClickWidget(form.B_Up);
  EXPECT_EQ(ClassRows(form.ListBox1), (QStringList{"C", "A"}));
  ClickWidget(form.Button3);
  // The deletion and the move were made in the dialog's copy, so B is still at index 1.
  EXPECT_EQ(SchemeClasses().Count(), 3);
  EXPECT_EQ(SchemeClasses().NameAt(1), "B");
}
