// The network service functions, called as a model calls them (through the
// model API header) for the block whose model runs, against the program's
// connections list and servers list.

#include <gtest/gtest.h>

#include <cstddef>
#include <string>

#include "execution/block_call_stack.h"
#include "net_test_support.h"
#include "network/network_conn_list.h"
#include "network/network_servers_list.h"
#include "network/network_settings.h"
#include "service_api/zpx_model_api.h"

namespace {

// The model of `block` is running for the scope's life.
class TNetCallingBlock {
 public:
  // The service functions take the calling block from this stack, so a test must hold one of these
  // while it calls a registering or sending function. The destructor pops the entry on every way
  // out of the scope, including the early return of a failed ASSERT.
  explicit TNetCallingBlock(TBlock* block) { BFStack().PushEntry(block, nullptr); }
  ~TNetCallingBlock() { BFStack().PopEntry(); }
};

// Takes over a text returned by the API: it is copied first and then released with zpxFree, so
// callers must not use the pointer again. A null result becomes "(null)", which keeps it apart
// from an empty list.
std::string NetTakeText(char* text) {
  if (!text) return "(null)";
  std::string copy = text;
  zpxFree(text);
  return copy;
}

std::u16string NetTakeText(ZPX_WCHAR* text) {
  if (!text) return u"(null)";
  std::u16string copy(reinterpret_cast<const char16_t*>(text));
  zpxFree(text);
  return copy;
}

// The settings, connections list, servers list and global queue are shared by the whole program,
// so each test sets up what it needs and leaves them empty for the next.
class NetworkServicesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TNetworkSettings settings;
    // These are the values that a port of -1 and a null host stand for in the tests below.
    settings.DefPort = 2000;
    settings.DefServer = "server.local";
    SetNetworkSettings(settings);
    NetworkConnList().SetWindow(&Window);
  }
  void TearDown() override {
    NetworkConnList().Clear();
    // The list holds a plain pointer to Window, a member of the fixture, so it must be detached
    // before the fixture is destroyed. The connections go first, since they point to blocks A and
    // B.
    NetworkConnList().SetWindow(nullptr);
    NetworkServersList().Clear();
    NetworkGlobalQueue().Clear();
    SetNetworkSettings(TNetworkSettings());
  }
  TNetRecordingCalls Calls;
  TNetRecordingWindow Window;
  TNetTestBlock A{"A"}, B{"B"};
};

// Port -1 turns into 2000, so both blocks name the same server and channel and get one number. The
// last argument chooses the side: 1 puts A among the receivers, 0 puts B among the senders. The
// channel is stored as "_Pump" and listed without the underscore.
TEST_F(NetworkServicesTest, ServerOnTheDefaultPortIsSharedAndListed) {
  int32_t first = -1, second = -1;
  {
    TNetCallingBlock running(&A);
    first = zpxNetServerA(-1, "Pump", 1);
  }
  {
    TNetCallingBlock running(&B);
    second = zpxNetServerA(-1, "Pump", 0);
    zpxNetServerA(2000, nullptr, 0);  // no channel: not a block channel
  }
  EXPECT_EQ(first, second);
  TNetworkConnection* e = NetworkConnList().Get(first);
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->Port, 2000);
  EXPECT_EQ(e->Channel, "_Pump");
  EXPECT_EQ(e->WaitingReceivers, (std::vector<TBlock*>{&A}));
  EXPECT_EQ(e->WaitingSenders, (std::vector<TBlock*>{&B}));
  // One notice for each registration, not for each connection: A and B share an entry but give
  // two, and the call without a channel gives the third.
  EXPECT_EQ(Window.CountOf(kNetNoticeBlockRegistered), 3);
  EXPECT_EQ(NetTakeText(zpxNetListServerChannelsA(-1)), "Pump");
  EXPECT_EQ(NetTakeText(zpxNetListServerChannelsW(2000)), u"Pump");
  EXPECT_EQ(NetTakeText(zpxNetListServerChannelsA(3000)), "(null)");
}

