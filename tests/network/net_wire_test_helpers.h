#pragma once
// Packets as bytes on the wire and back, for the tests of the TCP sides.

#include <memory>
#include <string>
#include <vector>

#include "net_test_support.h"
#include "network/network_packet.h"

// The complete packets in `bytes`, in order; bad bytes are skipped.
inline std::vector<std::unique_ptr<TNetworkPacket>> NetPacketsOf(const std::vector<uint8_t>& bytes) {
  TNetTestStream stream;
  stream.Feed(bytes);
  std::vector<std::unique_ptr<TNetworkPacket>> packets;
  auto p = std::make_unique<TNetworkPacket>();
  while (stream.ReadAt < stream.Input.size()) {
    const size_t before = stream.ReadAt;
    const int32_t state = p->ReceiveFrom(stream);
    if (state == kNetReceiveComplete) {
      packets.push_back(std::move(p));
      p = std::make_unique<TNetworkPacket>();
    } else if (state == kNetReceiveBadData) {
      p->ReceiveState = kNetReceiveWaiting;
    } else if (state == kNetReceiveReading && stream.ReadAt == before) {
      break;  // a packet cut off: the bytes ran out (a step may stop early)
    }
  }
  return packets;
}

// How many packets of `type` the bytes hold.
inline size_t NetCountOfType(const std::vector<uint8_t>& bytes, uint8_t type) {
  size_t count = 0;
  for (const auto& p : NetPacketsOf(bytes)) count += p->Type() == type;
  return count;
}

// The packets of `type` among them (pointing into `packets`).
inline std::vector<TNetworkPacket*> NetPacketsOfType(
    const std::vector<std::unique_ptr<TNetworkPacket>>& packets, uint8_t type) {
  std::vector<TNetworkPacket*> found;
  for (const auto& p : packets)
    if (p->Type() == type) found.push_back(p.get());
  return found;
}

// `count` delay requests back to back, as a peer that floods sends them.
inline std::vector<uint8_t> NetDelayRequestsWire(int32_t count) {
  std::vector<uint8_t> bytes;
  TNetworkPacket p;
  for (int32_t i = 0; i < count; ++i) {
    p.MakeDelayRequest(i);
    const std::vector<uint8_t> one = NetWire(p);
    bytes.insert(bytes.end(), one.begin(), one.end());
  }
  return bytes;
}

inline std::vector<uint8_t> NetTextWire(const std::string& text) {
  TNetworkPacket p;
  p.MakeText(text);
  return NetWire(p);
}

inline std::vector<uint8_t> NetGrantWire(int32_t number, const std::string& name, bool receive) {
  TNetworkPacket p;
  p.MakeChannel(number, name, receive);
  return NetWire(p);
}
