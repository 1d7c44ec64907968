#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QTreeWidget>

#include <functional>

#include "editor/sys_undo_holder.h"
#include "scheme/class_filters_list.h"
#include "scheme/object_class_holder.h"
#include "scheme_services/ui/class_filter_condition_form.h"
#include "scheme_services/ui/class_filters_list_form.h"
#include "scheme_services/ui/classes_filter_edit_form.h"
#include "tests/scheme_services_ui/dialog_input.h"

namespace {

using Op = TClassFilterOperation;

class ClassFilterDialogs : public ::testing::Test {
 protected:
  void SetUp() override {
    SchemeClasses().Clear();
    SchemeClassFilters().Clear();
    for (const char* name : {"A", "B"}) SchemeClasses().AddClass(nullptr, true)->Name.SetUtf8(name);
  }
  void TearDown() override {
    SchemeClasses().Clear();
    SchemeClassFilters().Clear();
    SysUndoHolder().SetSize(0);
  }
};

// Runs `step` on the modal dialog of type T once it is shown.
template <class T>
void OnNextModalFilterDialog(std::function<void(T*)> step) {
  QTimer::singleShot(0, [step] {
    auto* form = dynamic_cast<T*>(QApplication::activeModalWidget());
    ASSERT_NE(form, nullptr);
    step(form);
  });
}

}  // namespace

TEST_F(ClassFilterDialogs, ConditionFormAddsAClassCondition) {
  Op root;
  TClassFilterConditionForm form(nullptr, &root, nullptr);
  form.show();
  EXPECT_FALSE(form.Button2->isEnabled());
  ClickWidget(form.RB_BelongsToClass);
  EXPECT_TRUE(form.ListBox1->isEnabled());
  EXPECT_FALSE(form.Button2->isEnabled());  // no class chosen yet
  ClickWidgetAt(form.ListBox1->viewport(), form.ListBox1->visualItemRect(form.ListBox1->item(1)).center());
  ASSERT_TRUE(form.Button2->isEnabled());
  ClickWidget(form.Button2);
  EXPECT_EQ(form.result(), 1);
  EXPECT_EQ(root.Kind, Op::okAnd);
  ASSERT_EQ(root.Children.size(), 1u);
  EXPECT_EQ(root.Children[0].Kind, Op::okClass);
  EXPECT_EQ(root.Children[0].Class, 1);
}

TEST_F(ClassFilterDialogs, ConditionFormShowsTheEditedNode) {
  Op node;
  node.Kind = Op::okAnd;
  node.Negate = 1;
  TClassFilterConditionForm form(nullptr, nullptr, &node);
  form.show();
  EXPECT_TRUE(form.RB_NotEnd->isChecked());
  EXPECT_FALSE(form.ListBox1->isEnabled());
  ClickWidget(form.RB_True);
  ClickWidget(form.Button2);
  EXPECT_EQ(node.Kind, Op::okAll);
}

TEST_F(ClassFilterDialogs, NewFilterWithAnOptionAndACondition) {
  SysUndoHolder().SetSize(5);
  TClassFilter existing;
  existing.Name.SetUtf8("Фильтр 1");
  existing.Id = 1;
  SchemeClassFilters().Filters = {existing};
  SchemeClassFilters().NextId = 1;
  TClassFiltersListForm list(nullptr, nullptr);
  list.show();
  ASSERT_EQ(list.ListBox1->count(), 1);
  EXPECT_FALSE(list.B_Edit->isEnabled());

  OnNextModalFilterDialog<TClassesFilterEditForm>([](TClassesFilterEditForm* edit) {
    EXPECT_EQ(edit->Edit1->text(), QStringLiteral("Фильтр 2"));
    EXPECT_TRUE(edit->RB_AnyOption->isChecked());
    ClickWidget(edit->B_Add);
    EXPECT_EQ(edit->ListBox1->currentItem()->text(), QStringLiteral("Вариант 1"));
    ASSERT_EQ(edit->TreeView1->topLevelItemCount(), 1);
    EXPECT_EQ(edit->TreeView1->topLevelItem(0)->text(0), QStringLiteral("Укажите условие"));
    edit->TreeView1->setCurrentItem(edit->TreeView1->topLevelItem(0));
    EXPECT_FALSE(edit->B_DeleteCondition->isEnabled());  // the root stays
    OnNextModalFilterDialog<TClassFilterConditionForm>([](TClassFilterConditionForm* condition) {
      ClickWidget(condition->RB_NoClass);
      ClickWidget(condition->Button2);
    });
    ClickWidget(edit->B_AddCondition);
    QTreeWidgetItem* root = edit->TreeView1->topLevelItem(0);
    EXPECT_EQ(root->text(0), QStringLiteral("И"));
    ASSERT_EQ(root->childCount(), 1);
    EXPECT_EQ(root->child(0)->text(0), QStringLiteral("Без класса"));
    EXPECT_TRUE(edit->B_DeleteCondition->isEnabled());
    ClickWidget(edit->Button2);
  });
  ClickWidget(list.B_Add);
  ASSERT_EQ(list.ListBox1->count(), 2);
  EXPECT_EQ(list.ListBox1->currentRow(), 1);
  EXPECT_EQ(SchemeClassFilters().Count(), 1);  // nothing before OK

  ClickWidget(list.B_Up);
  EXPECT_EQ(list.ListBox1->item(0)->text(), QStringLiteral("Фильтр 2"));
  ClickWidget(list.Button2);
  ASSERT_EQ(SchemeClassFilters().Count(), 2);
  const TClassFilter& added = SchemeClassFilters().Filters[0];
  EXPECT_EQ(added.Id, 2);
  ASSERT_EQ(added.Options.size(), 1u);
  EXPECT_EQ(added.Options[0].Id, 1);
  EXPECT_EQ(added.Options[0].Condition.Kind, Op::okAnd);
  EXPECT_TRUE(SysUndoHolder().CanUndo());
}

TEST_F(ClassFilterDialogs, HiddenFiltersAreMarkedAndCancelChangesNothing) {
  TClassFilter hidden;
  hidden.Name.SetUtf8("Скрытый");
  hidden.Hidden = true;
  SchemeClassFilters().Filters = {hidden, hidden};
  TClassFiltersListForm list(nullptr, nullptr);
  list.show();
  EXPECT_EQ(list.ListBox1->item(0)->text(), QStringLiteral("(скрыт) Скрытый"));
  list.ListBox1->setCurrentRow(1);
  ClickWidget(list.B_Delete);
  EXPECT_EQ(list.ListBox1->count(), 1);
  EXPECT_EQ(list.ListBox1->currentRow(), -1);  // nothing after the last
  ClickWidget(list.Button3);
  EXPECT_EQ(SchemeClassFilters().Count(), 2);
}
