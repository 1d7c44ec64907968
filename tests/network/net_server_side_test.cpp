// The TCP server side with raw clients on the loopback address: the greeting
// rule, channel numbering shared by clients, routing of block data between
// clients and local blocks, the notice for an unknown local block, the
// whitelist with normalised addresses, peers that flood, go quiet or come
// in a burst, and a client side of this program exchanging data with the
// server side over a real connection.

#include <gtest/gtest.h>
#include <sys/time.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "execution/calc_run_state.h"
#include "execution/scheme_lock.h"
#include "execution/sync_actions.h"

#include "foundation/installed_slot.h"
#include "net_tcp_test_client.h"
#include "net_tcp_test_server.h"
#include "net_test_support.h"
#include "net_wire_test_helpers.h"
#include "network/net_client_side.h"
#include "network/net_manager.h"
#include "network/net_server_side.h"
#include "network/net_tcp_listener.h"
#include "network/network_conn_list.h"
#include "network/network_servers_list.h"
#include "network/network_settings.h"
#include "platform/file_time.h"

namespace {

std::vector<uint8_t> NetRequestWire(const std::string& name, bool receive) {
  return NetGrantWire(-1, name, receive);
}

std::vector<uint8_t> NetDataWire(int32_t channel, const std::string& text,
                                 const TNetworkPointer& destStation = TNetworkPointer(),
                                 const TNetworkPointer& destBlock = TNetworkPointer()) {
  TNetworkBlockDataPacketDescr d;
  d.ChannelId = channel;
  d.SenderBlock.Set(501);
  d.Text = text.c_str();
  d.TextLength = static_cast<int32_t>(text.size());
  d.NoReply = true;
  d.DestStation = destStation;
  d.DestBlock = destBlock;
  TNetworkPacket p;
  p.MakeBlockData(d);
  return NetWire(p);
}

class NetServerSideTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Saved = CurrentNetworkSettings();
    TNetworkSettings s = Saved;
    s.AllowUDP = false;
    s.ConnRetry = 1;
    SetNetworkSettings(s);
    Manager.ServerBindAddress = "127.0.0.1";
    NetworkConnList().SetWindow(&Manager);
  }
  void TearDown() override {
    TNetServerSide::TickSource = &TickCount32;
    NetworkConnList().SetWindow(nullptr);
    NetworkConnList().Clear();
    NetworkGlobalQueue().Clear();
    SetNetworkSettings(Saved);
  }
  // A server entry on a port the system chooses, with `block` receiving on
  // `channel`; the server side made for it.
  TNetServerSide* StartServer(TBlock* block, const std::string& channel) {
    Entry = NetworkConnList().AddServer(0, channel, true, block);
    EXPECT_TRUE(WaitNetCondition(nullptr, [&] { return Manager.GetConnection(0) != nullptr; }));
    auto* side = static_cast<TNetServerSide*>(Manager.GetConnection(0)->Side.get());
    EXPECT_TRUE(side->Listening());
    return side;
  }
  // A raw client that has greeted the server and been greeted back.
  std::unique_ptr<TNetTcpTestClient> Greeted(TNetServerSide* side, const std::string& from = {}) {
    auto client = std::make_unique<TNetTcpTestClient>("127.0.0.1", side->Port(), from);
    EXPECT_TRUE(client->Connected);
    client->Send(NetTextWire(TNetClientSide::kClientGreeting));
    EXPECT_TRUE(WaitNetCondition(nullptr, [&] {
      client->Poll();
      return side->Events.Holds("Получено подтверждение от клиента") &&
             NetPacketsOf(client->Received).size() >= 2;
    }));
    return client;
  }
  // Requests `name` and waits for the grant; its number.
  int32_t Request(TNetTcpTestClient& client, const std::string& name, bool receive) {
    client.Received.clear();
    client.Send(NetRequestWire(name, receive));
    int32_t number = -1;
    EXPECT_TRUE(WaitNetCondition(nullptr, [&] {
      client.Poll();
      const auto packets = NetPacketsOf(client.Received);
      const auto grants = NetPacketsOfType(packets, kNetPacketChannel);
      std::string granted;
      bool mode = false;
      return !grants.empty() && grants[0]->ParseChannel(&number, &granted, &mode);
    })) << NetEventsText();
    return number;
  }

  std::string NetEventsText() {
    std::string text;
    if (TNetManagerConnection* c = Manager.GetConnection(0))
      for (const std::string& line : c->Side->Events.Items()) text += line + "\n";
    return text;
  }

  TNetworkSettings Saved;
  TNetRecordingCalls Calls;
  TNetManager Manager;
  TNetTestBlock Local{"Local"}, Remote{"Remote"};
  int32_t Entry = -1;
};

TEST(NetPeerAddresses, NormalisedForTheWhiteList) {
  const struct {
    const char* Address;
    const char* Normalised;
  } cases[] = {{"10.0.0.5", "10.0.0.5"},
               {"::ffff:10.0.0.5", "10.0.0.5"},
               {"::FFFF:10.0.0.5", "10.0.0.5"},
               {" 10.0.0.5 ", "10.0.0.5"},
               {"fe80::1", "FE80::1"},
               {"::1", "::1"}};
  for (const auto& c : cases) EXPECT_EQ(NormalizedPeerAddress(c.Address), c.Normalised) << c.Address;
  const struct {
    const char* List;
    const char* Address;
    bool Holds;
  } lists[] = {{"10.0.0.5", "::ffff:10.0.0.5", true},
               {"10.0.0.5", "10.0.0.7", false},
               {"10.0.0.7, 10.0.0.5", "10.0.0.5", true},
               {"\"10.0.0.5\"", "10.0.0.5", true},
               {"", "10.0.0.5", false},
               {"fe80::1", "FE80::1", true}};
  for (const auto& c : lists)
    EXPECT_EQ(WhiteListHolds(c.List, c.Address), c.Holds) << c.List << " / " << c.Address;
}

