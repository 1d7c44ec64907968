#pragma once
// One datagram of the UDP exchange between running copies, and its wire
// layout (all integers little-endian):
//   byte 0      kind in bits 0-3, 0x10 = acknowledgement requested
//   bytes 1-8   destination reference: the receiving exchange's id (4 bytes)
//               and four zero bytes
//   byte 9      1 = no reference (bytes 1-8 zero)
//   bytes 10-16 reserved (written as zeros, never read)
//   bytes 17-20 package id (kinds 1-4) or probe number (kinds 5, 6)
//   bytes 21-24 number of datagrams (kind 2) or datagram index (kinds 3, 4)
//   payload     from byte 21 (kind 1) or 25 (kinds 2, 3)

#include <cstddef>
#include <cstdint>
#include <vector>

enum class TUDPDatagramKind : uint8_t {
  Single = 1,      // a whole package
  First = 2,       // first of several, carries their number
  Further = 3,     // further datagram, carries its index
  Acknowledge = 4, // acknowledgement of one datagram
  Probe = 5,
  ProbeReply = 6,
};

constexpr uint8_t kUDPAckRequestedBit = 0x10;
constexpr int32_t kUDPShortHeaderSize = 21;
constexpr int32_t kUDPLongHeaderSize = 25;
// The datagram size setting stays within what leaves room for a chunk (one
// byte after the longer header) and what one IPv4 datagram can carry.
constexpr int32_t kUDPMinDatagramSize = 26;
constexpr int32_t kUDPMaxDatagramSize = 65507;
constexpr int32_t kUDPDefaultDatagramSize = 512;

// The datagram size setting brought into its range.
int32_t ClampUDPDatagramSize(int32_t size);
// Header size of a kind; 0 for a kind without a valid header.
int32_t UDPDatagramHeaderSize(int kind);

// The 8-byte destination reference: an exchange id in the low four bytes.
// A reference whose high four bytes are not zero names nothing.
struct TUDPReference {
  uint64_t Value = 0;
  bool Null = true;
  static TUDPReference ForId(uint32_t id) { return {id, id == 0}; }
  bool operator==(const TUDPReference& other) const = default;
};

// Where a received datagram came from: an IPv4 address in network order and
// a port in host order; not known when the receiver was not told.
struct TUDPSource {
  uint32_t Address = 0;
  int32_t Port = 0;
  bool Known = false;
};

// What a datagram's header says.
struct TUDPDatagramHeader {
  int Kind = 0;
  bool AckRequested = false;
  TUDPReference Reference;
  int32_t Id = 0;          // package id or probe number
  int32_t CountOrIndex = 0;
  int32_t PayloadOffset = 0;
  int32_t PayloadLength = 0;
};

struct TUDPExchangeDatagram {
  std::vector<uint8_t> Bytes;
  bool Acknowledged = false;
  bool Sent = false;

  // False when the datagram is shorter than its kind's header or its kind
  // lies outside 1-6. The acknowledgement bit counts only for kinds 1-3.
  bool Parse(TUDPDatagramHeader& header) const;

  static TUDPExchangeDatagram BuildSingle(const TUDPReference& to, int32_t packageId, bool reliable,
                                          const uint8_t* payload, size_t length);
  static TUDPExchangeDatagram BuildFirst(const TUDPReference& to, int32_t packageId, int32_t count,
                                         bool reliable, const uint8_t* payload, size_t length);
  static TUDPExchangeDatagram BuildFurther(const TUDPReference& to, int32_t packageId,
                                           int32_t index, bool reliable, const uint8_t* payload,
                                           size_t length);
  static TUDPExchangeDatagram BuildAcknowledge(const TUDPReference& to, int32_t packageId,
                                               int32_t index);
  static TUDPExchangeDatagram BuildProbe(const TUDPReference& to, int32_t number);
  static TUDPExchangeDatagram BuildProbeReply(const TUDPReference& to, int32_t number);
};
