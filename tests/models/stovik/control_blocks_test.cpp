// The control, marker and integration setup blocks against the fake
// program.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "control_block.h"
#include "fake_host.h"
#include "model_time_clock.h"
#include "num_int_setup_block.h"
#include "service_table.h"
#include "value_area.h"

// Declared by hand, so it must be kept in step with the definition: a C name carries no parameter
// types, and the linker would not notice a difference.
extern "C" int32_t StovikNode(int32_t mode, ZPX_BLOCKDATA* data, void* extra);

using namespace stovik;

namespace {

// Gives each test a freshly bound host and a zeroed record, so BlockData is null until INIT fills
// it. Tests that go through several cases bind again and use a record of their own.
class StovikControlBlocks : public ::testing::Test {
 protected:
  void SetUp() override { BindLibraryToFakeHost(); }
  ZPX_BLOCKDATA record_{};
};

}  // namespace

TEST_F(StovikControlBlocks, ControlBlockProvidesItsFunctionOnly) {
  StovikControlBlock(ZPX_BFM_INIT, &record_, nullptr);
  const int32_t id = IsControlBlockFunctionId;
  // INIT offers the function by which other blocks recognise a control block, and CLEANUP has to
  // withdraw it with the same id.
  EXPECT_EQ(Host.ProviderCalls, std::vector<std::string>{"provide " + std::to_string(id) + " 0"});
  ZPX_FUNCTIONCALLDATA call{};
  call.Function = id;
  EXPECT_EQ(StovikControlBlock(ZPX_BFM_FUNCTIONCALL, &record_, &call), 1);
  call.Function = id + 1;
  // A neighbouring id must be answered with 0, or the block would claim functions it does not
  // provide.
  EXPECT_EQ(StovikControlBlock(ZPX_BFM_FUNCTIONCALL, &record_, &call), 0);
  EXPECT_EQ(StovikControlBlock(ZPX_BFM_SETUP, &record_, nullptr), 0);  // no window
  EXPECT_EQ(Host.FormsShown, 0);
  StovikControlBlock(ZPX_BFM_CLEANUP, &record_, nullptr);
  EXPECT_EQ(record_.BlockData, nullptr);
  EXPECT_EQ(Host.ProviderCalls.back(), "unprovide " + std::to_string(id));
  EXPECT_EQ(Host.Unsubscribed, 1);
}

TEST_F(StovikControlBlocks, ArrivingControlBlockLooksForModelTimeAgain) {
  struct Case {
    int32_t Operation;
    bool TimePresent;
    bool Queued;
  };
  // A search is queued for the operations 5, 7 and 15, and only while the model time is missing.
  // The last case shows that a time already present prevents it.
  const Case cases[] = {{5, false, true},  {7, false, true},  {15, false, true},
                        {0, false, false}, {9, false, false}, {5, true, false}};
  std::string text = "[Main_Calc]\nNumIntMethod=1\n";
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "operation " << c.Operation << " time " << c.TimePresent);
    BindLibraryToFakeHost();
    if (c.TimePresent) Host.DynVars["DynTime"] = 0;
    // Operation, block name and time must be set before LOADTXT, because that call decides whether
    // a command is queued.
    Host.TransferOperation = c.Operation;
    Host.FullBlockName = "root/S/Control";
    ZPX_BLOCKDATA record{};
    StovikControlBlock(ZPX_BFM_INIT, &record, nullptr);
    StovikControlBlock(ZPX_BFM_LOADTXT, &record, text.data());
    // The settings are loaded in each case, whatever is decided about the queue.
    EXPECT_EQ(static_cast<TControlBlockData*>(record.BlockData)->Settings.NumIntMethod, 1);
    if (c.Queued) {
      // The command carries the block's own full name, so that the delayed call finds its way back
      // to it.
      EXPECT_EQ(Host.Commands, (std::vector<std::pair<int32_t, std::string>>{{13, "root/S/Control"}}));
    } else {
      EXPECT_TRUE(Host.Commands.empty());
    }
    // The delayed call warns once while the time is still missing.
    ZPX_BLOCKDELAYEDCALLDATA delayed{};
    StovikControlBlock(ZPX_BFM_DELAYEDCALLCOMMAND, &record, &delayed);
    // The warning depends only on the missing time: it also comes for the operations 0 and 9,
    // which queued nothing.
    EXPECT_EQ(Host.Messages.size(), c.TimePresent ? 0u : 1u);
    if (!Host.Messages.empty()) {
      EXPECT_EQ(Host.Messages[0].Caption, "");
      EXPECT_EQ(Host.Messages[0].Flags, 0);
    }
    // Repeated with the flag set, the call adds no message, so the count stays at one or none.
    delayed.Flags = 1;
    StovikControlBlock(ZPX_BFM_DELAYEDCALLCOMMAND, &record, &delayed);
    EXPECT_EQ(Host.Messages.size(), c.TimePresent ? 0u : 1u);
    StovikControlBlock(ZPX_BFM_CLEANUP, &record, nullptr);
  }
  // Without a full name nothing is queued.
  BindLibraryToFakeHost();
  Host.TransferOperation = 5;
  ZPX_BLOCKDATA record{};
  StovikControlBlock(ZPX_BFM_INIT, &record, nullptr);
  // Operation 5 without a model time would queue a command, but binding again has cleared the name
  // and there is nothing to address it to.
  StovikControlBlock(ZPX_BFM_LOADTXT, &record, text.data());
  EXPECT_TRUE(Host.Commands.empty());
  StovikControlBlock(ZPX_BFM_CLEANUP, &record, nullptr);
}

