#pragma once
// The UDP link of one TCP connection between running copies: the UDP
// exchange each side of the connection owns for its peer. After the
// greetings each side tells the other by a type-8 packet whether it takes
// block data by UDP, at which port, and which exchange its datagrams must
// name. A side that learns of a receiving peer sends a series of ten probes
// and counts the path confirmed once half of them are answered; only then
// do block data that prefer UDP go that way. Everything else, and all
// traffic to an unconfirmed peer, stays on TCP.
//
// Only replies to the series now out count, each probe number once: a reply
// while no series is out, a late reply of an earlier series or a repeated
// one never confirms a path. A probe that comes before this side knows its
// peer is answered as soon as it does, so the order in which the two type-8
// packets and the probes cross does not decide the link.
//
// A datagram reaches the link only from the peer of the connection: from
// the address the TCP connection has, and from the one port the peer's
// first probe (or probe reply) came from; before that only probes pass.
//
// Every link exchange stands in the program's exchange list. Main thread.

#include <cstdint>
#include <string>
#include <vector>

#include "network/udp_exchange.h"

class TNetManager;
class TNetworkPacket;
class TNetworkQueue;
class TUDPDatagramPort;

class TUDPLinkExchange : public TUDPExchange {
 public:
  static constexpr int32_t kProbeCount = 10;
  static constexpr int32_t kAckTimeoutMs = 10000;

  TUDPLinkExchange();

  // What the peer's type-8 packet made of the link.
  enum class TPeerInfo {
    Ignored,         // no window, no UDP controller here, or a packet that does not parse
    Receives,        // the peer takes UDP: probes are out
    DoesNotReceive,  // the peer takes no UDP (or names no place this side can send to)
  };

  // Queues the type-8 packet that tells the peer about this side, when the
  // window exists: it receives while the window's UDP tab has a port.
  void QueueOwnInfo(TNetworkQueue& queue, TNetManager* window) const;
  // A type-8 packet from the peer, whose numeric address is `peerAddress`;
  // `controller` is the window's UDP controller (null without a window or
  // a UDP tab). `port` gets the peer's UDP port.
  TPeerInfo ApplyPeerInfo(const TNetworkPacket& packet, TUDPDatagramPort* controller,
                          const std::string& peerAddress, int32_t* port);
  // The connection ended, or the UDP controller goes away: unconfirmed,
  // nothing queued, no controller.
  void Unlink();

  // The check fields.
  int32_t ProbesExpected() const { return ProbesExpected_; }
  int32_t ProbeReplies() const { return ProbeReplies_; }
  bool Confirmed() const { return Confirmed_; }
  // The number of the current series' first probe.
  int32_t SeriesFirst() const { return SeriesFirst_; }

 protected:
  // A block-data payload came by UDP, rebuilt as a type-4 packet: the owner
  // handles it as if it had come over TCP. False when it cannot be handled.
  virtual bool BlockDataArrived(TNetworkPacket& packet) = 0;
  // A line for the owning TCP side's event list.
  virtual void LinkEvent(const std::string& text) = 0;
  virtual TNetManager* LinkWindow() const = 0;

  bool SourceAccepted(const TUDPDatagramHeader& header, const TUDPSource& source) override;
  bool ProbeReceived(int32_t number) override;
  void ProbeReplyReceived(int32_t number) override;
  void PackageReceived(const uint8_t* data, size_t size) override;

 private:
  void ResetCheck();

  int32_t ProbesExpected_ = 0;
  int32_t ProbeReplies_ = 0;
  bool Confirmed_ = false;
  int32_t SeriesFirst_ = 0;
  int32_t NextSeries_ = 0;
  uint32_t RepliedMask_ = 0;
  // The peer's address (network order) once its information came, and the
  // port its datagrams come from once a probe or reply from there fixed it.
  uint32_t PeerAddress_ = 0;
  bool PeerKnown_ = false;
  int32_t PeerSourcePort_ = 0;
  // Where the datagram being handled came from.
  TUDPSource Source_;
  // Probes that came before the peer was known, answered once it is (when
  // they came from its address).
  struct TPendingProbe {
    int32_t Number;
    TUDPSource Source;
  };
  std::vector<TPendingProbe> PendingProbes_;
};
