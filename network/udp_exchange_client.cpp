/*
 * Passes arrived block data, event texts and the window lookup straight to Frame, which must
 * outlive these calls.
 */
#include "network/udp_exchange_client.h"

#include "network/net_client_side.h"

bool TUDPExchangeClient::BlockDataArrived(TNetworkPacket& packet) {
  return Frame->BlockDataReceived(packet);
}

void TUDPExchangeClient::LinkEvent(const std::string& text) { Frame->AddEvent(text); }

TNetManager* TUDPExchangeClient::LinkWindow() const { return Frame->Window; }
