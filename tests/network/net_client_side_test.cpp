// The TCP client side against a test server on the loopback address: the
// greeting rule, channel requests and grants, block data both ways, bad data,
// a stall mid-packet and a closed connection, the delay test, and the
// reconnection clock.

#include <gtest/gtest.h>

#include <QTimer>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "execution/calc_run_state.h"
#include "execution/sync_actions.h"
#include "net_tcp_test_server.h"
#include "net_test_support.h"
#include "net_wire_test_helpers.h"
#include "network/net_client_side.h"
#include "network/net_manager.h"
#include "network/network_conn_list.h"
#include "network/network_settings.h"
#include "platform/file_time.h"

namespace {

std::vector<uint8_t> NetBlockDataWire(int32_t channel, const std::string& text, bool noReply) {
  TNetworkBlockDataPacketDescr d;
  d.ChannelId = channel;
  d.SenderBlock.Set(77);
  d.SenderStation.Set(78);
  d.Text = text.c_str();
  d.TextLength = static_cast<int32_t>(text.size());
  d.Id = 9;
  d.NoReply = noReply;
  TNetworkPacket p;
  p.MakeBlockData(d);
  return NetWire(p);
}

uint32_t gNetFakeTick = 0;
uint32_t NetFakeTick() { return gNetFakeTick; }

class NetClientSideTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Saved = CurrentNetworkSettings();
    TNetworkSettings s = Saved;
    s.AllowUDP = false;
    s.ConnRetry = 1;
    SetNetworkSettings(s);
    NetworkConnList().SetWindow(&Manager);
  }
  void TearDown() override {
    NetworkConnList().SetWindow(nullptr);
    NetworkConnList().Clear();
    NetworkGlobalQueue().Clear();
    SetNetworkSettings(Saved);
    TNetClientSide::TickSource = &TickCount32;
  }
  // Registers the client entries of A (receiving on _A) and B (sending on
  // _B) and waits until the client has greeted the server.
  TNetClientSide* ConnectAB() {
    IndexA = NetworkConnList().AddClient("127.0.0.1", Server.Port, true, &A, "_A");
    IndexB = NetworkConnList().AddClient("127.0.0.1", Server.Port, false, &B, "_B");
    EXPECT_TRUE(WaitNetCondition(&Server, [&] { return Server.Received.size() >= 29; }));
    return Manager.ClientSide(0);
  }
  // The packets the server has received, once there are at least `packets`
  // (fewer when they do not come in time).
  std::vector<std::unique_ptr<TNetworkPacket>> ServerPackets(size_t packets) {
    std::vector<std::unique_ptr<TNetworkPacket>> got;
    WaitNetCondition(&Server, [&] {
      got = NetPacketsOf(Server.Received);
      return got.size() >= packets;
    });
    return got;
  }
  // Sends the server's greeting and waits for the client's packets after it.
  std::vector<std::unique_ptr<TNetworkPacket>> GreetAndCollect(size_t packets) {
    Server.Send(NetTextWire(TNetClientSide::kServerGreeting));
    std::vector<std::unique_ptr<TNetworkPacket>> got = ServerPackets(packets);
    EXPECT_GE(got.size(), packets);
    return got;
  }

  TNetworkSettings Saved;
  TNetRecordingCalls Calls;
  TNetTcpTestServer Server;
  TNetManager Manager;
  TNetTestBlock A{"A"}, B{"B"}, C{"C"};
  int32_t IndexA = -1, IndexB = -1;
};

// A server greets, then sends delay requests on and on and never reads:
// the replies wait for it up to MaxQueueMB, then the side leaves it with a
// notice and connects again.
TEST_F(NetClientSideTest, AServerThatSendsButNeverReadsIsLeftAtTheQueueBound) {
  TNetworkSettings s = CurrentNetworkSettings();
  s.MaxQueueMB = 1;
  SetNetworkSettings(s);
  TNetClientSide* side = ConnectAB();
  ASSERT_NE(side, nullptr);
  GreetAndCollect(3);
  const std::vector<uint8_t> burst = NetDelayRequestsWire(4096);
  size_t at = 0;
  int64_t offered = 0, mostQueued = 0;
  // The server's socket is not read meanwhile.
  ASSERT_TRUE(WaitNetCondition(nullptr, [&] {
    mostQueued = std::max(mostQueued, side->Queue().Bytes());
    if (offered < 1'000'000) {
      at = Server.Offer(burst, at);
      if (at == burst.size()) {
        at = 0;
        offered += 4096;
      }
    }
    return side->Events.Holds("Переполнена очередь передачи");
  }, 120000));
  // A check waits for the event loop: a few replies more may come first.
  EXPECT_LE(mostQueued, (int64_t(1) << 20) + 64 * 1024);
  EXPECT_FALSE(side->IsActive());
  EXPECT_EQ(side->Queue().Count(), 0);
  Server.CloseClient();
  ASSERT_TRUE(WaitNetCondition(&Server, [&] { return Server.Accepted == 2; }));
}

