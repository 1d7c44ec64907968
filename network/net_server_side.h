#pragma once
// The TCP server of one port, on a tab of the network window. It accepts
// other running copies (only those of the whitelist while it is on),
// exchanges greetings, numbers the channels its clients and its own blocks
// name, routes block data between its clients and its own blocks, answers
// and watches answers, and measures its clients' reply delays. Everything
// runs on the main thread (the listener's own thread only accepts the
// connections it then hands over); the connections list and the servers
// list are used under the scheme lock.
//
// A client's address is compared in its normalised form (an IPv4-mapped
// IPv6 peer is its IPv4 address). A refused client (not on the whitelist,
// or one for which there is no place) gets no byte, is never listed and
// never reaches a block. Until its greeting a client may send only the
// greeting: anything else closes it at the packet's header, before its
// payload, and one that has not greeted within kGreetingWaitMs (or
// IdleTimeout, when shorter) is closed too.
//
// Places: the clients that have greeted hold the MaxClients places; those
// still to greet have kMostGreeting places of their own beside them. When
// a kind of place is full, a newcomer takes the place of one that is not
// doing anything, so that peers which only hold places cannot keep anyone
// out however they behave:
// - a connection still to greet gives way once it has had kGreetingGraceMs
//   (the oldest first);
// - a greeted client gives way when it has not worked (sent block data,
//   answered the data it was sent, or asked for a channel new to it) for
//   kWorkingMs, and has been greeted for kGreetedGraceMs; the one that
//   worked least recently goes first. A client that works keeps its place.
// Of those, the peers of the address that holds the most places give way
// first, and that address's peers give way to a newcomer from an address
// holding at least two fewer places even within their grace: a crowd from
// one address cannot starve the others. A newcomer for whom no place can
// be made is refused (before any byte while it is still to greet).
//
// No client holds its place by going quiet: one that sends no complete
// packet for IdleTimeout seconds (idle, stalled mid-packet or trickling) is
// closed; at half that time a quiet client is sent a delay request, whose
// reply keeps a client that reads. What waits in a client's queue is
// bounded by MaxQueueMB and counted, beyond a small part, in the port's
// memory bound: a client that lets more wait (one that sends and never
// reads) is closed. Nor do clients that flood hold the main thread from a
// running calculation: while one runs, in one read turn (at least
// kReadTurnMs) the clients' sockets give at most kPacketsPerTurn packets
// and kBytesPerTurn bytes together, each client its equal share (at least
// a packet and kLeastBytesPerTurn); a client past its share waits for the
// next turn, and the event loop gets back to the calculation between.
//
// Nor are a client's values lost to the models while the main thread is
// kept busy: the answer to data this program's blocks took during a
// calculation leaves once a cycle has run after the delivery, so a client
// that waits for its answers (as this program's client side does) never
// has a value overwritten before the models had a step with it.

#include <QObject>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "network/net_channel_list.h"
#include "network/net_cycle_wait.h"
#include "network/net_held_packets.h"
#include "network/net_receive_budget.h"
#include "network/net_side.h"
#include "network/net_tcp_listener.h"
#include "network/net_tcp_socket.h"
#include "network/network_packet.h"
#include "network/network_queue.h"
#include "network/udp_exchange_server.h"

class QTimer;
class TNetworkConnection;

// One accepted client: its socket, its channel modes, its receive packet,
// its send queue and its reply delay.
struct TNetServerClient {
  TNetTcpSocket Socket;
  TNetByteStream* Stream = &Socket;
  std::string Address;  // normalised
  int32_t RemotePort = 0;
  // 'R' per channel number the client receives on, 'T' where it only sends.
  std::string Modes;
  bool DelayKnown = false;
  int32_t LastDelay = 0;
  TNetworkPacket Receive;
  TNetworkQueue Queue;
  // Answers waiting for a cycle after the deliveries they answer; counted
  // with the queue in its bounds.
  TNetHeldPackets Held;
  bool GreetingAwaited = true;
  uint32_t AcceptedAt = 0;  // tick count
  uint32_t GreetedAt = 0;
  // The last work (block data, an awaited answer, a channel new to it).
  bool Worked = false;
  uint32_t WorkedAt = 0;
  // The last complete packet (or the accept), or a packet's progress by at
  // least kNetReceiveStep bytes: tick count and the socket's byte count.
  uint32_t HeardAt = 0;
  uint64_t HeardBytes = 0;
  // The delay request sent to a quiet client, while its reply is awaited.
  bool ProbeAwaited = false;
  int32_t ProbeValue = 0;
  uint32_t ProbeAt = 0;
  // What the queue holds of the port's memory bound.
  int64_t QueueCharged = 0;
  // The read turn: the packets taken in it, the socket's byte count at its
  // start, and whether the client waits for the next.
  int32_t PacketsInTurn = 0;
  uint64_t BytesAtTurn = 0;
  bool ReadPaused = false;
  bool Closing = false;
  // The UDP link to this client (made with the record by the side).
  std::unique_ptr<TUDPExchangeServer> Udp;

