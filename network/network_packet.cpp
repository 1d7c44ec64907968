/*
 * Builds, parses, sends and receives network packets: a header with two marker bytes, a type and
 * the payload length written twice, then a little-endian payload. Each Make method fills the
 * payload and ends in SetHeader, which leaves the packet ready for SendTo. The matching Parse
 * method reads the same fields in the same order, so the two must change together. SendTo and
 * ReceiveFrom share one cursor (HeaderPhase, Offset, Remaining) and resume where the previous call
 * stopped. Payload memory taken while receiving is charged to a budget, if one is set.
 */
#include "network/network_packet.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <utility>

#include "network/net_byte_stream.h"
#include "network/net_receive_budget.h"
#include "network/network_queue.h"
#include "network/udp_exchange.h"
#include "network/udp_exchange_package_signature.h"

namespace {

// Atomic, so it can be changed while another thread receives; a packet is held to the value in
// force when its header is complete.
std::atomic<uint32_t> netPayloadLimit{kNetDefaultPayloadLimit};

// Little-endian writer and reader over a payload.
class TNetPayloadWriter {
 public:
  explicit TNetPayloadWriter(std::vector<uint8_t>& out) : Out(out) {}
  void U8(uint8_t v) { Out.push_back(v); }
  void I32(int32_t v) {
    // Shifted as unsigned, which is well defined for negative values too. 258 is written as 2, 1,
    // 0, 0.
    const uint32_t u = static_cast<uint32_t>(v);
    for (int i = 0; i < 4; ++i) Out.push_back(static_cast<uint8_t>(u >> (8 * i)));
  }
  void Ref(const TNetworkPointer& p) {
    uint8_t bytes[8];
    p.Store(bytes);
    Out.insert(Out.end(), bytes, bytes + 8);
  }
  void Bytes(const void* data, size_t n) {
    if (n) Out.insert(Out.end(), static_cast<const uint8_t*>(data),
                      static_cast<const uint8_t*>(data) + n);
  }
  size_t Size() const { return Out.size(); }

 private:
  std::vector<uint8_t>& Out;
};

class TNetPayloadReader {
 public:
  TNetPayloadReader(const uint8_t* data, int32_t length) : Data(data), Length(length) {}
  // Added in 64 bits, so a count near the int32 maximum cannot wrap round and pass.
  bool Has(int64_t n) const { return n >= 0 && int64_t(Pos) + n <= int64_t(Length); }
  bool U8(uint8_t* v) {
    if (!Has(1)) return false;
    *v = Data[Pos++];
    return true;
  }
  bool I32(int32_t* v) {
    if (!Has(4)) return false;
    uint32_t u = 0;
    for (int i = 3; i >= 0; --i) u = (u << 8) | Data[Pos + i];
    Pos += 4;
    *v = static_cast<int32_t>(u);
    return true;
  }
  bool Ref(TNetworkPointer* p) {
    if (!Has(8)) return false;
    // Read is given Pos to move it on, so nothing is added here.
    p->Read(Data + Pos, &Pos);
    return true;
  }
  // A counted field: int32 L then L bytes, which must lie inside the payload.
  bool Counted(const uint8_t** at, int32_t* n) {
    // The count is checked against the bytes left before Pos moves, and `at` points into the
    // payload without a copy. On failure `at` and `n` keep their old values.
    int32_t count = 0;
    if (!I32(&count) || count < 0 || !Has(count)) return false;
    *at = Data + Pos;
    *n = count;
    Pos += count;
    return true;
  }
  int32_t Position() const { return Pos; }

 private:
  const uint8_t* Data;
  int32_t Length;
  int32_t Pos = 0;
};

uint32_t NetReadU32(const uint8_t* at) {
  // Each byte is widened to unsigned first; a top byte of 128 or more would not fit a signed int
  // after the shift.
  return uint32_t(at[0]) | uint32_t(at[1]) << 8 | uint32_t(at[2]) << 16 | uint32_t(at[3]) << 24;
}

}  // namespace

uint32_t NetPacketPayloadLimit() { return netPayloadLimit.load(); }
void SetNetPacketPayloadLimit(uint32_t bytes) { netPayloadLimit.store(bytes); }

