// The TCP packet: its wire form by type, the parsers' refusals, reading from
// a stream in pieces with announced lengths checked against each type's
// bound before anything is allocated, and sending in chunks to a stream that
// takes part of them.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "net_test_support.h"
#include "net_wire_test_helpers.h"
#include "network/net_receive_budget.h"
#include "network/network_packet.h"
#include "network/network_queue.h"
#include "network/udp_exchange_package_signature.h"

namespace {

std::vector<uint8_t> NetBytes(std::initializer_list<int> values) {
  std::vector<uint8_t> out;
  for (int v : values) out.push_back(static_cast<uint8_t>(v));
  return out;
}

std::vector<uint8_t> NetPayloadOf(const TNetworkPacket& p) {
  return std::vector<uint8_t>(p.Payload(), p.Payload() + p.Length());
}

// A header with the given type and two lengths.
std::vector<uint8_t> NetHeader(uint8_t type, uint32_t first, uint32_t second) {
  std::vector<uint8_t> h = {0x55, 0xAA, type};
  for (uint32_t v : {first, second})
    for (int i = 0; i < 4; ++i) h.push_back(static_cast<uint8_t>(v >> (8 * i)));
  return h;
}

TEST(NetworkPacket, BareBlockDataIs26BytesWithA25ByteKey) {
  TNetworkPacket p;
  TNetworkBlockDataPacketDescr d;
  p.MakeBlockData(d);
  EXPECT_EQ(p.Length(), 26);
  EXPECT_EQ(p.KeyLength, 25);
  EXPECT_EQ(std::vector<uint8_t>(p.HeaderBytes(), p.HeaderBytes() + 11),
            NetBytes({0x55, 0xAA, 0x04, 0x1A, 0, 0, 0, 0x1A, 0, 0, 0}));
  // No flags: the receiver must answer.
  EXPECT_TRUE(p.ReplyExpected);
  d.NoReply = true;
  p.MakeBlockData(d);
  EXPECT_FALSE(p.ReplyExpected);
  d.Acknowledge = true;
  p.MakeBlockData(d);
  EXPECT_TRUE(p.ReplyExpected);
}

TEST(NetworkPacket, ChannelRequestPayload) {
  TNetworkPacket p;
  p.MakeChannel(-1, "_A", true);
  EXPECT_EQ(NetPayloadOf(p),
            NetBytes({0xFF, 0xFF, 0xFF, 0xFF, 2, 0, 0, 0, 2, 0, 0, 0, 1, 0x5F, 0x41}));
  int32_t id = 0;
  std::string name;
  bool receive = false;
  ASSERT_TRUE(p.ParseChannel(&id, &name, &receive));
  EXPECT_EQ(id, -1);
  EXPECT_EQ(name, "_A");
  EXPECT_TRUE(receive);
}

TEST(NetworkPacket, EveryTypeReadsBackWhatItWrote) {
  TNetworkPacket p;
  int32_t value = 0;
  p.MakeDelayRequest(-7);
  ASSERT_TRUE(p.ParseDelay(&value));
  EXPECT_EQ(value, -7);
  p.MakeDelayReply(123456);
  ASSERT_TRUE(p.ParseDelay(&value));
  EXPECT_EQ(value, 123456);

  TNetworkPointer a, b, c, d;
  a.Set(1);
  b.Set(2);
  c.Set(3);
  d.Set(4);
  p.MakeUndelivered(9, a, b, c, d);
  EXPECT_EQ(p.Length(), 36);
  TNetworkBlockDataPacketDescr u;
  ASSERT_TRUE(p.ParseUndelivered(&u));
  EXPECT_EQ(u.ChannelId, 9);
  EXPECT_TRUE(u.DestStation.SameAs(a) && u.DestBlock.SameAs(b));
  EXPECT_TRUE(u.SenderStation.SameAs(c) && u.SenderBlock.SameAs(d));
  EXPECT_TRUE(u.ChannelName.empty());

  bool empty = false;
  p.MakeAnswer(nullptr);
  EXPECT_EQ(p.Length(), 0);
  ASSERT_TRUE(p.ParseAnswer(&empty, &u));
  EXPECT_TRUE(empty);
  TNetworkBlockDataPacketDescr named;
  named.SenderBlock = d;
  named.Id = 5;
  named.ChannelId = -1;
  named.ChannelName = "_Pump";
  p.MakeAnswer(&named);
  TNetworkBlockDataPacketDescr answer;
  ASSERT_TRUE(p.ParseAnswer(&empty, &answer));
  EXPECT_FALSE(empty);
  EXPECT_EQ(answer.Id, 5);
  EXPECT_EQ(answer.ChannelName, "_Pump");
  EXPECT_TRUE(answer.SenderBlock.SameAs(d));

  std::string text;
  p.MakeText("ZPX server ready");
  ASSERT_TRUE(p.ParseText(&text));
  EXPECT_EQ(text, "ZPX server ready");

  bool receives = false;
  int32_t port = 0;
  TNetworkPointer exchange;
  p.MakeUdpInfo(true, 5000, c);
  EXPECT_EQ(p.Length(), 21);
  ASSERT_TRUE(p.ParseUdpInfo(&receives, &port, &exchange));
  EXPECT_TRUE(receives);
  EXPECT_EQ(port, 5000);
  EXPECT_TRUE(exchange.SameAs(c));
}

TEST(NetworkPacket, FullBlockDataRoundTripsAndKeyEndsBeforeFlags2) {
  TNetworkBlockDataPacketDescr d;
  d.ChannelByName = true;
  d.ChannelName = "_chan";
  d.SenderBlock.Set(77);
  d.DestStation.Set(5);
  d.DestBlock.Set(6);
  d.Id = 42;
  d.Text = "hello";
  const char data[] = {1, 2, 3};
  d.Buffer = data;
  d.BufferSize = 3;
  d.Replaceable = true;
  d.PreferUDP = true;
  TNetworkPacket p;
  p.MakeBlockData(d);
  // 26 + (4 + 5) name + 16 destination + (4 + 5) text + (4 + 3) buffer.
  EXPECT_EQ(p.Length(), 26 + 9 + 16 + 9 + 7);
  EXPECT_EQ(p.KeyLength, 25 + 9 + 16);
  EXPECT_TRUE(p.Replaceable);
  TNetworkBlockDataPacketDescr back;
  ASSERT_TRUE(p.ParseBlockData(&back));
  EXPECT_TRUE(back.ChannelByName);
  EXPECT_EQ(back.ChannelName, "_chan");
  EXPECT_EQ(back.Id, 42);
  EXPECT_TRUE(back.SenderBlock.SameAs(d.SenderBlock));
  EXPECT_TRUE(back.DestBlock.SameAs(d.DestBlock));
  EXPECT_TRUE(back.DestStation.SameAs(d.DestStation));
  EXPECT_EQ(std::string(back.Text, size_t(back.TextLength)), "hello");
  ASSERT_EQ(back.BufferSize, 3);
  EXPECT_EQ(std::memcmp(back.Buffer, data, 3), 0);
  EXPECT_TRUE(back.PreferUDP);
  EXPECT_FALSE(back.NoReply);
  TUDPExchangePackageSignature signature;
  p.GetSignature(&signature);
  EXPECT_EQ(signature.Key.size(), size_t(p.KeyLength));
}

TEST(NetworkPacket, ParsedEmptyTextIsRebuiltWithoutReadingPastIt) {
  // A peer may mark a text of length 0; the parsed text points into the
  // payload and is not terminated, so building again must not look for a
  // terminator.
  TNetworkBlockDataPacketDescr d;
  d.Text = "x";
  TNetworkPacket p;
  p.MakeBlockData(d);
  std::vector<uint8_t> payload = NetPayloadOf(p);
  // flags 2 at 25, the text length at 26, the text at 30: length 0, no text.
  payload[26] = 0;
  payload.resize(30);
  std::vector<uint8_t> exact(payload.begin(), payload.end());
  TNetworkPacket received;
  received.TakeBuffer(std::move(exact));
  received.SetHeader(kNetPacketBlockData);
  TNetworkBlockDataPacketDescr back;
  ASSERT_TRUE(received.ParseBlockData(&back));
  EXPECT_EQ(back.TextLength, 0);
  TNetworkPacket again;
  again.MakeBlockData(back);
  EXPECT_EQ(again.Length(), 26);
}

TEST(NetworkPacket, SendFlagsOfABlockCall) {
  struct {
    int32_t Flags;
    bool Replaceable, NoReply, Acknowledge, PreferUDP;
  } cases[] = {
      {1, true, false, false, false},
      {2, false, true, false, false},
      {4, false, false, true, false},
      {8 | 2, false, false, false, true},  // prefer UDP clears "no reply"
  };
  for (const auto& c : cases) {
    TNetworkBlockDataPacketDescr d;
    SetNetSendFlags(d, c.Flags);
    EXPECT_EQ(d.Replaceable, c.Replaceable) << c.Flags;
    EXPECT_EQ(d.NoReply, c.NoReply) << c.Flags;
    EXPECT_EQ(d.Acknowledge, c.Acknowledge) << c.Flags;
    EXPECT_EQ(d.PreferUDP, c.PreferUDP) << c.Flags;
  }
}

int32_t NetReceiveAll(TNetworkPacket& p, TNetTestStream& s) {
  // Steps while they read (a step reads a megabyte at most); one more
  // shows what is left.
  int32_t state = p.ReceiveFrom(s);
  for (size_t before = 0; state == kNetReceiveReading && s.ReadAt != before;) {
    before = s.ReadAt;
    state = p.ReceiveFrom(s);
  }
  if (state == kNetReceiveWaiting && s.ReadAt < s.Input.size()) state = p.ReceiveFrom(s);
  return state;
}

TEST(NetworkPacket, ParsersRefuseMalformedPayloads) {
  // Payloads placed under a header of the type, each breaking one rule.
  struct {
    const char* What;
    uint8_t Type;
    std::vector<uint8_t> Payload;
  } cases[] = {
      {"delay of 3 bytes", 1, NetBytes({1, 2, 3})},
      {"channel of 12 bytes", 3, std::vector<uint8_t>(12, 0)},
      {"channel lengths differ", 3, NetBytes({0, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0, 1, 'a', 'b'})},
      {"channel name past the end", 3, NetBytes({0, 0, 0, 0, 9, 0, 0, 0, 9, 0, 0, 0, 1, 'a'})},
      {"block data of 25 bytes", 4, std::vector<uint8_t>(25, 0)},
      {"undelivered of 35 bytes", 5, std::vector<uint8_t>(35, 0)},
      {"answer of 23 bytes", 6, std::vector<uint8_t>(23, 0)},
      {"udp info of 20 bytes", 8, std::vector<uint8_t>(20, 0)},
  };
  for (const auto& c : cases) {
    TNetTestStream s;
    s.Feed(NetHeader(c.Type, uint32_t(c.Payload.size()), uint32_t(c.Payload.size())));
    s.Feed(c.Payload);
    TNetworkPacket p;
    ASSERT_EQ(NetReceiveAll(p, s), kNetReceiveComplete) << c.What;
    int32_t value = 99, id = 99, port = 99;
    std::string name = "kept";
    bool flag = true, empty = true;
    TNetworkBlockDataPacketDescr d;
    TNetworkPointer ref;
    EXPECT_FALSE(p.ParseDelay(&value)) << c.What;
    EXPECT_FALSE(p.ParseChannel(&id, &name, &flag)) << c.What;
    EXPECT_FALSE(p.ParseBlockData(&d)) << c.What;
    EXPECT_FALSE(p.ParseUndelivered(&d)) << c.What;
    EXPECT_FALSE(p.ParseAnswer(&empty, &d)) << c.What;
    EXPECT_FALSE(p.ParseUdpInfo(&flag, &port, &ref)) << c.What;
    EXPECT_EQ(value, 99);
    EXPECT_EQ(name, "kept");
  }
}

TEST(NetworkPacket, BlockDataLengthFieldsPastTheEndAreRefused) {
  TNetworkBlockDataPacketDescr d;
  d.Text = "abc";
  const char data[] = {9, 9};
  d.Buffer = data;
  d.BufferSize = 2;
  d.ChannelByName = true;
  d.ChannelName = "_x";
  TNetworkPacket good;
  good.MakeBlockData(d);
  const std::vector<uint8_t> payload = NetPayloadOf(good);
  // Offsets of the three counted fields: name at 25, text at 25+6+1, buffer after.
  for (size_t at : {size_t(25), size_t(32), size_t(39)}) {
    for (uint32_t bad : {0x7FFFFFFFu, 0x80000000u, 100u}) {
      std::vector<uint8_t> broken = payload;
      for (int i = 0; i < 4; ++i) broken[at + size_t(i)] = uint8_t(bad >> (8 * i));
      TNetTestStream s;
      s.Feed(NetHeader(4, uint32_t(broken.size()), uint32_t(broken.size())));
      s.Feed(broken);
      TNetworkPacket p;
      ASSERT_EQ(NetReceiveAll(p, s), kNetReceiveComplete);
      TNetworkBlockDataPacketDescr back;
      EXPECT_FALSE(p.ParseBlockData(&back)) << at << " " << bad;
    }
  }
}

TEST(NetworkPacket, BadStartsAndHeadersGiveBadData) {
  struct {
    const char* What;
    std::vector<uint8_t> Bytes;
  } cases[] = {
      {"first byte not 0x55", NetBytes({0x54, 0xAA})},
      {"second start byte wrong", NetBytes({0x55, 0xAB, 4, 0, 0, 0, 0, 0, 0, 0, 0})},
      {"lengths differ", NetHeader(4, 26, 27)},
      {"type 0", NetHeader(0, 0, 0)},
  };
  for (const auto& c : cases) {
    TNetTestStream s;
    s.Feed(c.Bytes);
    TNetworkPacket p;
    EXPECT_EQ(NetReceiveAll(p, s), kNetReceiveBadData) << c.What;
    // The caller deals with it; the next call starts over.
    EXPECT_EQ(p.ReceiveFrom(s), kNetReceiveWaiting) << c.What;
  }
}

TEST(NetworkPacket, AnnouncedLengthAboveTheLimitIsRefusedBeforeAllocating) {
  for (uint32_t announced : {0xFFFFFFFFu, kNetDefaultPayloadLimit + 1}) {
    TNetTestStream s;
    s.Feed(NetHeader(4, announced, announced));
    TNetworkPacket p;
    EXPECT_EQ(NetReceiveAll(p, s), kNetReceiveBadData) << announced;
    EXPECT_EQ(p.Length(), 0);
    EXPECT_EQ(p.PayloadCapacity(), 0u);
  }
  // A lowered limit holds too; at the limit the packet is read.
  SetNetPacketPayloadLimit(100);
  TNetTestStream over;
  over.Feed(NetHeader(4, 101, 101));
  TNetworkPacket p;
  EXPECT_EQ(NetReceiveAll(p, over), kNetReceiveBadData);
  TNetTestStream at;
  at.Feed(NetHeader(4, 100, 100));
  at.Feed(std::vector<uint8_t>(100, 0));
  TNetworkPacket q;
  EXPECT_EQ(NetReceiveAll(q, at), kNetReceiveComplete);
  SetNetPacketPayloadLimit(kNetDefaultPayloadLimit);
}

TEST(NetworkPacket, PayloadBufferGrowsWithTheBytesThatArrive) {
  // 60 MB announced (below the limit), 10 bytes sent: the reader waits
  // without having taken 60 MB.
  TNetTestStream s;
  s.Feed(NetHeader(4, 60000000, 60000000));
  s.Feed(std::vector<uint8_t>(10, 1));
  TNetworkPacket p;
  EXPECT_EQ(p.ReceiveFrom(s), kNetReceiveReading);
  EXPECT_EQ(p.Length(), 10);
  EXPECT_LE(p.PayloadCapacity(), size_t(2 * kNetReceiveStep));
}

TEST(NetworkPacket, ReceivedPacketCanBeSentOnAsItStands) {
  TNetworkPacket original;
  original.MakeText("ZPX server ready");
  TNetTestStream in;
  in.Feed(NetWire(original));
  TNetworkPacket p;
  ASSERT_EQ(NetReceiveAll(p, in), kNetReceiveComplete);
  TNetTestStream out;
  int64_t sent = 0;
  EXPECT_TRUE(p.SendTo(out, &sent));
  EXPECT_EQ(out.Output, NetWire(original));
}

TEST(NetworkPacket, ReadsAPacketArrivingByteByByte) {
  TNetworkPacket sent;
  TNetworkBlockDataPacketDescr d;
  d.Text = "piecewise";
  d.Id = 3;
  sent.MakeBlockData(d);
  const std::vector<uint8_t> wire = NetWire(sent);
  TNetTestStream s;
  TNetworkPacket p;
  EXPECT_EQ(p.ReceiveFrom(s), kNetReceiveWaiting);
  // Each byte arrives on its own; the reader keeps its place between calls.
  for (size_t i = 0; i < wire.size(); ++i) {
    s.Feed({wire[i]});
    const int32_t state = p.ReceiveFrom(s);
    ASSERT_EQ(state, i + 1 < wire.size() ? kNetReceiveReading : kNetReceiveComplete) << i;
  }
  TNetworkBlockDataPacketDescr back;
  ASSERT_TRUE(p.ParseBlockData(&back));
  EXPECT_EQ(std::string(back.Text, size_t(back.TextLength)), "piecewise");
  EXPECT_EQ(back.Id, 3);
}

TEST(NetworkPacket, OverlongTextIsRefusedAndItsExcessDoesNotStartAPacket) {
  // A text packet announcing 300 bytes, then a well-formed delay request.
  TNetTestStream s;
  s.Feed(NetHeader(7, 300, 300));
  std::vector<uint8_t> body(300, 'x');
  // The excess looks like a packet start: it must not be read as one.
  body[255] = 0x55;
  body[256] = 0xAA;
  s.Feed(body);
  TNetworkPacket next;
  next.MakeDelayRequest(11);
  s.Feed(NetWire(next));

  TNetworkPacket p;
  ASSERT_EQ(NetReceiveAll(p, s), kNetReceiveComplete);
  EXPECT_EQ(p.Length(), 255);
  std::string text;
  EXPECT_FALSE(p.ParseText(&text));
  EXPECT_EQ(p.ReceiveFrom(s), kNetReceiveWaiting);
  ASSERT_EQ(NetReceiveAll(p, s), kNetReceiveComplete);
  int32_t value = 0;
  ASSERT_TRUE(p.ParseDelay(&value));
  EXPECT_EQ(value, 11);
}

TEST(NetworkPacket, EachTypeAnnouncesAtMostItsLargestPayloadAndKeepsWhatItUses) {
  // Above the channel requests' and answers' own bounds, so that each type
  // meets its own.
  SetNetPacketPayloadLimit(100000);
  const struct {
    uint8_t Type;
    uint32_t Largest;
    uint32_t Kept;
  } cases[] = {
      {kNetPacketDelayRequest, 4, 4},
      {kNetPacketDelayReply, 4, 4},
      {kNetPacketChannel, 13 + kNetChannelNameLimit, 13 + kNetChannelNameLimit},
      {kNetPacketBlockData, 100000, 100000},
      {kNetPacketUndelivered, 100000, 36},  // the rest is ignored
      {kNetPacketAnswer, 28 + kNetChannelNameLimit, 28 + kNetChannelNameLimit},
      {kNetPacketText, 100000, 255},
      {kNetPacketUdpInfo, 21, 21},
      {9, 100000, 0},  // refused by its type once read
  };
  TNetworkPacket next;
  next.MakeDelayRequest(11);
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.Type));
    // At its largest the packet is read whole, what is not kept is
    // dropped, and the stream stays in step.
    TNetTestStream s;
    s.Feed(NetHeader(c.Type, c.Largest, c.Largest));
    s.Feed(std::vector<uint8_t>(c.Largest, 0x55));
    s.Feed(NetWire(next));
    TNetworkPacket p;
    ASSERT_EQ(NetReceiveAll(p, s), kNetReceiveComplete);
    EXPECT_EQ(uint32_t(p.Length()), c.Kept);
    // Sent on, it announces what it carries.
    TNetworkQueue onward;
    const TNetworkPacket* copy = p.CopyTo(onward);
    uint32_t announced = 0;
    EXPECT_EQ(copy->CheckHeader(&announced), c.Type);
    EXPECT_EQ(announced, c.Kept);
    EXPECT_EQ(p.ReceiveFrom(s), kNetReceiveWaiting);
    ASSERT_EQ(NetReceiveAll(p, s), kNetReceiveComplete);
    int32_t value = 0;
    EXPECT_TRUE(p.ParseDelay(&value));
    // One byte more is bad data before anything is allocated.
    TNetTestStream over;
    over.Feed(NetHeader(c.Type, c.Largest + 1, c.Largest + 1));
    TNetworkPacket q;
    EXPECT_EQ(NetReceiveAll(q, over), kNetReceiveBadData);
    EXPECT_EQ(q.PayloadCapacity(), 0u);
  }
  SetNetPacketPayloadLimit(kNetDefaultPayloadLimit);
}

