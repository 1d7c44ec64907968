// The class list frame with real clicks: a press on an item's check box or
// on its text toggles it once, the "all" buttons follow the checks, and the
// class editor opened from the frame keeps the merged classes checked.

#include <gtest/gtest.h>

#include <QListWidget>
#include <QPushButton>
#include <QTimer>

#include "scheme/class_filters_list.h"
#include "scheme/object_class_holder.h"
#include "scheme/object_class_list.h"
#include "scheme_services/ui/class_list_frame.h"
#include "scheme_services/ui/object_classes_form.h"
#include "tests/scheme_services/fake_translation_host.h"
#include "tests/scheme_services_ui/dialog_input.h"

namespace {

std::vector<bool> FrameChecks(const TFr_ClassListEdit& frame) {
  std::vector<bool> checks;
  for (int i = 0; i < frame.CheckListBox1->count(); ++i)
    checks.push_back(frame.CheckListBox1->item(i)->checkState() == Qt::Checked);
  return checks;
}

class ClassListFrameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TTranslBoxRecorder::Install();
    SchemeClasses().Clear();
    SchemeClassFilters().Clear();
    for (const char* name : {"A", "B", "C"}) SchemeClasses().AddClass(nullptr, true)->Name.SetUtf8(name);
    frame_.resize(300, 200);
    frame_.show();
  }
  void TearDown() override {
    TTranslBoxRecorder::Remove();
    SchemeClasses().Clear();
  }
  QRect ItemRect(int row) {
    return frame_.CheckListBox1->visualItemRect(frame_.CheckListBox1->item(row));
  }
  TFr_ClassListEdit frame_{nullptr};
};

TEST_F(ClassListFrameTest, APressOnTheBoxOrTheTextTogglesOnce) {
  frame_.LoadNames();
  EXPECT_TRUE(frame_.SB_AllOn->isEnabled());
  EXPECT_FALSE(frame_.SB_AllOff->isEnabled());
  // On the text, right of the check box.
  const QRect first = ItemRect(0);
  ClickWidgetAt(frame_.CheckListBox1->viewport(), QPoint(first.left() + first.height() + 20,
                                                         first.center().y()));
  EXPECT_EQ(FrameChecks(frame_), (std::vector<bool>{true, false, false}));
  EXPECT_TRUE(frame_.SB_AllOff->isEnabled());
  // On the check box itself.
  const QRect second = ItemRect(1);
  ClickWidgetAt(frame_.CheckListBox1->viewport(),
                QPoint(second.left() + second.height() / 2, second.center().y()));
  EXPECT_EQ(FrameChecks(frame_), (std::vector<bool>{true, true, false}));
  ClickWidget(frame_.SB_AllOn);
  EXPECT_EQ(FrameChecks(frame_), (std::vector<bool>{true, true, true}));
  EXPECT_FALSE(frame_.SB_AllOn->isEnabled());
  ClickWidget(frame_.SB_AllOff);
  EXPECT_EQ(FrameChecks(frame_), (std::vector<bool>{false, false, false}));
  // A disabled list leaves both buttons off, whatever is checked.
  frame_.SetCheckedNames("b", true);
  frame_.SetListEnabled(false);
  EXPECT_FALSE(frame_.SB_AllOn->isEnabled());
  EXPECT_FALSE(frame_.SB_AllOff->isEnabled());
  EXPECT_EQ(frame_.CheckedNamesText(true), "B");
  // Unchecking everything works on a disabled list too.
  frame_.UncheckAll();
  EXPECT_EQ(FrameChecks(frame_), (std::vector<bool>{false, false, false}));
  EXPECT_EQ(frame_.CheckedNamesText(true), "");
  frame_.SetListEnabled(true);
  EXPECT_TRUE(frame_.SB_AllOn->isEnabled());
  EXPECT_FALSE(frame_.SB_AllOff->isEnabled());
}

TEST_F(ClassListFrameTest, TheClassEditorKeepsMergedClassesChecked) {
  TObjectClassList classes;
  classes.Add(1);  // B checked, A not
  frame_.LoadClasses(classes);
  QTimer::singleShot(0, [] {
    auto* editor = dynamic_cast<TObjectClassesForm*>(QApplication::activeModalWidget());
    ASSERT_NE(editor, nullptr);
    // Merge B into A (A selected first), then OK.
    editor->SelectOnly(0);
    ClickWidgetAt(editor->ListBox1->viewport(),
                  editor->ListBox1->visualItemRect(editor->ListBox1->item(1)).center(),
                  Qt::ControlModifier);
    ClickWidget(editor->B_MergeClasses);
    ClickWidget(editor->Button2);
  });
  ClickWidget(frame_.SB_ClassesEdit);
  ASSERT_EQ(SchemeClasses().Count(), 2);
  EXPECT_EQ(SchemeClasses().NameAt(0), "A,B");
  EXPECT_EQ(FrameChecks(frame_), (std::vector<bool>{true, false}));
  TObjectClassList stored;
  frame_.StoreClasses(stored);
  ASSERT_EQ(stored.Count(), 1);
  EXPECT_EQ(stored.At(0), 0);
}

}  // namespace
