// Datagrams from the network given to a UDP exchange: whatever arrives, the
// exchange never holds more than its limits, never writes outside its
// buffers (the sanitizers watch that), never takes an acknowledgement for a
// datagram it did not send, and every package it delivers splits into
// datagrams that a second exchange gathers into the same bytes again.
//
// Input: an option byte (the maximum datagram size), then datagrams, each a
// mode byte (bit 0: aim the datagram at the exchange; bit 1: a service pass
// after the clock moved on by bits 3-7 seconds, with a controller when bit 2
// is set), two length bytes and the bytes.

#include <cstring>
#include <vector>

#include "fuzz_support.h"
#include "network/udp_datagram_port.h"
#include "network/udp_exchange.h"
#include "network/udp_exchange_list.h"

namespace {

uint32_t gUdpFuzzNow = 0;
uint32_t UdpFuzzNow() { return gUdpFuzzNow; }

class TUdpFuzzPort : public TUDPDatagramPort {
 public:
  uint32_t ResolveAddress(const std::string&) override { return 0x0100007Fu; }
  void Enqueue(uint32_t, int32_t, bool, const uint8_t*, int32_t length) override {
    FUZZ_CHECK(length >= 21 && length <= 65507);
  }
  void DatagramArrived() override {}
};

class TUdpFuzzExchange : public TUDPExchange {
 public:
  std::vector<std::vector<uint8_t>> Delivered;

 protected:
  void PackageReceived(const uint8_t* data, size_t size) override {
    FUZZ_CHECK(size > 0 && int64_t(size) <= Limits.MaxPackageSize);
    if (Delivered.size() < 8) Delivered.emplace_back(data, data + size);
  }
};

void CheckUdpExchangeBounds(const TUdpFuzzExchange& e) {
  FUZZ_CHECK(e.IncomingHeldBytes() >= 0 && e.IncomingHeldBytes() <= e.Limits.MaxHeldBytes);
  FUZZ_CHECK(int64_t(e.Incoming().size()) <= e.Limits.MaxIncomingPackages);
  int64_t held = 0;
  for (const auto& p : e.Incoming()) {
    held += p->HeldBytes;
    FUZZ_CHECK(p->PayloadBytes <= e.Limits.MaxPackageSize);
    for (const auto& [index, datagram] : p->Received) {
      FUZZ_CHECK(index >= 0 && index < e.Limits.MaxDatagramCount());
      FUZZ_CHECK(p->KnownCount < 0 || index < p->KnownCount);
      FUZZ_CHECK(datagram && datagram->Bytes.size() >= 21);
    }
  }
  FUZZ_CHECK(held == e.IncomingHeldBytes());
  // Only a datagram that went out can be acknowledged.
  for (const auto* set : {&e.Outgoing(), &e.Awaiting()})
    for (const auto& p : *set)
      for (const auto& d : p->Slots) FUZZ_CHECK(!d || !d->Acknowledged || d->Sent);
}

// Splits the package again and gathers it in a second exchange.
void CheckUdpResplit(const std::vector<uint8_t>& data, int32_t maxSize) {
  TUDPExchangeList list;
  TUdpFuzzExchange again;
  again.AttachToList(list);
  TUDPExchangePackage package;
  package.Id = 5;
  package.Build(data.data(), data.size(), maxSize, true, TUDPReference::ForId(again.OwnId()));
  for (auto it = package.Slots.rbegin(); it != package.Slots.rend(); ++it)
    DispatchDatagram(list, (*it)->Bytes.data(), (*it)->Bytes.size());
  FUZZ_CHECK(again.Delivered.size() == 1 && again.Delivered[0] == data);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  FuzzSetUp();
  TUDPExchange::TickSource = UdpFuzzNow;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TFuzzInput in(data, size);
  gUdpFuzzNow = 1000;
  TUDPExchangeList list;
  TUdpFuzzPort port;
  TUdpFuzzExchange exchange;
  exchange.AttachToList(list);
  exchange.SetMaxDatagramSize(64 + 8 * in.Byte());
  exchange.Limits.MaxPackageSize = 32 * 1024;
  exchange.Limits.MaxHeldBytes = 64 * 1024;
  exchange.Limits.MaxIncomingPackages = 16;
  exchange.DestinationAddress = "127.0.0.1";
  exchange.DestinationPort = 7;
  exchange.DestinationReference = TUDPReference::ForId(1);
  // Package 0 went out and awaits its acknowledgements; package 1 is still
  // queued, none of its datagrams sent.
  const std::vector<uint8_t> outgoing(700, 0x5A);
  exchange.Controller = &port;
  exchange.Send(outgoing.data(), outgoing.size(), nullptr, 0, true);
  exchange.Controller = nullptr;
  exchange.Send(outgoing.data(), outgoing.size(), nullptr, 0, true);

  while (in.Left() > 0) {
    const uint8_t mode = in.Byte();
    const size_t length = size_t(in.Byte()) | size_t(in.Byte()) << 8;
    std::string bytes = in.Bytes(length);
    if ((mode & 1) && bytes.size() >= 10) {
      const uint32_t id = exchange.OwnId();
      for (int i = 0; i < 8; ++i) bytes[size_t(1 + i)] = char(i < 4 ? uint8_t(id >> (8 * i)) : 0);
      bytes[9] = 0;
    }
    DispatchDatagram(list, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    if (mode & 2) {
      gUdpFuzzNow += 1000u * (mode >> 3);
      exchange.Controller = (mode & 4) ? &port : nullptr;
      ServiceExchanges(list);
      exchange.Controller = nullptr;
    }
    CheckUdpExchangeBounds(exchange);
  }
  for (const auto& package : exchange.Delivered) CheckUdpResplit(package, exchange.MaxDatagramSize());
  return 0;
}
