// The workspace of an open scheme window through the hosts the program
// installs: after a block's property dialog the parent's window offers a
// block left outside the workspace back into it; after a model changed a
// subsystem's workspace its window shows it at 100 % again.

#include <gtest/gtest.h>

#include <QApplication>

#include <string>
#include <vector>

#include "editor/ui/sys_win_form.h"
#include "execution/dll_block_props_host.h"
#include "foundation/shell_services.h"
#include "interface_texts/message_boxes.h"
#include "scheme/macro_block.h"
#include "scheme/subsystem_window_hooks.h"
#include "service_api/service_window_hooks.h"
#include "shell/ui/main_form.h"
#include "shell/ui/program_hosts_ui.h"
#include "tests/common/main_form_peer.h"

namespace {

// Runs two host services against a real scheme window: the check that a block lies inside its
// parent's workspace, and the re-application of a window's parameters. A fake message box records
// each text in one shared static record and returns the answer stored there, so nothing waits for
// a person. Both tests hand their root to the main form's state and open its window, and at the
// end detach the root before deleting first the window and then the root.
struct TWorkspaceBoxes {
  std::vector<std::string> Texts;
  int Answer = 6;
};

TWorkspaceBoxes& WorkspaceBoxes() {
  static TWorkspaceBoxes boxes;
  return boxes;
}

int WorkspaceFakeBox(const QString& text, const QString&, int) {
  WorkspaceBoxes().Texts.push_back(text.toStdString());
  return WorkspaceBoxes().Answer;
}

TEST(BlockDialogWorkspace, ABlockLeftOutsideTheWorkspaceIsOfferedBack) {
  InstallProgramHosts();
  TMainForm form;
  const TMessageBoxPresenter previous = GetMessageBoxPresenter();
  SetMessageBoxPresenter(&WorkspaceFakeBox);
  // Boxes are shown whatever earlier tests left switched off.
  const uint8_t savedNoBoxes = NoMessageBoxes;
  const uint8_t savedUnattended = UnattendedRun;
  NoMessageBoxes = 0;
  UnattendedRun = 0;
  auto* root = new TMacroBlock(nullptr, "root", false);
  root->FieldWidth = 400;
  root->FieldHeight = 300;
  MainFormState(form).SchemeRoot = root;
  auto* block = new TMacroBlock(root, "B", false);
  root->ShowWindow();
  QApplication::processEvents();
  ASSERT_NE(root->Window, nullptr);

  // Answer 7 must leave the block alone and 6 must move it. SetPos puts it back at 1000, far right
  // of the 400 wide workspace, so the second round does not depend on the first.
  for (const int answer : {7, 6}) {
    SCOPED_TRACE(answer);
    // A fresh record drops the text of the round before, so the expected size of 1 counts this
    // call's box only. It also resets Answer to 6, which is why the round's answer is stored after
    // it.
    WorkspaceBoxes() = TWorkspaceBoxes{};
    WorkspaceBoxes().Answer = answer;
    block->SetPos(1000, 50);
    DllBlockPropsHost()->CheckBlockInWorkspace(block);
    ASSERT_EQ(WorkspaceBoxes().Texts.size(), 1u);
    EXPECT_EQ(WorkspaceBoxes().Texts[0].rfind("После редактирования параметров блока", 0), 0u);
    const TERect rect = block->GetDrawRect(0, 0, 1.0, false, false, false);
    if (answer == 7) {
      EXPECT_EQ(block->X, 1000);
    } else {
      // The upper bound alone would also pass for a block thrown far off to the left; together the
      // two checks ask for a right edge from just above 0 to 400.
      EXPECT_LE(rect.Right(), 400);
      EXPECT_GT(rect.Right(), 0);
    }
  }
  // A block inside asks nothing.
  WorkspaceBoxes() = TWorkspaceBoxes{};
  block->SetPos(20, 20);
  DllBlockPropsHost()->CheckBlockInWorkspace(block);
  EXPECT_TRUE(WorkspaceBoxes().Texts.empty());

  // The form lives until the end of the test, so it must let go of the root before the root is
  // deleted. The window is reached through the root and therefore goes first.
  MainFormState(form).SchemeRoot = nullptr;
  delete root->Window;
  delete root;
  InstallSubsystemWindowHooks(nullptr);
  NoMessageBoxes = savedNoBoxes;
  UnattendedRun = savedUnattended;
  SetMessageBoxPresenter(previous);
}

TEST(BlockDialogWorkspace, AModelsNewWorkspaceShowsAtOneHundredPercent) {
  InstallProgramHosts();
  TMainForm form;
  auto* root = new TMacroBlock(nullptr, "root", false);
  MainFormState(form).SchemeRoot = root;
  root->ShowWindow();
  QApplication::processEvents();
  ASSERT_NE(root->Window, nullptr);
  // 50 percent is a factor of 0.5 on the block. The zoom must start away from 1.0, or the last
  // check would pass without any reset.
  root->Window->SetZoom(50.0, 0, 0, true, false);
  ASSERT_DOUBLE_EQ(root->Zoom, 0.5);
  root->FieldWidth = 900;
  ServiceWindowHooks()->ApplySysWinParams(root->Window);
  EXPECT_DOUBLE_EQ(root->Zoom, 1.0);

  MainFormState(form).SchemeRoot = nullptr;
  delete root->Window;
  delete root;
  InstallSubsystemWindowHooks(nullptr);
}

}  // namespace