TEST_F(NetClientSideTest, OnlyTheGreetingGoesOutUntilTheServerGreets) {
  TNetClientSide* side = ConnectAB();
  ASSERT_NE(side, nullptr);
  const std::vector<uint8_t> greeting = {0x55, 0xAA, 0x07, 0x12, 0, 0, 0, 0x12, 0, 0, 0};
  std::vector<uint8_t> expected = greeting;
  const std::string text = TNetClientSide::kClientGreeting;
  expected.insert(expected.end(), text.begin(), text.end());
  EXPECT_EQ(Server.Received, expected);
  // Both channel requests were made and wait in the queue.
  EXPECT_TRUE(side->Events.Holds("Запрос канала: A (прием/передача)"));
  EXPECT_TRUE(side->Events.Holds("Запрос канала: B (только передача)"));
  EXPECT_EQ(side->Queue().Count(), 2);
  EXPECT_TRUE(side->GreetingAwaited());
  EXPECT_TRUE(side->Events.Holds("Установлено соединение: 127.0.0.1:" + std::to_string(Server.Port)));
}

TEST_F(NetClientSideTest, RequestsFollowTheServersGreetingAndGrantsFillTheMirror) {
  TNetClientSide* side = ConnectAB();
  ASSERT_NE(side, nullptr);
  const auto packets = GreetAndCollect(4);
  ASSERT_GE(packets.size(), 4u);
  EXPECT_EQ(packets[0]->Type(), kNetPacketText);
  struct TRequest {
    std::string Name;
    bool Receive;
  };
  const std::vector<TRequest> wanted = {{"_A", true}, {"_B", false}};
  for (size_t i = 0; i < wanted.size(); ++i) {
    int32_t number = 0;
    std::string name;
    bool receive = false;
    ASSERT_TRUE(packets[1 + i]->ParseChannel(&number, &name, &receive)) << i;
    EXPECT_EQ(number, -1);
    EXPECT_EQ(name, wanted[i].Name);
    EXPECT_EQ(receive, wanted[i].Receive);
  }
  EXPECT_EQ(packets[3]->Type(), kNetPacketUdpInfo);
  EXPECT_TRUE(side->Events.Holds("Получен ответ от сервера"));

  // The server numbers _A 3 and _B 1; 0 and 2 went to other clients.
  Server.Send(NetGrantWire(3, "_A", true));
  Server.Send(NetGrantWire(1, "_B", false));
  ASSERT_TRUE(WaitNetCondition(&Server, [&] { return side->ChannelLines().size() == 2; }));
  EXPECT_EQ(side->Channels().NameAt(0), "");
  EXPECT_EQ(side->Channels().NameAt(2), "");
  EXPECT_EQ(NetworkConnList().Get(IndexA)->ChannelNumber, 3);
  EXPECT_EQ(NetworkConnList().Get(IndexB)->ChannelNumber, 1);
  EXPECT_EQ(side->ChannelLines(),
            (std::vector<std::string>{"B (#1) - только передача", "A (#3) - прием/передача"}));
  // Both blocks were connected when the client greeted.
  EXPECT_EQ(Calls.Modes(), (std::vector<int32_t>{300, 300}));
}

