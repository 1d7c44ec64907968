// Datagrams from the network reaching the UDP link of a TCP connection: the
// link exchange of a client side, or of one client of a server side, each
// past its greetings and with its peer known. Whatever arrives, a link
// counts at most one reply per probe of its series and is confirmed only
// once half of them came, block data that come by UDP reach only the
// blocks of that side's entries, and the event lists stay bounded.
//
// Input: an option byte (bit 0: the server side), then datagrams, each a
// mode byte (bit 0: aim it at the link), two length bytes and the bytes.

#include <arpa/inet.h>
#include <cstring>
#include <string>
#include <vector>

#include "fuzz_chunked_stream.h"
#include "fuzz_net_blocks.h"
#include "fuzz_support.h"
#include "network/net_byte_stream.h"
#include "network/net_client_side.h"
#include "network/net_server_side.h"
#include "network/network_conn_list.h"
#include "network/network_packet.h"
#include "network/network_queue.h"
#include "network/udp_datagram_port.h"
#include "network/udp_exchange_list.h"

namespace {

class TUdpLinkFuzzPort : public TUDPDatagramPort {
 public:
  uint32_t ResolveAddress(const std::string&) override { return 0x0100007Fu; }
  void Enqueue(uint32_t, int32_t port, bool, const uint8_t*, int32_t length) override {
    FUZZ_CHECK(port == 5000);
    FUZZ_CHECK(length >= 21 && length <= 65507);
  }
  void DatagramArrived() override {}
};

// A packet's bytes as the peer's side of the TCP connection sends them.
void AddPacketBytes(std::string& to, const TNetworkPacket& p) {
  to.append(reinterpret_cast<const char*>(p.HeaderBytes()), kNetPacketHeaderSize);
  to.append(reinterpret_cast<const char*>(p.Payload()), p.Length());
}

void UdpLinkFuzzInfo(TNetworkPacket& packet) {
  TNetworkPointer peer;
  peer.Set(99);
  packet.MakeUdpInfo(true, 5000, peer);
}

// Gives the datagrams of the input to the program's exchange list, aimed
// at `link` where the mode says so, and checks the link after each.
void FeedUdpLink(TFuzzInput& in, TUDPLinkExchange& link, const TNetEventList& events) {
  while (in.Left() > 0) {
    const uint8_t mode = in.Byte();
    const size_t length = size_t(in.Byte()) | size_t(in.Byte()) << 8;
    std::string bytes = in.Bytes(length);
    if ((mode & 1) && bytes.size() > 9) {
      const uint32_t id = link.OwnId();
      for (int i = 0; i < 8; ++i) bytes[size_t(1 + i)] = i < 4 ? char(id >> (8 * i)) : 0;
      bytes[9] = 0;
    }
    // From the peer's address, from one of two ports (the mode says which).
    TUDPSource source;
    source.Address = htonl(INADDR_LOOPBACK);
    source.Port = (mode & 2) ? 6001 : 6000;
    source.Known = (mode & 4) == 0;
    DispatchDatagram(GlobalUDPExchangeList(), reinterpret_cast<const uint8_t*>(bytes.data()),
                     bytes.size(), source);
    FUZZ_CHECK(link.ProbeReplies() >= 0 && link.ProbeReplies() <= TUDPLinkExchange::kProbeCount);
    FUZZ_CHECK(!link.Confirmed() || link.ProbeReplies() >= TUDPLinkExchange::kProbeCount / 2);
    FUZZ_CHECK(events.Items().size() <= size_t(events.MaxLines));
  }
}

void FuzzClientLink(TFuzzInput& in, TUdpLinkFuzzPort& port, TBlock* receiver, TBlock* sender) {
  TNetworkConnList& list = NetworkConnList();
  const int32_t a = list.AddClient("127.0.0.1", 1024, true, receiver, "_A");
  const int32_t b = list.AddClient("127.0.0.1", 1024, false, sender, "_B");
  TNetClientSide side;
  side.SideIndex = 0;
  side.AttachConnection(a);
  side.AttachConnection(b);
  std::string bytes;
  TNetworkPacket p;
  p.MakeText(TNetClientSide::kServerGreeting);
  AddPacketBytes(bytes, p);
  p.MakeChannel(0, "_A", true);
  AddPacketBytes(bytes, p);
  p.MakeChannel(1, "_B", false);
  AddPacketBytes(bytes, p);
  TFuzzChunkedStream stream(bytes, 0);
  side.ConnectedOver(stream, "127.0.0.1");
  for (int guard = 0; guard < 100 && side.IsActive() && !stream.Exhausted(); ++guard)
    side.ReadStep();
  FUZZ_CHECK(!side.GreetingAwaited());
  TUDPExchangeClient link(&side);
  UdpLinkFuzzInfo(p);
  int32_t peerPort = 0;
  FUZZ_CHECK(link.ApplyPeerInfo(p, &port, "127.0.0.1", &peerPort) ==
             TUDPLinkExchange::TPeerInfo::Receives);
  FeedUdpLink(in, link, side.Events);
}

void FuzzServerLink(TFuzzInput& in, TUdpLinkFuzzPort& port, TBlock* receiver) {
  TNetworkConnList& list = NetworkConnList();
  const int32_t entry = list.AddServer(1024, "_A", true, receiver);
  TNetServerSide side;
  side.SideIndex = 0;
  side.AttachConnection(entry);
  std::string bytes;
  TNetworkPacket p;
  p.MakeText("ZPX client waiting");
  AddPacketBytes(bytes, p);
  p.MakeChannel(-1, "_A", true);
  AddPacketBytes(bytes, p);
  TFuzzChunkedStream stream(bytes, 0);
  TNetServerClient* client = side.AcceptStream(stream, "127.0.0.1", 4000);
  FUZZ_CHECK(client != nullptr);
  for (int guard = 0; guard < 100 && !client->Closing && !stream.Exhausted(); ++guard)
    side.ReadStep(client);
  FUZZ_CHECK(!client->GreetingAwaited);
  UdpLinkFuzzInfo(p);
  int32_t peerPort = 0;
  FUZZ_CHECK(client->Udp->ApplyPeerInfo(p, &port, "127.0.0.1", &peerPort) ==
             TUDPLinkExchange::TPeerInfo::Receives);
  FeedUdpLink(in, *client->Udp, side.Events);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  FuzzSetUp();
  SetNetPacketPayloadLimit(1u << 20);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TFuzzInput in(data, size);
  const bool server = (in.Byte() & 1) != 0;
  TFuzzNetBlock receiver, sender;
  TFuzzNetBlockCalls calls({&receiver, &sender});
  TUdpLinkFuzzPort port;
  if (server) {
    FuzzServerLink(in, port, &receiver);
  } else {
    FuzzClientLink(in, port, &receiver, &sender);
  }
  NetworkConnList().Clear();
  NetworkGlobalQueue().Clear();
  return 0;
}