TEST_F(NetServerSideTest, AClientWhoseFirstPacketIsARequestIsClosed) {
  TNetServerSide* side = StartServer(&Local, "_A");
  TNetTcpTestClient client("127.0.0.1", side->Port());
  client.Send(NetRequestWire("_A", true));
  ASSERT_TRUE(WaitNetCondition(nullptr, [&] {
    client.Poll();
    return client.Closed;
  }));
  EXPECT_TRUE(side->Events.Holds("127.0.0.1:" + std::to_string(client.LocalPort) +
                                 " :Ошибка - неверные данные от клиента"));
  // Only the server's greeting went out.
  const auto packets = NetPacketsOf(client.Received);
  ASSERT_EQ(packets.size(), 1u);
  std::string text;
  ASSERT_TRUE(packets[0]->ParseText(&text));
  EXPECT_EQ(text, "ZPX server ready");
}

TEST_F(NetServerSideTest, ClientsAskingForOneNameShareItsNumber) {
  TNetServerSide* side = StartServer(&Local, "_A");
  auto first = Greeted(side);
  auto second = Greeted(side);
  const int32_t a = Request(*first, "_B", true);
  const int32_t b = Request(*second, "_B", false);
  EXPECT_EQ(a, b);
  // The local block's _A took number 0.
  EXPECT_EQ(a, 1);
  EXPECT_EQ(side->ChannelLines(), (std::vector<std::string>{"A (#0)", "B (#1)"}));
  EXPECT_EQ(side->ClientLines().size(), 2u);
}

TEST_F(NetServerSideTest, BroadcastsReachReceivingClientsAndLocalBlocksButNotTheSender) {
  TNetServerSide* side = StartServer(&Local, "_A");
  auto a = Greeted(side);
  auto b = Greeted(side);
  auto c = Greeted(side);
  ASSERT_EQ(Request(*a, "_A", true), 0);
  ASSERT_EQ(Request(*b, "_A", true), 0);
  ASSERT_EQ(Request(*c, "_A", false), 0);  // c only sends on _A
  a->Received.clear();
  b->Received.clear();
  c->Received.clear();
  a->Send(NetDataWire(0, "from a"));
  ASSERT_TRUE(WaitNetCondition(nullptr, [&] {
    b->Poll();
    return NetCountOfType(b->Received, kNetPacketBlockData) > 0 &&
           !Calls.Calls.empty();
  }));
  const auto atBPackets = NetPacketsOf(b->Received);
  const auto atB = NetPacketsOfType(atBPackets, kNetPacketBlockData);
  TNetworkBlockDataPacketDescr d;
  ASSERT_TRUE(atB[0]->ParseBlockData(&d));
  EXPECT_EQ(std::string(d.Text, size_t(d.TextLength)), "from a");
  EXPECT_FALSE(d.SenderStation.IsNull());  // the server names the sending client
  EXPECT_EQ(Calls.Calls.back().Mode, 302);
  EXPECT_EQ(Calls.Calls.back().Block, &Local);
  EXPECT_EQ(Calls.Calls.back().Text, "from a");
  // A round trip through a and c shows nothing else came to them.
  a->Send(NetRequestWire("_Z", true));
  c->Send(NetRequestWire("_Z", true));
  ASSERT_TRUE(WaitNetCondition(nullptr, [&] {
    a->Poll();
    c->Poll();
    return NetCountOfType(a->Received, kNetPacketChannel) > 0 &&
           NetCountOfType(c->Received, kNetPacketChannel) > 0;
  }));
  EXPECT_TRUE(NetCountOfType(a->Received, kNetPacketBlockData) == 0);
  EXPECT_TRUE(NetCountOfType(c->Received, kNetPacketBlockData) == 0);
}

TEST_F(NetServerSideTest, DataForAnUnknownLocalBlockComesBackAsANotice) {
  TNetServerSide* side = StartServer(&Local, "_A");
  auto a = Greeted(side);
  ASSERT_EQ(Request(*a, "_A", true), 0);
  a->Received.clear();
  TNetworkPointer server, nobody;
  server.SetObject(side, TNetObjectKind::ServerFrame);
  nobody.Set(0x7FFFFFF0);
  a->Send(NetDataWire(0, "lost", server, nobody));
  ASSERT_TRUE(WaitNetCondition(nullptr, [&] {
    a->Poll();
    return NetCountOfType(a->Received, kNetPacketUndelivered) > 0;
  }));
  TNetworkBlockDataPacketDescr notice;
  const auto atA = NetPacketsOf(a->Received);
  ASSERT_TRUE(NetPacketsOfType(atA, kNetPacketUndelivered)[0]->ParseUndelivered(&notice));
  EXPECT_EQ(notice.ChannelId, 0);
  EXPECT_TRUE(notice.DestBlock.SameAs(nobody));
  EXPECT_TRUE(Calls.Calls.empty() || Calls.Calls.back().Mode != 302);
}

TEST_F(NetServerSideTest, WhiteListRefusesUnlistedClientsAndRecheckClosesEveryOne) {
  TNetworkSettings s = CurrentNetworkSettings();
  s.WhiteListOn = true;
  s.WhiteList = "10.0.0.5";
  SetNetworkSettings(s);
  TNetServerSide* side = StartServer(&Local, "_A");
  TNetTcpTestClient refused("127.0.0.1", side->Port());
  refused.Send(NetTextWire(TNetClientSide::kClientGreeting));
  refused.Send(NetDataWire(0, "never"));
  ASSERT_TRUE(WaitNetCondition(nullptr, [&] {
    refused.Poll();
    return refused.Closed;
  }));
  EXPECT_TRUE(refused.Received.empty());
  EXPECT_TRUE(side->Events.Holds("Клиент 127.0.0.1 отсутствует в списке разрешенных"));
  EXPECT_TRUE(side->ClientLines().empty());
  EXPECT_EQ(Calls.Modes(), (std::vector<int32_t>{300}));  // the local block's connect only

  // Listed (as its plain IPv4 form), two clients come in; taken off the list,
  // both are closed in one pass.
  s.WhiteList = "10.0.0.5,127.0.0.1";
  SetNetworkSettings(s);
  auto a = Greeted(side);
  auto b = Greeted(side);
  ASSERT_EQ(side->ClientLines().size(), 2u);
  s.WhiteList = "10.0.0.5";
  SetNetworkSettings(s);
  Manager.SettingsChanged();
  ASSERT_TRUE(WaitNetCondition(nullptr, [&] {
    a->Poll();
    b->Poll();
    return a->Closed && b->Closed;
  }));
  EXPECT_TRUE(side->ClientLines().empty());
}