// Announced is the greatest length accepted, Kept the number of bytes stored. A text announced
// with 1000 bytes, if the limit allows it, keeps 255; ReceiveFrom reads the other 745 and drops
// them.
TNetReceiveBound NetReceiveBound(uint8_t type) {
  const uint32_t limit = NetPacketPayloadLimit();
  TNetReceiveBound bound{limit, limit};
  switch (type) {
    case kNetPacketDelayRequest:
    case kNetPacketDelayReply:
      bound = {4, 4};
      break;
    case kNetPacketChannel:
      // Thirteen bytes are the id, the name's length twice and the mode byte: 4 + 4 + 4 + 1.
      bound.Announced = bound.Kept = 13 + kNetChannelNameLimit;
      break;
    case kNetPacketBlockData:
      break;
    case kNetPacketUndelivered:
      // Four references of 8 bytes and a channel id of 4.
      bound.Kept = 36;
      break;
    case kNetPacketAnswer:
      // The detailed answer: references, id, channel id, the name's length.
      bound.Announced = bound.Kept = 28 + kNetChannelNameLimit;
      break;
    case kNetPacketText:
      bound.Kept = 255;
      break;
    case kNetPacketUdpInfo:
      bound = {21, 21};
      break;
    default:
      // Refused by type once complete: nothing of it is kept.
      bound.Kept = 0;
      break;
  }
  // In this order Kept <= Announced <= limit holds for every type, and subtracting the kept bytes
  // from an accepted length cannot go below zero.
  bound.Announced = std::min(bound.Announced, limit);
  bound.Kept = std::min(bound.Kept, bound.Announced);
  return bound;
}

void SetNetSendFlags(TNetworkBlockDataPacketDescr& descr, int32_t flags) {
  descr.Replaceable = (flags & 1) != 0;
  descr.NoReply = (flags & 2) != 0;
  descr.Acknowledge = (flags & 4) != 0;
  descr.PreferUDP = (flags & 8) != 0;
  // Must come after NoReply is set: flags 10 (2 and 8) end with PreferUDP on and NoReply off.
  if (descr.PreferUDP) descr.NoReply = false;
}

TNetworkPacket::~TNetworkPacket() {
  // The queue must forget the packet before its memory goes, and the budget gets back all that is
  // still charged.
  if (Queue) Queue->Unlink(this);
  if (Budget) Budget->Give(Charged);
}

bool TNetworkPacket::ChargeFor(size_t capacity) {
  if (!Budget) return true;
  // Capacity up to kFreeBytes costs nothing. Only the increase is taken: with 1000 charged and
  // 1500 wanted, 500 more. A refusal leaves Charged as it was, and lowering it is left to
  // SyncCharge.
  const int64_t wanted = std::max<int64_t>(int64_t(capacity) - TNetReceiveBudget::kFreeBytes, 0);
  if (wanted <= Charged) return true;
  if (!Budget->Take(wanted - Charged)) return false;
  Charged = wanted;
  return true;
}

void TNetworkPacket::SyncCharge() {
  if (!Budget) return;
  const int64_t held =
      std::max<int64_t>(int64_t(Data.capacity()) - TNetReceiveBudget::kFreeBytes, 0);
  // Only ever gives back, so it is called after the buffer has shrunk or a move to a larger one is
  // over.
  if (held < Charged) {
    Budget->Give(Charged - held);
    Charged = held;
  }
}

void TNetworkPacket::ReleasePayload() {
  // Swapping with an empty vector frees the memory, where clear() would keep the capacity and so
  // the charge.
  std::vector<uint8_t>().swap(Data);
  SyncCharge();
}

void TNetworkPacket::RewindHeader() {
  HeaderPhase = true;
  Offset = 0;
  Remaining = kNetPacketHeaderSize;
  Excess = 0;
  Begun = false;
}

void TNetworkPacket::SetHeader(uint8_t type) {
  // The length comes from Data, so the payload must be complete before this call. For 4 bytes the
  // header is 0x55, 0xAA, the type, then 4, 0, 0, 0 twice.
  const uint32_t n = static_cast<uint32_t>(Data.size());
  Header[0] = 0x55;
  Header[1] = 0xAA;
  Header[2] = type;
  for (int i = 0; i < 4; ++i) {
    Header[3 + i] = static_cast<uint8_t>(n >> (8 * i));
    Header[7 + i] = static_cast<uint8_t>(n >> (8 * i));
  }
  RewindHeader();
  // Every builder ends here: the queue counts the payload it made.
  if (Queue) Queue->Recount(this);
}

