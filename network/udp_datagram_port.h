#pragma once
// Where an exchange's datagrams leave and where it reports arrivals: the UDP
// controller in the program, a recorder in tests.

#include <climits>
#include <cstdint>
#include <string>

class TUDPDatagramPort {
 public:
  virtual ~TUDPDatagramPort() = default;
  // A dotted IPv4 text as an address in network order; INADDR_NONE
  // (all ones) when the text is no such address.
  virtual uint32_t ResolveAddress(const std::string& text) = 0;
  // Queues a copy of the bytes for sending. `counts`: the datagram belongs
  // to a reliable package and counts against the send window.
  virtual void Enqueue(uint32_t address, int32_t port, bool counts, const uint8_t* data,
                       int32_t length) = 0;
  // A datagram came in for one of the exchanges: opens the send window by one.
  virtual void DatagramArrived() = 0;
  // How many more datagrams that count against the send window would leave
  // now without waiting for it; an exchange keeps its reliable datagrams
  // while there is no room, so that newer data can still replace them.
  virtual int32_t SendRoom() { return INT32_MAX; }
};