TEST_F(NetServerSideTest, AnIpv4MappedPeerIsTakenAsItsIpv4Address) {
  TNetworkSettings s = CurrentNetworkSettings();
  s.WhiteListOn = true;
  s.WhiteList = "127.0.0.1";
  SetNetworkSettings(s);
  // Listening for both families: an IPv4 client arrives as ::ffff:127.0.0.1.
  Manager.ServerBindAddress = "::";
  TNetServerSide* side = StartServer(&Local, "_A");
  auto client = Greeted(side);
  ASSERT_EQ(side->ClientLines().size(), 1u);
  EXPECT_EQ(side->ClientLines()[0].rfind("127.0.0.1:", 0), 0u);
  TNetworkServerInfo* info = NetworkServersList().Find(side->Port());
  ASSERT_NE(info, nullptr);
  ASSERT_EQ(info->Stations.size(), 1u);
}

TEST_F(NetServerSideTest, AClientSideOfThisProgramExchangesDataWithTheServerSide) {
  TNetServerSide* side = StartServer(&Local, "_A");
  const int32_t remote =
      NetworkConnList().AddClient("127.0.0.1", side->Port(), true, &Remote, "_A");
  ASSERT_TRUE(WaitNetCondition(nullptr, [&] {
    TNetClientSide* client = Manager.ClientSide(1);
    return client && client->ChannelLines().size() == 1;
  }));
  Calls.Calls.clear();
  // Client to server: the server's block hears it.
  ASSERT_EQ(NetworkConnList().SendData(remote, 2, TNetworkPointer(), TNetworkPointer(), &Remote, 2,
                                       "up", "", 1),
            1);
  ASSERT_TRUE(WaitNetCondition(nullptr, [&] { return !Calls.Calls.empty(); }));
  EXPECT_EQ(Calls.Calls[0].Block, &Local);
  EXPECT_EQ(Calls.Calls[0].Bytes, "up");
  // Server to client.
  Calls.Calls.clear();
  ASSERT_EQ(NetworkConnList().SendData(Entry, 2, TNetworkPointer(), TNetworkPointer(), &Local, 4,
                                       "down", "", 2),
            1);
  ASSERT_TRUE(WaitNetCondition(nullptr, [&] { return !Calls.Calls.empty(); }));
  EXPECT_EQ(Calls.Calls[0].Block, &Remote);
  EXPECT_EQ(Calls.Calls[0].Bytes, "down");
}

// A greeted peer sends one block-data packet of 300 zero bytes (channel 0,
// which it never asked for) and leaves: its data reach nobody, and a real
// sender is served afterwards as before.
TEST_F(NetServerSideTest, DataOnAChannelNeverAskedForIsRefusedAndOthersGoOn) {
  TNetServerSide* side = StartServer(&Local, "_A");
  auto listener = Greeted(side);
  ASSERT_EQ(Request(*listener, "_A", true), 0);
  listener->Received.clear();
  Calls.Calls.clear();
  {
    auto stray = Greeted(side);
    std::vector<uint8_t> packet = {0x55, 0xAA, kNetPacketBlockData, 44, 1, 0, 0, 44, 1, 0, 0};
    packet.resize(packet.size() + 300, 0);
    stray->Send(packet);
    ASSERT_TRUE(WaitNetCondition(nullptr, [&] {
      stray->Poll();
      return stray->Closed;
    }));
    EXPECT_TRUE(side->Events.Holds("127.0.0.1:" + std::to_string(stray->LocalPort) +
                                   " :Ошибка в принятых данных блока"));
  }
  EXPECT_TRUE(Calls.Calls.empty());
  // A sender that asked for the channel, and one that names it in its data.
  auto sender = Greeted(side);
  ASSERT_EQ(Request(*sender, "_A", false), 0);
  sender->Send(NetDataWire(0, "by number"));
  TNetworkBlockDataPacketDescr d;
  d.ChannelByName = true;
  d.ChannelName = "_A";
  d.Text = "by name";
  d.TextLength = 7;
  d.NoReply = true;
  TNetworkPacket byName;
  byName.MakeBlockData(d);
  auto named = Greeted(side);
  named->Send(NetWire(byName));
  ASSERT_TRUE(WaitNetCondition(nullptr, [&] {
    listener->Poll();
    return Calls.Calls.size() == 2 && NetCountOfType(listener->Received, kNetPacketBlockData) == 2;
  })) << NetEventsText();
  std::vector<std::string> texts;
  for (const auto& call : Calls.Calls) texts.push_back(call.Text);
  std::sort(texts.begin(), texts.end());
  EXPECT_EQ(texts, (std::vector<std::string>{"by name", "by number"}));
  EXPECT_EQ(side->LiveClientCount(), 3);
}

// Peers that never greet announce a large packet and stream it: each is
// closed at the packet's header, so the server holds nothing of it.
TEST_F(NetServerSideTest, BeforeItsGreetingAClientMaySendOnlyAGreetingSizedText) {
  TNetServerSide* side = StartServer(&Local, "_A");
  const struct {
    uint8_t Type;
    uint32_t Announced;
  } cases[] = {{kNetPacketBlockData, 48u << 20}, {kNetPacketBlockData, 26},
               {kNetPacketText, 48u << 20},      {kNetPacketText, 256},
               {kNetPacketUdpInfo, 21},          {9, 0}};
  std::vector<std::unique_ptr<TNetTcpTestClient>> peers;
  for (const auto& c : cases) {
    peers.push_back(std::make_unique<TNetTcpTestClient>("127.0.0.1", side->Port()));
    std::vector<uint8_t> bytes = {0x55, 0xAA, c.Type};
    for (int twice = 0; twice < 2; ++twice)
      for (int i = 0; i < 4; ++i) bytes.push_back(uint8_t(c.Announced >> (8 * i)));
    // What follows the header: as much as the socket takes without a reader.
    bytes.resize(bytes.size() + std::min<uint32_t>(c.Announced, 64u << 10));
    peers.back()->Send(bytes);
  }
  ASSERT_TRUE(WaitNetCondition(nullptr, [&] {
    bool all = true;
    for (auto& peer : peers) {
      peer->Poll();
      all = all && peer->Closed;
    }
    return all;
  })) << NetEventsText();
  for (const auto& peer : peers)
    EXPECT_TRUE(side->Events.Holds("127.0.0.1:" + std::to_string(peer->LocalPort) +
                                   " :Ошибка - неверные данные от клиента"));
  EXPECT_EQ(side->LiveClientCount(), 0);
  EXPECT_EQ(side->ReceiveBytesHeld(), 0u);
  EXPECT_EQ(Calls.Modes(), (std::vector<int32_t>{300}));  // the local block's connect only
}