uint8_t TNetworkPacket::CheckHeader(uint32_t* length) const {
  // The length is handed out even when the header is bad. Zero means bad, so type 0 cannot be used
  // for a packet.
  const uint32_t first = NetReadU32(Header + 3);
  if (length) *length = first;
  if (Header[0] != 0x55 || Header[1] != 0xAA) return 0;
  if (first != NetReadU32(Header + 7)) return 0;
  return Header[2];
}

void TNetworkPacket::SetLength(int32_t length) {
  // resize keeps the capacity: a buffer is reused while it suffices.
  Data.resize(static_cast<size_t>(std::max(length, 0)));
  if (Queue) Queue->Recount(this);
}

// Replaces the payload but not the header, which announces the new length only after SetHeader.
void TNetworkPacket::TakeBuffer(std::vector<uint8_t>&& data) {
  Data = std::move(data);
  if (Queue) Queue->Recount(this);
}

void TNetworkPacket::MakeDelayRequest(int32_t tick) {
  Data.clear();
  TNetPayloadWriter(Data).I32(tick);
  // A packet object may be built anew; a key length left from block data would describe bytes that
  // are no longer there.
  KeyLength = 0;
  Replaceable = false;
  SetHeader(kNetPacketDelayRequest);
}

void TNetworkPacket::MakeDelayReply(int32_t value) {
  Data.clear();
  TNetPayloadWriter(Data).I32(value);
  KeyLength = 0;
  Replaceable = false;
  SetHeader(kNetPacketDelayReply);
}

void TNetworkPacket::MakeChannel(int32_t id, const std::string& name, bool receive) {
  Data.clear();
  TNetPayloadWriter w(Data);
  w.I32(id);
  // Written twice on purpose: ParseChannel refuses the packet when the two lengths differ.
  w.I32(static_cast<int32_t>(name.size()));
  w.I32(static_cast<int32_t>(name.size()));
  w.U8(receive ? 1 : 0);
  w.Bytes(name.data(), name.size());
  KeyLength = 0;
  Replaceable = false;
  SetHeader(kNetPacketChannel);
}

void TNetworkPacket::MakeBlockData(const TNetworkBlockDataPacketDescr& d) {
  Data.clear();
  TNetPayloadWriter w(Data);
  // Without a name the flag stays off, and no empty counted field is written.
  const bool byName = d.ChannelByName && !d.ChannelName.empty();
  const bool toDest = !d.DestBlock.IsNull();
  uint8_t flags1 = 0;
  if (byName) flags1 |= 1;
  if (toDest) flags1 |= 2;
  if (d.NoReply) flags1 |= 4;
  if (d.Acknowledge) flags1 |= 8;
  if (d.PreferUDP) flags1 |= 16;
  w.Ref(d.SenderStation);
  w.Ref(d.SenderBlock);
  w.U8(flags1);
  w.I32(d.ChannelId);
  w.I32(d.Id);
  if (byName) {
    w.I32(static_cast<int32_t>(d.ChannelName.size()));
    w.Bytes(d.ChannelName.data(), d.ChannelName.size());
  }
  if (toDest) {
    w.Ref(d.DestStation);
    w.Ref(d.DestBlock);
  }
  // Everything so far says who sends what to whom and forms the key SameKey compares; text and
  // buffer stay outside, so newer data can replace older. The fixed part is 8 + 8 + 1 + 4 + 4 = 25
  // bytes; the name "_ab" adds 7 and a destination 16, giving 48.
  const int32_t key = static_cast<int32_t>(w.Size());
  // A negative length means a zero-terminated text, which is measured here.
  const int32_t textLength =
      !d.Text ? 0 : d.TextLength >= 0 ? d.TextLength : static_cast<int32_t>(std::strlen(d.Text));
  const bool withBuffer = d.Buffer && d.BufferSize > 0;
  uint8_t flags2 = 0;
  if (textLength > 0) flags2 |= 1;
  if (withBuffer) flags2 |= 2;
  w.U8(flags2);
  if (textLength > 0) {
    w.I32(textLength);
    w.Bytes(d.Text, size_t(textLength));
  }
  if (withBuffer) {
    w.I32(d.BufferSize);
    w.Bytes(d.Buffer, size_t(d.BufferSize));
  }
  KeyLength = key;
  Replaceable = d.Replaceable;
  // A requested acknowledgement counts as a reply even when NoReply is set.
  ReplyExpected = d.Acknowledge || !d.NoReply;
  SetHeader(kNetPacketBlockData);
}