TEST_F(StovikControlBlocks, ControlBlockSavesWhatItLoads) {
  StovikControlBlock(ZPX_BFM_INIT, &record_, nullptr);
  auto* control = static_cast<TControlBlockData*>(record_.BlockData);
  control->Settings.StablePercentS.Adopt(StrNew("25"));
  control->Settings.AdaptiveStep = false;
  StovikControlBlock(ZPX_BFM_SAVETXT, &record_, nullptr);
  EXPECT_EQ(Host.IniSection, "Main_Calc");
  // The same 20 integration settings that the chain block writes after its own one.
  EXPECT_EQ(Host.IniWritten.size(), 20u);
  std::string text = "[Main_Calc]\n";
  // The fake host records only the key lines and keeps the section name apart, so the heading is
  // put in front by hand.
  for (const std::string& line : Host.IniWritten) text += line + "\n";
  StovikControlBlock(ZPX_BFM_CLEANUP, &record_, nullptr);

  StovikControlBlock(ZPX_BFM_INIT, &record_, nullptr);
  StovikControlBlock(ZPX_BFM_LOADTXT, &record_, text.data());
  // Fetched again, as the object behind the old pointer went with the CLEANUP call.
  control = static_cast<TControlBlockData*>(record_.BlockData);
  EXPECT_EQ(std::string(control->Settings.StablePercentS.Text()), "25");
  // Loading also brings the derived number up to date: the text 25 becomes the fraction 0.25.
  EXPECT_DOUBLE_EQ(control->Settings.PercentFraction, 0.25);
  EXPECT_FALSE(control->Settings.AdaptiveStep);
  StovikControlBlock(ZPX_BFM_CLEANUP, &record_, nullptr);
}

TEST_F(StovikControlBlocks, MarkerSubscribesToTheControlBlockBetweenInitAndCleanup) {
  StovikNode(ZPX_BFM_INIT, &record_, nullptr);
  const int32_t id = IsControlBlockFunctionId;
  EXPECT_NE(record_.BlockData, nullptr);
  EXPECT_EQ(StovikNode(ZPX_BFM_SETUP, &record_, nullptr), 0);
  StovikNode(ZPX_BFM_CLEANUP, &record_, nullptr);
  EXPECT_EQ(record_.BlockData, nullptr);
  // The whole list is compared, so a second subscription or one that is not undone would show.
  EXPECT_EQ(Host.ProviderCalls, (std::vector<std::string>{"subscribe " + std::to_string(id),
                                                          "unsubscribe " + std::to_string(id)}));
}

TEST_F(StovikControlBlocks, SetupBlockAnswersWithItsSettings) {
  NumIntSetup(ZPX_BFM_INIT, &record_, nullptr);
  TNumIntSetupRecord record;
  std::memset(&record, 0, sizeof record);
  // The caller states the size of its record, and the block fills it only when that reaches 168
  // bytes.
  record.Size = 168;
  ZPX_FUNCTIONCALLDATA call{};
  call.Function = GetNumIntSetupFunctionId;
  call.Data = &record;
  EXPECT_EQ(NumIntSetup(ZPX_BFM_FUNCTIONCALL, &record_, &call), 1);
  // A freshly placed block gives the defaults.
  const std::pair<const char*, const char*> texts[] = {
      {record.MaxTimeStepValueS, "0.1"}, {record.MinTimeStepValueS, "1e-12"},
      {record.MaxAbsEpsilonS, "1e-4"},   {record.MinAbsEpsilonS, "1e-9"},
      {record.MaxRelEpsilonS, "1e-4"},   {record.MinRelEpsilonS, "1e-9"},
      {record.NormalSumS, "1.0"}};
  for (auto [got, expected] : texts) EXPECT_STREQ(got, expected);
  EXPECT_EQ(record.StartNormCheck, 1);
  EXPECT_EQ(record.Size, 168);

  // A short record is answered and left alone; another function is not.
  TNumIntSetupRecord shortRecord;
  std::memset(&shortRecord, 0, sizeof shortRecord);
  shortRecord.Size = 167;
  call.Data = &shortRecord;
  // Answered with 1 although nothing was filled in, so a caller has to look at the record and not
  // at the result.
  EXPECT_EQ(NumIntSetup(ZPX_BFM_FUNCTIONCALL, &record_, &call), 1);
  EXPECT_EQ(shortRecord.MaxTimeStepValueS, nullptr);
  call.Data = nullptr;
  EXPECT_EQ(NumIntSetup(ZPX_BFM_FUNCTIONCALL, &record_, &call), 1);
  call.Function = ApplyNumIntSetupFunctionId;
  // This block sends the apply call to others and does not take it itself.
  EXPECT_EQ(NumIntSetup(ZPX_BFM_FUNCTIONCALL, &record_, &call), 0);
  EXPECT_EQ(NumIntSetup(ZPX_BFM_VARCHECK, &record_, const_cast<char*>("{anything")), 0);
  NumIntSetup(ZPX_BFM_CLEANUP, &record_, nullptr);
}