TEST(NetworkPacket, WhileTheGreetingIsAwaitedOnlyAGreetingSizedTextIsRead) {
  const struct {
    uint8_t Type;
    uint32_t Announced;
    int32_t State;
  } cases[] = {
      {kNetPacketText, 255, kNetReceiveComplete},
      {kNetPacketText, 0, kNetReceiveComplete},
      {kNetPacketText, 256, kNetReceiveBadData},
      {kNetPacketText, 48u << 20, kNetReceiveBadData},
      {kNetPacketBlockData, 26, kNetReceiveBadData},
      {kNetPacketBlockData, 48u << 20, kNetReceiveBadData},
      {kNetPacketChannel, 15, kNetReceiveBadData},
      {kNetPacketDelayRequest, 4, kNetReceiveBadData},
      {kNetPacketUdpInfo, 21, kNetReceiveBadData},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << int(c.Type) << " announcing " << c.Announced);
    TNetTestStream s;
    s.Feed(NetHeader(c.Type, c.Announced, c.Announced));
    s.Feed(std::vector<uint8_t>(std::min<uint32_t>(c.Announced, 300), 'x'));
    TNetworkPacket p;
    p.GreetingOnly = true;
    EXPECT_EQ(NetReceiveAll(p, s), c.State);
    EXPECT_LE(p.PayloadCapacity(), 255u);
  }
}