TEST_F(NetClientSideTest, ServerDataReachesTheReceiverAndUnknownChannelsAreReportedBack) {
  TNetClientSide* side = ConnectAB();
  ASSERT_NE(side, nullptr);
  GreetAndCollect(4);
  Server.Send(NetGrantWire(0, "_A", true));
  ASSERT_TRUE(WaitNetCondition(&Server, [&] { return side->Channels().Count() == 1; }));
  Server.Received.clear();
  Calls.Calls.clear();

  Server.Send(NetBlockDataWire(0, "hello", false));
  ASSERT_TRUE(WaitNetCondition(&Server, [&] { return !Calls.Calls.empty(); }));
  EXPECT_EQ(Calls.Calls[0].Mode, 302);
  EXPECT_EQ(Calls.Calls[0].Block, &A);
  EXPECT_EQ(Calls.Calls[0].Text, "hello");
  EXPECT_EQ(Calls.Calls[0].Value, 9);
  EXPECT_EQ(Calls.Calls[0].SenderBlock, 77u);
  // NoReply was clear: an empty answer goes back.
  std::vector<std::unique_ptr<TNetworkPacket>> got = ServerPackets(1);
  ASSERT_FALSE(got.empty());
  bool empty = false;
  TNetworkBlockDataPacketDescr answer;
  ASSERT_TRUE(got[0]->ParseAnswer(&empty, &answer));
  EXPECT_TRUE(empty);

  // Channel 7 has no entry here: once no grant is awaited, the server hears
  // of it at once and nobody is called.
  Server.Send(NetGrantWire(1, "_B", false));
  ASSERT_TRUE(WaitNetCondition(&Server, [&] { return side->Channels().Count() == 2; }));
  Server.Received.clear();
  Server.Send(NetBlockDataWire(7, "lost", true));
  got = ServerPackets(1);
  ASSERT_FALSE(got.empty());
  TNetworkBlockDataPacketDescr notice;
  ASSERT_TRUE(got[0]->ParseUndelivered(&notice));
  EXPECT_EQ(notice.ChannelId, 7);
  EXPECT_EQ(notice.SenderBlock.Get(), 77u);
  EXPECT_EQ(Calls.Calls.size(), 1u);
}

// Data by UDP may overtake the grant of their channel over TCP (the server
// sends them once the link is confirmed). Data that name a number not yet
// granted, while grants are awaited, wait for them: here they come before
// any grant, and reach A once its grant has come. Data whose grant never
// comes are reported back once MaxReplyDelay has passed.
TEST_F(NetClientSideTest, DataThatOvertakeTheGrantOfTheirChannelWaitForIt) {
  TNetClientSide::TickSource = &NetFakeTick;
  gNetFakeTick = 1000;
  TNetClientSide* side = ConnectAB();
  ASSERT_NE(side, nullptr);
  GreetAndCollect(4);  // both channels asked for
  Server.Received.clear();
  Calls.Calls.clear();

  Server.Send(NetBlockDataWire(0, "early", true));
  ASSERT_TRUE(WaitNetCondition(&Server, [&] { return side->KeptCount() == 1; }));
  EXPECT_TRUE(Calls.Calls.empty());
  Server.Send(NetGrantWire(0, "_A", true));
  ASSERT_TRUE(WaitNetCondition(&Server, [&] { return !Calls.Calls.empty(); }));
  EXPECT_EQ(Calls.Calls[0].Mode, 302);
  EXPECT_EQ(Calls.Calls[0].Block, &A);
  EXPECT_EQ(Calls.Calls[0].Text, "early");
  EXPECT_EQ(side->KeptCount(), 0u);

  // B's grant is still awaited: data on a number nobody was granted wait,
  // and only the reply delay ends the wait.
  Server.Send(NetBlockDataWire(5, "never", true));
  ASSERT_TRUE(WaitNetCondition(&Server, [&] { return side->KeptCount() == 1; }));
  gNetFakeTick += uint32_t(CurrentNetworkSettings().MaxReplyDelay) * 1000u;
  side->TimerTick();
  EXPECT_EQ(side->KeptCount(), 1u);
  gNetFakeTick += 1;
  side->TimerTick();
  EXPECT_EQ(side->KeptCount(), 0u);
  std::vector<std::unique_ptr<TNetworkPacket>> got = ServerPackets(1);
  ASSERT_FALSE(got.empty());
  TNetworkBlockDataPacketDescr notice;
  ASSERT_TRUE(got[0]->ParseUndelivered(&notice));
  EXPECT_EQ(notice.ChannelId, 5);
  EXPECT_EQ(Calls.Calls.size(), 1u);
}