uint32_t gNetServerNow = 0;
uint32_t NetServerFakeTick() { return gNetServerNow; }

// A peer that connects and never greets gives its place back.
TEST_F(NetServerSideTest, AClientThatDoesNotGreetInTimeIsClosed) {
  gNetServerNow = 5000;
  TNetServerSide::TickSource = &NetServerFakeTick;
  TNetServerSide* side = StartServer(&Local, "_A");
  TNetTcpTestClient silent("127.0.0.1", side->Port());
  ASSERT_TRUE(WaitNetCondition(nullptr, [&] { return side->LiveClientCount() == 1; }));
  auto greeted = Greeted(side);
  gNetServerNow += TNetServerSide::kGreetingWaitMs;
  side->TimerTick();
  EXPECT_EQ(side->LiveClientCount(), 2);
  gNetServerNow += 1;
  side->TimerTick();
  ASSERT_TRUE(WaitNetCondition(nullptr, [&] {
    silent.Poll();
    return silent.Closed;
  }));
  EXPECT_TRUE(side->Events.Holds("127.0.0.1:" + std::to_string(silent.LocalPort) +
                                 " :Превышено время ожидания"));
  EXPECT_EQ(side->LiveClientCount(), 1);
}

TEST_F(NetServerSideTest, ClientsBeyondMaxClientsAreRefusedUntilOneLeaves) {
  TNetworkSettings s = CurrentNetworkSettings();
  s.MaxClients = 2;
  SetNetworkSettings(s);
  TNetServerSide* side = StartServer(&Local, "_A");
  auto a = Greeted(side);
  auto b = Greeted(side);
  // Both work, so neither gives its place to a newcomer.
  EXPECT_EQ(Request(*a, "_A", true), 0);
  EXPECT_EQ(Request(*b, "_A", true), 0);
  TNetTcpTestClient refused("127.0.0.1", side->Port());
  refused.Send(NetTextWire(TNetClientSide::kClientGreeting));
  ASSERT_TRUE(WaitNetCondition(nullptr, [&] {
    refused.Poll();
    return refused.Closed;
  }));
  EXPECT_TRUE(refused.Received.empty());
  EXPECT_TRUE(side->Events.Holds("Отказано в соединении: 127.0.0.1:" +
                                 std::to_string(refused.LocalPort)));
  EXPECT_EQ(side->ClientLines().size(), 2u);
  // One leaves: the next is taken.
  a.reset();
  ASSERT_TRUE(WaitNetCondition(nullptr, [&] { return side->LiveClientCount() == 1; }));
  auto c = Greeted(side);
  EXPECT_EQ(side->ClientLines().size(), 2u);
}

// The record of the client whose socket has the local port `port`.
TNetServerClient* NetClientAt(TNetServerSide* side, int32_t port) {
  for (int32_t i = 0; i < side->ClientCount(); ++i)
    if (!side->Client(i)->Closing && side->Client(i)->RemotePort == port) return side->Client(i);
  return nullptr;
}

// A greeted peer sends delay requests on and on and never reads: the
// replies wait for it up to MaxQueueMB, and then it is closed with a
// notice and its share of the port's memory bound is given back. Another
// client is served meanwhile and after.
TEST_F(NetServerSideTest, AClientThatSendsButNeverReadsIsClosedAtItsQueueBound) {
  TNetworkSettings s = CurrentNetworkSettings();
  s.MaxQueueMB = 1;
  SetNetworkSettings(s);
  TNetServerSide* side = StartServer(&Local, "_A");
  auto honest = Greeted(side);
  auto flooder = Greeted(side);
  const int32_t port = flooder->LocalPort;
  const std::vector<uint8_t> burst = NetDelayRequestsWire(4096);
  size_t at = 0;
  int64_t mostQueued = 0, mostHeld = 0;
  int64_t offered = 0;
  ASSERT_TRUE(WaitNetCondition(nullptr, [&] {
    if (const TNetServerClient* c = NetClientAt(side, port)) {
      mostQueued = std::max(mostQueued, c->Queue.Bytes());
      mostHeld = std::max(mostHeld, side->Budget().Held());
    }
    // Far more requests than the socket buffers and the bound hold.
    if (offered < 1'000'000) {
      at = flooder->Offer(burst, at);
      if (at == burst.size()) {
        at = 0;
        offered += 4096;
      }
    }
    return side->Events.Holds("127.0.0.1:" + std::to_string(port) + " :Переполнена очередь передачи");
  }, 120000)) << NetEventsText();
  EXPECT_LE(mostQueued, int64_t(1) << 20);
  EXPECT_GT(mostHeld, 0);  // beyond its free part the queue counted in the port's bound
  EXPECT_LE(mostHeld, int64_t(1) << 20);
  EXPECT_EQ(NetClientAt(side, port), nullptr);
  EXPECT_EQ(side->Budget().Held(), 0);
  EXPECT_EQ(side->LiveClientCount(), 1);
  EXPECT_EQ(Request(*honest, "_B", true), 1);
  ASSERT_TRUE(WaitNetCondition(nullptr, [&] {
    flooder->Poll();
    return flooder->Closed;
  }));
}