TEST(NetworkPacket, ALargePayloadBufferIsGivenBackBeforeTheNextPacket) {
  TNetworkPacket large;
  TNetworkBlockDataPacketDescr d;
  const std::vector<uint8_t> bytes(4u << 20, 7);
  d.Buffer = bytes.data();
  d.BufferSize = int32_t(bytes.size());
  large.MakeBlockData(d);
  TNetTestStream s;
  s.Feed(NetWire(large));
  s.Feed(NetTextWire("small"));
  TNetworkPacket p;
  ASSERT_EQ(NetReceiveAll(p, s), kNetReceiveComplete);
  EXPECT_GE(p.PayloadCapacity(), bytes.size());
  EXPECT_EQ(p.ReceiveFrom(s), kNetReceiveWaiting);
  ASSERT_EQ(NetReceiveAll(p, s), kNetReceiveComplete);
  EXPECT_EQ(p.Length(), 5);
  EXPECT_LE(p.PayloadCapacity(), kNetKeptPayloadCapacity);
}

TEST(NetworkPacket, PartlyTakenHeaderHalvesTheOfferAndGoesOnNextCall) {
  TNetworkPacket p;
  p.MakeDelayRequest(1);
  TNetTestStream s;
  s.Accepts = {4};
  int64_t sent = 0;
  EXPECT_FALSE(p.SendTo(s, &sent));
  // 11 offered, 4 taken; the next offer would be 5 bytes, below 10: stop.
  EXPECT_EQ(s.Offers, (std::vector<int32_t>{11}));
  EXPECT_EQ(sent, 4);
  EXPECT_TRUE(p.SendingBegun());
  EXPECT_TRUE(p.SendTo(s, &sent));
  // The rest of the header, then the payload in the same call.
  EXPECT_EQ(s.Offers, (std::vector<int32_t>{11, 7, 4}));
  EXPECT_EQ(sent, 15);
  EXPECT_EQ(s.Output, NetWire(p));
}

