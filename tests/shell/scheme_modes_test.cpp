// The switches between editing and calculation mode against a recording
// host: the order of the model calls, the refusals to leave editing mode,
// requests made while the calculation runs.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/installed_slot.h"
#include "model_api/zpx_call_modes.h"
#include "scheme/block.h"
#include "scheme/macro_block.h"
#include "service_api/model_command_queue.h"
#include "service_api/model_window_host.h"
#include "service_api/scheme_update_switch.h"
#include "shell/scheme_modes.h"
#include "tests/service_api/fake_model_window_host.h"
#include "tests/shell/scheme_test_hosts.h"

namespace {

TEST(SchemeModes, BlockThatAlwaysAsksToRepeatEndsTheSwitchAfterItsLimit) {
  TRecordingModesHost host;
  host.LeaveAnswer = 1;
  TSchemeModes modes(&host);
  EXPECT_FALSE(modes.EnterCalcModeChecked());
  EXPECT_EQ(host.LeaveCalls, kMaxLeaveEditRepeats + 1);
  ASSERT_EQ(host.Messages.size(), 1u);
  EXPECT_EQ(host.Messages[0], "RepeatEditExitErr:Sys1\\Stubborn");
  EXPECT_FALSE(modes.CalcMode());
  EXPECT_EQ(host.Busy, 0);
  EXPECT_TRUE(modes.Repeats().empty());
}

TEST(SchemeModes, AnswerTwoCancelsWithoutMessage) {
  TRecordingModesHost host;
  host.LeaveAnswer = 2;
  TSchemeModes modes(&host);
  EXPECT_FALSE(modes.EnterCalcModeChecked());
  EXPECT_EQ(host.LeaveCalls, 1);
  EXPECT_TRUE(host.Messages.empty());
  EXPECT_FALSE(modes.CalcMode());
  EXPECT_EQ(host.Busy, 0);
  // The models were told that editing mode goes on.
  EXPECT_EQ(host.Calls.back(), std::to_string(ZPX_BFM_EDITMODE));
}

TEST(SchemeModes, ResetInCalculationModeLeavesResetsAndComesBack) {
  TRecordingModesHost host;
  TSchemeModes modes(&host);
  ASSERT_TRUE(modes.EnterCalcModeChecked());
  EXPECT_EQ(host.Events, (std::vector<int32_t>{kRemoteEventCalcMode}));
  host.Calls.clear();
  modes.Reset();
  EXPECT_EQ(host.Calls, (std::vector<std::string>{"16", "reset", "32", "17"}));
  EXPECT_TRUE(modes.CalcMode());
  EXPECT_TRUE(modes.NeverStarted());
}

TEST(SchemeModes, WithoutSchemeNothingHappens) {
  TRecordingModesHost host;
  host.HasRoot = false;
  TSchemeModes modes(&host);
  EXPECT_FALSE(modes.EnterCalcModeChecked());
  modes.StartCalc(true, true);
  modes.Reset();
  modes.EnterEditMode(true);
  EXPECT_TRUE(host.Calls.empty());
  EXPECT_TRUE(host.Events.empty());
}

TEST(SchemeModes, RequestsWhileRunningWaitForTheEndOfTheRun) {
  TRecordingModesHost host;
  TSchemeModes modes(&host);
  ASSERT_TRUE(modes.EnterCalcModeChecked());
  modes.StartCalc(true, true);
  EXPECT_EQ(host.Calls.back(), "run");
  host.IsRunning = true;
  host.Calls.clear();
  modes.StartCalc(true, true);  // already running: nothing
  EXPECT_TRUE(host.Calls.empty());
  modes.EnterEditMode(true);
  EXPECT_EQ(host.Calls, (std::vector<std::string>{"stop"}));
  EXPECT_EQ(modes.PendingAction, rpaLeaveCalcMode);
  EXPECT_TRUE(modes.CalcMode());
  // The run's end carries the switch out.
  host.IsRunning = false;
  modes.LeaveCalcMode();
  EXPECT_FALSE(modes.CalcMode());
  EXPECT_EQ(host.Events.back(), kRemoteEventEditMode);
}

TEST(SchemeModes, StepEntersCalculationModeFirst) {
  TRecordingModesHost host;
  TSchemeModes modes(&host);
  modes.StepCalc();
  EXPECT_EQ(host.Calls, (std::vector<std::string>{"32", "17", "step"}));
  EXPECT_TRUE(modes.CalcMode());
}

}  // namespace

