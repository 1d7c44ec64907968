#pragma once
// One TCP packet between running copies of the program: an 11-byte header
// (0x55 0xAA, the type, the payload length twice, little-endian) and the
// payload. Built by type, parsed by type, read from a byte stream in pieces
// (ReceiveFrom) and sent in chunks (SendTo). A packet may stand in a queue
// (network_queue.h), which owns it.
//
// Announced lengths are outside input. Every type has its largest payload
// (NetReceiveBound): the fixed-size packets their size, a channel request
// or an answer room for a channel name, block data the packet limit (64 MiB
// unless set otherwise); a larger announcement is bad data and nothing is
// allocated for it. Below it the payload buffer grows with the bytes that
// arrive, never ahead of them by more than one read step (64 KiB). Of a
// text packet only the first 255 bytes are kept (its text is then refused),
// of a delivery failure the 36 it has, of a packet of an unknown type none:
// the rest is read and dropped, so the stream stays in step. While a packet
// is told to expect the greeting, anything but a text of at most 255 bytes
// is bad data at its header.

#include <cstdint>
#include <string>
#include <vector>

#include "network/network_block_data_descr.h"

class TBlock;
class TNetByteStream;
class TNetReceiveBudget;
class TNetworkQueue;
class TUDPExchange;
struct TUDPExchangePackageSignature;

enum : uint8_t {
  kNetPacketDelayRequest = 1,
  kNetPacketDelayReply = 2,
  kNetPacketChannel = 3,
  kNetPacketBlockData = 4,
  kNetPacketUndelivered = 5,
  kNetPacketAnswer = 6,
  kNetPacketText = 7,
  kNetPacketUdpInfo = 8,
};

// Receive states.
enum : int32_t {
  kNetReceiveWaiting = 0,
  kNetReceiveReading = 1,
  kNetReceiveComplete = 2,
  kNetReceiveBadData = 3,
};

constexpr int32_t kNetPacketHeaderSize = 11;
constexpr int32_t kNetSendChunkLimit = 1000000;
constexpr uint32_t kNetReceiveStep = 64u * 1024u;
// At most this many payload bytes are read in one receive step, so that a
// large packet streaming in does not hold the main thread from the others.
constexpr uint32_t kNetReceiveStepLimit = 1024u * 1024u;
constexpr uint32_t kNetDefaultPayloadLimit = 64u * 1024u * 1024u;

// What the allocator keeps beside a block it hands out (its header and
// rounding), counted with the memory a queued packet holds.
constexpr int64_t kNetAllocationOverhead = 16;

// The largest payload a received packet may announce.
uint32_t NetPacketPayloadLimit();
void SetNetPacketPayloadLimit(uint32_t bytes);

// The longest channel name a received channel request or answer may carry.
constexpr uint32_t kNetChannelNameLimit = 65535;
// A payload buffer larger than this is given back before the next packet
// is read, so that one large packet does not hold its memory for good.
constexpr size_t kNetKeptPayloadCapacity = size_t(1) << 20;

// What a received packet of `type` may announce at most (more is bad data)
// and how much of it is kept (the rest is read and dropped); both within
// the packet limit.
struct TNetReceiveBound {
  uint32_t Announced;
  uint32_t Kept;
};
TNetReceiveBound NetReceiveBound(uint8_t type);

class TNetworkPacket {
 public:
  TNetworkPacket() = default;
  ~TNetworkPacket();
  TNetworkPacket(const TNetworkPacket&) = delete;
  TNetworkPacket& operator=(const TNetworkPacket&) = delete;

  // Header and payload.
  void SetHeader(uint8_t type);
  // The type when the start bytes are right and the lengths agree, else 0;
  // `length` gets the first length.
  uint8_t CheckHeader(uint32_t* length) const;
  uint8_t Type() const { return Header[2]; }
  void SetLength(int32_t length);
  void TakeBuffer(std::vector<uint8_t>&& data);
  const uint8_t* HeaderBytes() const { return Header; }
  const uint8_t* Payload() const { return Data.data(); }
  int32_t Length() const { return static_cast<int32_t>(Data.size()); }
  size_t PayloadCapacity() const { return Data.capacity(); }

  // Builders: each sets the payload and the header, and clears the key and
  // Replaceable unless it says otherwise.
  void MakeDelayRequest(int32_t tick);
  void MakeDelayReply(int32_t value);
  void MakeChannel(int32_t id, const std::string& name, bool receive);
  // Sets the key length, Replaceable and ReplyExpected from the descriptor.
  void MakeBlockData(const TNetworkBlockDataPacketDescr& descr);
  void MakeUndelivered(int32_t channelId, const TNetworkPointer& destStation,
                       const TNetworkPointer& destBlock, const TNetworkPointer& senderStation,
                       const TNetworkPointer& senderBlock);
  // The detailed answer from a descriptor, the empty one for null.
  void MakeAnswer(const TNetworkBlockDataPacketDescr* descr);
  void MakeText(const std::string& text);
  void MakeUdpInfo(bool receives, int32_t port, const TNetworkPointer& exchange);

