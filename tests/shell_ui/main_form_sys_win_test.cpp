// What the main window answers the scheme windows: the permission options,
// clicks on its menu items that respect their enabled state, and undo that
// waits while a scheme window's mouse gesture holds objects.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "../editor/undo_test_records.h"
#include "editor/sys_undo_holder.h"
#include "editor/sys_win_shell_host.h"
#include "editor/ui/scheme_window_hosts.h"
#include "editor/ui/sys_win_form.h"
#include "scheme/macro_block.h"
#include "scheme/subsystem_window_hooks.h"
#include "shell/program_options.h"
#include "shell/ui/main_form.h"

namespace {

struct MainFormSysWinHost : ::testing::Test {
  TProgramOptions savedOptions = ProgramOptions;
  ~MainFormSysWinHost() override { ProgramOptions = savedOptions; }
};

TEST_F(MainFormSysWinHost, ThePermissionsAreTheMainWindowsOptions) {
  TMainForm form;
  TSysWinShellHost& host = SysWinShellHost();
  ProgramOptions.RunInterface = false;
  ProgramOptions.EnableEdit = false;
  ProgramOptions.EnableCalc = true;
  ProgramOptions.EnableStart = false;
  EXPECT_FALSE(host.RunControlAllowed());
  EXPECT_FALSE(host.EditModeAllowed());
  EXPECT_TRUE(host.CalcModeAllowed());
  EXPECT_FALSE(host.CalcMenuAllowed());
  ProgramOptions.RunInterface = true;
  EXPECT_TRUE(host.RunControlAllowed());
}

TEST_F(MainFormSysWinHost, AMenuItemIsClickedOnlyWhileItIsEnabled) {
  TMainForm form;
  QAction* reset = form.Item("M_Reset");
  ASSERT_NE(reset, nullptr);
  int clicks = 0;
  QObject::connect(reset, &QAction::triggered, [&clicks] { ++clicks; });
  reset->setEnabled(false);
  EXPECT_FALSE(SysWinShellHost().ClickMainMenuItem("M_Reset"));
  EXPECT_EQ(clicks, 0);
  reset->setEnabled(true);
  EXPECT_TRUE(SysWinShellHost().ClickMainMenuItem("M_Reset"));
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(SysWinShellHost().ClickMainMenuItem("NoSuchItem"));
}

TEST_F(MainFormSysWinHost, TheUndoButtonWaitsWhileASchemeWindowDrawsAConnection) {
  TMainForm form;
  InstallSchemeWindowHosts();
  auto* root = new TMacroBlock(nullptr, "root", false);
  root->FieldWidth = 400;
  root->FieldHeight = 300;
  form.SchemeRoot = root;
  root->ShowWindow();
  QApplication::processEvents();
  ASSERT_NE(root->Window, nullptr);
  std::vector<std::string> log;
  SysUndoHolder().SetSize(10);
  SysUndoHolder().Add(std::make_unique<TLoggedUndoRecord>(log, "r"));
  ASSERT_TRUE(SysUndoHolder().CanUndo());
  for (int32_t mode : {3, 7, 8, 10}) {
    root->Window->MouseMode = mode;
    form.B_UndoClick();
    form.M_Undo1Click();
    EXPECT_TRUE(SysUndoHolder().CanUndo()) << mode;
  }
  root->Window->MouseMode = 0;
  form.B_UndoClick();
  EXPECT_FALSE(SysUndoHolder().CanUndo());
  EXPECT_EQ(std::count(log.begin(), log.end(), "undo r +") + std::count(log.begin(), log.end(), "undo r -"), 1);
  SysUndoHolder().Clear();
  form.SchemeRoot = nullptr;
  delete root->Window;
  delete root;
  InstallSubsystemWindowHooks(nullptr);
}

}  // namespace
