#pragma once
// The UDP link exchange of one client of a TCP server side: block data that
// come by UDP go to the side as if that client had sent them over TCP.

#include "network/udp_link_exchange.h"

class TNetServerSide;
struct TNetServerClient;

class TUDPExchangeServer : public TUDPLinkExchange {
 public:
  TUDPExchangeServer(TNetServerSide* frame, TNetServerClient* record)
      : Frame(frame), Record(record) {}
  TNetServerSide* const Frame;
  TNetServerClient* const Record;

 protected:
  bool BlockDataArrived(TNetworkPacket& packet) override;
  void LinkEvent(const std::string& text) override;
  TNetManager* LinkWindow() const override;
};
