// TCP packets from another machine: a byte stream read packet by packet,
// arriving in chunks of a size the input chooses. Every packet that
// completes is parsed by its type; what a parser accepts is built again,
// read back and built once more, and the two builds must be the same bytes.
// Grants of channel numbers go into a channel table, which stays bounded.
// The packets read are sent on through a queue to a stream that takes a
// varying part of each offer, and must arrive unchanged and in order.
//
// Input: a chunk size byte (0: no limit), an acceptance byte for the
// sending stream, then the stream's bytes.

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "fuzz_chunked_stream.h"
#include "fuzz_support.h"
#include "network/net_byte_stream.h"
#include "network/net_channel_list.h"
#include "network/network_packet.h"
#include "network/network_queue.h"

namespace {

std::string FuzzNetWire(const TNetworkPacket& p) {
  std::string wire(reinterpret_cast<const char*>(p.HeaderBytes()), kNetPacketHeaderSize);
  wire.append(reinterpret_cast<const char*>(p.Payload()), size_t(p.Length()));
  return wire;
}

// Parsed -> built -> parsed -> built: both builds the same bytes.
void FuzzNetBlockDataRewrite(const TNetworkBlockDataPacketDescr& parsed) {
  TNetworkPacket first;
  first.MakeBlockData(parsed);
  TNetworkBlockDataPacketDescr back;
  FUZZ_CHECK(first.ParseBlockData(&back));
  TNetworkPacket again;
  again.MakeBlockData(back);
  FuzzCheckRewrite(FuzzNetWire(first), FuzzNetWire(again), "block data");
  FUZZ_CHECK(first.KeyLength > 0 && first.KeyLength < first.Length());
}

void FuzzNetParse(const TNetworkPacket& p, TNetChannelList& channels) {
  int32_t value = 0, id = 0, port = 0;
  std::string text;
  bool flag = false;
  TNetworkBlockDataPacketDescr d;
  TNetworkPointer ref;
  if (p.ParseDelay(&value)) {
    TNetworkPacket again;
    again.MakeDelayReply(value);
    FUZZ_CHECK(again.Length() == 4 && std::memcmp(again.Payload(), p.Payload(), 4) == 0);
  }
  if (p.ParseChannel(&id, &text, &flag)) {
    TNetworkPacket again;
    again.MakeChannel(id, text, flag);
    std::string text2;
    int32_t id2 = 0;
    bool flag2 = false;
    FUZZ_CHECK(again.ParseChannel(&id2, &text2, &flag2));
    FUZZ_CHECK(id2 == id && text2 == text && flag2 == flag);
    channels.SetAt(id, text, flag ? 1 : 0);
    bool added = false;
    channels.Add(text, &added);
    FUZZ_CHECK(channels.Count() <= kNetChannelNumberLimit + 1);
    (void)channels.DisplayText(id, false);
  }
  if (p.ParseBlockData(&d)) FuzzNetBlockDataRewrite(d);
  if (p.ParseUndelivered(&d)) {
    TNetworkPacket again;
    again.MakeUndelivered(d.ChannelId, d.DestStation, d.DestBlock, d.SenderStation,
                          d.SenderBlock);
    FUZZ_CHECK(again.Length() == 36 && std::memcmp(again.Payload(), p.Payload(), 36) == 0);
  }
  bool empty = false;
  if (p.ParseAnswer(&empty, &d) && !empty) {
    TNetworkPacket again;
    again.MakeAnswer(&d);
    TNetworkBlockDataPacketDescr back;
    FUZZ_CHECK(again.ParseAnswer(&empty, &back) && !empty);
    FUZZ_CHECK(back.Id == d.Id && back.ChannelId == d.ChannelId &&
               back.ChannelName == d.ChannelName && back.SenderBlock.SameAs(d.SenderBlock));
  }
  if (p.ParseText(&text)) {
    FUZZ_CHECK(text.size() < 256);
    TNetworkPacket again;
    again.MakeText(text);
    FUZZ_CHECK(FuzzNetWire(again) == FuzzNetWire(p));
  }
  if (p.ParseUdpInfo(&flag, &port, &ref)) {
    TNetworkPacket again;
    again.MakeUdpInfo(flag, port, ref);
    TNetworkPointer back;
    bool flag2 = false;
    int32_t port2 = 0;
    FUZZ_CHECK(again.ParseUdpInfo(&flag2, &port2, &back));
    FUZZ_CHECK(flag2 == flag && port2 == port && back.SameAs(ref));
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  FuzzSetUp();
  // Small enough to be reached by inputs, large enough for real packets.
  SetNetPacketPayloadLimit(1u << 20);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TFuzzInput in(data, size);
  const size_t chunk = in.Byte();
  const uint8_t accept = in.Byte();
  const std::string bytes = in.Rest();
  TFuzzChunkedStream stream(bytes, chunk);
  stream.Accept = accept;
  TNetChannelList channels;
  TNetworkQueue onward;
  std::string expected;
  TNetworkPacket p;
  // Each step either reads or ends on bad data; a stream that is used up
  // ends the loop.
  for (int guard = 0; guard < 100000; ++guard) {
    const int32_t state = p.ReceiveFrom(stream);
    if (state == kNetReceiveComplete) {
      uint32_t announced = 0;
      FUZZ_CHECK(p.CheckHeader(&announced) != 0);
      const TNetReceiveBound bound = NetReceiveBound(p.Type());
      FUZZ_CHECK(announced <= bound.Announced && bound.Announced <= NetPacketPayloadLimit());
      FUZZ_CHECK(uint32_t(p.Length()) == std::min(announced, bound.Kept));
      FuzzNetParse(p, channels);
      if (uint32_t(p.Length()) == announced) {
        expected += FuzzNetWire(p);
        p.CopyTo(onward);
      }
      continue;
    }
    if (state == kNetReceiveBadData) continue;
    if (stream.Exhausted()) break;
  }
  int64_t sent = 0;
  for (int guard = 0; guard < 100000 && !onward.Send(stream, &sent); ++guard) {
  }
  FUZZ_CHECK(onward.Count() == 0);
  FUZZ_CHECK(stream.Output == expected);
  FUZZ_CHECK(sent == int64_t(expected.size()));
  return 0;
}
