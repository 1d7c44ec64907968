#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>

#include <memory>

#include "editor/sys_undo_holder.h"
#include "editor/undo_scheme_wide_records.h"
#include "shell/ui/main_form.h"
#include "shell/ui/main_form_scheme.h"
#include "shell/window_configs.h"

namespace {

QStringList WinConfigMenuTexts(TMainForm& form) {
  QStringList texts;
  for (QAction* item : form.Menu("M_WinConfigs")->actions())
    if (item->property("Tag").isValid()) texts << item->text();
  return texts;
}

TEST(WinConfigUndo, TheMainWindowsListIsUndoneAndItsMenuFollowsWhenItOpens) {
  const int32_t savedCapacity = SysUndoHolder().Capacity;
  SysUndoHolder().SetSize(10);
  {
    TMainForm form;
    TWindowConfigList& list = form.Scheme().WindowConfigs;
    StoreWindowConfig(list, "Left", {});
    auto step = std::make_unique<TUndoWinConfigListEdit>();
    step->SaveBefore();
    StoreWindowConfig(list, "Right", {});
    step->SaveAfter();
    SysUndoHolder().Add(std::move(step));
    ASSERT_TRUE(SysUndoHolder().CanUndo());

    SysUndoHolder().Undo();
    EXPECT_EQ(WindowConfigNames(list), "Left");
    QMenu* menu = form.Menu("M_WinConfigs");
    menu->popup(QPoint(0, 0));
    EXPECT_EQ(WinConfigMenuTexts(form), QStringList{"Left"});
    menu->hide();
    SysUndoHolder().Redo();
    EXPECT_EQ(WindowConfigNames(list), "Left\nRight");
    menu->popup(QPoint(0, 0));
    EXPECT_EQ(WinConfigMenuTexts(form), (QStringList{"Left", "Right"}));
    menu->hide();
  }
  SysUndoHolder().SetSize(savedCapacity);
}

}  // namespace