// With IdleTimeout 4 s and room for four greeted clients: one greeted peer
// stays silent, one stops in the middle of a packet, one trickles a byte
// now and then, and one answers the server's delay request; one more never
// greets. A newcomer is refused while the greeted ones hold the places
// within their grace. At half the time each greeted one is asked for a
// delay reply; past the time all but the one that answered are closed, and
// a newcomer is taken.
TEST_F(NetServerSideTest, QuietClientsAreClosedAfterTheIdleTimeout) {
  gNetServerNow = 5000;
  TNetServerSide::TickSource = &NetServerFakeTick;
  TNetworkSettings s = CurrentNetworkSettings();
  s.IdleTimeout = 4;
  s.MaxClients = 4;
  SetNetworkSettings(s);
  TNetServerSide* side = StartServer(&Local, "_A");
  TNetTcpTestClient ungreeted("127.0.0.1", side->Port());
  ASSERT_TRUE(WaitNetCondition(nullptr, [&] { return side->LiveClientCount() == 1; }));
  auto silent = Greeted(side);
  auto stalled = Greeted(side);
  auto trickler = Greeted(side);
  auto answering = Greeted(side);
  // A block-data packet announced with 100 bytes, of which 10 come.
  std::vector<uint8_t> partial = {0x55, 0xAA, kNetPacketBlockData, 100, 0, 0, 0, 100, 0, 0, 0};
  partial.resize(partial.size() + 10, 0);
  stalled->Send(partial);
  const std::vector<uint8_t> slow = NetDataWire(0, "slow");
  size_t trickled = 0;
  trickler->Send({slow[trickled++]});
  ASSERT_TRUE(WaitNetCondition(nullptr, [&] {
    const TNetServerClient* a = NetClientAt(side, stalled->LocalPort);
    const TNetServerClient* b = NetClientAt(side, trickler->LocalPort);
    return side->LiveClientCount() == 5 && a && a->Receive.ReceiveState == kNetReceiveReading &&
           b && b->Receive.ReceiveState == kNetReceiveReading;
  })) << NetEventsText();
  TNetTcpTestClient refused("127.0.0.1", side->Port());
  ASSERT_TRUE(WaitNetCondition(nullptr, [&] {
    refused.Poll();
    return refused.Closed;
  }));

  gNetServerNow += 2001;
  side->TimerTick();
  for (TNetTcpTestClient* c : {silent.get(), stalled.get(), trickler.get(), answering.get()})
    c->Received.clear();
  int32_t asked = 0;
  ASSERT_TRUE(WaitNetCondition(nullptr, [&] {
    answering->Poll();
    const auto packets = NetPacketsOf(answering->Received);
    const auto requests = NetPacketsOfType(packets, kNetPacketDelayRequest);
    return requests.size() == 1 && requests[0]->ParseDelay(&asked);
  }));
  TNetworkPacket reply;
  reply.MakeDelayReply(asked);
  answering->Send(NetWire(reply));
  trickler->Send({slow[trickled++]});
  ASSERT_TRUE(WaitNetCondition(nullptr, [&] {
    const TNetServerClient* c = NetClientAt(side, answering->LocalPort);
    return c && !c->ProbeAwaited;
  }));
  // The reply to the server's own request is not logged as a delay test's.
  EXPECT_FALSE(side->Events.Holds("Задержка ответа от клиента"));
  EXPECT_EQ(side->LiveClientCount(), 5);

  gNetServerNow += 2000;
  trickler->Send({slow[trickled++]});
  side->TimerTick();
  for (TNetTcpTestClient* c : {silent.get(), stalled.get(), trickler.get(), &ungreeted}) {
    ASSERT_TRUE(WaitNetCondition(nullptr, [&] {
      c->Poll();
      return c->Closed;
    })) << c->LocalPort;
    EXPECT_TRUE(side->Events.Holds("127.0.0.1:" + std::to_string(c->LocalPort) +
                                   " :Превышено время ожидания"));
  }
  EXPECT_NE(NetClientAt(side, answering->LocalPort), nullptr);
  auto newcomer = Greeted(side);
  EXPECT_EQ(side->LiveClientCount(), 2);
  EXPECT_EQ(Request(*newcomer, "_A", true), 0);
}

// Whether `peer` was closed by the server after the bytes it got.
bool NetClosedByServer(TNetTcpTestClient& peer) {
  return WaitNetCondition(nullptr, [&] {
    peer.Poll();
    return peer.Closed;
  });
}

// Room for three greeted clients: one works, two stay quiet. A newcomer is
// refused, before any byte, while the quiet ones are within their grace;
// past it the one quiet longest gives way, and a newcomer from another
// address takes the place of the crowd's quiet peer at once, grace or not.
// A client that worked keeps its place until it has not worked for
// kWorkingMs.
TEST_F(NetServerSideTest, QuietClientsGiveTheirPlacesToNewcomers) {
  gNetServerNow = 5000;
  TNetServerSide::TickSource = &NetServerFakeTick;
  TNetworkSettings s = CurrentNetworkSettings();
  s.MaxClients = 3;
  SetNetworkSettings(s);
  TNetServerSide* side = StartServer(&Local, "_A");
  const auto denied = [&](const TNetTcpTestClient& c) {
    return side->Events.Holds("Отказано в соединении: 127.0.0.1:" + std::to_string(c.LocalPort));
  };
  auto worker = Greeted(side);
  EXPECT_EQ(Request(*worker, "_A", true), 0);
  auto quiet1 = Greeted(side);
  gNetServerNow += 500;
  auto quiet2 = Greeted(side);

  gNetServerNow += 1000;
  TNetTcpTestClient early("127.0.0.1", side->Port());
  ASSERT_TRUE(NetClosedByServer(early));
  EXPECT_TRUE(early.Received.empty());
  EXPECT_TRUE(denied(early));

  gNetServerNow += 1001;  // quiet1 greeted 2501 ms ago, quiet2 2001 ms ago
  auto newcomer = Greeted(side);
  ASSERT_TRUE(NetClosedByServer(*quiet1));
  EXPECT_TRUE(denied(*quiet1));
  // From another address the crowd's quiet peer gives way within its grace.
  auto other = Greeted(side, "127.0.0.2");
  ASSERT_TRUE(NetClosedByServer(*quiet2));
  EXPECT_TRUE(denied(*quiet2));
  EXPECT_FALSE(denied(*worker));
  EXPECT_EQ(side->ClientLines().size(), 3u);

  // The worker stops working: past kWorkingMs it is the one quiet longest.
  gNetServerNow += TNetServerSide::kWorkingMs + 1;
  auto late = Greeted(side);
  ASSERT_TRUE(NetClosedByServer(*worker));
  EXPECT_TRUE(denied(*worker));
  for (TNetTcpTestClient* c : {newcomer.get(), other.get(), late.get()}) {
    c->Poll();
    EXPECT_FALSE(c->Closed);
  }
}

