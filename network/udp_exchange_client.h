#pragma once
// The UDP link exchange of a TCP client side: block data that come by UDP
// go to the side as if they had come from the server over TCP.

#include "network/udp_link_exchange.h"

class TNetClientSide;

class TUDPExchangeClient : public TUDPLinkExchange {
 public:
  explicit TUDPExchangeClient(TNetClientSide* frame) : Frame(frame) {}
  TNetClientSide* const Frame;

 protected:
  bool BlockDataArrived(TNetworkPacket& packet) override;
  void LinkEvent(const std::string& text) override;
  TNetManager* LinkWindow() const override;
};