  void SetChannelMode(int32_t number, bool receives);
  bool ReceivesOn(int32_t number) const;
  // The channels the client asked for, by a request or by naming one in
  // its data: only on those may it send by number.
  void NoteAsked(int32_t number);
  bool HasAsked(int32_t number) const;
  std::vector<bool> Asked;
  // The channels asked for (bounded by MaxClientChannels).
  int32_t AskedCount = 0;
  ~TNetServerClient();
};

class TNetServerSide : public TNetSide {
 public:
  TNetServerSide();
  ~TNetServerSide() override;

  bool IsServer() const override { return true; }
  bool IsBusy() const override;
  void AttachConnection(int32_t entry) override;
  void SendBlockData(TNetworkPacket* packet) override;
  void SettingsChanged() override { RecheckClients(); }
  void UdpStopped() override;

  // Listens on `port` at `bindAddress` (empty: every address); false when
  // the port cannot be had.
  bool Open(int32_t port, const std::string& bindAddress = std::string());
  int32_t Port() const { return Port_; }
  bool Listening() const { return Listener_.Listening(); }
  // Closes clients the whitelist no longer holds; brings the others'
  // no-delay option to the setting. Every client is looked at in a pass.
  void RecheckClients();
  // Sends a delay request to every greeted client.
  void DelayTest();
  void TimerTick() override;

  // Takes a connection as an accepted client (tests and fuzzing give a
  // memory stream and an address this way).
  TNetServerClient* AcceptStream(TNetByteStream& stream, const std::string& address,
                                 int32_t remotePort);
  // One read step of a client; false while a packet is partly received.
  bool ReadStep(TNetServerClient* client);

  int32_t ClientCount() const { return static_cast<int32_t>(Clients_.size()); }
  // Clients not closing.
  int32_t LiveClientCount() const;
  // The payload memory the clients' packets in reception hold.
  size_t ReceiveBytesHeld() const;
  // What the clients' incoming data hold of the port's memory bound
  // (MaxClientsMemoryMB): their packets beyond a small part each, and the
  // incomplete packages of their UDP links.
  const TNetReceiveBudget& Budget() const { return Budget_; }
  TNetServerClient* Client(int32_t i) const { return Clients_[size_t(i)].get(); }
  // "address:port" with " (delay)" once the delay is known; with
  // `withQueue`, " - " and the number of packets waiting in its queue.
  std::vector<std::string> ClientLines(bool withQueue = false) const;
  std::vector<std::string> ChannelLines() const;
  const TNetChannelList& Channels() const { return Channels_; }
  bool TestEnabled() const { return !Clients_.empty(); }

  // How long a client may take to greet before its place is given back.
  static constexpr uint32_t kGreetingWaitMs = 5000;
  // The places of connections still to greet, beside MaxClients.
  static constexpr int32_t kMostGreeting = 64;
  // How long a connection still to greet keeps its place against a
  // newcomer (of an address holding as many places).
  static constexpr uint32_t kGreetingGraceMs = 2000;
  // How long a greeted client that has not worked yet keeps its place
  // against a newcomer (likewise).
  static constexpr uint32_t kGreetedGraceMs = 2000;
  // A client that worked within this keeps its place.
  static constexpr uint32_t kWorkingMs = 30000;
  // What a client's queue holds without counting in the port's bound.
  static constexpr int64_t kFreeQueueBytes = TNetReceiveBudget::kFreeBytes;
  // What the clients' sockets give in one read turn.
  static constexpr uint32_t kReadTurnMs = 2;
  static constexpr int32_t kPacketsPerTurn = 64;
  static constexpr uint64_t kBytesPerTurn = 1u << 20;
  static constexpr uint64_t kLeastBytesPerTurn = 4u << 10;