TEST_F(StovikControlBlocks, SetupBlockPushesItsSettings) {
  struct Case {
    int32_t Mode;
    int32_t Answer;  // of the window
    bool Pushed;
  };
  // After loading the settings are sent on without a window. From the window they go out only when
  // it is accepted, so a cancelled edit never reaches the connected blocks.
  for (const Case c : {Case{ZPX_BFM_AFTERLOAD, 0, true}, Case{ZPX_BFM_SETUP, 1, true},
                       Case{ZPX_BFM_SETUP, 0, false}}) {
    SCOPED_TRACE(testing::Message() << "mode " << c.Mode << " answer " << c.Answer);
    BindLibraryToFakeHost();
    Host.FormAnswer = c.Answer;
    std::vector<int32_t> ids;
    Host.OnShowModal = [&](FakeObject* form) {
      for (const auto& field : form->Fields) ids.push_back(field.Id);
    };
    ZPX_BLOCKDATA record{};
    NumIntSetup(ZPX_BFM_INIT, &record, nullptr);
    EXPECT_EQ(NumIntSetup(c.Mode, &record, nullptr), c.Mode == ZPX_BFM_SETUP ? c.Answer : 0);
    EXPECT_EQ(Host.ConnectedCalls.size(), c.Pushed ? 1u : 0u);
    if (c.Pushed) {
      EXPECT_EQ(Host.ConnectedCalls[0],
                (std::pair<int32_t, int32_t>{ApplyNumIntSetupFunctionId, kSetupBlockLinkVar}));
      // The full size matters, because the chain block ignores an applied record of 167 bytes.
      EXPECT_EQ(Host.SentRecord.size(), 168u);
    }
    if (c.Mode == ZPX_BFM_SETUP) {
      EXPECT_EQ(Host.FormCaptions, std::vector<std::string>{"Настройка расчета СМО"});
      // The start check is never offered.
      EXPECT_EQ(std::count(ids.begin(), ids.end(), 40010), 0);
      EXPECT_EQ(std::count(ids.begin(), ids.end(), 40001), 1);
    }
    NumIntSetup(ZPX_BFM_CLEANUP, &record, nullptr);
  }
}

TEST_F(StovikControlBlocks, ClockMovesTheModelTimeOn) {
  // Two variables of one byte, then the step at 2 and the published time at 10, each a double: 1 +
  // 1 + 8 + 8 = 18.
  std::vector<char> area(18, 0);
  record_.VarTreeData = area.data();
  AreaSet<double>(area.data(), 2, 0.25);
  ModelTimeClock(ZPX_BFM_INIT, &record_, nullptr);
  auto* clock = static_cast<TModelTimeClock*>(record_.BlockData);
  ASSERT_NE(clock->TimeLink, nullptr);
  double value = 0;
  // The clock writes the model time through this pointer, so it has to be set before the first
  // MODEL call.
  clock->TimeLink->Data = &value;
  for (int i = 0; i < 4; ++i) ModelTimeClock(ZPX_BFM_MODEL, &record_, nullptr);
  // 0.25 and its multiples are exact in binary, so four steps give 1.0 without rounding and can be
  // compared exactly.
  EXPECT_EQ(value, 1.0);
  EXPECT_EQ(AreaGet<double>(area.data(), 10), 1.0);
  EXPECT_EQ(Host.Notifications, 4);
  AreaSet<double>(area.data(), 2, 0.0);  // a step of 0 does not move it
  ModelTimeClock(ZPX_BFM_MODEL, &record_, nullptr);
  // A step of 0 must not notify either, or the blocks that follow the time would be called for no
  // change.
  EXPECT_EQ(Host.Notifications, 4);
  ModelTimeClock(ZPX_BFM_RESETCALC, &record_, nullptr);
  EXPECT_EQ(value, 0.0);
  EXPECT_EQ(ModelTimeClock(ZPX_BFM_VARCHECK, &record_, const_cast<char*>("{SSDD")), 0);
  EXPECT_EQ(ModelTimeClock(ZPX_BFM_VARCHECK, &record_, const_cast<char*>("{SSD")), 2);
  // Taken out before CLEANUP, because the clock object cannot be used afterwards. The link itself
  // lives on, so its pointer to the local value is cleared before that variable goes out of scope.
  ZPX_DYNVARLINK* link = clock->TimeLink;
  ModelTimeClock(ZPX_BFM_CLEANUP, &record_, nullptr);
  link->Data = nullptr;
}