TEST(NetworkPacket, LargePayloadGoesOutAtMostAMillionBytesPerCall) {
  TNetworkBlockDataPacketDescr d;
  std::vector<char> big(2500000, 'b');
  d.Buffer = big.data();
  d.BufferSize = int32_t(big.size());
  TNetworkPacket p;
  p.MakeBlockData(d);
  TNetTestStream s;
  int64_t sent = 0;
  int32_t calls = 0;
  while (!p.SendTo(s, &sent)) ASSERT_LT(++calls, 10);
  for (int32_t offer : s.Offers) EXPECT_LE(offer, kNetSendChunkLimit);
  EXPECT_EQ(calls, 2);  // header + 1e6, 1e6, then the rest
  EXPECT_EQ(s.Output, NetWire(p));
}

TEST(NetworkPacket, RetriesWithHalvedChunksWhileTenBytesOrMore) {
  TNetworkBlockDataPacketDescr d;
  std::vector<char> data(100, 'd');
  d.Buffer = data.data();
  d.BufferSize = 100;
  TNetworkPacket p;
  p.MakeBlockData(d);
  TNetTestStream s;
  s.Accepts = {11, 30, 20, 0, 0};
  int64_t sent = 0;
  EXPECT_FALSE(p.SendTo(s, &sent));
  ASSERT_EQ(p.Length(), 130);
  // Header whole; the payload offered whole (30 taken), then halved each
  // time (65, 32, 16) until the next offer (8) would be below 10.
  EXPECT_EQ(s.Offers, (std::vector<int32_t>{11, 130, 65, 32, 16}));
  EXPECT_EQ(sent, 11 + 30 + 20);
  while (!p.SendTo(s, &sent)) {
  }
  EXPECT_EQ(s.Output, NetWire(p));
}