  static uint32_t (*TickSource)();

 private:
  friend class TUDPExchangeServer;
  void Accepted(int fd);
  // Whether a new client may stay: the whitelist holds it (when on), a
  // place to greet is free or made, and a greeted place is free or could be
  // made; a refusal is logged.
  bool Admits(const std::string& address, int32_t remotePort);
  // Whether a greeting client may stay: a greeted place is free or made.
  bool MakeGreetedPlace(TNetServerClient* client);
  // The client that gives its place to a newcomer from `address`, among the
  // greeted clients or those still to greet; null when none gives way.
  TNetServerClient* GivingWay(const std::string& address, bool greeted, uint32_t now) const;
  int32_t PlacesHeld(bool greeted) const;
  void Refused(const std::string& address, int32_t remotePort);
  void NoteWork(TNetServerClient* client);
  TNetServerClient* AddClient(const std::string& address, int32_t remotePort);
  void Departed(TNetServerClient* client);
  void CloseClient(TNetServerClient* client);
  void SocketError(TNetServerClient* client, TNetSocketError kind);
  void HandlePacket(TNetServerClient* client);
  void ChannelRequested(TNetServerClient* client);
  // Block data from `client` (over TCP, or by UDP rebuilt as a packet).
  bool BlockDataReceived(TNetServerClient* client, TNetworkPacket& packet);
  void UdpInfoReceived(TNetServerClient* client);
  void UndeliveredReceived(TNetServerClient* client);
  // `client` (none for this program's blocks) names the channel: a name
  // new to it counts against its channels.
  bool ResolveChannel(TNetworkBlockDataPacketDescr& d, TNetServerClient* client = nullptr);
  // Whether `client` may use the channel of `name` (number `known`, -1 for
  // a new name) within its bound; refusal is logged.
  bool WithinChannelBound(TNetServerClient* client, int32_t known);
  // Gives back the numbers of the channels only a leaving client used.
  void ReleaseChannelsOf(const TNetServerClient* client);
  // By UDP when the packet prefers it and the client's link is confirmed,
  // else a copy into the client's queue.
  void Forward(TNetServerClient* to, const TNetworkPacket& packet, bool preferUdp);
  // Passes on the answers whose cycle came, then sends every queue.
  void SendQueues();
  // Whether what waits in `client`'s queue stays within MaxQueueMB and the
  // port's memory bound; its share of the bound is taken or given back.
  bool QueueWithinBound(TNetServerClient* client);
  // A complete packet from `client`, or its packet's progress.
  void NoteHeard(TNetServerClient* client);
  // Closes clients quiet past IdleTimeout (or not greeted in time) and
  // asks those quiet for half of it for a delay reply.
  void WatchQuietClients(uint32_t now);
  // Counts a read step of `client` (a socket's) in the read turn, which it
  // starts; a client past its share waits for the next turn. Sets the
  // bytes the client's next step may read.
  void CountReadTurn(TNetServerClient* client, bool packet);
  void NextReadTurn();
  void PostReadAll();
  TNetServerClient* ClientOfStation(const TNetworkPointer& station) const;
  TNetworkConnection* FindConnection(int32_t channelNumber, int32_t* index);
  std::string ClientPrefix(const TNetServerClient* client) const;
  void ClientEvent(const TNetServerClient* client, const std::string& text);
  void ReportErrorToAll(int32_t code);
  void DropClosed();

  TNetTcpListener Listener_;
  int32_t Port_ = 0;
  TNetChannelList Channels_;
  // What the clients' incoming data may hold together; it outlives them.
  TNetReceiveBudget Budget_;
  std::vector<std::unique_ptr<TNetServerClient>> Clients_;
  bool ReadAllPosted_ = false;
  bool DropPosted_ = false;
  bool TrimWanted_ = false;
  // What the clients that left freed since memory was last given back.
  int64_t FreedSinceTrim_ = 0;
  QTimer* ReadTurn_ = nullptr;
  // Looks again at the held answers after a cycle.
  std::unique_ptr<TNetCycleWait> HeldWait_;
};