  // Parsers: false for another type or a payload that breaks the format; the
  // outputs are then unchanged.
  bool ParseDelay(int32_t* value) const;
  bool ParseChannel(int32_t* id, std::string* name, bool* receive) const;
  bool ParseBlockData(TNetworkBlockDataPacketDescr* descr) const;
  bool ParseUndelivered(TNetworkBlockDataPacketDescr* descr) const;
  bool ParseAnswer(bool* empty, TNetworkBlockDataPacketDescr* descr) const;
  bool ParseText(std::string* text) const;
  bool ParseUdpInfo(bool* receives, int32_t* port, TNetworkPointer* exchange) const;

  // Writes `reference` into the first 8 payload bytes when there are 8.
  void StampSender(const TNetworkPointer& reference);

  // One receive step; the receive state.
  int32_t ReceiveFrom(TNetByteStream& stream);
  // Sends what is still unsent; true when the packet is completely sent.
  // `sent` grows by the bytes the stream took.
  bool SendTo(TNetByteStream& stream, int64_t* sent);
  // Whether sending has begun (then the packet is never moved or replaced).
  bool SendingBegun() const { return Begun; }
  // Whether the last SendTo stopped because the stream took less than it
  // was offered (rather than after one whole chunk, which a call sends at
  // most): only then is there a reason to wait before the next call.
  bool StreamRefused() const { return Refused; }

  // A new packet at the tail of `queue` with the same header, payload, key
  // length and Replaceable.
  TNetworkPacket* CopyTo(TNetworkQueue& queue) const;
  bool SameKey(const TNetworkPacket& other) const;
  // An owned copy of the key bytes for a replaceable packet with a key.
  void GetSignature(TUDPExchangePackageSignature* signature) const;
  // Hands the payload (without the header) with the key as its signature to
  // `exchange` as one reliable package; nothing for an empty payload. The
  // receiving side builds a type-4 packet around it again.
  void SendByUDP(TUDPExchange& exchange) const;
  // Puts this packet just behind `other` (in other's queue).
  void InsertAfter(TNetworkPacket* other);

  int32_t KeyLength = 0;
  bool Replaceable = false;
  bool ReplyExpected = false;
  int32_t ReceiveState = kNetReceiveWaiting;
  // Receiving: only the peer's greeting may come (a text packet).
  bool GreetingOnly = false;
  // Receiving: the payload bytes one step reads at most (at least 1).
  size_t StepLimit = kNetReceiveStepLimit;
  // Receiving: where the payload buffer's memory is counted (none: not
  // counted); a packet whose buffer would pass it is bad data.
  TNetReceiveBudget* Budget = nullptr;
  // Receiving: the packet was refused as bad data because its buffer would
  // pass Budget (the stream is then out of step).
  bool BudgetRefused = false;
  // Gives the payload buffer's memory back (a receive packet whose
  // connection ended).
  void ReleasePayload();
  TBlock* SendingBlock = nullptr;
  // The side a packet waiting in the program's queue goes to, and the
  // channel of the connection it was made for (its number on the wire is
  // the one that connection held then).
  int32_t SideIndex = -1;
  std::string Channel;
  // Takes over the header, payload, key, flags and sending block of `newer`
  // (which gets this packet's); for a packet whose sending has not begun.
  void TakeContentOf(TNetworkPacket& newer);

  // Queue links, kept by the queue.
  TNetworkPacket* Prev = nullptr;
  TNetworkPacket* Next = nullptr;
  TNetworkQueue* Queue = nullptr;
  // The memory the packet holds (the object, its payload buffer and what
  // the allocator keeps beside the two), as a queue counts it.
  int64_t HeldBytes() const {
    return int64_t(sizeof(TNetworkPacket)) + int64_t(Data.capacity()) + 2 * kNetAllocationOverhead;
  }
  // What the packet's queue counted for it last.
  int64_t QueuedBytes = 0;

 private:
  void RewindHeader();
  bool SendPart(TNetByteStream& stream, int64_t* sent);
  void Advance(int32_t bytes);
  uint8_t* CursorBytes();

  uint8_t Header[kNetPacketHeaderSize] = {};
  std::vector<uint8_t> Data;
  // Transfer cursor: header or payload, the offset in it, bytes still to go,
  // and announced payload bytes beyond what is kept (read and dropped).
  bool HeaderPhase = true;
  int32_t Offset = 0;
  int32_t Remaining = kNetPacketHeaderSize;
  uint32_t Expected = 0;
  uint32_t Excess = 0;
  bool Begun = false;
  bool Refused = false;
  // The bytes counted in Budget for the buffer.
  int64_t Charged = 0;
  bool ChargeFor(size_t capacity);
  void SyncCharge();
};
