#include <gtest/gtest.h>

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include "editor/sys_undo_holder.h"
#include "scheme/class_filters_list.h"
#include "scheme/object_class_holder.h"
#include "scheme_services/ui/object_classes_form.h"
#include "tests/scheme_services/fake_translation_host.h"

namespace {

void ClickClassRow(QListWidget* list, int row, Qt::KeyboardModifiers modifiers = {}) {
  const QRect rect = list->visualItemRect(list->item(row));
  QTest::mouseClick(list->viewport(), Qt::LeftButton, modifiers, rect.center());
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
  ClickClassRow(form.ListBox1, 2, Qt::ControlModifier);
  EXPECT_TRUE(form.B_MergeClasses->isEnabled());
  EXPECT_FALSE(form.B_EditName->isEnabled());
  QTest::mouseClick(form.B_MergeClasses, Qt::LeftButton);
  EXPECT_EQ(ClassRows(form.ListBox1), (QStringList{"A,C", "B"}));

  QTest::mouseClick(form.B_Add, Qt::LeftButton);
  EXPECT_EQ(ClassRows(form.ListBox1), (QStringList{"A,C", "B", "Класс 1"}));
  EXPECT_EQ(form.SelectedIndex(), 2);

  // Escape keeps the old name; Enter takes the new one.
  QTest::mouseClick(form.B_EditName, Qt::LeftButton);
  ASSERT_TRUE(form.HiddenEdit->isVisible());
  QTest::keyClicks(form.HiddenEdit, "X");
  QTest::keyClick(form.HiddenEdit, Qt::Key_Escape);
  EXPECT_FALSE(form.HiddenEdit->isVisible());
  EXPECT_TRUE(form.isVisible());
  EXPECT_EQ(form.ListBox1->item(2)->text(), QStringLiteral("Класс 1"));
  QTest::mouseClick(form.B_EditName, Qt::LeftButton);
  form.HiddenEdit->clear();
  QTest::keyClicks(form.HiddenEdit, "Valves");
  QTest::keyClick(form.HiddenEdit, Qt::Key_Return);
  EXPECT_TRUE(form.isVisible());
  EXPECT_EQ(form.ListBox1->item(2)->text(), QStringLiteral("Valves"));

  int applied = 0;
  form.Applied = [&] { ++applied; };
  QTest::mouseClick(form.Button2, Qt::LeftButton);
  EXPECT_EQ(form.result(), 1);
  EXPECT_EQ(applied, 1);
  ASSERT_EQ(SchemeClasses().Count(), 3);
  EXPECT_EQ(SchemeClasses().NameAt(0), "A,C");
  EXPECT_EQ(SchemeClasses().NameAt(2), "Valves");
}

TEST_F(ObjectClassesFormTest, DeletingAsksAndCancelLeavesTheClasses) {
  TObjectClassesForm form(nullptr, nullptr, nullptr);
  form.show();
  ClickClassRow(form.ListBox1, 1);
  TTranslBoxRecorder::Answers() = {7};
  QTest::mouseClick(form.B_Delete, Qt::LeftButton);
  ASSERT_EQ(TTranslBoxRecorder::Texts().size(), 1);
  EXPECT_EQ(TTranslBoxRecorder::Texts()[0], QStringLiteral("Удалить класс \"B\"?"));
  EXPECT_EQ(form.ListBox1->count(), 3);
  QTest::mouseClick(form.B_Delete, Qt::LeftButton);  // Yes
  EXPECT_EQ(ClassRows(form.ListBox1), (QStringList{"A", "C"}));
  EXPECT_EQ(form.SelectedIndex(), 1);
  QTest::mouseClick(form.B_Up, Qt::LeftButton);
  EXPECT_EQ(ClassRows(form.ListBox1), (QStringList{"C", "A"}));
  QTest::mouseClick(form.Button3, Qt::LeftButton);
  EXPECT_EQ(SchemeClasses().Count(), 3);
  EXPECT_EQ(SchemeClasses().NameAt(1), "B");
}