// A grant for another channel does not restart the wait of data kept for
// theirs: they are reported back MaxReplyDelay after they came.
TEST_F(NetClientSideTest, AGrantForAnotherChannelDoesNotLengthenTheWait) {
  TNetClientSide::TickSource = &NetFakeTick;
  gNetFakeTick = 1000;
  TNetClientSide* side = ConnectAB();
  ASSERT_NE(side, nullptr);
  GreetAndCollect(4);
  Server.Received.clear();
  Calls.Calls.clear();

  Server.Send(NetBlockDataWire(5, "never", true));
  ASSERT_TRUE(WaitNetCondition(&Server, [&] { return side->KeptCount() == 1; }));
  const uint32_t delay = uint32_t(CurrentNetworkSettings().MaxReplyDelay) * 1000u;
  gNetFakeTick += delay - 1;
  Server.Send(NetGrantWire(0, "_A", true));
  ASSERT_TRUE(WaitNetCondition(&Server, [&] { return side->Channels().Count() == 1; }));
  EXPECT_EQ(side->KeptCount(), 1u);  // kept again: B's grant is still awaited
  gNetFakeTick += 2;
  side->TimerTick();
  EXPECT_EQ(side->KeptCount(), 0u);
  std::vector<std::unique_ptr<TNetworkPacket>> got = ServerPackets(1);
  ASSERT_FALSE(got.empty());
  TNetworkBlockDataPacketDescr notice;
  ASSERT_TRUE(got[0]->ParseUndelivered(&notice));
  EXPECT_EQ(notice.ChannelId, 5);
  EXPECT_TRUE(Calls.Calls.empty());
}

// What waits for a grant is bounded: past kMostKeptPackets the data are
// handled at once (reported back), so a peer cannot make the side hold more.
TEST_F(NetClientSideTest, WhatWaitsForAGrantIsBounded) {
  TNetClientSide* side = ConnectAB();
  ASSERT_NE(side, nullptr);
  GreetAndCollect(4);
  Server.Received.clear();
  std::vector<uint8_t> burst;
  for (size_t i = 0; i < TNetClientSide::kMostKeptPackets + 3; ++i) {
    const std::vector<uint8_t> one = NetBlockDataWire(9, "x", true);
    burst.insert(burst.end(), one.begin(), one.end());
  }
  Server.Send(burst);
  std::vector<std::unique_ptr<TNetworkPacket>> got = ServerPackets(3);
  ASSERT_GE(got.size(), 3u);
  EXPECT_EQ(side->KeptCount(), TNetClientSide::kMostKeptPackets);
  for (const auto& p : got) {
    TNetworkBlockDataPacketDescr notice;
    EXPECT_TRUE(p->ParseUndelivered(&notice));
  }
}

// While a calculation runs, the answer to data a block took waits until a
// cycle has run after the delivery, then goes.
TEST_F(NetClientSideTest, TheAnswerToDataTakenDuringACalculationLeavesAfterACycle) {
  TNetClientSide* side = ConnectAB();
  ASSERT_NE(side, nullptr);
  GreetAndCollect(4);
  Server.Send(NetGrantWire(0, "_A", true));
  ASSERT_TRUE(WaitNetCondition(&Server, [&] { return side->Channels().Count() == 1; }));
  Server.Received.clear();
  Calls.Calls.clear();
  TCalcRunState& run = CalcRun();
  run.Running.store(true);
  struct TRunEnds {
    ~TRunEnds() {
      CalcRun().Running.store(false);
      SyncActions().Clear();
    }
  } ends;
  Server.Send(NetBlockDataWire(0, "v1", false));
  ASSERT_TRUE(WaitNetCondition(&Server, [&] { return !Calls.Calls.empty(); }));
  // Rounds of the event loop without a cycle: nothing goes back.
  int rounds = 0;
  WaitNetCondition(&Server, [&] { return ++rounds > 50; });
  EXPECT_TRUE(NetPacketsOf(Server.Received).empty());
  EXPECT_TRUE(side->IsBusy());
  // A cycle of the main thread's loop, then its queue of actions.
  run.CycleParity.store(run.CycleParity.load() ^ 1);
  AdvanceCycleCounter(run.CycleCount);
  SyncActions().Run();
  std::vector<std::unique_ptr<TNetworkPacket>> got = ServerPackets(1);
  ASSERT_FALSE(got.empty());
  bool empty = false;
  TNetworkBlockDataPacketDescr answer;
  ASSERT_TRUE(got[0]->ParseAnswer(&empty, &answer));
  EXPECT_TRUE(empty);
}

