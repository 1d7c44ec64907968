// The program's events reach a controlling application through the
// remote-controller hooks: only switched-on events go out, each with its
// value and the data written after it; a session records every event.

#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "service_api/remote_controller.h"
#include "foundation/installed_slot.h"
#include "shell/program_globals.h"
#include "shell/remote_notices.h"
#include "shell/scheme_modes.h"
#include "tests/service_api/fake_controller_hooks.h"

namespace {

// The hooks object is a member that the fixture installs itself, so the globals are ready before
// any notice can reach it.
class RemoteNoticesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::memset(block_, 0, sizeof block_);
    // Everything from kControllerEventSwitches to the end of the block is filled with ones, which
    // switches every event on. It has to follow the zero fill, which would clear the switches
    // again.
    std::memset(block_ + kControllerEventSwitches, 1, kControllerBlockSize - kControllerEventSwitches);
    ControllerLink.Block = block_;
    // The word goes in through ControllerLink, so Block must already point at block_. The tests
    // need it only to be nonzero: zero means there is no window to post to.
    SetControllerBlockWord(kControllerWindowSlot, 99);
    ControllerAttached = true;
    SessionMode = false;
    ProgramClosing = false;
    hooksInstalled_.emplace(InstallRemoteControllerHooks, &hooks_);
  }
  void TearDown() override {
    // The hooks are uninstalled and the link reset here because both globals would otherwise keep
    // pointers into a fixture that is about to be destroyed.
    hooksInstalled_.reset();
    ControllerLink = TControllerLink();
    ControllerAttached = false;
    SessionMode = false;
    ProgramClosing = false;
  }
  // The expected lists below depend on this order. The save request is sent twice, once without a
  // name and once as a copy with one, so eight calls cover seven event codes.
  void NotifyAll() {
    RemoteNotifyCalcStarted();
    RemoteNotifyCalcStopped();
    RemoteNotifyFileChanged("/s/a.zpx", kFileChangedLoad);
    RemoteNotifyEditMode();
    RemoteNotifyCalcMode();
    RemoteNotifySaveRequest(false, std::string());
    RemoteNotifySaveRequest(true, "/s/b.zpx");
    RemoteNotifyLoadRequest();
  }

  uint8_t block_[kControllerBlockSize];
  TFakeControllerHooks hooks_{TFakeControllerHooks::kNotInstalled};
  // Empty until SetUp installs the hooks. Being declared after hooks_, it is also destroyed before
  // the object it points to.
  std::optional<TInstallScope<TRemoteControllerHooks*>> hooksInstalled_;
};

TEST_F(RemoteNoticesTest, TheControllerReceivesEveryEventWithItsValueAndData) {
  NotifyAll();
  const std::vector<TFakeControllerEvent> expected = {
      {10, 0, ""},
      {11, 0, ""},
      {13, 2, RemoteEventText("/s/a.zpx")},
      {14, 0, ""},
      {15, 0, ""},
      {16, 0, ""},
      {16, 1, RemoteEventText("/s/b.zpx")},
      {17, 0, ""},
  };
  EXPECT_EQ(hooks_.Posted, expected);
  EXPECT_TRUE(hooks_.Recorded.empty());
  // The text on the event channel: its byte count, least significant first.
  EXPECT_EQ(RemoteEventText("ab"), std::string("\x02\x00\x00\x00" "ab", 6));
  EXPECT_EQ(RemoteEventText(""), std::string(4, '\0'));
}

TEST_F(RemoteNoticesTest, OnlySwitchedOnEventsGoOutAndNoneWithoutAController) {
  // An event's switch is the byte at its own code past kControllerEventSwitches, so these two
  // lines silence 14 (edit mode) and 13 (file changed).
  block_[kControllerEventSwitches + 14] = 0;
  block_[kControllerEventSwitches + 13] = 0;
  ProgramClosing = true;  // the stop is not reported while the program closes
  NotifyAll();
  std::vector<int32_t> codes;
  for (const TFakeControllerEvent& e : hooks_.Posted) codes.push_back(e.Code);
  // Of the eight calls, 13 and 14 are switched off and 11 is held back by ProgramClosing, which
  // leaves five.
  EXPECT_EQ(codes, (std::vector<int32_t>{10, 15, 16, 16, 17}));

  hooks_.Posted.clear();
  // ControllerAttached stays true, so the window word alone must stop the events.
  SetControllerBlockWord(kControllerWindowSlot, 0);  // the controller's window went
  NotifyAll();
  EXPECT_TRUE(hooks_.Posted.empty());
}

TEST_F(RemoteNoticesTest, ASessionRecordsEveryEvent) {
  SessionMode = true;
  // With no block there are no switches to consult, yet all eight events are expected, including
  // the stop while the program closes.
  ControllerLink = TControllerLink();
  ProgramClosing = true;
  NotifyAll();
  // Recorded text is the bare name without the byte count, and the named save request has value 0
  // here where the posted one has 1.
  const std::vector<TFakeControllerEvent> expected = {
      {10, 0, ""},       {11, 0, ""}, {13, 2, "/s/a.zpx"}, {14, 0, ""},
      {15, 0, ""},       {16, 0, ""}, {16, 0, "/s/b.zpx"}, {17, 0, ""},
  };
  EXPECT_EQ(hooks_.Recorded, expected);
  EXPECT_TRUE(hooks_.Posted.empty());
}

}  // namespace