// A null channel means different things in the two forms: the wide one treats it as empty and
// stores "_", while the narrow one stores "" with no underscore, which makes a separate
// connection.
TEST_F(NetworkServicesTest, NullAndEmptyChannelsOfTheTwoForms) {
  TNetCallingBlock running(&A);
  const int32_t wideNull = zpxNetConnectW(u"h", 5, nullptr, 1);
  const int32_t narrowEmpty = zpxNetConnectA("h", 5, "", 1);
  const int32_t narrowNull = zpxNetConnectA("h", 5, nullptr, 1);
  EXPECT_EQ(wideNull, narrowEmpty);
  EXPECT_NE(narrowNull, narrowEmpty);
  EXPECT_EQ(NetworkConnList().Get(wideNull)->Channel, "_");
  EXPECT_EQ(NetworkConnList().Get(narrowNull)->Channel, "");
  // The default server and port; a host text that is empty gives -1.
  const int32_t byDefault = zpxNetConnectA(nullptr, -1, "c", 0);
  EXPECT_EQ(NetworkConnList().Get(byDefault)->Host, "server.local");
  EXPECT_EQ(NetworkConnList().Get(byDefault)->Port, 2000);
  EXPECT_EQ(zpxNetConnectA("", 5, "c", 0), -1);
  EXPECT_EQ(NetTakeText(zpxNetListChannelsA(nullptr, -1)), "c");
  // "_" lists as an empty name; the channel without "_" is left out and
  // adds no line break.
  zpxNetConnectA("h", 5, "z", 1);
  // Host h, port 5 now has the channels "_", "" and "_z". The first gives an empty name, the
  // second is skipped and the third gives "z", hence a line break followed by z.
  EXPECT_EQ(NetTakeText(zpxNetListChannelsW(u"h", 5)), u"\nz");
}

// All four registering forms must give -1 and leave the list empty, even with a host and a channel
// supplied.
TEST_F(NetworkServicesTest, RegistrationRefusedWhileNetworkExchangeIsOff) {
  TNetworkSettings off;
  off.AllowNetConn = false;
  off.DefServer = "s";
  SetNetworkSettings(off);
  TNetCallingBlock running(&A);
  EXPECT_EQ(zpxNetServerA(1, "x", 1), -1);
  EXPECT_EQ(zpxNetServerW(1, u"x", 1), -1);
  EXPECT_EQ(zpxNetConnectA("h", 1, "x", 1), -1);
  EXPECT_EQ(zpxNetConnectW(u"h", 1, u"x", 1), -1);
  EXPECT_EQ(NetworkConnList().Count(), 0);
  // Without any host the channel list is not consulted.
  SetNetworkSettings(TNetworkSettings());
  EXPECT_EQ(NetTakeText(zpxNetListChannelsA(nullptr, 1)), "(null)");
}

TEST_F(NetworkServicesTest, ClosingLeavesOtherNumbersAlone) {
  TNetCallingBlock running(&A);
  const int32_t first = zpxNetServerA(1, "a", 1);
  const int32_t second = zpxNetServerA(2, "b", 1);
  // Only the second connection is put in the connected state, so that closing the two can be
  // compared. The recorded calls are then cleared, leaving just those that closing makes.
  NetworkConnList().Get(second)->ConnectBlocks(second);
  Calls.Calls.clear();
  zpxNetCloseConnection(first);
  EXPECT_EQ(NetworkConnList().Get(first), nullptr);
  // The number still finds its connection after a lower one was closed; blocks keep these numbers,
  // so they must not shift.
  ASSERT_NE(NetworkConnList().Get(second), nullptr);
  EXPECT_TRUE(Calls.Calls.empty());  // it was waiting
  zpxNetCloseConnection(second);
  // Closing a connected entry calls the block's model once, with mode 301.
  EXPECT_EQ(Calls.Modes(), (std::vector<int32_t>{301}));
  zpxNetCloseConnection(77);  // nothing there
}

