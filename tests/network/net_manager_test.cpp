// The network window's logic without its form: sides made and shared by
// entries, their names and slots, removal when unused and idle, the empty
// window's text, the delay text and the answer to delay requests.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "net_tcp_test_server.h"
#include "net_test_support.h"
#include "network/net_client_side.h"
#include "network/net_manager.h"
#include "network/net_side_helpers.h"
#include "network/network_conn_list.h"
#include "network/network_queue.h"
#include "network/network_settings.h"

namespace {

// Drives a real TNetManager through the global connection list: a test adds or closes entries,
// runs the Qt event loop so that the posted notices reach the manager, then inspects the resulting
// slots and sides. Server sides are replaced by a fake that opens no socket and records the
// entries attached to it, while client sides are real and aim at closed ports. The settings,
// connection list and packet queue are global, so the fixture restores or empties them after each
// test. Two plain tests check the helper functions without a manager.
class TNetFakeServerSide : public TNetSide {
 public:
  bool IsServer() const override { return true; }
  bool IsBusy() const override { return false; }
  void AttachConnection(int32_t entry) override { Attached.push_back(entry); }
  // The side owns the packet it is handed, so even this fake has to delete it.
  void SendBlockData(TNetworkPacket* packet) override { delete packet; }
  void SettingsChanged() override {}
  void TimerTick() override {}
  std::vector<int32_t> Attached;
};

class NetManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Saved = CurrentNetworkSettings();
    TNetworkSettings s = Saved;
    s.AllowUDP = false;
    SetNetworkSettings(s);
    // Must be set before a test adds a server entry, or the manager would not build the fake for
    // it.
    Manager.MakeServerSide = [](int32_t) { return std::make_unique<TNetFakeServerSide>(); };
    NetworkConnList().SetWindow(&Manager);
    // Ports nobody listens on: clients there keep trying.
    for (auto& server : Closed) server.StopListening();
  }
  void TearDown() override {
    // The list is detached and emptied here, while the manager and the blocks it was given still
    // exist; the fixture's members are destroyed only after TearDown.
    NetworkConnList().SetWindow(nullptr);
    NetworkConnList().Clear();
    NetworkGlobalQueue().Clear();
    SetNetworkSettings(Saved);
  }
  // Runs the posted notices.
  void RunNotices() {
    // Several passes, because handling one notice may post another.
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
  }

  TNetworkSettings Saved;
  TNetRecordingCalls Calls;
  TNetManager Manager;
  TNetTcpTestServer Closed[3];
  TNetTestBlock A{"A"}, B{"B"}, C{"C"}, D{"D"};
};

// Up to 1000 the delay is shown in milliseconds, above that in seconds: 1001 gives "1.0". Longer
// delays lose the decimal and are rounded, not cut, so 10600 gives "11".
TEST(NetSideHelpers, FormatDelay) {
  const struct {
    uint32_t Ms;
    const char* Text;
  } cases[] = {{0, "0 мс"}, {1000, "1000 мс"}, {1001, "1.0"}, {1500, "1.5"},
               {10000, "10.0"}, {11000, "11"}, {10600, "11"}};
  for (const auto& c : cases) EXPECT_EQ(FormatDelay(c.Ms), c.Text) << c.Ms;
}

TEST(NetSideHelpers, DelayRequestsAreAnsweredAndOthersRejected) {
  TNetworkQueue replies;
  TNetworkPacket request;
  request.MakeDelayRequest(-7);
  // Starts as true so that the check for false proves the call wrote it.
  bool rejected = true;
  std::string event;
  EXPECT_TRUE(HandleNetDelayRequest(request, &rejected, replies, &event));
  EXPECT_FALSE(rejected);
  ASSERT_EQ(replies.Count(), 1);
  int32_t value = 0;
  EXPECT_EQ(replies.Head()->Type(), kNetPacketDelayReply);
  ASSERT_TRUE(replies.Head()->ParseDelay(&value));
  // The reply echoes the request's value with its sign.
  EXPECT_EQ(value, -7);

  // A type-1 packet of the wrong length, and another type.
  TNetworkPacket malformed;
  malformed.SetLength(3);
  malformed.SetHeader(kNetPacketDelayRequest);
  EXPECT_FALSE(HandleNetDelayRequest(malformed, &rejected, replies, &event));
  EXPECT_TRUE(rejected);
  EXPECT_EQ(event, "Ошибка в тестовом пакете");
  TNetworkPacket other;
  other.MakeText("x");
  // Drops the text left by the malformed packet; a packet of another type is rejected without any
  // event text.
  event.clear();
  EXPECT_FALSE(HandleNetDelayRequest(other, &rejected, replies, &event));
  EXPECT_TRUE(rejected);
  EXPECT_TRUE(event.empty());
  // Still the one reply from the first request: neither rejected packet queued another.
  EXPECT_EQ(replies.Count(), 1);
}