// Connections that never greet fill the places to greet, all from one
// address: a newcomer of that address is refused while they are within
// their grace, one from another address takes the oldest one's place at
// once, and past the grace a newcomer of the crowd's address takes the
// place of the oldest left. The greeted places stay free meanwhile.
TEST_F(NetServerSideTest, ConnectionsThatNeverGreetGiveWay) {
  gNetServerNow = 5000;
  TNetServerSide::TickSource = &NetServerFakeTick;
  TNetServerSide* side = StartServer(&Local, "_A");
  std::vector<std::unique_ptr<TNetTcpTestClient>> crowd;
  for (int32_t i = 0; i < TNetServerSide::kMostGreeting; ++i)
    crowd.push_back(std::make_unique<TNetTcpTestClient>("127.0.0.1", side->Port()));
  ASSERT_TRUE(WaitNetCondition(nullptr, [&] {
    return side->LiveClientCount() == TNetServerSide::kMostGreeting;
  }));
  TNetTcpTestClient refused("127.0.0.1", side->Port());
  ASSERT_TRUE(NetClosedByServer(refused));
  EXPECT_TRUE(refused.Received.empty());

  auto other = Greeted(side, "127.0.0.2");
  ASSERT_TRUE(NetClosedByServer(*crowd[0]));
  // The greeted one left the places to greet: another fills them.
  gNetServerNow += 1;
  crowd.push_back(std::make_unique<TNetTcpTestClient>("127.0.0.1", side->Port()));
  ASSERT_TRUE(WaitNetCondition(nullptr, [&] {
    return side->LiveClientCount() == TNetServerSide::kMostGreeting + 1;
  }));
  gNetServerNow += TNetServerSide::kGreetingGraceMs + 1;
  auto late = Greeted(side);
  ASSERT_TRUE(NetClosedByServer(*crowd[1]));
  for (size_t i = 2; i < crowd.size(); ++i) {
    crowd[i]->Poll();
    EXPECT_FALSE(crowd[i]->Closed) << i;
  }
  EXPECT_EQ(side->ClientLines().size(), size_t(TNetServerSide::kMostGreeting) + 1);
}

// Connections that come one after the other while the main thread serves
// none complete their handshakes at once: they are accepted or wait in the
// backlog (a backlog that overflowed drops the handshake, and the connection
// is tried again a second later, then later still). Once the main thread
// runs, the server takes MaxClients and closes the rest.
TEST_F(NetServerSideTest, ABurstOfConnectionsWaitsInTheBacklog) {
  TNetServerSide* side = StartServer(&Local, "_A");
  constexpr int kBurst = 300;
  std::vector<int> sockets;
  for (int i = 0; i < kBurst; ++i) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    ASSERT_GE(fd, 0);
    sockets.push_back(fd);
    // A bound far beyond a handshake's time on the loopback address.
    timeval bound{30, 0};
    setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &bound, sizeof(bound));
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(uint16_t(side->Port()));
    inet_pton(AF_INET, "127.0.0.1", &a.sin_addr);
    ASSERT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof(a)), 0) << i;
  }
  int closedByServer = 0;
  ASSERT_TRUE(WaitNetCondition(nullptr, [&] {
    closedByServer = 0;
    for (int fd : sockets) {
      uint8_t byte = 0;
      closedByServer += ::recv(fd, &byte, 1, MSG_DONTWAIT | MSG_PEEK) == 0;
    }
    return side->LiveClientCount() == 64 && closedByServer == kBurst - 64;
  })) << side->LiveClientCount() << " clients, " << closedByServer << " closed";
  for (int fd : sockets) ::close(fd);
}

// A client asks for as many channels as MaxClientChannels lets it, by
// request or by naming them in its data; the channels only it used are
// given back when it leaves, and their numbers go to the next new names.
TEST_F(NetServerSideTest, AClientsChannelsAreBoundedAndGoWhenItLeaves) {
  TNetworkSettings s = CurrentNetworkSettings();
  s.MaxClientChannels = 5;
  SetNetworkSettings(s);
  TNetServerSide* side = StartServer(&Local, "_A");
  auto honest = Greeted(side);
  auto greedy = Greeted(side);
  EXPECT_EQ(Request(*honest, "_B", true), 1);
  greedy->Received.clear();
  for (int i = 0; i < 20; ++i) greedy->Send(NetRequestWire("_G" + std::to_string(i), true));
  ASSERT_TRUE(WaitNetCondition(nullptr, [&] {
    greedy->Poll();
    return NetPacketsOfType(NetPacketsOf(greedy->Received), kNetPacketChannel).size() >= 5 &&
           side->Events.Items().size() > 0 &&
           side->Events.Items().back().find("Слишком много каналов...") != std::string::npos;
  })) << NetEventsText();
  EXPECT_EQ(side->Channels().Count(), 7);  // _A, _B and five of the greedy one's
  // The honest client shares one of them; a name in data counts too.
  EXPECT_EQ(Request(*honest, "_G1", true), 3);
  TNetworkBlockDataPacketDescr d;
  d.ChannelByName = true;
  d.ChannelName = "_G99";
  TNetworkPacket named;
  named.MakeBlockData(d);
  greedy->Send(NetWire(named));
  ASSERT_TRUE(WaitNetCondition(nullptr, [&] {
    greedy->Poll();
    return greedy->Closed;
  })) << NetEventsText();
  EXPECT_EQ(side->Channels().IndexOf("_G99"), -1);
  ASSERT_TRUE(WaitNetCondition(nullptr, [&] { return side->LiveClientCount() == 1; }));
  EXPECT_EQ(side->ChannelLines(), (std::vector<std::string>{"A (#0)", "B (#1)", "G1 (#3)"}));
  // The next new names take the numbers given back, the lowest first.
  EXPECT_EQ(Request(*honest, "_C", true), 2);
  EXPECT_EQ(Request(*honest, "_D", true), 4);
}