TEST(NetworkPacket, StampSenderWritesTheFirstEightBytes) {
  TNetworkPacket p;
  TNetworkBlockDataPacketDescr d;
  p.MakeBlockData(d);
  TNetworkPointer station;
  station.Set(0x01020304);
  p.StampSender(station);
  TNetworkBlockDataPacketDescr back;
  ASSERT_TRUE(p.ParseBlockData(&back));
  EXPECT_TRUE(back.SenderStation.SameAs(station));
  TNetworkPacket empty;
  empty.MakeAnswer(nullptr);
  empty.StampSender(station);  // too short: nothing written
  EXPECT_EQ(empty.Length(), 0);
}

}  // namespace

// The packets a server's clients are sending count together against the
// port's memory bound as their bytes arrive (never by what they announce);
// one that would pass it is bad data (while a buffer grows, the smaller one
// it leaves counts too), a small one always gets through, and what a packet
// held comes back when its buffer goes.
TEST(NetworkPacket, PacketsInReceptionHoldNoMoreThanTheirBudgetTogether) {
  TNetReceiveBudget budget(2 << 20);
  const auto announce = [](TNetTestStream& s, uint32_t announced, size_t sent) {
    s.Feed(NetHeader(kNetPacketBlockData, announced, announced));
    s.Feed(std::vector<uint8_t>(sent, 0));
  };
  TNetworkPacket first, second, small;
  for (TNetworkPacket* p : {&first, &second, &small}) p->Budget = &budget;
  // Announcing 60 MiB and sending 700 KiB of it holds what came, no more.
  TNetTestStream a;
  announce(a, 60u << 20, 700u << 10);
  EXPECT_EQ(NetReceiveAll(first, a), kNetReceiveReading);
  EXPECT_LT(budget.Held(), int64_t(1) << 20);
  EXPECT_GE(budget.Held(), int64_t(700 - 64) << 10);
  // A second one passes the bound with its bytes: refused.
  TNetTestStream b;
  announce(b, 1200u << 10, 1200u << 10);
  EXPECT_EQ(NetReceiveAll(second, b), kNetReceiveBadData);
  // A small packet needs nothing of the budget.
  TNetTestStream c;
  announce(c, 26, 26);
  EXPECT_EQ(NetReceiveAll(small, c), kNetReceiveComplete);
  // The first one's connection ends: its memory is free for the others.
  first.ReleasePayload();
  EXPECT_EQ(first.PayloadCapacity(), 0u);
  EXPECT_EQ(budget.Held(), second.PayloadCapacity() > TNetReceiveBudget::kFreeBytes
                               ? int64_t(second.PayloadCapacity()) - TNetReceiveBudget::kFreeBytes
                               : 0);
  second.ReleasePayload();
  EXPECT_EQ(budget.Held(), 0);
  TNetworkPacket third;
  third.Budget = &budget;
  TNetTestStream d;
  announce(d, 600u << 10, 600u << 10);
  EXPECT_EQ(NetReceiveAll(third, d), kNetReceiveComplete);
  {
    TNetworkPacket gone;
    gone.Budget = &budget;
    TNetTestStream e;
    announce(e, 300u << 10, 300u << 10);
    EXPECT_EQ(NetReceiveAll(gone, e), kNetReceiveComplete);
  }
  EXPECT_EQ(budget.Held(), int64_t(third.PayloadCapacity()) - TNetReceiveBudget::kFreeBytes);
}

// However fast a large packet streams in, a receive step reads a megabyte
// of it at most, so that the other connections are served between steps.
TEST(NetworkPacket, AReceiveStepReadsAMegabyteAtMost) {
  TNetTestStream s;
  s.Feed(NetHeader(kNetPacketBlockData, 5u << 20, 5u << 20));
  s.Feed(std::vector<uint8_t>(5u << 20, 1));
  TNetworkPacket p;
  int steps = 0;
  int32_t state = kNetReceiveReading;
  while (state == kNetReceiveReading && steps < 100) {
    const size_t before = s.ReadAt;
    state = p.ReceiveFrom(s);
    EXPECT_LE(s.ReadAt - before, kNetReceiveStepLimit + size_t(kNetPacketHeaderSize));
    ++steps;
  }
  EXPECT_EQ(state, kNetReceiveComplete);
  EXPECT_GE(steps, 5);
}