// A model's command that waits for the end of the run (the queue stopped
// the run for it) is run once the run has ended: the end of the run wakes
// the queue when something waits in it, and only then.
TEST(SchemeModes, TheEndOfARunWakesTheModelCommandsWaitingForIt) {
  TRecordingModesHost host;
  TSchemeModes modes(&host);
  TFakeModelWindowHost windows;
  ModelCommandQueue().Clear();
  modes.ShowRunning(false);
  EXPECT_EQ(windows.RunRequests.load(), 0) << "nothing waits";
  TModelCommand command;
  command.Code = 6;
  ModelCommandQueue().Add(command);
  windows.RunRequests = 0;
  modes.ShowRunning(true);
  EXPECT_EQ(windows.RunRequests.load(), 0) << "the run has only begun";
  modes.ShowRunning(false);
  EXPECT_EQ(windows.RunRequests.load(), 1);
  ModelCommandQueue().Clear();
}

namespace {

// Links a model left pending while it held updates back are compiled when
// the scheme switches to calculation and back, the switch itself staying
// where the model put it.
TEST(SchemeModes, TheModeSwitchesCompileTheLinksAModelLeftPending) {
  for (const bool toCalc : {true, false}) {
    SCOPED_TRACE(toCalc ? "to calculation" : "to editing");
    TRecordingModesHost host;
    TSchemeModes modes(&host);
    if (!toCalc) {
      ASSERT_TRUE(modes.EnterCalcModeChecked());
    }
    SetSchemeUpdates(false);
    CompileLinksOrMark(&host.RootBlock);
    ASSERT_TRUE(host.RootBlock.LinksPending);
    if (toCalc)
      EXPECT_TRUE(modes.EnterCalcModeChecked());
    else
      modes.EnterEditMode(true);
    EXPECT_FALSE(host.RootBlock.LinksPending);
    EXPECT_TRUE(SchemeUpdatesSuspended());
    SetSchemeUpdates(true);
  }
}

}  // namespace

namespace {

// Window refreshes that models held back during the calculation are
// released when the scheme goes back to editing, in nested subsystems too,
// so that the next run does not start with them held.
TEST(SchemeModes, EditingReleasesTheRefreshesModelsHeldBack) {
  constexpr uint32_t kHeld = 0x08;
  TRecordingModesHost host;
  auto* inner = new TMacroBlock(&host.RootBlock, "Inner", false);
  auto* block = new TBlock(inner, "B");
  TSchemeModes modes(&host);
  ASSERT_TRUE(modes.EnterCalcModeChecked());
  for (TBlock* b : {static_cast<TBlock*>(&host.RootBlock), static_cast<TBlock*>(inner), block})
    b->BlockData.Flags |= kHeld;
  modes.EnterEditMode(true);
  for (TBlock* b : {static_cast<TBlock*>(&host.RootBlock), static_cast<TBlock*>(inner), block})
    EXPECT_EQ(b->BlockData.Flags & kHeld, 0u) << b->NameUtf8();
}

}  // namespace

// While the switch to calculation prepares the models (the initial wave and
// their leave of editing) the scheme counts as calculating; a refused leave
// puts it back in editing mode.
TEST(SchemeModes, TheModelsPreparedForCalculationSeeTheSchemeCalculating) {
  for (const int32_t answer : {0, 2}) {
    SCOPED_TRACE(answer);
    TRecordingModesHost host;
    host.LeaveAnswer = answer;
    TSchemeModes modes(&host);
    host.Modes = &modes;
    EXPECT_FALSE(modes.CalcMode());
    EXPECT_EQ(modes.EnterCalcModeChecked(), answer == 0);
    EXPECT_EQ(host.WaveSawCalc, std::vector<bool>{true});
    EXPECT_EQ(host.LeaveSawCalc, std::vector<bool>{true});
    EXPECT_EQ(modes.CalcMode(), answer == 0);
  }
}