void TNetworkPacket::MakeUndelivered(int32_t channelId, const TNetworkPointer& destStation,
                                     const TNetworkPointer& destBlock,
                                     const TNetworkPointer& senderStation,
                                     const TNetworkPointer& senderBlock) {
  Data.clear();
  TNetPayloadWriter w(Data);
  w.Ref(destStation);
  w.Ref(destBlock);
  w.I32(channelId);
  w.Ref(senderStation);
  w.Ref(senderBlock);
  KeyLength = 0;
  Replaceable = false;
  SetHeader(kNetPacketUndelivered);
}

void TNetworkPacket::MakeAnswer(const TNetworkBlockDataPacketDescr* d) {
  Data.clear();
  // A null description makes an answer without payload, which ParseAnswer reports through `empty`.
  // The name follows only for a negative channel id, so a numbered answer has 24 bytes.
  if (d) {
    TNetPayloadWriter w(Data);
    w.Ref(d->SenderStation);
    w.Ref(d->SenderBlock);
    w.I32(d->Id);
    w.I32(d->ChannelId);
    if (d->ChannelId < 0) {
      w.I32(static_cast<int32_t>(d->ChannelName.size()));
      w.Bytes(d->ChannelName.data(), d->ChannelName.size());
    }
  }
  KeyLength = 0;
  Replaceable = false;
  SetHeader(kNetPacketAnswer);
}

void TNetworkPacket::MakeText(const std::string& text) {
  // ParseText refuses 256 bytes and more, so a longer text is cut to what it accepts.
  Data.assign(text.begin(), text.begin() + std::min<size_t>(text.size(), 255));
  KeyLength = 0;
  Replaceable = false;
  SetHeader(kNetPacketText);
}

void TNetworkPacket::MakeUdpInfo(bool receives, int32_t port, const TNetworkPointer& exchange) {
  Data.clear();
  TNetPayloadWriter w(Data);
  w.U8(receives ? 1 : 0);
  w.I32(port);
  w.Ref(exchange);
  // Says outright that there is no exchange, so the reader need not judge the stored reference.
  // Seven zero bytes then fill up to the 21 that ParseUdpInfo demands.
  w.U8(exchange.IsNull() ? 1 : 0);
  for (int i = 0; i < 7; ++i) w.U8(0);
  KeyLength = 0;
  Replaceable = false;
  SetHeader(kNetPacketUdpInfo);
}

bool TNetworkPacket::ParseDelay(int32_t* value) const {
  if ((Type() != kNetPacketDelayRequest && Type() != kNetPacketDelayReply) || Length() != 4)
    return false;
  TNetPayloadReader r(Data.data(), Length());
  return r.I32(value);
}

bool TNetworkPacket::ParseChannel(int32_t* id, std::string* name, bool* receive) const {
  // With 13 bytes present the four fixed reads below cannot fail, so their results are not tested.
  if (Type() != kNetPacketChannel || Length() < 13) return false;
  TNetPayloadReader r(Data.data(), Length());
  int32_t number = 0, length = 0, again = 0;
  uint8_t mode = 0;
  r.I32(&number);
  r.I32(&length);
  r.I32(&again);
  r.U8(&mode);
  if (length != again || length < 0 || !r.Has(length)) return false;
  *id = number;
  name->assign(reinterpret_cast<const char*>(Data.data()) + 13, size_t(length));
  *receive = mode != 0;
  return true;
}