// A value on the wire from a client that asks for the empty answer.
std::vector<uint8_t> NetValueWire(int32_t channel, int32_t value) {
  TNetworkBlockDataPacketDescr d;
  d.ChannelId = channel;
  d.SenderBlock.Set(501);
  d.Buffer = &value;
  d.BufferSize = sizeof value;
  TNetworkPacket p;
  p.MakeBlockData(d);
  return NetWire(p);
}

// The latest value the local block was given (the model's variable), 0
// before any; read where the data calls are made, under the scheme lock or
// on the main thread.
int32_t NetLatestValue(const TNetRecordingCalls& calls) {
  for (auto c = calls.Calls.rbegin(); c != calls.Calls.rend(); ++c) {
    if (c->Mode != 302 || c->Bytes.size() != sizeof(int32_t)) continue;
    int32_t value = 0;
    std::memcpy(&value, c->Bytes.data(), sizeof value);
    return value;
  }
  return 0;
}

// A calculation as the program runs it: each cycle the model's step looks
// at the latest value (a value it finds new is seen), and the cycle's end
// turns the parity and counts the cycle. `OnThread`: cycles on a thread of
// their own under the scheme lock, counted after the lock is let go (as the
// calculation threads do); otherwise on the main thread, where the queue of
// main-thread actions runs after each cycle and a long burst of events
// follows (as the main-thread loop does).
class TNetTestCalculation {
 public:
  TNetTestCalculation(const TNetRecordingCalls& calls, bool onThread)
      : Calls_(calls), OnThread_(onThread) {
    // The program makes the scheme lock with the main window.
    if (!SB_Exists()) {
      SB_Create();
      MadeLock_ = true;
    }
    CalcRun().Running.store(true);
    if (OnThread_) Thread_ = std::thread([this] {
      while (!Stop_.load()) {
        SB_Acquire(990);
        Cycle();
        SB_Release();
        AdvanceCycleCounter(CalcRun().CycleCount);
        std::this_thread::yield();
      }
    });
  }
  ~TNetTestCalculation() {
    Stop_.store(true);
    if (Thread_.joinable()) Thread_.join();
    CalcRun().Running.store(false);
    SyncActions().Clear();
    if (MadeLock_) SB_Destroy();
  }
  // The main thread's share until `done`, or `boundMs`.
  bool RunUntil(const std::function<bool()>& done, int32_t boundMs) {
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
      if (clock.elapsed() > boundMs) return false;
      if (OnThread_) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        continue;
      }
      Cycle();
      AdvanceCycleCounter(CalcRun().CycleCount);
      SyncActions().Run();
      // The main thread kept from calculating: the peers' events come
      // one after the other for up to 20 ms.
      QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
  }
  std::vector<int32_t> Seen;

 private:
  void Cycle() {
    const int32_t value = NetLatestValue(Calls_);
    if (value != 0 && (Seen.empty() || Seen.back() != value)) Seen.push_back(value);
    std::atomic<int32_t>& parity = CalcRun().CycleParity;
    parity.store(parity.load() ^ 1);
  }
  const TNetRecordingCalls& Calls_;
  const bool OnThread_;
  bool MadeLock_ = false;
  std::atomic<bool> Stop_{false};
  std::thread Thread_;
};

// While a calculation runs, greeted peers stream packets larger than the
// port's memory bound, others send delay requests and never read, and an
// honest client sends 200 values, each as soon as the answer to the one
// before has come. The answer leaves only once a cycle has run after the
// delivery, so the model's step finds every value before the next comes:
// it sees all 200, in order, however long the main thread is kept busy.
void NetValuesSeenBesideHostilePeers(const TNetRecordingCalls& calls, bool onThread,
                                     const std::function<std::unique_ptr<TNetTcpTestClient>()>& greet,
                                     const std::function<int32_t(TNetTcpTestClient&)>& request) {
  auto honest = greet();
  const int32_t channel = request(*honest);
  ASSERT_EQ(channel, 0);
  std::vector<std::unique_ptr<TNetTcpTestClient>> hostile;
  for (int i = 0; i < 12; ++i) hostile.push_back(greet());
  std::vector<std::thread> floods;
  for (size_t i = 0; i < hostile.size(); ++i) {
    TNetTcpTestClient* peer = hostile[i].get();
    floods.emplace_back([peer, big = i % 3 != 0] {
      if (big) {
        // 8 MiB announced, all but the last byte sent.
        const uint32_t size = 8u << 20;
        std::vector<uint8_t> bytes = {0x55, 0xAA, kNetPacketBlockData};
        for (int twice = 0; twice < 2; ++twice)
          for (int b = 0; b < 4; ++b) bytes.push_back(uint8_t(size >> (8 * b)));
        bytes.resize(bytes.size() + size - 1, 0);
        peer->Send(bytes);
      } else {
        const std::vector<uint8_t> burst = NetDelayRequestsWire(4096);
        for (int n = 0; n < 200 && !peer->Closed; ++n) peer->Send(burst);
      }
    });
  }
  constexpr int32_t kValues = 200;
  std::atomic<int32_t> answered{0};
  std::atomic<bool> honestDone{false};
  std::thread sender([&] {
    timeval bound{60, 0};
    setsockopt(honest->Fd, SOL_SOCKET, SO_RCVTIMEO, &bound, sizeof(bound));
    std::vector<uint8_t> received;
    for (int32_t v = 1; v <= kValues; ++v) {
      honest->Send(NetValueWire(channel, v));
      while (NetCountOfType(received, kNetPacketAnswer) < size_t(v)) {
        uint8_t buffer[4096];
        const ssize_t got = ::recv(honest->Fd, buffer, sizeof(buffer), 0);
        if (got <= 0) break;
        received.insert(received.end(), buffer, buffer + got);
      }
      if (NetCountOfType(received, kNetPacketAnswer) < size_t(v)) break;
      answered.store(v);
    }
    honestDone.store(true);
  });
  bool finished = false;
  std::vector<int32_t> seen;
  std::vector<int32_t> delivered;
  {
    TNetTestCalculation calculation(calls, onThread);
    finished = calculation.RunUntil([&] { return honestDone.load(); }, 180000);
    seen = calculation.Seen;
  }
  for (const auto& c : calls.Calls) {
    if (c.Mode != 302 || c.Bytes.size() != sizeof(int32_t)) continue;
    int32_t value = 0;
    std::memcpy(&value, c.Bytes.data(), sizeof value);
    delivered.push_back(value);
  }
  for (const auto& peer : hostile) ::shutdown(peer->Fd, SHUT_RDWR);
  ::shutdown(honest->Fd, SHUT_RDWR);
  for (std::thread& t : floods) t.join();
  sender.join();
  ASSERT_TRUE(finished);
  EXPECT_EQ(answered.load(), kValues);
  std::vector<int32_t> all(kValues);
  for (int32_t v = 0; v < kValues; ++v) all[size_t(v)] = v + 1;
  EXPECT_EQ(delivered, all);
  EXPECT_EQ(seen, all);
}