TEST_F(NetManagerTest, ServerEntriesShareATabPerPortAndSidesGetUniqueNames) {
  NetworkConnList().AddServer(5001, "_a", true, &A);
  NetworkConnList().AddServer(5001, "_b", false, &B);
  NetworkConnList().AddServer(5002, "_a", true, &C);
  NetworkConnList().AddServer(5003, "_a", true, &D);
  RunNotices();
  ASSERT_EQ(Manager.SideCount(), 3);
  const char* names[] = {"__server__", "__server__0", "__server__1"};
  for (int32_t i = 0; i < 3; ++i)
    EXPECT_EQ(Manager.GetConnection(i)->Side->ComponentName, names[i]) << i;
  // Entries 0 and 1 both use port 5001, so they share the first side; the cast holds because the
  // factory makes only fakes.
  EXPECT_EQ(static_cast<TNetFakeServerSide*>(Manager.GetConnection(0)->Side.get())->Attached,
            (std::vector<int32_t>{0, 1}));
  EXPECT_EQ(Manager.UniqueComponentName("__client__"), "__client__");
}

// A side's index is stored both in the side and in its list entry, so closing slot 1 has to leave
// a hole instead of shifting slot 2 down.
TEST_F(NetManagerTest, RemovingAMiddleTabKeepsTheLaterSidesIndexes) {
  int32_t entries[3];
  TNetTestBlock* blocks[] = {&A, &B, &C};
  for (int i = 0; i < 3; ++i)
    entries[i] = NetworkConnList().AddClient("127.0.0.1", Closed[i].Port, true, blocks[i], "_x");
  RunNotices();
  ASSERT_EQ(Manager.SlotCount(), 3);
  TNetSide* third = Manager.GetConnection(2)->Side.get();
  NetworkConnList().CloseForBlock(entries[1], &B);
  RunNotices();
  EXPECT_EQ(Manager.GetConnection(1), nullptr);
  ASSERT_NE(Manager.GetConnection(2), nullptr);
  EXPECT_EQ(Manager.GetConnection(2)->Side.get(), third);
  EXPECT_EQ(third->SideIndex, 2);
  EXPECT_EQ(NetworkConnList().Get(entries[2])->SideIndex, 2);
  // A new connection takes the empty slot.
  NetworkConnList().AddClient("127.0.0.1", Closed[1].Port + 0, true, &D, "_y");
  RunNotices();
  ASSERT_NE(Manager.GetConnection(1), nullptr);
  EXPECT_EQ(Manager.GetConnection(1)->Side->SideIndex, 1);
  // The last side going drops its slot.
  NetworkConnList().CloseForBlock(entries[2], &C);
  RunNotices();
  // Slots 0 and 1 remain; only an empty slot at the end is dropped.
  EXPECT_EQ(Manager.SlotCount(), 2);
}

TEST_F(NetManagerTest, ABusySideKeepsItsTabUntilItIsIdle) {
  const int32_t a = NetworkConnList().AddClient("127.0.0.1", Closed[0].Port, true, &A, "_x");
  // Nobody listens on the port, so this data cannot leave and keeps the side busy.
  NetworkConnList().SendData(a, 0, TNetworkPointer(), TNetworkPointer(), &A, 1, "z", "", 0);
  RunNotices();
  TNetManagerConnection* c = Manager.GetConnection(0);
  ASSERT_NE(c, nullptr);
  ASSERT_TRUE(c->Side->IsBusy());
  NetworkConnList().CloseForBlock(a, &A);
  RunNotices();
  // Fetched again, since the notices might have removed the connection that c points to.
  ASSERT_NE(Manager.GetConnection(0), nullptr);
  EXPECT_TRUE(Manager.GetConnection(0)->Closing);
  // A new block on the same connection takes the tab back.
  NetworkConnList().AddClient("127.0.0.1", Closed[0].Port, true, &B, "_x");
  RunNotices();
  EXPECT_FALSE(Manager.GetConnection(0)->Closing);
}

TEST_F(NetManagerTest, EmptyWindowTextFollowsTheSettingAndTheTabs) {
  EXPECT_EQ(Manager.EmptyText(), "Нет сетевых соединений");
  TNetworkSettings s = CurrentNetworkSettings();
  s.AllowNetConn = false;
  SetNetworkSettings(s);
  // The text follows the current settings at once, without a SettingsChanged call.
  EXPECT_EQ(Manager.EmptyText(), "Обмен данными по сети запрещен в настройках ZPX");
  s.AllowNetConn = true;
  SetNetworkSettings(s);
  NetworkConnList().AddClient("127.0.0.1", Closed[0].Port, true, &A, "_x");
  RunNotices();
  EXPECT_EQ(Manager.EmptyText(), "");
  // Switching the network off drops the TCP tabs.
  s.AllowNetConn = false;
  SetNetworkSettings(s);
  Manager.SettingsChanged();
  // Checked without running notices: the sides are gone by the time SettingsChanged returns.
  EXPECT_EQ(Manager.SideCount(), 0);
}

TEST_F(NetManagerTest, PacketForAnEmptySlotIsFreed) {
  TNetworkPacket* packet = NetworkGlobalQueue().NewPacket();
  packet->MakeText("t");
  // No side exists, so slot 5 is empty and no side can take the packet over; the manager has to
  // release it.
  Manager.PostNotice(kNetNoticePacketQueued, 5, 0, packet);
  RunNotices();
  EXPECT_EQ(NetworkGlobalQueue().Count(), 0);
}

}  // namespace
