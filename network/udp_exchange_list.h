#pragma once
// The program's UDP exchanges, in turn: the receive thread's hand-over gives
// each datagram to the exchange it names, and the UDP tab's timer services
// them all. Main thread only.

#include <cstddef>
#include <cstdint>

#include "network/udp_datagram.h"

class TUDPExchange;

class TUDPExchangeList {
 public:
  TUDPExchangeList() = default;
  ~TUDPExchangeList();
  TUDPExchangeList(const TUDPExchangeList&) = delete;
  TUDPExchangeList& operator=(const TUDPExchangeList&) = delete;

  TUDPExchange* First() const { return First_; }
  TUDPExchange* Find(uint32_t ownId) const;
  int Count() const;

 private:
  friend class TUDPExchange;
  friend bool ServiceExchanges(TUDPExchangeList& list);
  void Append(TUDPExchange* exchange);
  void Remove(TUDPExchange* exchange);
  TUDPExchange* First_ = nullptr;
  TUDPExchange* Last_ = nullptr;
  bool Servicing_ = false;
};

// Services every exchange once, in turn. True when a ready exchange still has
// queued packages. A call made while the list is being serviced (from an
// exchange's operations) does nothing: the running call goes on.
bool ServiceExchanges(TUDPExchangeList& list);
// Gives the received bytes to the exchange they name, else drops them;
// `source` is where they came from.
void DispatchDatagram(TUDPExchangeList& list, const uint8_t* data, size_t length,
                      const TUDPSource& source = TUDPSource());
// Datagrams in outgoing queues not yet sent.
int CountUnsentDatagrams(const TUDPExchangeList& list);

// The exchanges the program's UDP controller hands datagrams to.
TUDPExchangeList& GlobalUDPExchangeList();