TEST_F(NetworkServicesTest, ReplaceableDataQueuedTwiceBeforeTheLinkIsSentOnce) {
  TNetCallingBlock running(&A);
  const int32_t i = zpxNetConnectA("h", 1, "c", 1);
  // Replacement spares the head of a queue, so this packet stands in front to let the next one be
  // replaced. Three packets are queued and two remain: "first" and "new".
  zpxNetBroadcastDataA(i, 0, 1, "first", nullptr, 0);
  EXPECT_EQ(zpxNetBroadcastDataA(i, 1, 7, "old", nullptr, 0), 1);
  // The wide form replaces data queued by the narrow one, as the key is the sending block and the
  // id 7, not the form of the text.
  EXPECT_EQ(zpxNetBroadcastDataW(i, 1, 7, u"new", nullptr, 0), 1);
  TNetworkQueue& held = NetworkConnList().Get(i)->Outgoing;
  ASSERT_EQ(held.Count(), 2);
  TNetworkBlockDataPacketDescr d;
  ASSERT_TRUE(held.Tail()->ParseBlockData(&d));
  // The text is read by its length, without counting on a closing zero.
  EXPECT_EQ(std::string(d.Text, size_t(d.TextLength)), "new");
  // The sender is named by its registry id, never by its address.
  EXPECT_EQ(d.SenderBlock.Value(), uint64_t(NetObjectKnownId(&A)));
  EXPECT_EQ(d.SenderBlock.Resolve(TNetObjectKind::Block), &A);
}

TEST_F(NetworkServicesTest, SendingToATargetCarriesItsReferences) {
  TNetCallingBlock running(&A);
  const int32_t i = zpxNetServerA(1, "s", 1);
  // With this set the packet is looked for among the window's posted notices, whereas the test
  // above leaves it alone and finds its packets in Outgoing.
  NetworkConnList().Get(i)->SideIndex = 0;
  const char bytes[] = {5, 6, 7};
  // Each reference is passed as two halves, low one first: 11, 0 names the station and 22, 0 the
  // block.
  EXPECT_EQ(zpxNetSendDataA(i, 4, 3, "to B", bytes, 3, 11, 0, 22, 0), 1);
  TNetworkPacket* packet = Window.Posted.back().Packet;
  ASSERT_NE(packet, nullptr);
  TNetworkBlockDataPacketDescr d;
  ASSERT_TRUE(packet->ParseBlockData(&d));
  EXPECT_EQ(d.DestStation.Value(), 11u);
  EXPECT_EQ(d.DestBlock.Value(), 22u);
  EXPECT_TRUE(d.Acknowledge);
  EXPECT_EQ(d.BufferSize, 3);
  // Not queued without a window.
  NetworkConnList().SetWindow(nullptr);
  EXPECT_EQ(zpxNetSendDataW(i, 0, 3, u"x", nullptr, 0, 0, 0, 0, 0), 0);
}