bool TNetworkPacket::ParseBlockData(TNetworkBlockDataPacketDescr* out) const {
  // 26 is the fixed part of 25 bytes plus the second flag byte. It covers the reads down to Id;
  // each optional field after that is checked on its own.
  if (Type() != kNetPacketBlockData || Length() < 26) return false;
  TNetPayloadReader r(Data.data(), Length());
  // Filled locally and moved out at the end, so a packet that breaks off leaves `out` unchanged.
  TNetworkBlockDataPacketDescr d;
  uint8_t flags1 = 0, flags2 = 0;
  r.Ref(&d.SenderStation);
  r.Ref(&d.SenderBlock);
  r.U8(&flags1);
  r.I32(&d.ChannelId);
  r.I32(&d.Id);
  d.ChannelByName = (flags1 & 1) != 0;
  d.NoReply = (flags1 & 4) != 0;
  d.Acknowledge = (flags1 & 8) != 0;
  d.PreferUDP = (flags1 & 16) != 0;
  const uint8_t* at = nullptr;
  int32_t n = 0;
  if (d.ChannelByName) {
    if (!r.Counted(&at, &n)) return false;
    d.ChannelName.assign(reinterpret_cast<const char*>(at), size_t(n));
  }
  if (flags1 & 2) {
    if (!r.Ref(&d.DestStation) || !r.Ref(&d.DestBlock)) return false;
  }
  if (!r.U8(&flags2)) return false;
  if (flags2 & 1) {
    if (!r.Counted(&at, &n)) return false;
    // Points into Data, so it is valid only while this packet's payload stays as it is.
    d.Text = reinterpret_cast<const char*>(at);
    d.TextLength = n;
  }
  if (flags2 & 2) {
    if (!r.Counted(&at, &n)) return false;
    d.Buffer = at;
    d.BufferSize = n;
  }
  // Not carried in the payload: it comes from this packet object.
  d.Replaceable = Replaceable;
  *out = std::move(d);
  return true;
}

bool TNetworkPacket::ParseUndelivered(TNetworkBlockDataPacketDescr* out) const {
  if (Type() != kNetPacketUndelivered || Length() < 36) return false;
  TNetPayloadReader r(Data.data(), Length());
  TNetworkBlockDataPacketDescr d;
  r.Ref(&d.DestStation);
  r.Ref(&d.DestBlock);
  r.I32(&d.ChannelId);
  r.Ref(&d.SenderStation);
  r.Ref(&d.SenderBlock);
  *out = std::move(d);
  return true;
}

bool TNetworkPacket::ParseAnswer(bool* empty, TNetworkBlockDataPacketDescr* out) const {
  if (Type() != kNetPacketAnswer) return false;
  if (Length() == 0) {
    *empty = true;
    return true;
  }
  // Two references and two numbers: 8 + 8 + 4 + 4. A negative channel id needs the counted name as
  // well.
  if (Length() < 24) return false;
  TNetPayloadReader r(Data.data(), Length());
  TNetworkBlockDataPacketDescr d;
  r.Ref(&d.SenderStation);
  r.Ref(&d.SenderBlock);
  r.I32(&d.Id);
  r.I32(&d.ChannelId);
  if (d.ChannelId < 0) {
    const uint8_t* at = nullptr;
    int32_t n = 0;
    if (!r.Counted(&at, &n)) return false;
    d.ChannelName.assign(reinterpret_cast<const char*>(at), size_t(n));
    d.ChannelByName = true;
  }
  *empty = false;
  *out = std::move(d);
  return true;
}

bool TNetworkPacket::ParseText(std::string* text) const {
  uint32_t announced = 0;
  if (Type() != kNetPacketText || CheckHeader(&announced) != kNetPacketText) return false;
  // The header, not the bytes kept, says how long the text was.
  if (announced >= 256 || Length() >= 256) return false;
  text->assign(Data.begin(), Data.end());
  return true;
}

bool TNetworkPacket::ParseUdpInfo(bool* receives, int32_t* port,
                                  TNetworkPointer* exchange) const {
  if (Type() != kNetPacketUdpInfo || Length() != 21) return false;
  TNetPayloadReader r(Data.data(), Length());
  uint8_t flag = 0, nullFlag = 0;
  int32_t p = 0;
  TNetworkPointer ref;
  r.U8(&flag);
  r.I32(&p);
  r.Ref(&ref);
  r.U8(&nullFlag);
  *receives = flag != 0;
  *port = p;
  *exchange = nullFlag ? TNetworkPointer() : ref;
  return true;
}

void TNetworkPacket::StampSender(const TNetworkPointer& reference) {
  // In block data the first eight bytes are the sender's station. They lie inside the key, so
  // stamping changes what SameKey compares; the size and the header stay the same.
  if (Data.size() >= 8) reference.Store(Data.data());
}

uint8_t* TNetworkPacket::CursorBytes() { return (HeaderPhase ? Header : Data.data()) + Offset; }

void TNetworkPacket::Advance(int32_t bytes) {
  Offset += bytes;
  Remaining -= bytes;
}