TEST_F(NetClientSideTest, BlockDataGoesToTheServerAndToLocalReceiversButNotTheSender) {
  const int32_t a = NetworkConnList().AddClient("127.0.0.1", Server.Port, true, &A, "_A");
  NetworkConnList().AddClient("127.0.0.1", Server.Port, true, &C, "_A");
  // Sent before any side exists: it waits in the entry and goes after the
  // server's greeting.
  ASSERT_EQ(NetworkConnList().SendData(a, 0, TNetworkPointer(), TNetworkPointer(), &A, 3, "abc",
                                       "", 1),
            1);
  ASSERT_TRUE(WaitNetCondition(&Server, [&] { return Server.Received.size() >= 29; }));
  TNetClientSide* side = Manager.ClientSide(0);
  ASSERT_NE(side, nullptr);
  const auto packets = GreetAndCollect(4);
  ASSERT_GE(packets.size(), 4u);
  TNetworkBlockDataPacketDescr d;
  const auto data = std::find_if(packets.begin(), packets.end(),
                                 [](const auto& p) { return p->Type() == kNetPacketBlockData; });
  ASSERT_NE(data, packets.end());
  ASSERT_TRUE((*data)->ParseBlockData(&d));
  EXPECT_EQ(std::string(static_cast<const char*>(d.Buffer), size_t(d.BufferSize)), "abc");
  EXPECT_EQ(d.ChannelName, "_A");

  // Once attached, a packet from A reaches C here and the server there.
  Calls.Calls.clear();
  Server.Received.clear();
  ASSERT_EQ(NetworkConnList().SendData(a, 2, TNetworkPointer(), TNetworkPointer(), &A, 2, "xy",
                                       "", 2),
            1);
  std::vector<std::unique_ptr<TNetworkPacket>> got = ServerPackets(1);
  ASSERT_FALSE(got.empty());
  ASSERT_EQ(got[0]->Type(), kNetPacketBlockData);
  ASSERT_EQ(Calls.Calls.size(), 1u);
  EXPECT_EQ(Calls.Calls[0].Block, &C);
  EXPECT_EQ(Calls.Calls[0].Bytes, "xy");
}

// Packets of several chunks, more than the socket gathers (256 KiB) and
// more than the system's buffers of both ends hold: they go out in turns as
// the server reads, chunk after chunk, every byte once and in order.
TEST_F(NetClientSideTest, ARunLargerThanTheSocketTakesArrivesWholeAndInOrder) {
  const int32_t a = NetworkConnList().AddClient("127.0.0.1", Server.Port, true, &A, "_A");
  ASSERT_TRUE(WaitNetCondition(&Server, [&] { return Server.Received.size() >= 29; }));
  GreetAndCollect(3);
  Server.Received.clear();
  std::vector<std::string> sent;
  size_t bytes = 0;
  for (int32_t i = 0; i < 6; ++i) {
    // 8 MiB, 5 bytes, 8 MiB …, each filled with its own byte: more than the
    // system's buffers of both ends hold.
    sent.emplace_back(i % 2 == 0 ? size_t(8) << 20 : size_t(5), char('a' + i));
    ASSERT_EQ(NetworkConnList().SendData(a, 2, TNetworkPointer(), TNetworkPointer(), &A,
                                         int32_t(sent.back().size()), sent.back().data(), "", i),
              1);
    bytes += sent.back().size();
  }
  ASSERT_TRUE(WaitNetCondition(&Server, [&] { return Server.Received.size() >= bytes; }, 60000))
      << Server.Received.size() << " of " << bytes << " bytes, "
      << Manager.ClientSide(0)->Queue().Count() << " packets queued";
  ASSERT_TRUE(WaitNetCondition(&Server, [&] { return !Manager.ClientSide(0)->IsBusy(); }));
  const auto got = NetPacketsOf(Server.Received);
  const auto data = NetPacketsOfType(got, kNetPacketBlockData);
  ASSERT_EQ(data.size(), sent.size());
  for (size_t i = 0; i < sent.size(); ++i) {
    TNetworkBlockDataPacketDescr d;
    ASSERT_TRUE(data[i]->ParseBlockData(&d)) << i;
    EXPECT_EQ(d.Id, int32_t(i));
    EXPECT_TRUE(std::string(static_cast<const char*>(d.Buffer), size_t(d.BufferSize)) == sent[i]) << i;
  }
}

