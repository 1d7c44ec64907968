// The classes pages of the property dialogs of model blocks, subsystems,
// input blocks and buses and of the group edit dialog, through the class
// list frame the program installs: the object's classes checked, the
// frame's "Выключить все" and a click on an item's text change them, and OK
// stores them.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabWidget>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "connections/bus.h"
#include "connections/ui/bus_prop_form.h"
#include "editor/ui/group_edit_form.h"
#include "execution/model_block.h"
#include "execution/ui/dll_block_prop_form.h"
#include "interface_texts/message_boxes.h"
#include "scheme/input_block.h"
#include "scheme/macro_block.h"
#include "scheme/object_class_holder.h"
#include "scheme/object_class_list.h"
#include "scheme/ui/class_list_page.h"
#include "scheme/ui/input_block_prop_form.h"
#include "scheme/ui/macro_block_prop_form.h"
#include "scheme_services/ui/class_list_frame.h"
#include "shell/program_options.h"
#include "shell/ui/main_form.h"
#include "shell/ui/program_hosts_ui.h"

namespace {

// Checks that five property dialogs load an object's classes into the shared class list frame and
// write them back on OK. The fixture fills the global class list with three names, so the indexes
// 0 to 2 stand for Pumps, Valves and Tanks, and makes a root block as parent of the objects under
// test. Each test gives its objects their starting classes, lets UseFrame compare and change the
// check boxes, clicks OK and calls ExpectOnly after the dialog is gone. Message boxes are answered
// with 6 meanwhile.
int AnswerYes(const QString&, const QString&, int) { return 6; }

// The events are delivered directly, so the widget's handlers have run when this returns. `at` is
// in the widget's own coordinates; the global position is derived from it because Qt's mouse
// events carry both.
void ClickAt(QWidget* w, QPoint at) {
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(at), w->mapToGlobal(QPointF(at)),
                    Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  // On release the set of buttons still held is empty, since the left one has just gone up.
  QMouseEvent release(QEvent::MouseButtonRelease, QPointF(at), w->mapToGlobal(QPointF(at)),
                      Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(w, &press);
  QApplication::sendEvent(w, &release);
}

void Click(QWidget* w) { ClickAt(w, w->rect().center()); }

// The scheme with three classes, the program's hosts and main window.
class ClassListPages : public ::testing::Test {
 protected:
  void SetUp() override {
    InstallProgramHosts();
    form_ = std::make_unique<TMainForm>();
    previous_ = GetMessageBoxPresenter();
    SetMessageBoxPresenter(&AnswerYes);
    allowed_ = ProgramOptions.AllowClasses;
    ProgramOptions.AllowClasses = true;
    // The class list is global, so classes left by an earlier test would shift the indexes and
    // break the count of 3 that UseFrame asks for.
    SchemeClasses().Clear();
    for (const char* name : {"Pumps", "Valves", "Tanks"})
      SchemeClasses().AddClass(nullptr, true)->Name.SetUtf8(name);
    root_ = std::make_unique<TMacroBlock>(nullptr, "root", false);
  }
  // The root and its objects go before the class list that their indexes refer to, and the main
  // window goes last. The option and the presenter are global, so the saved values are put back
  // for the tests that follow.
  void TearDown() override {
    root_.reset();
    SchemeClasses().Clear();
    ProgramOptions.AllowClasses = allowed_;
    SetMessageBoxPresenter(previous_);
    form_.reset();
  }

  // The dialog's frame shows `classes` checked; all off, then a click on
  // the text of the item `on` checks it.
  static void UseFrame(QWidget* dialog, const TObjectClassList& classes, int on) {
    // The search by object name lets one helper serve every dialog here without knowing its type.
    // A failed ASSERT leaves only this helper; the calling test still goes on to its OK click and
    // its own checks.
    auto* frame = dialog->findChild<TFr_ClassListEdit*>(QStringLiteral("Fr_ClassListEdit1"));
    ASSERT_NE(frame, nullptr) << "the classes page holds the class list frame";
    // A widget on a tab page that is not current stays hidden, so the page that holds the frame is
    // brought to the front before the visibility check and the clicks. A dialog without tabs skips
    // this.
    if (auto* pages = dialog->findChild<QTabWidget*>())
      for (int i = 0; i < pages->count(); ++i)
        if (pages->widget(i)->isAncestorOf(frame)) pages->setCurrentIndex(i);
    dialog->show();
    QApplication::processEvents();
    ASSERT_TRUE(frame->isVisible());
    EXPECT_EQ(frame->SB_AllOn->text(), QStringLiteral("Включить все"));
    EXPECT_EQ(frame->SB_AllOff->text(), QStringLiteral("Выключить все"));
    EXPECT_EQ(frame->SB_ClassesEdit->text(), QStringLiteral("Классы..."));
    QListWidget* list = frame->CheckListBox1;
    ASSERT_EQ(list->count(), 3);
    // Except in the group test, `classes` is the object's own live set, so this comparison has to
    // come before the OK click rewrites it.
    for (int i = 0; i < 3; ++i)
      EXPECT_EQ(list->item(i)->checkState() == Qt::Checked, classes.Contains(i)) << i;
    // Clearing everything first means the later click leaves exactly one item checked, which is
    // what ExpectOnly looks for after OK.
    Click(frame->SB_AllOff);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(list->item(i)->checkState(), Qt::Unchecked) << i;
    // The item's height serves as an estimate of the check box's width, and 20 more pixels reach
    // into the text: an item 18 pixels high that starts at 0 is clicked at x = 38. A plain Qt list
    // toggles an item only from its box, so this tests behaviour the frame adds.
    const QRect item = list->visualItemRect(list->item(on));
    ClickAt(list->viewport(), QPoint(item.left() + item.height() + 20, item.center().y()));
    EXPECT_EQ(list->item(on)->checkState(), Qt::Checked);
  }

  // Absent classes are checked as well, so a starting class that was not removed fails here. With
  // `on` = 1 the three expected values are false, true, false.
  static void ExpectOnly(const TObjectClassList& classes, int on) {
    for (int i = 0; i < 3; ++i) EXPECT_EQ(classes.Contains(i), i == on) << i;
  }

  TMacroBlock* Root() { return root_.get(); }

 private:
  std::unique_ptr<TMainForm> form_;
  std::unique_ptr<TMacroBlock> root_;
  TMessageBoxPresenter previous_ = nullptr;
  bool allowed_ = false;
};

TEST_F(ClassListPages, TheModelBlockDialogShowsAndStoresTheBlocksClasses) {
  auto* block = new TDllBlock(Root(), "Valve");
  // The starting set {0, 2} shares nothing with the chosen class 1, so a lost removal and a lost
  // addition would both show.
  block->Classes.Add(0);
  block->Classes.Add(2);
  {
    TDllBlockPropForm dialog(nullptr, nullptr, block);
    UseFrame(&dialog, block->Classes, 1);
    Click(dialog.Button2);
    // 1 is QDialog::Accepted. The dialog was shown without exec, so its result is read from the
    // object after the click.
    EXPECT_EQ(dialog.result(), 1);
  }
  ExpectOnly(block->Classes, 1);
}

TEST_F(ClassListPages, TheSubsystemDialogShowsAndStoresItsClasses) {
  auto* sub = new TMacroBlock(Root(), "Pump", false);
  sub->Classes.Add(1);
  {
    TMacroBlockPropForm dialog(nullptr, false, nullptr, true, sub);
    UseFrame(&dialog, sub->Classes, 2);
    Click(dialog.Button2);
  }
  ExpectOnly(sub->Classes, 2);
}

TEST_F(ClassListPages, TheInputBlockDialogShowsAndStoresItsClasses) {
  auto* input = new TInputBlock(Root(), "x");
  input->Classes.Add(0);
  {
    TInputBlockPropForm dialog(nullptr, true, nullptr, input);
    UseFrame(&dialog, input->Classes, 1);
    Click(dialog.Button2);
  }
  ExpectOnly(input->Classes, 1);
}

TEST_F(ClassListPages, TheBusDialogShowsAndStoresTheBussClasses) {
  auto* bus = new TBus(Root());
  // This one goes from the last class to the first, which also shows that index 0 is stored as a
  // real class and not taken for none.
  bus->Classes.Add(2);
  {
    TBusPropForm dialog(nullptr, bus);
    UseFrame(&dialog, bus->Classes, 0);
    Click(dialog.Button2);
  }
  ExpectOnly(bus->Classes, 0);
}

// The group edit dialog keeps the checked classes by name: the frame shows
// the classes the selection shares and sets the checked ones on OK.
TEST_F(ClassListPages, TheGroupEditDialogSetsTheClassesCheckedInItsFrame) {
  auto* a = new TDllBlock(Root(), "A");
  auto* b = new TDllBlock(Root(), "B");
  // Both blocks get the same class, so that the group has a shared one to show, and both are
  // selected. The dialog below is given only the root, so the selection has to be made before it
  // is built.
  for (TBlock* block : {static_cast<TBlock*>(a), static_cast<TBlock*>(b)}) {
    block->Classes.Add(0);
    block->SetSelected(1);
  }
  {
    TGroupEditForm dialog(nullptr, 0, nullptr, Root());
    // The list takes checks once its set box is on.
    QWidget* set = dialog.Control(QStringLiteral("ClassesSetCheck"));
    ASSERT_NE(set, nullptr);
    for (int i = 0; i < dialog.Pages()->count(); ++i)
      if (dialog.Pages()->widget(i)->isAncestorOf(set)) dialog.Pages()->setCurrentIndex(i);
    dialog.show();
    QApplication::processEvents();
    // The click goes 8 pixels in from the left edge, onto the box itself, because the centre of a
    // wide check box can lie beyond its text, where a click does nothing.
    ClickAt(set, QPoint(8, set->height() / 2));
    ASSERT_TRUE(static_cast<QAbstractButton*>(set)->isChecked());
    // No single block's set is passed here: this separate set states what the two have in common,
    // class 0.
    TObjectClassList shared;
    shared.Add(0);
    UseFrame(&dialog, shared, 2);
    Click(dialog.findChild<QPushButton*>(QStringLiteral("OkButton")));
  }
  ExpectOnly(a->Classes, 2);
  ExpectOnly(b->Classes, 2);
}

}  // namespace