TEST_F(NetServerSideTest, AWaitingClientsValuesReachTheModelBesideHostilePeersOnTheMainThread) {
  TNetworkSettings s = CurrentNetworkSettings();
  s.MaxClientsMemoryMB = 16;
  s.MaxQueueMB = 1;
  SetNetworkSettings(s);
  TNetServerSide* side = StartServer(&Local, "_A");
  NetValuesSeenBesideHostilePeers(Calls, false, [&] { return Greeted(side); },
                                  [&](TNetTcpTestClient& c) { return Request(c, "_A", true); });
}

TEST_F(NetServerSideTest, AWaitingClientsValuesReachTheModelBesideHostilePeersOnAThread) {
  TNetworkSettings s = CurrentNetworkSettings();
  s.MaxClientsMemoryMB = 16;
  s.MaxQueueMB = 1;
  SetNetworkSettings(s);
  TNetServerSide* side = StartServer(&Local, "_A");
  NetValuesSeenBesideHostilePeers(Calls, true, [&] { return Greeted(side); },
                                  [&](TNetTcpTestClient& c) { return Request(c, "_A", true); });
}

}  // namespace

namespace {

// The server's block answers every value in its data call (on the main
// thread, inside the side's read); the client's block records what comes.
class TNetEchoCalls : public TNetBlockCalls {
 public:
  void Connect(TBlock*, const TNetLinkNotice&, bool, bool) override {}
  void DataReceived(TBlock* block, const TNetLinkNotice& link, uint64_t, uint64_t,
                    const void* bytes, int32_t size, const std::string&, int32_t id) override {
    if (block == Server) {
      NetworkConnList().SendData(link.ConnId, 2, TNetworkPointer(), TNetworkPointer(), Server,
                                 size, bytes, std::string(), id);
    } else if (size == sizeof(int32_t)) {
      int32_t value = 0;
      std::memcpy(&value, bytes, sizeof value);
      Got.push_back(value);
    }
  }
  void Error(TBlock*, const TNetLinkNotice&, uint64_t, uint64_t, int32_t) override {}
  void Accept(TBlock*, const TNetLinkNotice&, int32_t) override {}
  TBlock* Server = nullptr;
  std::vector<int32_t> Got;
};

// Values queued on the main thread, in a burst and as answers given while
// a side reads, come back complete and in the order they were sent.
TEST(NetManagerCollectedPackets, AnswersAndBurstsKeepTheirOrder) {
  const TNetworkSettings saved = CurrentNetworkSettings();
  TNetworkSettings s = saved;
  s.AllowUDP = false;
  SetNetworkSettings(s);
  TNetEchoCalls calls;
  const TInstallScope<TNetBlockCalls*> installed(InstallNetBlockCalls, &calls);
  TNetTestBlock server("S"), client("C");
  calls.Server = &server;
  {
    TNetManager manager;
    manager.ServerBindAddress = "127.0.0.1";
    NetworkConnList().SetWindow(&manager);
    NetworkConnList().AddServer(0, "_E", true, &server);
    ASSERT_TRUE(WaitNetCondition(nullptr, [&] { return manager.GetConnection(0) != nullptr; }));
    const int32_t port = static_cast<TNetServerSide*>(manager.GetConnection(0)->Side.get())->Port();
    const int32_t entry = NetworkConnList().AddClient("127.0.0.1", port, true, &client, "_E");
    ASSERT_TRUE(WaitNetCondition(nullptr, [&] {
      TNetClientSide* side = manager.ClientSide(1);
      return side && side->ChannelLines().size() == 1;
    }));
    auto send = [&](int32_t value) {
      ASSERT_EQ(NetworkConnList().SendData(entry, 2, TNetworkPointer(), TNetworkPointer(), &client,
                                           sizeof value, &value, std::string(), value),
                1);
    };
    std::vector<int32_t> expected;
    // One at a time, each after the answer to the one before.
    for (int32_t value = 1; value <= 50; ++value) {
      send(value);
      expected.push_back(value);
      ASSERT_TRUE(WaitNetCondition(nullptr, [&] { return calls.Got.size() == expected.size(); }));
    }
    // A burst.
    for (int32_t value = 51; value <= 250; ++value) {
      send(value);
      expected.push_back(value);
    }
    ASSERT_TRUE(WaitNetCondition(nullptr, [&] { return calls.Got.size() >= expected.size(); }));
    EXPECT_EQ(calls.Got, expected);
    NetworkConnList().SetWindow(nullptr);
    NetworkConnList().Clear();
  }
  NetworkGlobalQueue().Clear();
  SetNetworkSettings(saved);
}

}  // namespace