TEST_F(NetClientSideTest, AWrongFirstPacketClosesAndTheClientComesBack) {
  TNetClientSide* side = ConnectAB();
  ASSERT_NE(side, nullptr);
  Server.Send(NetTextWire("ZPX something else"));
  ASSERT_TRUE(WaitNetCondition(&Server, [&] { return Server.ClientClosed; }));
  EXPECT_TRUE(side->Events.Holds("Ошибка - неверные данные от сервера"));
  EXPECT_FALSE(side->IsActive());
  Server.CloseClient();
  // ConnRetry is 1 s: a later tick of the side's timer connects again.
  ASSERT_TRUE(WaitNetCondition(&Server, [&] { return Server.Accepted == 2 && Server.Received.size() >= 29; }));
  EXPECT_TRUE(side->IsActive());
}

TEST_F(NetClientSideTest, GarbageAndAStallMidPacketAreSurvivedAndALossReconnects) {
  TNetClientSide* side = ConnectAB();
  ASSERT_NE(side, nullptr);
  GreetAndCollect(4);
  Server.Send({0x00, 0x13, 0x37});
  ASSERT_TRUE(WaitNetCondition(&Server, [&] {
    int32_t errors = 0;
    for (const std::string& line : side->Events.Items()) errors += line == "*** Ошибка приема";
    return errors == 3;
  }));
  EXPECT_TRUE(side->IsActive());

  // Half a grant, then nothing: the side waits and the event loop goes on.
  const std::vector<uint8_t> grant = NetGrantWire(0, "_A", true);
  Server.Send(std::vector<uint8_t>(grant.begin(), grant.begin() + 7));
  ASSERT_TRUE(WaitNetCondition(&Server, [&] { return side->IsBusy(); }));
  bool timerRan = false;
  QTimer::singleShot(20, [&] { timerRan = true; });
  ASSERT_TRUE(WaitNetCondition(&Server, [&] { return timerRan; }));
  EXPECT_EQ(side->Channels().Count(), 0);
  Server.Send(std::vector<uint8_t>(grant.begin() + 7, grant.end()));
  ASSERT_TRUE(WaitNetCondition(&Server, [&] { return side->Channels().Count() == 1; }));

  // The server goes away: the blocks hear of it and the client comes back.
  Calls.Calls.clear();
  Server.CloseClient();
  ASSERT_TRUE(WaitNetCondition(&Server, [&] { return !side->IsActive(); }));
  EXPECT_TRUE(side->Events.Holds("Соединение разорвано: 127.0.0.1:" + std::to_string(Server.Port)));
  EXPECT_EQ(side->Events.Items().back(), "Ожидание соединения...");
  EXPECT_EQ(Calls.Modes(), (std::vector<int32_t>{301, 301}));
  EXPECT_EQ(NetworkConnList().Get(IndexA)->ChannelNumber, -1);
  EXPECT_EQ(side->Channels().Count(), 0);
  ASSERT_TRUE(WaitNetCondition(&Server, [&] { return Server.Accepted == 2 && side->IsActive(); }));
}

TEST_F(NetClientSideTest, TheLastReceiverLeavingAsksForTheChannelAgainSendOnly) {
  TNetClientSide* side = ConnectAB();
  ASSERT_NE(side, nullptr);
  NetworkConnList().AddClient("127.0.0.1", Server.Port, false, &C, "_A");
  GreetAndCollect(4);
  Server.Send(NetGrantWire(0, "_A", true));
  ASSERT_TRUE(WaitNetCondition(&Server, [&] { return side->ChannelLines().size() == 1; }));
  Server.Received.clear();
  NetworkConnList().CloseForBlock(IndexA, &A);
  std::vector<std::unique_ptr<TNetworkPacket>> got = ServerPackets(1);
  ASSERT_FALSE(got.empty());
  int32_t number = -1;
  std::string name;
  bool receive = true;
  ASSERT_TRUE(got[0]->ParseChannel(&number, &name, &receive));
  EXPECT_EQ(number, 0);
  EXPECT_EQ(name, "_A");
  EXPECT_FALSE(receive);
}

