// Datagrams from the network reaching the UDP link of a TCP connection: the
// link exchange of a client side, or of one client of a server side, each
// past its greetings and with its peer known. Whatever arrives, a link
// counts at most one reply per probe of its series and is confirmed only
// once half of them came, block data that come by UDP reach only the
// blocks of that side's entries, and the event lists stay bounded.
//
// Input: an option byte (bit 0: the server side), then datagrams, each a
// mode byte (bit 0: aim it at the link), two length bytes and the bytes.

#include <cstring>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "network/net_block_calls.h"
#include "network/net_byte_stream.h"
#include "network/net_client_side.h"
#include "network/net_server_side.h"
#include "network/network_conn_list.h"
#include "network/network_packet.h"
#include "network/network_queue.h"
#include "network/udp_datagram_port.h"
#include "network/udp_exchange_list.h"
#include "scheme/block.h"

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

// The peer's side of the TCP connection, given once; what the side sends
// is dropped.
class TUdpLinkFuzzStream : public TNetByteStream {
 public:
  std::vector<uint8_t> Input;
  size_t At = 0;
  void Add(const TNetworkPacket& p) {
    Input.insert(Input.end(), p.HeaderBytes(), p.HeaderBytes() + kNetPacketHeaderSize);
    Input.insert(Input.end(), p.Payload(), p.Payload() + p.Length());
  }
  int32_t ReceiveBytes(uint8_t* into, int32_t count) override {
    const size_t n = std::min(Input.size() - At, size_t(count));
    std::memcpy(into, Input.data() + At, n);
    At += n;
    return int32_t(n);
  }
  int32_t SendBytes(const uint8_t*, int32_t count) override { return count; }
  bool Exhausted() const { return At >= Input.size(); }
};

class TUdpLinkFuzzBlock : public TBlock {
 public:
  TUdpLinkFuzzBlock() : TBlock(nullptr, "B") {}
  int32_t GetKind() const override { return bkModel; }
};

class TUdpLinkFuzzCalls : public TNetBlockCalls {
 public:
  void Connect(TBlock* block, const TNetLinkNotice&, bool, bool) override { Check(block); }
  void DataReceived(TBlock* block, const TNetLinkNotice&, uint64_t, uint64_t, const void* bytes,
                    int32_t size, const std::string&, int32_t) override {
    Check(block);
    FUZZ_CHECK(size >= 0 && (size == 0 || bytes != nullptr));
  }
  void Error(TBlock* block, const TNetLinkNotice&, uint64_t, uint64_t, int32_t) override {
    Check(block);
  }
  void Accept(TBlock* block, const TNetLinkNotice&, int32_t) override { Check(block); }
  void Check(TBlock* block) { FUZZ_CHECK(block == Receiver || block == Sender); }
  TBlock* Receiver = nullptr;
  TBlock* Sender = nullptr;
};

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
    DispatchDatagram(GlobalUDPExchangeList(), reinterpret_cast<const uint8_t*>(bytes.data()),
                     bytes.size());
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
  TUdpLinkFuzzStream stream;
  TNetworkPacket p;
  p.MakeText(TNetClientSide::kServerGreeting);
  stream.Add(p);
  p.MakeChannel(0, "_A", true);
  stream.Add(p);
  p.MakeChannel(1, "_B", false);
  stream.Add(p);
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
  TUdpLinkFuzzStream stream;
  TNetworkPacket p;
  p.MakeText("ZPX client waiting");
  stream.Add(p);
  p.MakeChannel(-1, "_A", true);
  stream.Add(p);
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
  TUdpLinkFuzzBlock receiver, sender;
  TUdpLinkFuzzCalls calls;
  calls.Receiver = &receiver;
  calls.Sender = &sender;
  InstallNetBlockCalls(&calls);
  TUdpLinkFuzzPort port;
  if (server) {
    FuzzServerLink(in, port, &receiver);
  } else {
    FuzzClientLink(in, port, &receiver, &sender);
  }
  NetworkConnList().Clear();
  NetworkGlobalQueue().Clear();
  InstallNetBlockCalls(nullptr);
  return 0;
}