int32_t TNetworkPacket::ReceiveFrom(TNetByteStream& stream) {
  // A finished or bad packet is reported once. The next call only returns to waiting and reads
  // nothing, so the packet can be parsed in between.
  if (ReceiveState == kNetReceiveComplete || ReceiveState == kNetReceiveBadData) {
    ReceiveState = kNetReceiveWaiting;
    return kNetReceiveWaiting;
  }
  if (ReceiveState == kNetReceiveWaiting) {
    uint8_t first = 0;
    // The first byte is read alone, so a wrong start is noticed before anything of the previous
    // packet is cleared.
    if (stream.ReceiveBytes(&first, 1) <= 0) return kNetReceiveWaiting;
    if (first != 0x55) return ReceiveState = kNetReceiveBadData;
    Header[0] = first;
    BudgetRefused = false;
    HeaderPhase = true;
    Offset = 1;
    Remaining = kNetPacketHeaderSize - 1;
    Expected = 0;
    Excess = 0;
    Data.clear();
    // The buffer is reused for the next packet unless a large one has made it grow past the
    // capacity worth keeping.
    if (Data.capacity() > kNetKeptPayloadCapacity) Data.shrink_to_fit();
    SyncCharge();
    ReceiveState = kNetReceiveReading;
  }
  if (HeaderPhase) {
    while (Remaining > 0) {
      const int32_t got = stream.ReceiveBytes(CursorBytes(), Remaining);
      // The cursor keeps its place, and the next call reads the rest of the header.
      if (got <= 0) return kNetReceiveReading;
      Advance(std::min(got, Remaining));
    }
    uint32_t length = 0;
    const uint8_t type = CheckHeader(&length);
    if (type == 0) return ReceiveState = kNetReceiveBadData;
    // A length above the type's bound is refused before anything is
    // allocated; so is all but a greeting while one is expected.
    const TNetReceiveBound bound = NetReceiveBound(type);
    if (length > bound.Announced) return ReceiveState = kNetReceiveBadData;
    if (GreetingOnly && (type != kNetPacketText || length > 255))
      return ReceiveState = kNetReceiveBadData;
    Expected = std::min(length, bound.Kept);
    Excess = length - Expected;
    Data.clear();
    HeaderPhase = false;
    Offset = 0;
    Remaining = 0;
  }
  // The payload grows with the bytes that arrive, by at most a step ahead
  // of them, never beyond what was announced; a step reads so much at most.
  size_t readNow = 0;
  while (Data.size() < Expected) {
    // Lets a call end after StepLimit bytes even if more are waiting, so one long packet does not
    // occupy the caller; Data.size() tells the next call where to go on.
    if (readNow >= StepLimit) return kNetReceiveReading;
    const size_t have = Data.size();
    const size_t want = std::min<size_t>({Expected - have, kNetReceiveStep, StepLimit - readNow});
    if (have + want > Data.capacity()) {
      // Doubles to avoid frequent moves, but not beyond what is expected: with capacity 4000, 5000
      // bytes needed and 7000 expected, 8000 is cut to 7000.
      const size_t capacity =
          std::min<size_t>(Expected, std::max(have + want, 2 * Data.capacity()));
      // More than the port lets its clients hold: refused as bad data. While
      // the bytes move to the larger buffer the smaller one is held too.
      if (!ChargeFor(capacity + Data.capacity())) {
        BudgetRefused = true;
        return ReceiveState = kNetReceiveBadData;
      }
      Data.reserve(capacity);
      // The smaller buffer is gone now, so its share of the charge goes back.
      SyncCharge();
    }
    Data.resize(have + want);
    const int32_t got = std::clamp(
        stream.ReceiveBytes(Data.data() + have, static_cast<int32_t>(want)), 0,
        static_cast<int32_t>(want));
    // Cut to what really came, so the size is again the count of bytes received.
    Data.resize(have + size_t(got));
    readNow += size_t(got);
    if (got == 0) return kNetReceiveReading;
  }
  // The announced bytes beyond those kept are read and dropped.
  while (Excess > 0) {
    if (readNow >= StepLimit) return kNetReceiveReading;
    uint8_t sink[4096];
    const int32_t want = static_cast<int32_t>(std::min<uint32_t>(Excess, sizeof(sink)));
    const int32_t got = stream.ReceiveBytes(sink, want);
    if (got <= 0) return kNetReceiveReading;
    Excess -= static_cast<uint32_t>(std::min(got, want));
    readNow += size_t(got);
  }
  // Complete: the packet can be sent on as it stands.
  RewindHeader();
  return ReceiveState = kNetReceiveComplete;
}

