// The network connections list: shared entries, reused numbers, the calls
// into blocks in the network modes, the notices to the window, queued data,
// routing of received packets, and the servers list.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "net_test_support.h"
#include "network/network_conn_list.h"
#include "network/network_servers_list.h"

namespace {

class NetworkConnListTest : public ::testing::Test {
 protected:
  void SetUp() override { List.SetWindow(&Window); }
  void TearDown() override {
    // TearDown runs before the members are destroyed, so the entries go while the blocks, window
    // and recorder they refer to still exist. The global queue outlives the test; packets left in
    // it would upset the counts of a later one.
    List.Clear();
    NetworkGlobalQueue().Clear();
  }
  TNetRecordingCalls Calls;
  TNetRecordingWindow Window;
  TNetworkConnList List;
  TNetTestBlock A{"A"}, B{"B"}, C{"C"};
};

// A server entry is keyed by port and channel. The receive flag is not part of the key, so A as
// receiver and B as sender share one entry.
TEST_F(NetworkConnListTest, SameServerPortAndChannelShareOneEntryUntilBothClose) {
  const int32_t a = List.AddServer(1024, "_ch", true, &A);
  const int32_t b = List.AddServer(1024, "_ch", false, &B);
  EXPECT_EQ(a, b);
  EXPECT_NE(List.AddServer(1024, "_other", true, &C), a);
  EXPECT_NE(List.AddServer(1025, "_ch", true, &C), a);
  // Four registrations give four notices although there are three entries: joining an existing
  // entry is announced too.
  EXPECT_EQ(Window.CountOf(kNetNoticeBlockRegistered), 4);
  List.CloseForBlock(a, &A);
  ASSERT_NE(List.Get(a), nullptr);
  List.CloseForBlock(a, &B);
  EXPECT_EQ(List.Get(a), nullptr);
  EXPECT_EQ(Window.CountOf(kNetNoticeEntryDeleted), 1);
}

TEST_F(NetworkConnListTest, ABlockRegisteredTwiceClosesTwice) {
  const int32_t i = List.AddClient("host", 1024, true, &A, "_c");
  // Registrations are counted, not merged: A now stands in the entry twice, and each close takes
  // one away.
  EXPECT_EQ(List.AddClient("host", 1024, true, &A, "_c"), i);
  List.CloseForBlock(i, &A);
  ASSERT_NE(List.Get(i), nullptr);
  List.CloseForBlock(i, &A);
  EXPECT_EQ(List.Get(i), nullptr);
}

TEST_F(NetworkConnListTest, DeletedNumberGoesToTheNextEntry) {
  const int32_t first = List.AddServer(1, "_a", true, &A);
  const int32_t second = List.AddServer(2, "_a", true, &B);
  const int32_t third = List.AddServer(3, "_a", true, &C);
  // Leaves a hole in the middle. Closing the gap would shift the third entry to another number
  // while its block still uses the old one.
  List.CloseForBlock(second, &B);
  EXPECT_EQ(List.Get(second), nullptr);
  // The other numbers stay.
  EXPECT_EQ(List.Get(first)->Port, 1);
  EXPECT_EQ(List.Get(third)->Port, 3);
  // The hole is filled before the list grows, even though the old entry was a server and the new
  // one is a client.
  EXPECT_EQ(List.AddClient("h", 9, true, &B, "_z"), second);
  // Empty places at the end are dropped.
  List.CloseForBlock(third, &C);
  EXPECT_EQ(List.Count(), 2);
}

TEST_F(NetworkConnListTest, ServerOnAnAttachedPortGetsItsSideAtOnce) {
  const int32_t first = List.AddServer(1024, "_a", true, &A);
  // Set by hand, as if port 1024 were already attached. The next server entry on that port has to
  // take over the 3, although its channel differs.
  List.Get(first)->SideIndex = 3;
  const int32_t second = List.AddServer(1024, "_b", true, &B);
  EXPECT_EQ(List.Get(second)->SideIndex, 3);
  // A new client entry always starts without a side.
  const int32_t client = List.AddClient("h", 1024, true, &C, "_a");
  List.Get(client)->SideIndex = 4;
  // Same host and port as the entry with side 4, yet the new client starts at -1, unlike the
  // server entry above.
  EXPECT_EQ(List.Get(List.AddClient("h", 1024, true, &C, "_b"))->SideIndex, -1);
  int32_t side = -1;
  // No entry has this channel, so the result is -1, but the side is still reported from another
  // entry for the same host and port.
  EXPECT_EQ(List.FindClient("h", 1024, &side, "_none"), -1);
  EXPECT_EQ(side, 4);
  EXPECT_TRUE(List.HasServerOnPort(1024));
  EXPECT_FALSE(List.HasServerOnPort(1));
  EXPECT_TRUE(List.HasClientFor("h", 1024));
  // Host names are compared with regard to case.
  EXPECT_FALSE(List.HasClientFor("H", 1024));
}

TEST_F(NetworkConnListTest, ConnectingAndLosingCallsTheBlocks) {
  const int32_t i = List.AddClient("h", 1, true, &A, "_ch");
  List.AddClient("h", 1, false, &B, "_ch");
  TNetworkConnection* e = List.Get(i);
  // Moves the blocks from the waiting lists to the active ones and calls each of them with mode
  // 300.
  e->ConnectBlocks(i);
  EXPECT_EQ(Calls.Modes(), (std::vector<int32_t>{300, 300}));
  EXPECT_EQ(Calls.Calls[0].Block, &A);
  // The entry stores `_ch`; the block is given the name without its prefix.
  EXPECT_EQ(Calls.Calls[0].Channel, "ch");
  EXPECT_EQ(Calls.Calls[0].ConnId, i);
  EXPECT_EQ(e->ActiveReceivers, (std::vector<TBlock*>{&A}));
  EXPECT_EQ(e->ActiveSenders, (std::vector<TBlock*>{&B}));
  // The blocks go back to the waiting lists and the entry stays, so a later connect can call them
  // again.
  e->DisconnectBlocks(i, true);
  ASSERT_EQ(Calls.Modes(), (std::vector<int32_t>{300, 300, 301, 301}));
  EXPECT_EQ(Calls.Calls[2].Value, 1);  // lost: by server
  EXPECT_EQ(e->WaitingReceivers, (std::vector<TBlock*>{&A}));
}

TEST_F(NetworkConnListTest, ClosingTheLastReceiverOfAnAttachedClientAsksToUpdateModes) {
  const int32_t i = List.AddClient("h", 1, true, &A, "_ch");
  List.AddClient("h", 1, false, &B, "_ch");
  List.Get(i)->SideIndex = 2;
  List.Get(i)->ConnectBlocks(i);
  // Drops the two connect calls, so that the checks below see what the close alone causes.
  Calls.Calls.clear();
  List.CloseForBlock(i, &A);
  // The active block is told at once; the sender keeps the entry.
  EXPECT_EQ(Calls.Modes(), (std::vector<int32_t>{301}));
  // A 0 here means the block closed the connection itself; a lost connection is recorded as 1.
  EXPECT_EQ(Calls.Calls[0].Value, 0);
  ASSERT_EQ(Window.CountOf(kNetNoticeReceiversGone), 1);
  // LParam carries the side whose modes need updating, the 2 set above.
  EXPECT_EQ(Window.Posted.back().LParam, 2);
  ASSERT_NE(List.Get(i), nullptr);
  // Without a side nothing is posted.
  const int32_t j = List.AddClient("h", 2, true, &C, "_x");
  // The sender keeps this second entry alive as well, so the missing side is the one difference
  // from the case above.
  List.AddClient("h", 2, false, &B, "_x");
  List.CloseForBlock(j, &C);
  EXPECT_EQ(Window.CountOf(kNetNoticeReceiversGone), 1);
  // Out of range and empty slots do nothing.
  List.CloseForBlock(99, &A);
  List.CloseForBlock(-1, &A);
}

TEST_F(NetworkConnListTest, DeletedBlockIsCalledBeforeItsEntryGoes) {
  auto doomed = std::make_unique<TNetTestBlock>("Doomed");
  // The program's list forgets deleted blocks by itself.
  TNetworkConnList& list = NetworkConnList();
  list.SetWindow(&Window);
  const int32_t i = list.AddServer(7000, "_d", true, doomed.get());
  // Registered twice, but one deletion removes both registrations and the entry, where
  // CloseForBlock would take two calls.
  list.AddServer(7000, "_d", true, doomed.get());
  list.Get(i)->ConnectBlocks(i);
  Calls.Calls.clear();
  // Saved because reset() clears the owner. After the deletion the address may be compared but not
  // dereferenced.
  TBlock* gone = doomed.get();
  doomed.reset();
  ASSERT_EQ(Calls.Modes(), (std::vector<int32_t>{301}));
  EXPECT_EQ(Calls.Calls[0].Block, gone);
  EXPECT_EQ(Calls.Calls[0].Channel, "d");
  EXPECT_EQ(list.Get(i), nullptr);
  // This list outlives the test and Window does not, so the pointer must be withdrawn before the
  // test returns.
  list.SetWindow(nullptr);
}

TEST(NetworkConnection, ChannelTextsDropTheStoredPrefixInBothForms) {
  const struct {
    std::string stored;
    std::string utf8;
    std::u16string wide;
  } cases[] = {{"", "", u""}, {"_", "", u""}, {"_a", "a", u"a"}, {"_Канал 1", "Канал 1", u"Канал 1"}};
  // An empty name and a bare `_` both give an empty text. The stored name is printed on failure to
  // show which row broke.
  for (const auto& c : cases) {
    TNetworkConnection connection;
    connection.Channel = c.stored;
    EXPECT_EQ(connection.ChannelTextA(), c.utf8) << c.stored;
    EXPECT_EQ(connection.ChannelTextW(), c.wide) << c.stored;
  }
}

TEST_F(NetworkConnListTest, ChannelListsWithAndWithoutPrefix) {
  List.AddClient("h", 1, true, &A, "_one");
  List.AddClient("h", 1, true, &A, "");
  List.AddClient("h", 1, true, &A, "#raw");
  List.AddClient("h", 1, true, &A, "_two");
  List.AddClient("h", 2, true, &A, "_elsewhere");
  List.AddServer(1, "_server", true, &A);
  // With '_' the names that start with it are listed and lose it, so the empty name and `#raw`
  // drop out. With 0 all four come back as stored, the empty one as a blank line between `_one`
  // and `#raw`.
  EXPECT_EQ(List.ListClientChannels("h", 1, '_'), "one\ntwo");
  EXPECT_EQ(List.ListClientChannels("h", 1, 0), "_one\n\n#raw\n_two");
  EXPECT_EQ(List.ListClientChannels("other", 1, '_'), "");
  EXPECT_EQ(List.ListServerChannels(1, '_'), "server");
  TNetworkConnectionDescr d;
  // Number 0 is the first entry added, `_one`, and its description keeps the prefix. 42 lies past
  // the six entries.
  ASSERT_TRUE(List.Describe(0, &d));
  EXPECT_FALSE(d.IsServer);
  EXPECT_EQ(d.Channel, "_one");
  EXPECT_TRUE(d.HasBlocks && d.HasReceivers);
  EXPECT_FALSE(List.Describe(42, &d));
}

TEST_F(NetworkConnListTest, SendingQueuesByEntryKind) {
  const int32_t client = List.AddClient("h", 1, true, &A, "_c");
  const int32_t server = List.AddServer(1, "_s", true, &B);
  const TNetworkPointer none;
  // A server entry without a side refuses; a client entry keeps the data.
  EXPECT_EQ(List.SendData(server, 0, none, none, &B, 0, nullptr, "x", 1), 0);
  // Flag 1 marks the data as replaceable. The entry has no side yet, so the packets wait in its
  // own Outgoing queue.
  EXPECT_EQ(List.SendData(client, 1, none, none, &A, 0, nullptr, "old", 1), 1);
  EXPECT_EQ(List.SendData(client, 1, none, none, &A, 0, nullptr, "new", 1), 1);
  EXPECT_EQ(List.SendData(client, 1, none, none, &A, 0, nullptr, "newest", 1), 1);
  TNetworkQueue& held = List.Get(client)->Outgoing;
  // The first stays at the head; the later replaceable data replaced each other.
  ASSERT_EQ(held.Count(), 2);
  TNetworkBlockDataPacketDescr d;
  ASSERT_TRUE(held.Tail()->ParseBlockData(&d));
  EXPECT_EQ(std::string(d.Text, size_t(d.TextLength)), "newest");
  // No channel number has been set for this entry, so the packet names its channel. The attached
  // server entry below sends its number, 3, instead.
  EXPECT_TRUE(d.ChannelByName);
  EXPECT_EQ(d.ChannelName, "_c");
  EXPECT_EQ(d.SenderBlock.Resolve(TNetObjectKind::Block), &A);
  EXPECT_EQ(held.Tail()->SendingBlock, &A);
  // Packets held by an entry are not announced to the window.
  EXPECT_EQ(Window.CountOf(kNetNoticePacketQueued), 0);
  // Attached: the packet goes to the program's queue and the window hears.
  List.Get(server)->SideIndex = 5;
  List.Get(server)->ChannelNumber = 3;
  const char bytes[] = {1, 2};
  // The first 2 is the "no reply" flag, the second the size of `bytes`, and 9 is the id.
  EXPECT_EQ(List.SendData(server, 2, none, none, &B, 2, bytes, "", 9), 1);
  ASSERT_EQ(Window.CountOf(kNetNoticePacketQueued), 1);
  EXPECT_EQ(Window.Posted.back().WParam, 5);
  TNetworkPacket* packet = Window.Posted.back().Packet;
  // The notice and the global queue refer to the same packet, not to copies.
  ASSERT_EQ(packet, NetworkGlobalQueue().Tail());
  ASSERT_TRUE(packet->ParseBlockData(&d));
  EXPECT_EQ(d.ChannelId, 3);
  EXPECT_FALSE(d.ChannelByName);
  EXPECT_TRUE(d.NoReply);
  EXPECT_EQ(d.BufferSize, 2);
  // Without a window, or for no entry, nothing is sent.
  EXPECT_EQ(List.SendData(77, 0, none, none, &B, 0, nullptr, "", 0), 0);
  List.SetWindow(nullptr);
  EXPECT_EQ(List.SendData(server, 0, none, none, &B, 0, nullptr, "", 0), 0);
}

TEST_F(NetworkConnListTest, DataSentFasterThanTheMainThreadTakesThemWaitOnce) {
  const int32_t server = List.AddServer(1, "_s", true, &B);
  const int32_t other = List.AddServer(2, "_t", true, &C);
  List.Get(server)->SideIndex = 5;
  List.Get(other)->SideIndex = 6;
  const TNetworkPointer none;
  // The parsed text is not terminated, so its length must be used. A null or unreadable packet
  // gives "?", which matches no expected text.
  auto text = [](const TNetworkPacket* p) {
    TNetworkBlockDataPacketDescr d;
    return p && p->ParseBlockData(&d) ? std::string(d.Text, size_t(d.TextLength)) : "?";
  };
  // Replaceable data of one block and id, sent many times before the main
  // thread takes the first: one packet waits, with the newest data.
  for (int i = 0; i < 10000; ++i)
    ASSERT_EQ(List.SendData(server, 1, none, none, &B, 0, nullptr, std::to_string(i), 7), 1);
  // The first send posts the notice; the other 9999 rewrite the packet it named, so `first` stays
  // valid and reads "9999".
  ASSERT_EQ(Window.CountOf(kNetNoticePacketQueued), 1);
  ASSERT_EQ(NetworkGlobalQueue().Count(), 1);
  TNetworkPacket* first = Window.Posted.back().Packet;
  EXPECT_EQ(text(first), "9999");
  // Header bytes 3 and 4 are the low bytes of the announced length, after the two start bytes and
  // the type. The text grew from "0" to "9999", so the rewrite must update them too.
  EXPECT_EQ(first->Length(), int32_t(first->HeaderBytes()[3]) | first->HeaderBytes()[4] << 8);
  // Another id, another side, data that are not replaceable: each waits.
  EXPECT_EQ(List.SendData(server, 1, none, none, &B, 0, nullptr, "id 8", 8), 1);
  EXPECT_EQ(List.SendData(other, 1, none, none, &C, 0, nullptr, "side 6", 7), 1);
  EXPECT_EQ(List.SendData(server, 0, none, none, &B, 0, nullptr, "kept a", 7), 1);
  EXPECT_EQ(List.SendData(server, 0, none, none, &B, 0, nullptr, "kept b", 7), 1);
  // One notice for the first packet and one for each of the four sends above.
  EXPECT_EQ(Window.CountOf(kNetNoticePacketQueued), 5);
  EXPECT_EQ(NetworkGlobalQueue().Count(), 5);
  EXPECT_EQ(text(first), "9999");
  // Once the main thread took a packet, newer data wait in a packet of
  // their own.
  NetworkGlobalQueue().Unlink(first);
  EXPECT_EQ(List.SendData(server, 1, none, none, &B, 0, nullptr, "later", 7), 1);
  EXPECT_EQ(Window.CountOf(kNetNoticePacketQueued), 6);
  EXPECT_EQ(text(first), "9999");
  EXPECT_EQ(text(NetworkGlobalQueue().Tail()), "later");
  // Once unlinked, the packet is out of reach of the queue's Clear() in TearDown, so the test has
  // to delete it.
  delete first;
}

TEST_F(NetworkConnListTest, DeliveringData) {
  const int32_t i = List.AddServer(1, "_s", true, &A);
  List.AddServer(1, "_s", true, &B);
  List.AddServer(1, "_s", false, &C);
  TNetworkConnection* e = List.Get(i);
  TNetworkBlockDataPacketDescr d;
  d.Text = "t";
  d.TextLength = 1;
  d.Id = 4;
  const TNetworkPointer none;
  // A broadcast with no active receivers counts as delivered.
  EXPECT_TRUE(e->DeliverData(i, d, none, nullptr));
  EXPECT_TRUE(Calls.Calls.empty());
  e->ConnectBlocks(i);
  Calls.Calls.clear();
  // Every active receiver but the excluded one.
  EXPECT_TRUE(e->DeliverData(i, d, none, &A));
  ASSERT_EQ(Calls.Modes(), (std::vector<int32_t>{302}));
  EXPECT_EQ(Calls.Calls[0].Block, &B);
  EXPECT_EQ(Calls.Calls[0].Text, "t");
  EXPECT_EQ(Calls.Calls[0].Value, 4);
  // A target among the active senders is reached.
  TNetworkPointer toC;
  toC.SetObject(&C, TNetObjectKind::Block);
  EXPECT_TRUE(e->DeliverData(i, d, toC, nullptr));
  EXPECT_EQ(Calls.Calls.back().Block, &C);
  // A block not registered here, an id of another kind, an id nobody has and
  // a reference with its high bytes set are all refused.
  TNetTestBlock stranger("Stranger");
  TNetworkPointer toStranger, otherKind;
  toStranger.SetObject(&stranger, TNetObjectKind::Block);
  int frame = 0;
  // The address of a plain int serves as an object of a kind other than Block, which DeliverData
  // must not take for a block.
  otherKind.SetObject(&frame, TNetObjectKind::ServerFrame);
  // The last reference below is C's id with bit 40 set as well; a lookup that dropped the high
  // bits would reach C and add a call.
  const size_t before = Calls.Calls.size();
  for (const TNetworkPointer& bad :
       {toStranger, otherKind, TNetworkPointer::FromValue(0xFFFFFF00u),
        TNetworkPointer::FromValue(uint64_t(toC.Get()) | (uint64_t(1) << 40))})
    EXPECT_FALSE(e->DeliverData(i, d, bad, nullptr));
  EXPECT_EQ(Calls.Calls.size(), before);
  // The id given to `frame` must not outlast this local variable.
  ForgetNetObject(&frame);
}

TEST_F(NetworkConnListTest, AcceptsAndErrorsReachOnlyActiveBlocks) {
  const int32_t i = List.AddServer(1, "_s", true, &A);
  List.AddServer(1, "_s", false, &B);
  TNetworkConnection* e = List.Get(i);
  TNetworkBlockDataPacketDescr d;
  // An accept goes back to the block that sent the data, so B, a sender, is the one to be told.
  d.SenderBlock.SetObject(&B, TNetObjectKind::Block);
  d.Id = 12;
  const TNetworkPointer none;
  e->DeliverAccept(i, d);
  e->ReportErrorToBlock(i, &A, none, none);
  EXPECT_TRUE(Calls.Calls.empty());  // still waiting
  e->ConnectBlocks(i);
  Calls.Calls.clear();
  e->DeliverAccept(i, d);
  e->ReportErrorByPointer(i, d.SenderBlock, none, none);
  e->ReportErrorToAll(i, 6, none, none);
  // In order: the accept to B with id 12, the error by pointer to B, then the error for all, which
  // reaches A but not the sender B.
  ASSERT_EQ(Calls.Modes(), (std::vector<int32_t>{304, 303, 303}));
  EXPECT_EQ(Calls.Calls[0].Block, &B);
  EXPECT_EQ(Calls.Calls[0].Value, 12);
  // ReportErrorByPointer is given no code; the block receives 1.
  EXPECT_EQ(Calls.Calls[1].Value, 1);
  EXPECT_EQ(Calls.Calls[2].Block, &A);  // receivers only
  EXPECT_EQ(Calls.Calls[2].Value, 6);
}

TEST_F(NetworkConnListTest, FindingTheEntryOfAReceivedPacket) {
  const int32_t waiting = List.AddClient("h", 1, true, &A, "_a");
  const int32_t active = List.AddClient("h", 1, true, &B, "_a");
  ASSERT_EQ(waiting, active);  // same entry
  const int32_t other = List.AddClient("h", 1, true, &C, "_b");
  for (int32_t i : {active, other}) {
    List.Get(i)->SideIndex = 1;
    List.Get(i)->ConnectBlocks(i);
  }
  // Channel numbers are matched within a side, and both entries were put on side 1 above.
  List.Get(active)->ChannelNumber = 0;
  List.Get(other)->ChannelNumber = 1;
  int32_t remembered = -1;
  // Number 1 on side 1 is found without a name, and its index is stored in `remembered` for the
  // next packet.
  EXPECT_EQ(List.FindForPacket(1, "", &remembered, 1, false), List.Get(other));
  EXPECT_EQ(remembered, other);
  // By name only when names are allowed.
  EXPECT_EQ(List.FindForPacket(-1, "_a", &remembered, 1, false), nullptr);
  EXPECT_EQ(List.FindForPacket(-1, "_a", &remembered, 1, true), List.Get(active));
  // Another side finds nothing; a stale remembered index is dropped.
  remembered = other;
  // Number 0 exists, but on side 1. The failed search also resets the index to -1, so the next
  // call does not start from a wrong entry.
  EXPECT_EQ(List.FindForPacket(0, "", &remembered, 2, false), nullptr);
  EXPECT_EQ(remembered, -1);
}

TEST(NetworkServersList, HostsKeepTheirIndexWhenTheyLeaveAndComeBack) {
  TNetworkServersList servers;
  TNetworkPointer s1, s2, s3;
  s1.Set(101);
  s2.Set(102);
  s3.Set(103);
  servers.AddStation(1024, "10.0.0.5", s1, 4000);
  servers.AddStation(1024, "fe80::1", s2, 4001);
  // The repeat must add neither a station nor a client, which the two sizes of 2 below confirm.
  servers.AddStation(1024, "fe80::1", s2, 4001);  // already there
  TNetworkServerInfo* info = servers.Find(1024);
  ASSERT_NE(info, nullptr);
  ASSERT_EQ(info->Stations.size(), 2u);
  ASSERT_EQ(info->Clients.size(), 2u);
  // The address is kept in upper case, whatever form it was added in.
  EXPECT_EQ(info->Clients[1].Address.GetUtf8(), "FE80::1");
  servers.RemoveStation(1024, "10.0.0.5", 4000);
  // Leaving clears Present but keeps the client's place, so the other host stays at index 1.
  ASSERT_EQ(info->Clients.size(), 2u);
  EXPECT_FALSE(info->Clients[0].Present);
  EXPECT_TRUE(info->Clients[1].Present);
  // The same host returns with a new station and port, and takes up its old client place 0.
  servers.AddStation(1024, "10.0.0.5", s3, 4002);
  EXPECT_TRUE(info->Clients[0].Present);
  EXPECT_EQ(info->Stations.back().ClientIndex, 0);
  // The first station is gone, so the list holds s2 and then s3, which puts s3 at 1. An empty
  // reference matches no station.
  EXPECT_EQ(info->FindConnectionOfStation(s3), 1);
  EXPECT_EQ(info->FindConnectionOfStation(TNetworkPointer()), -1);
  EXPECT_EQ(servers.Find(1), nullptr);
}

}  // namespace
