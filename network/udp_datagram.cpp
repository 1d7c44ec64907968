/*
 * Builds and parses the datagrams of the UDP exchange as flat byte vectors. The Build functions
 * all go through MakeUdpDatagram, which lays out header and payload, and Parse reads the same
 * offsets back into a TUDPDatagramHeader. Both sides take the header length from
 * UDPDatagramHeaderSize, so a change of layout has to be made there, in the writer and in the
 * parser together.
 */
#include "network/udp_datagram.h"

#include <algorithm>
#include <cstring>

namespace {

// Writes byte by byte, so the result does not depend on the host's byte order: 258 becomes 02 01
// 00 00 and -1 becomes four FF bytes.
void PutUdpInt32(uint8_t* at, int32_t value) {
  const auto u = static_cast<uint32_t>(value);
  at[0] = uint8_t(u);
  at[1] = uint8_t(u >> 8);
  at[2] = uint8_t(u >> 16);
  at[3] = uint8_t(u >> 24);
}

// Each byte is widened to unsigned before its shift; as a plain int, a top byte of 0x80 or more
// would be shifted into the sign bit.
int32_t GetUdpInt32(const uint8_t* at) {
  return static_cast<int32_t>(uint32_t(at[0]) | uint32_t(at[1]) << 8 | uint32_t(at[2]) << 16 |
                              uint32_t(at[3]) << 24);
}

// Sizes the datagram to its header plus payload and writes every header field.
TUDPExchangeDatagram MakeUdpDatagram(TUDPDatagramKind kind, bool ackRequested,
                                     const TUDPReference& to, int32_t id, const int32_t* countOrIndex,
                                     const uint8_t* payload, size_t length) {
  const int32_t header = UDPDatagramHeaderSize(int(kind));
  TUDPExchangeDatagram datagram;
  // The zero fill supplies the reserved bytes, and bytes 1-8 when the reference is null.
  datagram.Bytes.assign(size_t(header) + length, 0);
  uint8_t* b = datagram.Bytes.data();
  b[0] = uint8_t(kind) | (ackRequested ? kUDPAckRequestedBit : 0);
  if (to.Null) {
    b[9] = 1;
  } else {
    for (int i = 0; i < 8; ++i) b[1 + i] = uint8_t(to.Value >> (8 * i));
  }
  PutUdpInt32(b + 17, id);
  // Null for the kinds with the 21-byte header, where these four bytes would already be payload or
  // lie past the end.
  if (countOrIndex) PutUdpInt32(b + 21, *countOrIndex);
  if (length) std::memcpy(b + header, payload, length);
  return datagram;
}

}  // namespace

int32_t ClampUDPDatagramSize(int32_t size) {
  return std::clamp(size, kUDPMinDatagramSize, kUDPMaxDatagramSize);
}

// Takes an int because Parse passes the raw low nibble, which may be any value from 0 to 15.
int32_t UDPDatagramHeaderSize(int kind) {
  switch (kind) {
    case 1: case 5: case 6: return kUDPShortHeaderSize;
    case 2: case 3: case 4: return kUDPLongHeaderSize;
    default: return 0;
  }
}

bool TUDPExchangeDatagram::Parse(TUDPDatagramHeader& header) const {
  header = TUDPDatagramHeader();
  if (Bytes.empty()) return false;
  const uint8_t* b = Bytes.data();
  const int kind = b[0] & 0x0F;
  const int32_t headerSize = UDPDatagramHeaderSize(kind);
  // Every fixed offset read below lies inside the header, so this one check covers them all.
  if (headerSize == 0 || Bytes.size() < size_t(headerSize)) return false;
  header.Kind = kind;
  header.AckRequested = kind <= 3 && (b[0] & kUDPAckRequestedBit) != 0;
  header.Reference.Null = b[9] != 0;
  header.Reference.Value = 0;
  for (int i = 0; i < 8; ++i) header.Reference.Value |= uint64_t(b[1 + i]) << (8 * i);
  header.Id = GetUdpInt32(b + 17);
  if (headerSize == kUDPLongHeaderSize) header.CountOrIndex = GetUdpInt32(b + 21);
  // Kinds 4-6 keep a payload length of 0 even when bytes follow their header. A kind 3 datagram of
  // 512 bytes gives offset 25 and length 487.
  if (kind <= 3) {
    header.PayloadOffset = headerSize;
    header.PayloadLength = int32_t(Bytes.size()) - headerSize;
  }
  return true;
}

TUDPExchangeDatagram TUDPExchangeDatagram::BuildSingle(const TUDPReference& to, int32_t packageId,
                                                       bool reliable, const uint8_t* payload,
                                                       size_t length) {
  return MakeUdpDatagram(TUDPDatagramKind::Single, reliable, to, packageId, nullptr, payload, length);
}

TUDPExchangeDatagram TUDPExchangeDatagram::BuildFirst(const TUDPReference& to, int32_t packageId,
                                                      int32_t count, bool reliable,
                                                      const uint8_t* payload, size_t length) {
  return MakeUdpDatagram(TUDPDatagramKind::First, reliable, to, packageId, &count, payload, length);
}

TUDPExchangeDatagram TUDPExchangeDatagram::BuildFurther(const TUDPReference& to, int32_t packageId,
                                                        int32_t index, bool reliable,
                                                        const uint8_t* payload, size_t length) {
  return MakeUdpDatagram(TUDPDatagramKind::Further, reliable, to, packageId, &index, payload,
                         length);
}

TUDPExchangeDatagram TUDPExchangeDatagram::BuildAcknowledge(const TUDPReference& to,
                                                            int32_t packageId, int32_t index) {
  return MakeUdpDatagram(TUDPDatagramKind::Acknowledge, false, to, packageId, &index, nullptr, 0);
}

TUDPExchangeDatagram TUDPExchangeDatagram::BuildProbe(const TUDPReference& to, int32_t number) {
  return MakeUdpDatagram(TUDPDatagramKind::Probe, false, to, number, nullptr, nullptr, 0);
}

TUDPExchangeDatagram TUDPExchangeDatagram::BuildProbeReply(const TUDPReference& to,
                                                           int32_t number) {
  return MakeUdpDatagram(TUDPDatagramKind::ProbeReply, false, to, number, nullptr, nullptr, 0);
}
