#include "network/udp_exchange_server.h"

#include "network/net_server_side.h"

bool TUDPExchangeServer::BlockDataArrived(TNetworkPacket& packet) {
  // A client on its way out takes nothing more; its data are dropped.
  if (!Frame || Record->Closing || Record->GreetingAwaited) return true;
  return Frame->BlockDataReceived(Record, packet);
}

void TUDPExchangeServer::LinkEvent(const std::string& text) {
  if (Frame) Frame->ClientEvent(Record, text);
}

TNetManager* TUDPExchangeServer::LinkWindow() const { return Frame ? Frame->Window : nullptr; }