// Modes 0 to 2 return counts, while 3 to 5 fill the record for one index and return 1, or 0 when
// there is nothing at that index.
TEST_F(NetworkServicesTest, ServerConnectionDataByMode) {
  TNetworkPointer s1, s2;
  s1.Set(501);
  s2.Set(502);
  NetworkServersList().AddStation(2000, "10.0.0.5", s1, 4000);
  NetworkServersList().AddStation(2000, "10.0.0.6", s2, 4001);
  NetworkServersList().RemoveStation(2000, "10.0.0.5", 4000);
  NetworkServersList().AddStation(2000, "10.0.0.5", s1, 4002);
  ZPX_NGSCDATA r{};
  // The size must be set before the call, because it decides whether the record is written at all.
  r.servSize = sizeof(r);
  EXPECT_EQ(zpxNetGetServerConnectionData(0, 0, 0, &r), 1);
  EXPECT_EQ(zpxNetGetServerConnectionData(1, -1, 0, &r), 2);
  EXPECT_EQ(zpxNetGetServerConnectionData(2, 2000, 0, &r), 2);
  EXPECT_EQ(zpxNetGetServerConnectionData(3, 2000, 0, &r), 1);
  EXPECT_EQ(r.ServerPort, 2000);
  ASSERT_EQ(zpxNetGetServerConnectionData(4, 2000, 1, &r), 1);
  EXPECT_EQ(r.Mode, 4);
  EXPECT_EQ(r.Index, 1);
  EXPECT_STREQ(r.ClientAddressA, "10.0.0.5");
  EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(r.ClientAddressW)), u"10.0.0.5");
  EXPECT_EQ(r.ClientPort, 4002);
  EXPECT_EQ(r.ClientStation, 501u);
  EXPECT_EQ(r.IPIndex, 0);  // the host kept its index
  EXPECT_EQ(r.Active, 1);
  ASSERT_EQ(zpxNetGetServerConnectionData(5, 2000, 1, &r), 1);
  EXPECT_EQ(r.IPIndex, 1);
  EXPECT_EQ(r.ClientPort, -1);
  EXPECT_STREQ(r.ClientAddressA, "10.0.0.6");
  EXPECT_EQ(zpxNetGetServerConnectionData(4, 2000, 2, &r), 0);
  EXPECT_EQ(zpxNetGetServerConnectionData(9, 2000, 0, &r), 0);
  // A port without a server: 0, and the record stays reset.
  EXPECT_EQ(zpxNetGetServerConnectionData(1, 3000, 0, &r), 0);
  EXPECT_EQ(r.ServerPort, -1);
  EXPECT_EQ(r.ClientAddressA, nullptr);
  // A record too small is left alone; the counts still come.
  ZPX_NGSCDATA small{};
  // This size ends just before Active, four bytes short, so the 77 below must survive both calls.
  small.servSize = int32_t(offsetof(ZPX_NGSCDATA, Active));
  small.ServerPort = 77;
  EXPECT_EQ(zpxNetGetServerConnectionData(1, 2000, 0, &small), 2);
  EXPECT_EQ(zpxNetGetServerConnectionData(4, 2000, 0, &small), 1);
  EXPECT_EQ(small.ServerPort, 77);
  // The 32-bit Active ends the record: held with its four bytes.
  small.servSize = int32_t(offsetof(ZPX_NGSCDATA, Active) + sizeof(int32_t));
  EXPECT_EQ(zpxNetGetServerConnectionData(4, 2000, 0, &small), 1);
  EXPECT_EQ(small.ServerPort, 2000);
  EXPECT_EQ(small.Mode, 4);
  EXPECT_EQ(zpxNetGetServerConnectionData(1, 2000, 0, nullptr), 2);
}

// The index returned counts within the station's own server: 602 was added second but is the first
// on port 2001, so it gives 0, and the record tells which port that is.
TEST_F(NetworkServicesTest, StationLookupByReference) {
  TNetworkPointer s1, s2;
  s1.Set(601);
  s2.Set(602);
  NetworkServersList().AddStation(2000, "a", s1, 1);
  NetworkServersList().AddStation(2001, "b", s2, 2);
  ZPX_NGSCDATA r{};
  r.servSize = sizeof(r);
  EXPECT_EQ(zpxNetGetServerStationConnIndex(4, 0, 0, &r), -1);
  EXPECT_EQ(zpxNetGetServerStationConnIndex(4, 602, 0, &r), 0);
  EXPECT_EQ(r.ServerPort, 2001);
  // The host was added as "b" and comes back in upper case.
  EXPECT_STREQ(r.ClientAddressA, "B");
  EXPECT_EQ(zpxNetGetServerStationConnIndex(5, 601, 0, &r), 0);
  EXPECT_EQ(r.Active, 1);
  EXPECT_EQ(r.ClientPort, -1);
  // The high half must be zero: such a reference names nothing.
  EXPECT_EQ(zpxNetGetServerStationConnIndex(4, 601, 1, &r), -1);
  // Only modes 4 and 5 find a station here; mode 3 gives -1 even for a known one.
  EXPECT_EQ(zpxNetGetServerStationConnIndex(3, 601, 0, &r), -1);
  // The record is optional: the index is returned without it.
  EXPECT_EQ(zpxNetGetServerStationConnIndex(4, 601, 0, nullptr), 0);
}

}  // namespace
