// The UDP link of a TCP connection: what the peer's type-8 packet makes of
// the link, the probe count that confirms it (only replies of the series
// now out, each once), probes that come before the peer is known, block
// data that come by UDP, and two sides of this program over the loopback
// address: confirmed links carry data that prefer UDP by datagrams, while
// other data and unconfirmed peers stay on TCP.

#include <gtest/gtest.h>

#include <arpa/inet.h>

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "net_tcp_test_client.h"
#include "net_tcp_test_server.h"
#include "net_test_support.h"
#include "net_wire_test_helpers.h"
#include "execution/engine_messages.h"
#include "network/net_client_side.h"
#include "network/net_manager.h"
#include "network/net_server_side.h"
#include "network/network_conn_list.h"
#include "network/network_queue.h"
#include "network/network_settings.h"
#include "network/udp_link_exchange.h"
#include "udp_test_support.h"

namespace {

// A link exchange whose owner records what reaches it.
class TRecordingLink : public TUDPLinkExchange {
 public:
  // Texts the link reports through LinkEvent, in order; Count() compares whole texts, so a message
  // with anything added would not be counted.
  std::vector<std::string> Events;
  std::vector<std::vector<uint8_t>> Arrived;
  // What BlockDataArrived answers. With false the owner refuses the package, and the link is then
  // expected to report an error event.
  bool Handles = true;
  // Where the datagrams below come from: the peer's send socket.
  TUDPSource From{htonl(INADDR_LOOPBACK), 6000, true};

  // Feeds a probe to the link as if the peer had sent it: addressed to this link's own exchange
  // and coming from `From`. Changing `From` between calls is how the tests play another sender.
  void Probe(int32_t number) {
    Receive(Datagram(TUDPExchangeDatagram::BuildProbe(Own(), number)), From);
  }
  void ProbeReply(int32_t number) {
    Receive(Datagram(TUDPExchangeDatagram::BuildProbeReply(Own(), number)), From);
  }
  // The payload goes into one datagram without a network packet header, so the link itself has to
  // build the packet that BlockDataArrived receives.
  void Package(int32_t id, const std::vector<uint8_t>& payload) {
    Receive(Datagram(
                TUDPExchangeDatagram::BuildSingle(Own(), id, false, payload.data(), payload.size())),
            From);
  }
  int32_t Count(const std::string& event) const {
    int32_t n = 0;
    for (const auto& e : Events) n += e == event;
    return n;
  }

 protected:
  // Header and payload are stored as one run of bytes, the same form NetWire() gives, so an
  // arrived packet can be compared with a sent one as a whole.
  bool BlockDataArrived(TNetworkPacket& packet) override {
    Arrived.emplace_back(packet.HeaderBytes(), packet.HeaderBytes() + kNetPacketHeaderSize);
    Arrived.back().insert(Arrived.back().end(), packet.Payload(),
                          packet.Payload() + packet.Length());
    return Handles;
  }
  void LinkEvent(const std::string& text) override { Events.push_back(text); }
  // There is no window in these tests, so the controller comes either from ApplyPeerInfo or from
  // setting Controller directly.
  TNetManager* LinkWindow() const override { return nullptr; }

