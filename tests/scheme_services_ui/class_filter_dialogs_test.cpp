/*
 * Drives the filter list, filter edit and condition dialogs with mouse and key events sent to
 * their controls, then reads the controls and the filter data back. The dialogs nest: the list
 * opens the edit dialog, which opens the condition dialog, and an accepted result travels back the
 * same way until OK in the list writes it to SchemeClassFilters. That list and SchemeClasses are
 * global, so the fixture clears both around a test. A click that opens a modal dialog returns
 * after the dialog has closed, so the steps to perform inside it are queued before the click.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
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

// Starts a test with no filters and the classes A and B, which get the indexes 0 and 1. The undo
// size goes back to 0 afterwards because one test raises it.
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
  // The zero timer fires once an event loop runs, which is the dialog's own loop, so this must be
  // called before the click that opens the dialog. The step is captured by copy, as the parameter
  // is gone by then. A modal window of another type gives null and fails the test.
  QTimer::singleShot(0, [step] {
    auto* form = dynamic_cast<T*>(QApplication::activeModalWidget());
    ASSERT_NE(form, nullptr);
    step(form);
  });
}

}  // namespace

TEST_F(ClassFilterDialogs, ConditionFormAddsAClassCondition) {
  Op root;
  // A parent node and no edited node: the form appends a new condition to root. The next test
  // passes them the other way round and changes a node in place.
  TClassFilterConditionForm form(nullptr, &root, nullptr);
  form.show();
  EXPECT_FALSE(form.Button2->isEnabled());
  ClickWidget(form.RB_BelongsToClass);
  EXPECT_TRUE(form.ListBox1->isEnabled());
  EXPECT_FALSE(form.Button2->isEnabled());  // no class chosen yet
  // Item views take mouse input on their viewport, and visualItemRect is in the viewport's
  // coordinates. Item 1 is class B, which is why Class is 1 below.
  ClickWidgetAt(form.ListBox1->viewport(), form.ListBox1->visualItemRect(form.ListBox1->item(1)).center());
  ASSERT_TRUE(form.Button2->isEnabled());
  ClickWidget(form.Button2);
  EXPECT_EQ(form.result(), 1);
  // The chosen condition does not replace the root: the root is an And group and the condition
  // becomes its child.
  EXPECT_EQ(root.Kind, Op::okAnd);
  ASSERT_EQ(root.Children.size(), 1u);
  EXPECT_EQ(root.Children[0].Kind, Op::okClass);
  EXPECT_EQ(root.Children[0].Class, 1);
}

TEST_F(ClassFilterDialogs, ConditionFormShowsTheEditedNode) {
  Op node;
  // Negation is a flag on the And node, not a kind of its own; the form shows the pair as
  // RB_NotEnd.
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
  // Gives the undo history room, as the last check expects the accepted list to have left an undo
  // step.
  SysUndoHolder().SetSize(5);
  TClassFilter existing;
  existing.Name.SetUtf8("Фильтр 1");
  existing.Id = 1;
  SchemeClassFilters().Filters = {existing};
  // Id 1 is already taken by the existing filter, so with NextId at 1 the added filter must come
  // out with 2.
  SchemeClassFilters().NextId = 1;
  TClassFiltersListForm list(nullptr, nullptr);
  list.show();
  ASSERT_EQ(list.ListBox1->count(), 1);
  EXPECT_FALSE(list.B_Edit->isEnabled());

  // Queued here but run inside the click on B_Add further down, while the edit dialog is open.
  OnNextModalFilterDialog<TClassesFilterEditForm>([](TClassesFilterEditForm* edit) {
    EXPECT_EQ(edit->Edit1->text(), QStringLiteral("Фильтр 2"));
    EXPECT_TRUE(edit->RB_AnyOption->isChecked());
    ClickWidget(edit->B_Add);
    EXPECT_EQ(edit->ListBox1->currentItem()->text(), QStringLiteral("Вариант 1"));
    ASSERT_EQ(edit->TreeView1->topLevelItemCount(), 1);
    EXPECT_EQ(edit->TreeView1->topLevelItem(0)->text(0), QStringLiteral("Укажите условие"));
    edit->TreeView1->setCurrentItem(edit->TreeView1->topLevelItem(0));
    EXPECT_FALSE(edit->B_DeleteCondition->isEnabled());  // the root stays
    // Queued from within the outer step, again ahead of the click that opens the dialog it is
    // meant for.
    OnNextModalFilterDialog<TClassFilterConditionForm>([](TClassFilterConditionForm* condition) {
      ClickWidget(condition->RB_NoClass);
      ClickWidget(condition->Button2);
    });
    ClickWidget(edit->B_AddCondition);
    // The root item is looked up again, since the tree has changed and an item pointer from before
    // need not be valid.
    QTreeWidgetItem* root = edit->TreeView1->topLevelItem(0);
    EXPECT_EQ(root->text(0), QStringLiteral("И"));
    ASSERT_EQ(root->childCount(), 1);
    EXPECT_EQ(root->child(0)->text(0), QStringLiteral("Без класса"));
    // The root cannot be deleted, so an enabled button shows that the current item is no longer
    // the root.
    EXPECT_TRUE(edit->B_DeleteCondition->isEnabled());
    ClickWidget(edit->Button2);
  });
  ClickWidget(list.B_Add);
  ASSERT_EQ(list.ListBox1->count(), 2);
  EXPECT_EQ(list.ListBox1->currentRow(), 1);
  EXPECT_EQ(SchemeClassFilters().Count(), 1);  // nothing before OK

  // Moves the new filter from row 1 to row 0, so it is Filters[0] once OK has stored the list.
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
  // The deletion was made in the dialog's own copy, so after Cancel the global list still has both
  // filters.
  ClickWidget(list.Button3);
  EXPECT_EQ(SchemeClassFilters().Count(), 2);
}

namespace {

// A left-button drag in a list's viewport from one point to another, with
// a move on the way as a hand makes it.
void DragInList(QListWidget* list, QPoint from, QPoint to) {
  // The events go to the viewport, not the list. A move names no causing button but keeps the left
  // one among those held, and the release names the left one with none held. sendEvent delivers at
  // once, so callers can check the result right after.
  QWidget* viewport = list->viewport();
  auto send = [viewport](QEvent::Type type, QPoint at, Qt::MouseButton button,
                         Qt::MouseButtons buttons) {
    QMouseEvent event(type, at, viewport->mapToGlobal(at), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(viewport, &event);
  };
  send(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
  send(QEvent::MouseMove, (from + to) / 2, Qt::NoButton, Qt::LeftButton);
  send(QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
  send(QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
}

QStringList ListLines(QListWidget* list) {
  QStringList lines;
  for (int i = 0; i < list->count(); ++i) lines << list->item(i)->text();
  return lines;
}

}  // namespace

TEST_F(ClassFilterDialogs, AFilterIsDraggedToTheLineUnderTheMouseOrToTheEnd) {
  std::vector<TClassFilter> filters(3);
  const char* names[] = {"F1", "F2", "F3"};
  for (int i = 0; i < 3; ++i) filters[static_cast<size_t>(i)].Name.SetUtf8(names[i]);
  SchemeClassFilters().Filters = filters;
  TClassFiltersListForm list(nullptr, nullptr);
  list.resize(409, 446);
  list.show();
  QListWidget* box = list.ListBox1;
  // Asks for the rectangle at the moment of the call, so it stays right after lines have changed
  // places.
  auto centre = [box](int row) { return box->visualItemRect(box->item(row)).center(); };
  // The first line onto the third.
  box->setCurrentRow(0);
  // F1 takes the place of the line it is dropped on, index 2, and F2 and F3 move up. The dragged
  // filter stays current.
  DragInList(box, centre(0), centre(2));
  EXPECT_EQ(ListLines(box), (QStringList{"F2", "F3", "F1"}));
  EXPECT_EQ(box->currentRow(), 2);
  // The second line below the last line: to the end.
  box->setCurrentRow(1);
  const QPoint below(centre(2).x(), box->visualItemRect(box->item(2)).bottom() + 20);
  // The drop must fall inside the viewport but below the last line, or the case would test
  // something else.
  ASSERT_LT(below.y(), box->viewport()->height());
  DragInList(box, centre(1), below);
  EXPECT_EQ(ListLines(box), (QStringList{"F2", "F1", "F3"}));
  EXPECT_EQ(box->currentRow(), 2);
  // Dropped on its own line: nothing moves.
  box->setCurrentRow(0);
  DragInList(box, centre(0) + QPoint(0, -2), centre(0) + QPoint(30, 2));
  EXPECT_EQ(ListLines(box), (QStringList{"F2", "F1", "F3"}));
  // Only the working copy changed.
  EXPECT_EQ(SchemeClassFilters().Filters[0].Name.GetUtf8(), "F1");
}

TEST_F(ClassFilterDialogs, AltAndAnArrowMoveEachDialogByTenPixelsFromItsFocusedControl) {
  TClassFiltersListForm list(nullptr, nullptr);
  TClassFiltersList owner;
  TClassesFilterEditForm edit(nullptr, nullptr, owner);
  Op root;
  TClassFilterConditionForm condition(nullptr, &root, nullptr);
  struct Case {
    QWidget* Form;
    QWidget* Focus;
  } const cases[] = {{&list, list.ListBox1}, {&edit, edit.ListBox1}, {&condition, condition.ListBox1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Form->objectName().toStdString());
    c.Form->show();
    c.Form->move(200, 150);
    QApplication::processEvents();
    // The condition dialog's list is disabled until a class condition is chosen, and a disabled
    // control cannot take the focus.
    c.Focus->setEnabled(true);
    c.Focus->setFocus();
    const QPoint start = c.Form->pos();
    // The four moves form a square: from the start by (-10, 0), (-10, 10), (0, 10) and back to (0,
    // 0). Expected adds them up, so one wrong step shows at its own key.
    const struct {
      int Key;
      QPoint Delta;
    } keys[] = {{Qt::Key_Left, {-10, 0}}, {Qt::Key_Down, {0, 10}}, {Qt::Key_Right, {10, 0}}, {Qt::Key_Up, {0, -10}}};
    QPoint expected = start;
    for (const auto& k : keys) {
      QKeyEvent press(QEvent::KeyPress, k.Key, Qt::AltModifier);
      QApplication::sendEvent(c.Focus, &press);
      expected += k.Delta;
      EXPECT_EQ(c.Form->pos(), expected) << k.Key;
    }
    // An arrow without Alt stays the control's.
    QKeyEvent plain(QEvent::KeyPress, Qt::Key_Left, Qt::NoModifier);
    QApplication::sendEvent(c.Focus, &plain);
    EXPECT_EQ(c.Form->pos(), expected);
    c.Form->hide();
  }
}

TEST_F(ClassFilterDialogs, TheListOpensWithNoFilterCurrentEvenWhenItTakesTheFocus) {
  TClassFilter filter;
  filter.Name.SetUtf8("Any");
  SchemeClassFilters().Filters = {filter, filter};
  TClassFiltersListForm list(nullptr, nullptr);
  list.show();
  // A Qt list view without a current item makes one current when it receives the focus, and it
  // receives it in the active window. Both calls are needed to bring that case about.
  QApplication::setActiveWindow(&list);
  list.ListBox1->setFocus(Qt::TabFocusReason);
  QApplication::processEvents();
  EXPECT_EQ(list.ListBox1->currentRow(), -1);
  // These four act on the current filter and so stay off without one; adding needs none.
  for (QPushButton* button : {list.B_Up, list.B_Down, list.B_Edit, list.B_Delete})
    EXPECT_FALSE(button->isEnabled()) << button->objectName().toStdString();
  EXPECT_TRUE(list.B_Add->isEnabled());
}

TEST_F(ClassFilterDialogs, EachDialogOpensAtItsOwnSize) {
  TClassFilter filter;
  filter.Name.SetUtf8("Any");
  Op root;
  TClassFiltersListForm list(nullptr, nullptr);
  TClassesFilterEditForm edit(nullptr, &filter, SchemeClassFilters());
  TClassFilterConditionForm condition(nullptr, &root, nullptr);
  const struct {
    QWidget* dialog;
    QSize size;
  } cases[] = {
      {&list, QSize(409, 446)},
      {&edit, QSize(792, 518)},
      {&condition, QSize(792, 307)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.dialog->windowTitle().toStdString());
    c.dialog->show();
    // Lets the pending show and layout events run, so the size compared is the one the dialog
    // settles at.
    QApplication::processEvents();
    EXPECT_EQ(c.dialog->size(), c.size);
    c.dialog->hide();
  }
}
