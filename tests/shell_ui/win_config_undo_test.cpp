#include "shell/ui/win_config_undo.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>

#include <memory>

#include "shell/ui/main_form.h"
#include "shell/ui/main_form_scheme.h"

namespace {

QStringList WinConfigMenuTexts(TMainForm& form) {
  QStringList texts;
  for (QAction* item : form.Menu("M_WinConfigs")->actions())
    if (item->property("Tag").isValid()) texts << item->text();
  return texts;
}

TEST(WinConfigUndo, PutsTheListBackWithItsMenuAndOutlivesItsWindowHarmlessly) {
  auto form = std::make_unique<TMainForm>();
  TWindowConfigList& list = form->Scheme().WindowConfigs;
  StoreWindowConfig(list, "Left", {});
  TWindowConfigEdit edit(list);
  StoreWindowConfig(list, "Right", {});
  edit.Finish(list);
  form->Scheme().RebuildWinConfigMenu();
  ASSERT_EQ(WinConfigMenuTexts(*form), (QStringList{"Left", "Right"}));

  TUndoWinConfigListEdit step(form.get(), edit);
  step.Undo(true);
  EXPECT_EQ(WindowConfigNames(list), "Left");
  EXPECT_EQ(WinConfigMenuTexts(*form), QStringList{"Left"});
  EXPECT_FALSE(form->Item("M_NoSavedWinConfigs")->isVisible());
  step.Redo(true);
  EXPECT_EQ(WindowConfigNames(list), "Left\nRight");
  EXPECT_EQ(WinConfigMenuTexts(*form), (QStringList{"Left", "Right"}));

  form.reset();
  step.Undo(true);
  step.Redo(true);
}

}  // namespace
