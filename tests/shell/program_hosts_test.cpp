#include <gtest/gtest.h>

#include "execution/engine_host.h"
#include "execution/run_engine_host.h"
#include "execution/scheme_lock.h"
#include "execution/sync_action_kinds.h"
#include "execution/sync_actions.h"
#include "scheme/macro_block.h"
#include "helper_objects/form_window_link.h"
#include "interface_texts/message_boxes.h"
#include "scheme/auto_comp_hooks.h"
#include "scheme/global_params_undo.h"
#include "scheme/model_call_gate.h"
#include "scheme/model_data_services.h"
#include "scheme/picture_hooks.h"
#include "scheme/scheme_text_hooks.h"
#include "scheme/subsystem_window_hooks.h"
#include "service_api/std_dialog_requests.h"
#include "shell/ui/program_hosts_ui.h"
#include "variables/var_list_editing.h"

namespace {

// Every service that must not keep its do-nothing default in the program is
// in place after the one installation call.
TEST(ProgramHostsTest, InstallsTheProgramWideServices) {
  InstallModelCallGate(nullptr);
  InstallBlockPictureHooks(nullptr);
  InstallModelDataServices(nullptr);
  InstallAutoCompHooks(nullptr);
  InstallEngineHost(nullptr);
  InstallSubsystemWindowHooks(nullptr);
  InstallSchemeGlobalUndoHistory(nullptr);
  InstallPrintLayoutTextHooks(nullptr);
  SetMessageBoxPresenter(nullptr);
  SetFormWindowFactory(nullptr);
  // The defaults again, also when an earlier run of this test installed
  // the program's dialogs.
  InstallStdDialogHooks(nullptr);
  const TStdDialogHooks* defaultDialogs = StdDialogHooks();
  SB_Destroy();

  InstallProgramHosts();

  // Without the lock the calculation thread and the window's painting
  // would call models at once.
  EXPECT_TRUE(SB_Exists());

  EXPECT_NE(ModelCallGate(), nullptr);
  EXPECT_NE(BlockPictureHooks(), nullptr);
  EXPECT_NE(ModelDataServices(), nullptr);
  EXPECT_NE(AutoCompHooks(), nullptr);
  EXPECT_NE(dynamic_cast<TRunEngineHost*>(EngineHost()), nullptr);
  EXPECT_NE(GetMessageBoxPresenter(), nullptr);
  EXPECT_TRUE(static_cast<bool>(FormWindowFactory()));
  EXPECT_NE(StdDialogHooks(), defaultDialogs);
  EXPECT_TRUE(VarListEditingFactoryInstalled());
  EXPECT_NE(SubsystemWindowHooks(), nullptr);
  EXPECT_NE(PrintLayoutTextHooks(), nullptr);
  EXPECT_NE(SchemeGlobalUndoHistory(), nullptr);

  // A second call changes nothing that matters.
  TModelCallGate* gate = ModelCallGate();
  InstallProgramHosts();
  EXPECT_EQ(ModelCallGate(), gate);
  // A held lock is not replaced under its holder.
  SB_Acquire(0);
  InstallProgramHosts();
  EXPECT_EQ(SB_LockCount(), 1);
  SB_Release();
  // The tests' own message boxes stay off.
  SetMessageBoxPresenter(nullptr);
}

}  // namespace

namespace {

// A model that switches its subsystem's configuration during a run gets
// the switch through the main thread's queue; without a main window the
// subsystems that follow it switch too.
TEST(ProgramHostsTest, AConfigurationSwitchedDuringARunReachesTheFollowersWithoutWindows) {
  InstallEngineHost(nullptr);
  InstallProgramHosts();
  TMacroBlock root(nullptr, "root", false);
  auto* follower = new TMacroBlock(&root, "S", false);
  follower->EditorFlags |= 0x400000;  // takes its parent's selections
  int32_t first = -1, second = -1;
  for (TMacroBlock* sub : {&root, follower}) {
    sub->AddLayerConfig("first", -1);
    sub->AddLayerConfig("second", -1);
    ASSERT_TRUE(sub->FindLayerConfigByName("first", &first));
    ASSERT_TRUE(sub->FindLayerConfigByName("second", &second));
    sub->CurrentConfig = first;
  }
  SyncActions().Add(new TSetLayerConfig(&root, "second", -1), false);
  SyncActions().Run();
  EXPECT_EQ(root.CurrentConfig, second);
  EXPECT_EQ(follower->CurrentConfig, second);
}

}  // namespace
