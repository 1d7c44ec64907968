/*
 * Checks whether a TCP peer can be reached by UDP and turns what arrives from it into block-data
 * packets. ApplyPeerInfo sets the destination and starts a probe series; SourceAccepted then
 * filters datagrams by address and port, and ProbeReplyReceived counts answers until the link is
 * confirmed. Derived classes supply the window and take the packets and event lines. A new peer
 * packet or Unlink puts the check back to its start.
 */
#include "network/udp_link_exchange.h"

#include <arpa/inet.h>

#include <algorithm>

#include "foundation/placeholders.h"
#include "network/net_manager.h"
#include "network/net_tcp_listener.h"
#include "network/net_texts.h"
#include "network/network_packet.h"
#include "network/network_queue.h"
#include "network/network_settings.h"
#include "network/udp_exchange_list.h"

namespace {

// The dotted IPv4 form of a peer's address (an IPv4-mapped IPv6 address
// included); empty when the peer has no IPv4 address the UDP socket can
// send to.
std::string UdpLinkPeerAddress(const std::string& address) {
  // inet_pton resolves no names, so a host name or a genuine IPv6 address yields an empty string,
  // which ApplyPeerInfo treats as a peer that does not receive.
  const std::string normalised = NormalizedPeerAddress(address);
  in_addr parsed{};
  return ::inet_pton(AF_INET, normalised.c_str(), &parsed) == 1 ? normalised : std::string();
}

}  // namespace

TUDPLinkExchange::TUDPLinkExchange() {
  AckTimeoutMs = kAckTimeoutMs;
  // Being in the global list is what lets DispatchDatagram find this link by its own id.
  AttachToList(GlobalUDPExchangeList());
}

void TUDPLinkExchange::ResetCheck() {
  ProbesExpected_ = 0;
  ProbeReplies_ = 0;
  Confirmed_ = false;
  RepliedMask_ = 0;
}

void TUDPLinkExchange::QueueOwnInfo(TNetworkQueue& queue, TNetManager* window) const {
  if (!window) return;
  const int32_t port = window->UdpPort();
  // Both the setting and a nonzero port are needed; the port and reference are sent even when the
  // answer is no.
  const bool receives = CurrentNetworkSettings().AllowUDP && port != 0;
  TNetworkPointer reference;
  reference.Set(OwnId());
  queue.AddUdpInfo(receives, port, reference);
}

TUDPLinkExchange::TPeerInfo TUDPLinkExchange::ApplyPeerInfo(const TNetworkPacket& packet,
                                                            TUDPDatagramPort* controller,
                                                            const std::string& peerAddress,
                                                            int32_t* port) {
  // Runs before anything can return, so even an ignored packet takes back an earlier confirmation,
  // while the known peer and controller stay as they were.
  ResetCheck();
  *port = 0;
  bool receives = false;
  int32_t peerPort = 0;
  TNetworkPointer reference;
  if (!controller || !packet.ParseUdpInfo(&receives, &peerPort, &reference))
    return TPeerInfo::Ignored;
  *port = peerPort;
  const std::string address = UdpLinkPeerAddress(peerAddress);
  // A peer that names no port or exchange, or one this side cannot reach
  // by IPv4, is taken as one that receives nothing: its data stay on TCP.
  PeerKnown_ = false;
  // The source port is learned anew after each peer packet, from a kept probe below or from the
  // next probe or reply.
  PeerSourcePort_ = 0;
  if (!receives || peerPort < 1 || peerPort > 65535 || reference.Get() == 0 || address.empty()) {
    Controller = nullptr;
    PendingProbes_.clear();
    Reset();
    return TPeerInfo::DoesNotReceive;
  }
  in_addr parsed{};
  ::inet_pton(AF_INET, address.c_str(), &parsed);
  PeerAddress_ = parsed.s_addr;
  PeerKnown_ = true;
  Controller = controller;
  SetMaxDatagramSize(CurrentNetworkSettings().UDPSize);
  DestinationAddress = address;
  DestinationPort = peerPort;
  DestinationReference = TUDPReference::ForId(reference.Get());
  ClearResolvedAddress();
  std::vector<TPendingProbe> pending;
  // Swapping empties the member first, so each kept probe is handled once.
  pending.swap(PendingProbes_);
  for (const TPendingProbe& probe : pending) {
    if (probe.Source.Address != PeerAddress_) continue;
    // The first kept probe from the peer's address fixes the port; kept probes from another port
    // get no answer.
    if (PeerSourcePort_ == 0) PeerSourcePort_ = probe.Source.Port;
    if (probe.Source.Port == PeerSourcePort_) AnswerProbe(probe.Number);
  }
  // Each series has numbers of its own, so a late reply to an earlier one
  // is told apart.
  SeriesFirst_ = NextSeries_;
  // Unsigned arithmetic lets the numbers wrap round, where signed overflow would be undefined.
  NextSeries_ = int32_t(uint32_t(NextSeries_) + uint32_t(kProbeCount));
  // Set before the probes go out, because ProbeReplyReceived ignores replies while this is zero.
  ProbesExpected_ = kProbeCount;
  SendProbes(SeriesFirst_, kProbeCount);
  return TPeerInfo::Receives;
}

