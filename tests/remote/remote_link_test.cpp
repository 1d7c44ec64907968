#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "remote/progress_throttle.h"
#include "remote/remote_block.h"
#include "remote/remote_link.h"
#include "remote/remote_values.h"

namespace {

class RemoteLink : public ::testing::Test {
 protected:
  void SetUp() override {
    std::memset(block_, 0, sizeof block_);
    link_.Attach(block_, &arguments_, &replies_, &events_, [this](int32_t w, int32_t l) {
      posted_.emplace_back(w, l);
      return postWorks_;
    });
  }
  uint8_t block_[kRemoteBlockSize];
  TMemoryRemoteStream arguments_, replies_, events_;
  std::vector<std::pair<int32_t, int32_t>> posted_;
  bool postWorks_ = true;
  TRemoteLink link_;
};

}  // namespace

TEST(RemoteBlock, SlotsSitAtTheirOffsetsLittleEndian) {
  uint8_t block[kRemoteBlockSize] = {};
  const std::pair<uint32_t, uint32_t> slots[] = {
      {kRemoteSizeSlot, 0}, {kRemoteMainWindowSlot, 4}, {kRemoteControllerWindowSlot, 8},
      {kRemoteProcessSlot, 12}, {kRemoteArgumentSlot, 16}, {kRemoteReplySlot, 20},
      {kRemoteEventSlot, 24}, {kRemoteEventEnabledSlot, 28}};
  for (auto [slot, offset] : slots) EXPECT_EQ(slot, offset);
  EXPECT_EQ(kRemoteEventEnabledSlot + kRemoteEventCodes, kRemoteBlockSize);
  SetRemoteBlockWord(block, kRemoteProcessSlot, 0x0A0B0C0Du);
  EXPECT_EQ(block[12], 0x0D);
  EXPECT_EQ(block[15], 0x0A);
  EXPECT_EQ(RemoteBlockWord(block, kRemoteProcessSlot), 0x0A0B0C0Du);
  // Nothing is read or written past the block's end.
  EXPECT_EQ(RemoteBlockWord(block, kRemoteBlockSize - 2), 0u);
  block[kRemoteBlockSize - 1] = 1;
  EXPECT_TRUE(RemoteBlockEventEnabled(block, 254));
  EXPECT_FALSE(RemoteBlockEventEnabled(block, 255));
  EXPECT_FALSE(RemoteBlockEventEnabled(block, -1));
}

TEST_F(RemoteLink, AnEventGoesOutOnlyWhenSwitchedOnAndAControllerIsThere) {
  block_[kRemoteEventEnabledSlot + 13] = 1;
  // No controller window yet.
  EXPECT_FALSE(link_.PostEvent(13, 2, RemoteTextBytes("a.zpx")));
  SetRemoteBlockWord(block_, kRemoteControllerWindowSlot, 1);
  // Event 14 is off: nothing posted, nothing written.
  EXPECT_FALSE(link_.PostEvent(14, 0, std::string()));
  EXPECT_TRUE(posted_.empty());
  EXPECT_TRUE(events_.Output.empty());
  EXPECT_TRUE(link_.PostEvent(13, 2, RemoteTextBytes("a.zpx")));
  EXPECT_EQ(posted_, (std::vector<std::pair<int32_t, int32_t>>{{13, 2}}));
  EXPECT_EQ(events_.Output, RemoteTextBytes("a.zpx"));
  // A post that fails writes no data.
  postWorks_ = false;
  EXPECT_FALSE(link_.PostEvent(13, 2, RemoteTextBytes("b.zpx")));
  EXPECT_EQ(events_.Output, RemoteTextBytes("a.zpx"));
}

TEST_F(RemoteLink, ProgressEventsCarryThePositionAndTheTotal) {
  SetRemoteBlockWord(block_, kRemoteControllerWindowSlot, 1);
  block_[kRemoteEventEnabledSlot + 18] = 1;
  EXPECT_TRUE(link_.NotifyProgress(0, 500, 1000, 7));
  EXPECT_EQ(posted_, (std::vector<std::pair<int32_t, int32_t>>{{18, 0}}));
  EXPECT_EQ(events_.Output, RemoteInt32Bytes(500));
}

TEST(ProgressThrottle, OneEventPerIntervalAndEveryStartAtOnce) {
  // Steps every 10 ms for 3 s at an interval of 1000 ms: the start and one
  // event a second.
  TProgressThrottle throttle;
  std::vector<uint32_t> passed;
  for (uint32_t t = 0, position = 0; t <= 3000; t += 10, ++position)
    if (throttle.Pass(static_cast<int32_t>(position), 1000, 1000, 5000 + t)) passed.push_back(t);
  EXPECT_EQ(passed, (std::vector<uint32_t>{0, 1000, 2000, 3000}));
  // A new run (position 0) passes at once, within the interval.
  EXPECT_TRUE(throttle.Pass(0, 10, 1000, 8010));
  EXPECT_FALSE(throttle.Pass(1, 10, 1000, 8020));
}

TEST(ProgressThrottle, TheTickCounterWrappingChangesNothing) {
  TProgressThrottle throttle;
  EXPECT_TRUE(throttle.Pass(0, 10, 1000, 0xFFFFFF00u));
  EXPECT_FALSE(throttle.Pass(1, 10, 1000, 0xFFFFFFF0u));
  EXPECT_TRUE(throttle.Pass(2, 10, 1000, 0x00000300u));  // 1024 ms later
}

TEST(ProgressThrottle, NoIntervalOrNoTotalLetsNothingPass) {
  TProgressThrottle throttle;
  EXPECT_FALSE(throttle.Pass(0, 10, 0, 100));
  EXPECT_FALSE(throttle.Pass(5, 10, 0, 100000));
  EXPECT_FALSE(throttle.Pass(0, 0, 1000, 100));
}