bool TNetworkPacket::SendPart(TNetByteStream& stream, int64_t* sent) {
  // After a partial send the piece is halved. With 1000 left and 300 taken, 700 remain and 500 are
  // tried next. If those go through, the call returns false with Refused off, meaning more is left
  // to send; a piece below 10 bytes sets Refused.
  int32_t chunk = std::min(Remaining, kNetSendChunkLimit);
  Refused = false;
  for (;;) {
    const int32_t taken = std::clamp(stream.SendBytes(CursorBytes(), chunk), 0, chunk);
    if (taken > 0) Begun = true;
    Advance(taken);
    if (sent) *sent += taken;
    if (taken == chunk) break;
    chunk = std::min(chunk / 2, Remaining);
    if (chunk < 10) {
      Refused = true;
      return false;
    }
  }
  return Remaining == 0;
}

bool TNetworkPacket::SendTo(TNetByteStream& stream, int64_t* sent) {
  // True only once header and payload are both out. After false, a later call continues at the
  // cursor, and a packet without payload is done with its header.
  if (HeaderPhase) {
    if (Remaining > 0 && !SendPart(stream, sent)) return false;
    HeaderPhase = false;
    Offset = 0;
    Remaining = Length();
    if (Remaining == 0) return true;
  }
  if (Remaining == 0) return true;
  return SendPart(stream, sent);
}

TNetworkPacket* TNetworkPacket::CopyTo(TNetworkQueue& queue) const {
  TNetworkPacket* copy = queue.NewPacket();
  copy->Data = Data;
  copy->KeyLength = KeyLength;
  copy->Replaceable = Replaceable;
  // The header announces what the copy carries: of a received packet whose
  // excess was dropped, only what was kept.
  copy->SetHeader(Type());
  return copy;
}

void TNetworkPacket::TakeContentOf(TNetworkPacket& newer) {
  // Swapped, not copied, so `newer` leaves with the older content. The place in the queue and
  // SideIndex are not exchanged. Both packets start again from the header, and both queues count
  // anew.
  std::swap(Header, newer.Header);
  Data.swap(newer.Data);
  std::swap(KeyLength, newer.KeyLength);
  std::swap(Replaceable, newer.Replaceable);
  std::swap(ReplyExpected, newer.ReplyExpected);
  std::swap(SendingBlock, newer.SendingBlock);
  std::swap(Channel, newer.Channel);
  RewindHeader();
  newer.RewindHeader();
  if (Queue) Queue->Recount(this);
  if (newer.Queue) newer.Queue->Recount(&newer);
}

bool TNetworkPacket::SameKey(const TNetworkPacket& other) const {
  if (!Replaceable || !other.Replaceable || Type() != other.Type()) return false;
  if (KeyLength <= 0 || KeyLength != other.KeyLength) return false;
  // Keeps the comparison inside both payloads, which SetLength or TakeBuffer may have shortened
  // since the key was set.
  if (KeyLength > Length() || KeyLength > other.Length()) return false;
  return std::memcmp(Data.data(), other.Data.data(), size_t(KeyLength)) == 0;
}

void TNetworkPacket::GetSignature(TUDPExchangePackageSignature* signature) const {
  // An empty key marks a package that does not replace another.
  signature->Key.clear();
  if (Replaceable && KeyLength > 0 && Length() >= KeyLength)
    signature->Key.assign(Data.begin(), Data.begin() + KeyLength);
}

void TNetworkPacket::SendByUDP(TUDPExchange& exchange) const {
  if (Data.empty()) return;
  TUDPExchangePackageSignature signature;
  GetSignature(&signature);
  // Only the payload goes out; the header with its type and lengths is left behind.
  exchange.Send(Data.data(), Data.size(), signature.Key.data(), signature.Key.size(), true);
}

void TNetworkPacket::InsertAfter(TNetworkPacket* other) {
  // Nothing happens when `other` is null or stands in no queue, so this packet then stays where it
  // was.
  if (other && other->Queue) other->Queue->InsertAfter(this, other);
}
