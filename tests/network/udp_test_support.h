#pragma once
// Helpers of the UDP exchange tests: a port that records what an exchange
// sends, and an exchange that records what reaches it.

#include <climits>
#include <cstdint>
#include <string>
#include <vector>

#include "network/udp_datagram_port.h"
#include "network/udp_exchange.h"

struct TRecordedDatagram {
  uint32_t Address = 0;
  int32_t Port = 0;
  bool Counts = false;
  std::vector<uint8_t> Bytes;
  int Kind() const { return Bytes.empty() ? 0 : Bytes[0] & 0x0F; }
};

class TRecordingPort : public TUDPDatagramPort {
 public:
  std::vector<TRecordedDatagram> Sent;
  int Arrivals = 0;
  int Resolves = 0;
  // The send window's room: each datagram that counts takes a place.
  int32_t Room = INT32_MAX;
  int32_t SendRoom() override { return Room; }
  uint32_t ResolveAddress(const std::string& text) override {
    ++Resolves;
    return text == "127.0.0.1" ? 0x0100007Fu : 0xFFFFFFFFu;
  }
  void Enqueue(uint32_t address, int32_t port, bool counts, const uint8_t* data,
               int32_t length) override {
    if (counts && Room != INT32_MAX) --Room;
    Sent.push_back({address, port, counts, std::vector<uint8_t>(data, data + length)});
  }
  void DatagramArrived() override { ++Arrivals; }
  // Takes what was sent so far.
  std::vector<TRecordedDatagram> Take() {
    std::vector<TRecordedDatagram> taken;
    taken.swap(Sent);
    return taken;
  }
};

class TRecordingExchange : public TUDPExchange {
 public:
  std::vector<std::vector<uint8_t>> Delivered;
  int Failed = 0;
  std::vector<int32_t> ProbeReplies;
  int SendTimeOuts = 0;
  int ReceiveTimeOuts = 0;
  bool DropOnSendTimeOut = true;
  // Taken away from the exchange after so many datagrams went out (-1: never).
  int DropControllerAfter = -1;
  int DatagramsSent = 0;

 protected:
  void PackageReceived(const uint8_t* data, size_t size) override {
    Delivered.emplace_back(data, data + size);
  }
  void PackageFailed(TUDPExchangePackage&) override { ++Failed; }
  void ProbeReplyReceived(int32_t number) override { ProbeReplies.push_back(number); }
  bool SendTimedOut(TUDPExchangePackage&) override {
    ++SendTimeOuts;
    return DropOnSendTimeOut;
  }
  bool ReceiveTimedOut(TUDPExchangePackage&) override {
    ++ReceiveTimeOuts;
    return true;
  }
  void DatagramSent(const TUDPExchangeDatagram&, bool&) override {
    if (++DatagramsSent == DropControllerAfter) Controller = nullptr;
  }
};

// Points `from` at `to` as the owners do once the other side reported its
// UDP port and exchange reference.
inline void AimUdpExchange(TUDPExchange& from, const TUDPExchange& to, int32_t port) {
  from.DestinationAddress = "127.0.0.1";
  from.DestinationPort = port;
  from.DestinationReference = TUDPReference::ForId(to.OwnId());
}