 private:
  // An arriving datagram names the exchange it is meant for, so it carries the link's own id and
  // not the peer's reference.
  TUDPReference Own() const { return TUDPReference::ForId(OwnId()); }
  static std::unique_ptr<TUDPExchangeDatagram> Datagram(TUDPExchangeDatagram d) {
    return std::make_unique<TUDPExchangeDatagram>(std::move(d));
  }
};

// The packet is put into `queue` and handed back as a bare pointer, so a caller keeps the queue
// alive for as long as it uses the packet.
TNetworkPacket* UdpInfoPacket(TNetworkQueue& queue, bool receives, int32_t port, uint32_t ref) {
  TNetworkPointer reference;
  reference.Set(ref);
  return queue.AddUdpInfo(receives, port, reference);
}

// The probes among the datagrams, as numbers (bytes 17-20).
std::vector<int32_t> ProbeNumbers(const std::vector<TRecordedDatagram>& sent, int kind) {
  // Kind 5 is a probe sent out and kind 6 a reply to the peer's probe. Datagrams that do not parse
  // or are of another kind are left out, and the rest keep the order of sending.
  std::vector<int32_t> numbers;
  for (const auto& d : sent) {
    TUDPExchangeDatagram datagram{d.Bytes};
    TUDPDatagramHeader h;
    if (datagram.Parse(h) && h.Kind == kind) numbers.push_back(h.Id);
  }
  return numbers;
}

// Ten probes go out only if all conditions hold: a controller here, a peer that receives, a port
// and a reference other than 0, and an address that is IPv4 or maps to it. Without a controller
// the result is Ignored; if one of the others fails it is DoesNotReceive.
TEST(UdpLinkExchange, ThePeersInfoDecidesWhetherTheLinkIsProbed) {
  TRecordingPort port;
  const struct {
    const char* What;
    bool WithController;
    bool Receives;
    int32_t Port;
    uint32_t Reference;
    const char* Address;
    TUDPLinkExchange::TPeerInfo Result;
    size_t Probes;
  } cases[] = {
      {"a receiving peer", true, true, 5000, 7, "127.0.0.1", TUDPLinkExchange::TPeerInfo::Receives, 10},
      {"an IPv4-mapped peer", true, true, 5000, 7, "::ffff:127.0.0.1",
       TUDPLinkExchange::TPeerInfo::Receives, 10},
      {"a peer taking no UDP", true, false, 0, 7, "127.0.0.1",
       TUDPLinkExchange::TPeerInfo::DoesNotReceive, 0},
      {"no UDP tab here", false, true, 5000, 7, "127.0.0.1", TUDPLinkExchange::TPeerInfo::Ignored, 0},
      {"a peer naming port 0", true, true, 0, 7, "127.0.0.1",
       TUDPLinkExchange::TPeerInfo::DoesNotReceive, 0},
      {"a peer naming no exchange", true, true, 5000, 0, "127.0.0.1",
       TUDPLinkExchange::TPeerInfo::DoesNotReceive, 0},
      {"a peer without an IPv4 address", true, true, 5000, 7, "::1",
       TUDPLinkExchange::TPeerInfo::DoesNotReceive, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    TRecordingLink link;
    TNetworkQueue queue;
    int32_t peerPort = -1;
    // `peerPort` starts at -1 so that the later check for 5000 proves that the call wrote it.
    const auto result = link.ApplyPeerInfo(*UdpInfoPacket(queue, c.Receives, c.Port, c.Reference),
                                           c.WithController ? &port : nullptr, c.Address, &peerPort);
    const auto sent = port.Take();
    EXPECT_EQ(result, c.Result);
    EXPECT_EQ(link.ProbesExpected(), int32_t(c.Probes));
    // Sending probes is not enough: even with ten out, the link stays unconfirmed until replies
    // arrive.
    EXPECT_FALSE(link.Confirmed());
    EXPECT_EQ(ProbeNumbers(sent, 5).size(), c.Probes);
    // Here the whole output must be empty, not just the probes, so a refused peer gets no datagram
    // of any kind.
    if (c.Probes == 0) {
      EXPECT_TRUE(sent.empty());
      continue;
    }
    EXPECT_EQ(peerPort, 5000);
    // The first series is numbered 0 to 9; a later one goes on from there, which is what lets late
    // replies be told apart.
    EXPECT_EQ(ProbeNumbers(sent, 5), (std::vector<int32_t>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    for (const auto& d : sent) {
      EXPECT_EQ(d.Address, 0x0100007Fu);
      EXPECT_EQ(d.Port, 5000);
      EXPECT_EQ(d.Bytes[1], 7);  // the peer's exchange
    }
  }
  // A packet that is no UDP info changes nothing but the check fields.
  TRecordingLink link;
  // The controller and address are good here, so the packet's type is the only reason left for
  // Ignored.
  TNetworkPacket text;
  text.MakeText("ZPX server ready");
  int32_t peerPort = 0;
  EXPECT_EQ(link.ApplyPeerInfo(text, &port, "127.0.0.1", &peerPort),
            TUDPLinkExchange::TPeerInfo::Ignored);
  EXPECT_TRUE(port.Take().empty());
}

// A series has ten probes, so five different replies confirm. With {9, 0, 4, 2, 7} the order does
// not matter and the fifth reply tips it, while 3 sent six times counts as one. A second type-8
// packet starts a series at 10, so replies 0 to 5 then count for nothing and 10 to 14 confirm.
TEST(UdpLinkExchange, HalfOfTheCurrentSeriesAnsweredConfirmsTheLink) {
  const struct {
    const char* What;
    int32_t Series;  // type-8 packets received before the replies
    std::vector<int32_t> Replies;
    bool Confirmed;
    int32_t Counted;
  } cases[] = {
      {"four of ten", 1, {0, 1, 2, 3}, false, 4},
      {"the fifth confirms", 1, {9, 0, 4, 2, 7}, true, 5},
      {"later replies change nothing", 1, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, true, 10},
      {"a reply repeated counts once", 1, {3, 3, 3, 3, 3, 3}, false, 1},
      {"a reply with no series out", 0, {0, 1, 2, 3, 4}, false, 0},
      {"numbers outside the series", 1, {10, 11, -1, 100, 12}, false, 0},
      {"late replies of the series before", 2, {0, 1, 2, 3, 4, 5}, false, 0},
      {"replies of the new series", 2, {10, 11, 12, 13, 14}, true, 5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    TRecordingPort port;
    // A new link for each case, because counted replies and the probe numbering carry over from
    // one type-8 packet to the next.
    TRecordingLink link;
    TNetworkQueue queue;
    int32_t peerPort = 0;
    for (int32_t i = 0; i < c.Series; ++i)
      link.ApplyPeerInfo(*UdpInfoPacket(queue, true, 5000, 7), &port, "127.0.0.1", &peerPort);
    // In the case with series 0 no type-8 packet was applied, so no probe is out and even the
    // numbers 0 to 4 match nothing.
    for (const int32_t number : c.Replies) link.ProbeReply(number);
    EXPECT_EQ(link.Confirmed(), c.Confirmed);
    // Counting goes on after the confirmation: ten replies give 10, although the fifth already
    // confirmed the link.
    EXPECT_EQ(link.ProbeReplies(), c.Counted);
    // The event marks the change to confirmed, so it appears once even when five more replies
    // follow.
    EXPECT_EQ(link.Count("Канал UDP проверен"), c.Confirmed ? 1 : 0);
  }
}

// Both ways of losing a confirmed link are walked through: the peer withdrawing UDP, after which a
// new info can confirm the link again, and Unlink(), after which neither replies nor probes have
// an effect.
TEST(UdpLinkExchange, ANewInfoOrAnUnlinkStartsOver) {
  TRecordingPort port;
  TRecordingLink link;
  TNetworkQueue queue;
  int32_t peerPort = 0;
  link.ApplyPeerInfo(*UdpInfoPacket(queue, true, 5000, 7), &port, "127.0.0.1", &peerPort);
  for (int32_t n = 0; n < 5; ++n) link.ProbeReply(n);
  ASSERT_TRUE(link.Confirmed());
  // The peer says it takes no UDP any more: unconfirmed, no controller.
  EXPECT_EQ(link.ApplyPeerInfo(*UdpInfoPacket(queue, false, 0, 7), &port, "127.0.0.1", &peerPort),
            TUDPLinkExchange::TPeerInfo::DoesNotReceive);
  EXPECT_FALSE(link.Confirmed());
  // The withdrawn link has given up its controller, which is why the next call passes `&port`
  // again.
  EXPECT_EQ(link.Controller, nullptr);
  link.ApplyPeerInfo(*UdpInfoPacket(queue, true, 5000, 7), &port, "127.0.0.1", &peerPort);
  // A new series does not start again at 0, so its first number is asked from the link; replies 0
  // to 4 would belong to the old series.
  const int32_t first = link.SeriesFirst();
  for (int32_t n = 0; n < 5; ++n) link.ProbeReply(first + n);
  ASSERT_TRUE(link.Confirmed());
  // Unlike a reply that comes too late, this ends the series itself: no probes are expected any
  // more, so there is nothing a reply could match.
  link.Unlink();
  EXPECT_FALSE(link.Confirmed());
  EXPECT_EQ(link.ProbesExpected(), 0);
  EXPECT_FALSE(link.IsReady());
  // Throws away the probes recorded so far, so that the last check sees only what is sent after
  // Unlink().
  port.Take();
  link.ProbeReply(first);
  // A probe from the peer would normally draw a reply; the unlinked exchange must stay silent.
  link.Probe(3);
  EXPECT_FALSE(link.Confirmed());
  EXPECT_TRUE(port.Take().empty());
}

// The peer may probe over UDP before its type-8 packet has come over TCP. The link then has no
// address to answer to, so it must keep the probe numbers and reply once ApplyPeerInfo gives the
// destination.
TEST(UdpLinkExchange, AProbeBeforeThePeerIsKnownIsAnsweredOnceItIs) {
  TRecordingPort port;
  TRecordingLink link;
  link.Controller = &port;  // what the UDP tab gives; the peer is not known yet
  link.Probe(4);
  link.Probe(6);
  EXPECT_TRUE(ProbeNumbers(port.Take(), 6).empty());
  TNetworkQueue queue;
  int32_t peerPort = 0;
  link.ApplyPeerInfo(*UdpInfoPacket(queue, true, 5000, 7), &port, "127.0.0.1", &peerPort);
  const auto sent = port.Take();
  // Both kept probes are answered in the order they came, and the link's own series of ten goes
  // out in the same call.
  EXPECT_EQ(ProbeNumbers(sent, 6), (std::vector<int32_t>{4, 6}));
  EXPECT_EQ(ProbeNumbers(sent, 5).size(), 10u);
  // Once known, a probe is answered at once.
  link.Probe(8);
  EXPECT_EQ(ProbeNumbers(port.Take(), 6), (std::vector<int32_t>{8}));
}

// A package must reach the owner as the same packet TCP would have delivered, so that block data
// need no separate handling by transport.
TEST(UdpLinkExchange, PackagesArriveAsBlockDataPackets) {
  TRecordingPort port;
  TRecordingLink link;
  TNetworkQueue queue;
  int32_t peerPort = 0;
  link.ApplyPeerInfo(*UdpInfoPacket(queue, true, 5000, 7), &port, "127.0.0.1", &peerPort);
  link.Probe(0);  // the peer's first probe fixes the port its datagrams come from
  TNetworkBlockDataPacketDescr d;
  d.ChannelId = 3;
  const std::string text = "by udp";
  d.Text = text.c_str();
  d.TextLength = int32_t(text.size());
  d.PreferUDP = true;
  TNetworkPacket sent;
  sent.MakeBlockData(d);
  // Only the payload travels. The comparison below takes in the header as well, so it also checks
  // the one rebuilt on arrival.
  link.Package(1, std::vector<uint8_t>(sent.Payload(), sent.Payload() + sent.Length()));
  ASSERT_EQ(link.Arrived.size(), 1u);
  EXPECT_EQ(link.Arrived[0], NetWire(sent));
  EXPECT_TRUE(link.Events.empty());
  link.Handles = false;
  // Package 2 follows package 1 in number, so it is not taken for a repeat, and the refusal shows
  // up as exactly one error event.
  link.Package(2, {1, 2, 3});
  EXPECT_EQ(link.Count("Ошибка в принятых по UDP данных блока"), 1);
}

// Only the connection's peer reaches the link: from the address of the TCP
// connection, and from the port its first probe came from.
TEST(UdpLinkExchange, DatagramsReachTheLinkOnlyFromItsPeer) {
  const uint32_t peer = htonl(INADDR_LOOPBACK);
  // This is 127.0.0.2. The addition is done in host order before htonl; added after the
  // conversion, it would change the wrong byte on a little-endian machine.
  const uint32_t other = htonl(INADDR_LOOPBACK + 1);
  const struct {
    const char* What;
    TUDPSource From;
    bool Arrives;
  } cases[] = {
      {"the peer's port", {peer, 6000, true}, true},
      {"another port of the peer's address", {peer, 6001, true}, false},
      {"another address, the same port", {other, 6000, true}, false},
      {"no known source", {peer, 6000, false}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    TRecordingPort port;
    TRecordingLink link;
    TNetworkQueue queue;
    int32_t peerPort = 0;
    link.ApplyPeerInfo(*UdpInfoPacket(queue, true, 5000, 7), &port, "127.0.0.1", &peerPort);
    // Before a probe fixed the port, data reach nothing, even from the peer.
    link.Package(1, {1, 2, 3});
    EXPECT_TRUE(link.Arrived.empty());
    link.Probe(0);
    // Set only after the probe, so the link has learned the right peer and the case's source is
    // judged against it.
    link.From = c.From;
    link.Package(2, {4, 5, 6});
    // Package 1 was dropped before the port was known and does not turn up later: the right peer
    // leaves one arrival, not two.
    EXPECT_EQ(link.Arrived.size(), c.Arrives ? 1u : 0u);
    // Replies from elsewhere confirm nothing.
    for (int32_t n = 0; n < 10; ++n) link.ProbeReply(n);
    // All ten numbers of the series were answered, so the source is the only thing that can keep
    // the link from being confirmed.
    EXPECT_EQ(link.Confirmed(), c.Arrives);
  }
  // A probe from another address before the peer was known is not answered.
  TRecordingPort port;
  TRecordingLink link;
  link.Controller = &port;
  link.From = {other, 6000, true};
  link.Probe(4);
  link.From = {peer, 6000, true};
  link.Probe(5);
  TNetworkQueue queue;
  int32_t peerPort = 0;
  link.ApplyPeerInfo(*UdpInfoPacket(queue, true, 5000, 7), &port, "127.0.0.1", &peerPort);
  EXPECT_EQ(ProbeNumbers(port.Take(), 6), (std::vector<int32_t>{5}));
}

TEST(UdpLinkExchange, SendByUdpHandsThePayloadAsOneReliablePackage) {
  TRecordingPort port;
  TRecordingExchange exchange;
  exchange.Controller = &port;
  AimUdpExchange(exchange, exchange, 5000);
  TNetworkBlockDataPacketDescr d;
  d.ChannelId = 1;
  d.PreferUDP = true;
  TNetworkPacket packet;
  packet.MakeBlockData(d);
  packet.SendByUDP(exchange);
  // The datagram is looked for only after the exchange has been serviced, which is the step that
  // passes waiting packages to the controller.
  exchange.Service();
  auto sent = port.Take();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].Kind(), 1);
  EXPECT_TRUE(sent[0].Counts);
  // After the short header the datagram holds the payload and nothing else; the network packet's
  // header is not sent.
  EXPECT_EQ(std::vector<uint8_t>(sent[0].Bytes.begin() + kUDPShortHeaderSize, sent[0].Bytes.end()),
            std::vector<uint8_t>(packet.Payload(), packet.Payload() + packet.Length()));
  // A packet without payload makes no package, so servicing the exchange again sends nothing.
  TNetworkPacket empty;
  empty.SendByUDP(exchange);
  exchange.Service();
  EXPECT_TRUE(port.Take().empty());
}

// Two sides of this program on the loopback address, sharing the window's
// UDP tab: a server entry with block S and a client entry with block C on
// channel "_U". Every datagram is counted by kind on its way out.
class UdpLinkSidesTest : public ::testing::Test {
 protected:
  // The settings and the connection list are shared by the whole process, so the old settings are
  // kept for TearDown. UDP port 0 leaves the choice to the system; tests ask Manager.UdpPort() for
  // the real one. The window is set last, when the settings and bind address it works with are in
  // place.
  void SetUp() override {
    Saved = CurrentNetworkSettings();
    TNetworkSettings s = Saved;
    s.AllowUDP = true;
    s.UDPPort = 0;
    s.ConnRetry = 1;
    s.ServerAddress = "127.0.0.1";
    SetNetworkSettings(s);
    Manager.ServerBindAddress = "127.0.0.1";
    NetworkConnList().SetWindow(&Manager);
  }
  void TearDown() override {
    // The window is detached first: the global list outlives this fixture and must not keep a
    // pointer to Manager, which is destroyed after TearDown.
    NetworkConnList().SetWindow(nullptr);
    NetworkConnList().Clear();
    NetworkGlobalQueue().Clear();
    SetNetworkSettings(Saved);
  }
  // Called before any client is added, so the server takes slot 0 and the client slot 1, the
  // numbers used by the other helpers. It returns a value, so it can only use EXPECT: a fatal
  // ASSERT needs a void function.
  TNetServerSide* StartServer() {
    ServerEntry = NetworkConnList().AddServer(0, "_U", true, &S);
    EXPECT_TRUE(WaitNetCondition(nullptr, [&] { return Manager.GetConnection(0) != nullptr; }));
    auto* side = static_cast<TNetServerSide*>(Manager.GetConnection(0)->Side.get());
    EXPECT_TRUE(side->Listening());
    CountDataDatagrams();
    return side;
  }
  // Restarts the window's UDP tab (before any link uses it) with a filter
  // that counts the data datagrams going out.
  void CountDataDatagrams() {
    ASSERT_NE(Manager.UdpSide(), nullptr);
    // Returning true for every datagram lets the traffic pass, so the filter only observes. It is
    // set before the restart, so the new run counts from its first datagram.
    Manager.UdpController()->SendFilter = [this](const uint8_t* bytes, int32_t length) {
      if (length > 0) {
        // The kind sits in the low four bits of the first byte. Kinds 1 to 3 are counted; probes
        // (5) and their replies (6) are not, so confirming a link leaves the count alone.
        const int kind = bytes[0] & 0x0F;
        if (kind >= 1 && kind <= 3) ++DataDatagrams;
      }
      return true;
    };
    Manager.UdpSide()->StopUdp();
    ASSERT_NE(Manager.UdpSide()->StartUdp("127.0.0.1"), 0);
  }
  // The client entry of C; waits until both ends of the link are confirmed.
  TNetClientSide* ConnectConfirmed(TNetServerSide* server) {
    ClientEntry = NetworkConnList().AddClient("127.0.0.1", server->Port(), true, &C, "_U");
    TNetClientSide* client = nullptr;
    EXPECT_TRUE(WaitNetCondition(nullptr, [&] {
      client = Manager.ClientSide(1);
      // The order matters: ClientCount() is checked before Client(0) is touched. The channel line
      // is waited for too, since a confirmed link alone does not mean that data for "_U" have a
      // way through.
      return client && client->Udp().Confirmed() && server->ClientCount() == 1 &&
             server->Client(0)->Udp->Confirmed() && client->ChannelLines().size() == 1;
    }, 30000)) << EventsText();
    // May be null if the wait ran out, so tests check the result with ASSERT_NE before using it.
    return client;
  }
  // Streamed into failed expectations, where gtest evaluates it only on failure; it therefore
  // shows the events and link counters as they are after the wait gave up.
  std::string EventsText() {
    std::string text;
    for (int32_t i = 0; i < Manager.SlotCount(); ++i)
      if (TNetManagerConnection* c = Manager.GetConnection(i))
        for (const std::string& line : c->Side->Events.Items()) text += line + "\n";
    if (Manager.UdpSide())
      for (const std::string& line : Manager.UdpSide()->Events.Items()) text += line + "\n";
    auto describe = [&](const TUDPLinkExchange& l) {
      text += "link " + std::to_string(l.OwnId()) + " expected " + std::to_string(l.ProbesExpected()) +
              " replies " + std::to_string(l.ProbeReplies()) + " ready " + std::to_string(l.IsReady()) +
              " port " + std::to_string(l.DestinationPort) + " ref " +
              std::to_string(l.DestinationReference.Value) + " out " + std::to_string(l.Outgoing().size()) + "\n";
    };
    if (TNetClientSide* c = Manager.ClientSide(1)) describe(c->Udp());
    if (TNetManagerConnection* c = Manager.GetConnection(0))
      if (c->Side->IsServer())
        for (int i = 0; i < static_cast<TNetServerSide*>(c->Side.get())->ClientCount(); ++i)
          describe(*static_cast<TNetServerSide*>(c->Side.get())->Client(i)->Udp);
    return text;
  }
  // `text` sent by `block` of `entry` (flags 8: prefer UDP); waits until
  // `to` has it and gives how many data datagrams went out meanwhile.
  int32_t SendAndWait(int32_t entry, TBlock* block, int32_t flags, const std::string& text,
                      TBlock* to) {
    // Read before SendData, because the send thread may count the datagram before that call
    // returns.
    const int32_t before = DataDatagrams.load();
    // Earlier calls are dropped, so an equal text from a former send cannot end the wait at once.
    Calls.Calls.clear();
    EXPECT_EQ(NetworkConnList().SendData(entry, flags, TNetworkPointer(), TNetworkPointer(), block,
                                         int32_t(text.size()), text.data(), "", 5),
              1);
    EXPECT_TRUE(WaitNetCondition(nullptr, [&] {
      for (const auto& c : Calls.Calls)
        if (c.Mode == 302 && c.Block == to && c.Bytes == text) return true;
      return false;
    }, 30000)) << EventsText();
    // A datagram is counted on its way out, so once `to` has the text its datagram is included.
    // Repeated sends count too, so callers test for at least one and not for an exact number.
    return DataDatagrams.load() - before;
  }

  TNetworkSettings Saved;
  TNetRecordingCalls Calls;
  // Serves the receive thread's hand-overs from this test's event loop.
  TEngineMessageReceiver Receiver;
  // Counted on the send thread, which lives as long as the manager.
  std::atomic<int32_t> DataDatagrams{0};
  // Declared after the counter, the receiver and the call recorder, so it is destroyed before
  // them: the filter on its send thread uses this fixture's counter to the end.
  TNetManager Manager;
  TNetTestBlock S{"S"}, C{"C"};
  int32_t ServerEntry = -1, ClientEntry = -1;
};

TEST_F(UdpLinkSidesTest, ConfirmedLinksCarryDataThatPreferUdpAndNothingElse) {
  TNetServerSide* server = StartServer();
  TNetClientSide* client = ConnectConfirmed(server);
  ASSERT_NE(client, nullptr);
  // Both sides share the window's single UDP tab, so the same port stands for sender and receiver
  // in all the texts below.
  const std::string port = std::to_string(Manager.UdpPort());
  EXPECT_TRUE(client->Events.Holds("Сервер принимает UDP: порт " + port));
  EXPECT_TRUE(client->Events.Holds("Канал UDP проверен"));
  EXPECT_TRUE(server->Events.Holds(":Клиент принимает UDP: порт " + port));
  EXPECT_TRUE(server->Events.Holds(":Канал UDP проверен"));
  EXPECT_TRUE(Manager.UdpSide()->Events.Holds("Канал OK: 127.0.0.1:" + port + " - " + port));

  // The case name is also the text that is sent, so each case waits for bytes no other case
  // produces.
  struct {
    const char* What;
    bool FromClient;
    int32_t Flags;
    bool ByUdp;
  } const cases[] = {
      {"client to server, prefer UDP", true, 8, true},
      {"server to client, prefer UDP", false, 8, true},
      {"client to server, plain", true, 2, false},
      {"server to client, plain", false, 2, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    const int32_t datagrams =
        c.FromClient ? SendAndWait(ClientEntry, &C, c.Flags, c.What, &S)
                     : SendAndWait(ServerEntry, &S, c.Flags, c.What, &C);
    if (c.ByUdp) {
      EXPECT_GE(datagrams, 1);
    } else {
      EXPECT_EQ(datagrams, 0);
    }
  }
}

// The choice between UDP and TCP is made for each client: one SendData of the server entry must
// reach C by datagram and the raw client by TCP.
TEST_F(UdpLinkSidesTest, AnUnconfirmedClientOfTheSameServerGetsTheDataOverTcp) {
  TNetServerSide* server = StartServer();
  ASSERT_NE(ConnectConfirmed(server), nullptr);
  // A second client that says it takes no UDP.
  TNetTcpTestClient raw("127.0.0.1", server->Port());
  // The raw client plays the whole opening by hand: greeting, then its UDP info, then the grant
  // for the channel.
  raw.Send(NetTextWire(TNetClientSide::kClientGreeting));
  TNetworkQueue info;
  raw.Send(NetWire(*UdpInfoPacket(info, false, 0, 0)));
  raw.Send(NetGrantWire(-1, "_U", true));
  // The server's channel packet answers the grant, which was sent last, so by then the UDP info
  // before it has been handled and its event can be checked.
  ASSERT_TRUE(WaitNetCondition(nullptr, [&] {
    raw.Poll();
    return NetCountOfType(raw.Received, kNetPacketChannel) > 0;
  })) << EventsText();
  EXPECT_TRUE(server->Events.Holds(":Клиент не принимает UDP"));
  // The raw client's type-8 packet from the server says that it receives.
  const auto packets = NetPacketsOf(raw.Received);
  const auto infos = NetPacketsOfType(packets, kNetPacketUdpInfo);
  ASSERT_EQ(infos.size(), 1u);
  bool receives = false;
  int32_t udpPort = 0;
  TNetworkPointer reference;
  ASSERT_TRUE(infos[0]->ParseUdpInfo(&receives, &udpPort, &reference));
  EXPECT_TRUE(receives);
  EXPECT_EQ(udpPort, Manager.UdpPort());
  // The raw client connected second, so it is Client(1). The reference names the exchange the
  // server keeps for this client, not one shared by all clients.
  EXPECT_EQ(reference.Get(), server->Client(1)->Udp->OwnId());

  // Drops the packets of the opening, so the block data awaited below can only come from the next
  // send.
  raw.Received.clear();
  EXPECT_GE(SendAndWait(ServerEntry, &S, 8, "to both", &C), 1);
  ASSERT_TRUE(WaitNetCondition(nullptr, [&] {
    raw.Poll();
    return NetCountOfType(raw.Received, kNetPacketBlockData) > 0;
  }));
  const auto atRaw = NetPacketsOf(raw.Received);
  TNetworkBlockDataPacketDescr d;
  ASSERT_TRUE(NetPacketsOfType(atRaw, kNetPacketBlockData)[0]->ParseBlockData(&d));
  EXPECT_EQ(std::string(static_cast<const char*>(d.Buffer), size_t(d.BufferSize)), "to both");
  // The wish for UDP stays in the packet even though it came by TCP.
  EXPECT_TRUE(d.PreferUDP);
}

TEST_F(UdpLinkSidesTest, AServerWithoutUdpKeepsTheClientsDataOnTcp) {
  // A server of another program that takes no UDP.
  TNetTcpTestServer other;
  ClientEntry = NetworkConnList().AddClient("127.0.0.1", other.Port, true, &C, "_U");
  // The first bytes from the client show that it is connected. Nothing has been answered yet, so
  // no link uses the UDP tab and it can still be restarted for counting.
  ASSERT_TRUE(WaitNetCondition(&other, [&] { return !other.Received.empty(); }));
  CountDataDatagrams();
  other.Send(NetTextWire(TNetClientSide::kServerGreeting));
  TNetworkQueue info;
  other.Send(NetWire(*UdpInfoPacket(info, false, 0, 0)));
  other.Send(NetGrantWire(0, "_U", true));
  // No server entry was added here, so the client has slot 0, not slot 1 as in the other tests.
  TNetClientSide* client = Manager.ClientSide(0);
  ASSERT_NE(client, nullptr);
  ASSERT_TRUE(WaitNetCondition(&other, [&] {
    return client->Events.Holds("Сервер не принимает UDP") && client->ChannelLines().size() == 1;
  }));
  other.Received.clear();
  // Flag 8 asks for UDP, but it is only a preference: the send still succeeds and the data arrive
  // at the TCP server.
  ASSERT_EQ(NetworkConnList().SendData(ClientEntry, 8, TNetworkPointer(), TNetworkPointer(), &C, 3,
                                       "tcp", "", 1),
            1);
  ASSERT_TRUE(WaitNetCondition(&other, [&] {
    return NetCountOfType(other.Received, kNetPacketBlockData) > 0;
  }));
  EXPECT_FALSE(client->Udp().Confirmed());
  // No series was ever started, which tells this state from a link whose probes are merely
  // unanswered.
  EXPECT_EQ(client->Udp().ProbesExpected(), 0);
  EXPECT_EQ(DataDatagrams.load(), 0);
}

}  // namespace