void TUDPLinkExchange::Unlink() {
  ResetCheck();
  PendingProbes_.clear();
  PeerKnown_ = false;
  PeerSourcePort_ = 0;
  Controller = nullptr;
  DestinationReference = TUDPReference();
  Reset();
}

bool TUDPLinkExchange::SourceAccepted(const TUDPDatagramHeader& header,
                                      const TUDPSource& source) {
  if (!source.Known) return false;
  const bool probing = header.Kind == int(TUDPDatagramKind::Probe) ||
                       header.Kind == int(TUDPDatagramKind::ProbeReply);
  if (!PeerKnown_) {
    // Before the peer's information only its probes are kept, to be
    // answered once the address is known.
    if (header.Kind != int(TUDPDatagramKind::Probe)) return false;
  } else {
    if (source.Address != PeerAddress_) return false;
    if (PeerSourcePort_ == 0) {
      if (!probing) return false;
      // The first probe or reply from the right address fixes the port, which may differ from the
      // DestinationPort the peer announced.
      PeerSourcePort_ = source.Port;
    } else if (source.Port != PeerSourcePort_) {
      return false;
    }
  }
  // Remembered for ProbeReceived, which gets the probe's number but not its source.
  Source_ = source;
  return true;
}

bool TUDPLinkExchange::ProbeReceived(int32_t number) {
  if (IsReady()) return true;
  // Kept for the moment the peer is known; a flood keeps only a series.
  if (int32_t(PendingProbes_.size()) < kProbeCount) PendingProbes_.push_back({number, Source_});
  return false;
}

void TUDPLinkExchange::ProbeReplyReceived(int32_t number) {
  if (ProbesExpected_ == 0) return;
  // The unsigned difference makes one range test enough: in the series 10 to 19, number 13 gives
  // offset 3, while an old number 7 wraps to a huge value and is dropped.
  const uint32_t offset = uint32_t(number) - uint32_t(SeriesFirst_);
  if (offset >= uint32_t(ProbesExpected_) || offset >= 32) return;
  const uint32_t bit = 1u << offset;
  // One bit per probe keeps a repeated reply from counting twice.
  if (RepliedMask_ & bit) return;
  RepliedMask_ |= bit;
  ++ProbeReplies_;
  // With ten probes expected the fifth distinct reply confirms the link; later ones still raise
  // the count but report nothing again.
  if (Confirmed_ || ProbeReplies_ < ProbesExpected_ / 2) return;
  Confirmed_ = true;
  LinkEvent(NetText("Message_UDPChannelChecked"));
  if (TNetManager* window = LinkWindow()) {
    const std::string peerPort = std::to_string(DestinationPort);
    const std::string ownPort = std::to_string(window->UdpPort());
    window->AddUdpEvent(ReplacePlaceholdersUtf8(NetText("MessageUDP_ChannelOk").c_str(), "%HOST",
                                                DestinationAddress.c_str(), "%PORT",
                                                peerPort.c_str(), "%SERVPORT", ownPort.c_str()));
  }
}

void TUDPLinkExchange::PackageReceived(const uint8_t* data, size_t size) {
  TNetworkPacket packet;
  // The packet gets its own copy of the payload, so it does not depend on the caller's buffer.
  packet.TakeBuffer(std::vector<uint8_t>(data, data + size));
  packet.SetHeader(kNetPacketBlockData);
  // Counted before handling, so a payload the owner refuses is included.
  if (TNetManager* window = LinkWindow()) window->CountReceivedBlockData(true);
  if (!BlockDataArrived(packet)) LinkEvent(NetText("Message_ErrorInUDPReceivedBlockData"));
}