TEST_F(NetClientSideTest, GrantsBeyondTheChannelLimitOrMalformedAreRefused) {
  TNetClientSide* side = ConnectAB();
  ASSERT_NE(side, nullptr);
  GreetAndCollect(4);
  TNetworkPacket shortGrant;
  shortGrant.SetLength(5);
  shortGrant.SetHeader(kNetPacketChannel);
  const std::vector<std::vector<uint8_t>> bad = {NetGrantWire(kNetChannelNumberLimit + 1, "_A", true),
                                                 NetGrantWire(-5, "_A", true), NetWire(shortGrant)};
  for (const auto& wire : bad) Server.Send(wire);
  ASSERT_TRUE(WaitNetCondition(&Server, [&] {
    int32_t errors = 0;
    for (const std::string& line : side->Events.Items())
      errors += line == "Ошибка в принятых данных канала";
    return errors == 3;
  }));
  // Nothing was allocated for them and the connection stays.
  EXPECT_EQ(side->Channels().Count(), 0);
  EXPECT_EQ(NetworkConnList().Get(IndexA)->ChannelNumber, -1);
  EXPECT_TRUE(side->IsActive());
}

TEST_F(NetClientSideTest, DelayTestAndTheServersDelayRequest) {
  TNetClientSide::TickSource = &NetFakeTick;
  gNetFakeTick = 5000;
  TNetClientSide* side = ConnectAB();
  ASSERT_NE(side, nullptr);
  GreetAndCollect(4);
  Server.Received.clear();
  side->DoubleDelay();
  std::vector<std::unique_ptr<TNetworkPacket>> got = ServerPackets(1);
  ASSERT_FALSE(got.empty());
  int32_t value = 0;
  ASSERT_EQ(got[0]->Type(), kNetPacketDelayRequest);
  ASSERT_TRUE(got[0]->ParseDelay(&value));
  EXPECT_EQ(value, 5000);
  gNetFakeTick = 6500;
  TNetworkPacket reply;
  reply.MakeDelayReply(value);
  Server.Send(NetWire(reply));
  ASSERT_TRUE(WaitNetCondition(&Server, [&] { return !side->DelayText().empty(); }));
  EXPECT_EQ(side->DelayText(), "1.5");
  EXPECT_TRUE(side->Events.Holds("Задержка ответа от сервера: 1500 мс"));

  // The server asks for the client's delay: the value comes back.
  Server.Received.clear();
  TNetworkPacket request;
  request.MakeDelayRequest(1234);
  Server.Send(NetWire(request));
  got = ServerPackets(1);
  ASSERT_FALSE(got.empty());
  ASSERT_EQ(got[0]->Type(), kNetPacketDelayReply);
  ASSERT_TRUE(got[0]->ParseDelay(&value));
  EXPECT_EQ(value, 1234);
}

TEST_F(NetClientSideTest, NextAttemptComesAtTheFirstTickMoreThanConnRetryLater) {
  TNetworkSettings s = CurrentNetworkSettings();
  s.ConnRetry = 10;
  SetNetworkSettings(s);
  TNetClientSide::TickSource = &NetFakeTick;
  Server.StopListening();
  TNetClientSide side;
  gNetFakeTick = 1000;
  side.Open("127.0.0.1", Server.Port);
  ASSERT_TRUE(WaitNetCondition(nullptr, [&] { return !side.OpenPending(); }));
  EXPECT_TRUE(side.Events.Holds("Ожидание соединения..."));
  struct TTick {
    uint32_t At;
    uint32_t LastAttempt;
  };
  const TTick ticks[] = {{2000, 1000}, {10000, 1000}, {11000, 1000}, {12000, 12000}};
  for (const TTick& t : ticks) {
    gNetFakeTick = t.At;
    side.TimerTick();
    EXPECT_EQ(side.LastAttempt(), t.LastAttempt) << t.At;
  }
  // The failed attempt reports "waiting" only once.
  ASSERT_TRUE(WaitNetCondition(nullptr, [&] { return !side.OpenPending(); }));
  int32_t waiting = 0;
  for (const std::string& line : side.Events.Items()) waiting += line == "Ожидание соединения...";
  EXPECT_EQ(waiting, 1);
}

TEST_F(NetClientSideTest, ConnectsOverIpv6Loopback) {
  TNetTcpTestServer server6(AF_INET6);
  NetworkConnList().AddClient("::1", server6.Port, true, &A, "_A");
  ASSERT_TRUE(WaitNetCondition(&server6, [&] { return server6.Received.size() >= 29; }));
  ASSERT_NE(Manager.ClientSide(0), nullptr);
  EXPECT_TRUE(Manager.ClientSide(0)->IsActive());
}

}  // namespace
