// A model asks for its block to be shown while the scheme window is
// closed: the window, when it opens, shows the block.

#include <gtest/gtest.h>

#include <QApplication>

#include <memory>

#include "../editor/editor_test_scheme.h"
#include "editor/ui/scheme_window_hosts.h"
#include "editor/ui/sys_win_form.h"
#include "execution/model_block.h"
#include "interface_texts/message_boxes.h"
#include "scheme/macro_block.h"
#include "scheme/subsystem_window_hooks.h"
#include "service_api/sys_window_view.h"
#include "service_api/zpx_model_api.h"
#include "shell/program_options.h"
#include "shell/ui/main_form.h"
#include "shell/ui/program_hosts_ui.h"

// The scroll request is made while root->Window is still null, so it has to be remembered until
// ShowWindow creates the window. The result is judged by whether the block's draw rectangle is
// visible and the horizontal scroll has left 0.
TEST(SchemeWindowScrollRequest, AWindowOpenedLaterShowsTheBlockAModelAskedFor) {
  const TProgramOptions savedOptions = ProgramOptions;
  ProgramOptions.EnableEdit = true;
  InstallProgramHosts();
  {
    auto form = std::make_unique<TMainForm>();
    InstallSchemeWindowHosts();
    form->FileCommands().NewScheme(false, 0);
    TMacroBlock* root = form->State().SchemeRoot;
    ASSERT_NE(root, nullptr);
    SetEditorTestWorkspace(root, 3000, 3000);
    root->WinLeft = 10;
    root->WinTop = 10;
    root->WinWidth = 600;
    root->WinHeight = 400;
    // At 2500, 2400 the block lies far outside a 600 by 400 window but within the 3000 by 3000
    // workspace, so only scrolling can bring it into view.
    auto* far = new TDllBlock(root, "Far");
    far->X = 2500;
    far->Y = 2400;
    far->PlaceNameLabel();
    ASSERT_EQ(root->Window, nullptr);
    zpxScrollWindowToBlock(far);

    form->show();
    root->ShowWindow();
    QApplication::processEvents();
    ASSERT_NE(root->Window, nullptr);
    const TERect r = far->GetDrawRect(0, 0, 1.0, false, true, true);
    ASSERT_NE(SysWindowView(), nullptr);
    EXPECT_TRUE(SysWindowView()->AreaVisible(root->Window, r.Left, r.Top, r.Width, r.Height));
    EXPECT_GT(root->Window->View().ScrollX, 0);
    // The form goes first, while the window hooks and the changed options are still in place for
    // its destructor; the globals are put back after that.
    form.reset();
  }
  InstallSubsystemWindowHooks(nullptr);
  SetMessageBoxPresenter(nullptr);
  ProgramOptions = savedOptions;
}
