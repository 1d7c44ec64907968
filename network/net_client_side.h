#pragma once
// The TCP client of one server (host and port), on a tab of the network
// window. It connects, sends the client greeting and waits for the
// server's, asks the server for a number for every channel its entries use,
// sends the blocks' data and delivers the server's data to the blocks,
// answers and watches answers, measures the reply delay, and connects again
// ConnRetry seconds after a loss or a failed attempt. Everything runs on the
// main thread; the connections list is used under the scheme lock.
//
// A stall of the server mid-packet leaves the partial packet waiting for
// the socket to become readable again; nothing spins meanwhile. A packet
// that makes no progress (kNetReceiveStep bytes) for IdleTimeout seconds,
// stalled or trickling, makes the side leave the server and connect again,
// and what a packet in reception holds is bounded by MaxClientsMemoryMB
// (a server that sends more is left too); the buffer of a packet is given
// back to the system when the connection ends. What waits
// in the queue for the server is bounded by MaxQueueMB: a server that lets
// more wait (one that sends requests and never reads) is left, and the
// side connects again as after any loss. As on the server side, the answer
// to data this program's blocks took during a calculation leaves once a
// cycle has run after the delivery (net_cycle_wait.h).
//
// Data by UDP may overtake the grant of their channel, which comes over
// TCP: data that name a number not granted yet, while a grant is awaited,
// wait (a bounded number, at most MaxReplyDelay) and reach their receivers
// once it has come.

#include <QObject>

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "network/net_channel_list.h"
#include "network/net_cycle_wait.h"
#include "network/net_held_packets.h"
#include "network/net_receive_budget.h"
#include "network/net_side.h"
#include "network/net_tcp_socket.h"
#include "network/network_packet.h"
#include "network/network_queue.h"
#include "network/udp_exchange_client.h"


class TNetClientSide : public TNetSide {
 public:
  static constexpr const char* kClientGreeting = "ZPX client waiting";
  static constexpr const char* kServerGreeting = "ZPX server ready";

  TNetClientSide();
  ~TNetClientSide() override;

  bool IsServer() const override { return false; }
  bool IsBusy() const override;
  void AttachConnection(int32_t entry) override;
  void SendBlockData(TNetworkPacket* packet) override;
  void SettingsChanged() override { ApplyNoDelay(); }
  void UdpStopped() override { Udp_.Unlink(); }

  // Closes what is open and connects to `host` and `port`.
  void Open(const std::string& host, int32_t port);
  // Whether the connection is up.
  bool IsActive() const { return Connected_; }
  // The entries whose channels lost or gained their last receiver are asked
  // for again in the mode they need now.
  void UpdateChannelModes();
  // Sets the no-delay option to the setting when it differs.
  void ApplyNoDelay();
  // Starts the delay test (the "Тест" button).
  void DoubleDelay();
  // One tick of the one-second timer: reconnecting and reply time-outs.
  void TimerTick() override;

  // Treats `stream` as a connection just made to a server at `peerAddress`
  // (tests and fuzzing drive the side through a memory stream this way);
  // the socket stays closed.
  void ConnectedOver(TNetByteStream& stream, const std::string& peerAddress = std::string());
  // One read step from the connection's stream.
  void ReadStep();

  // What the tab shows.
  const std::string& Host() const { return Host_; }
  int32_t Port() const { return Port_; }
  const std::string& DelayText() const { return DelayText_; }
  bool TestEnabled() const { return Connected_; }
  std::vector<std::string> ChannelLines() const;
  bool GreetingAwaited() const { return GreetingAwaited_; }
  const TNetChannelList& Channels() const { return Channels_; }
  const TNetworkQueue& Queue() const { return Queue_; }
  bool OpenPending() const { return OpenPending_; }
  uint32_t LastAttempt() const { return LastAttempt_; }
  // The UDP link to the server.
  const TUDPExchangeClient& Udp() const { return Udp_; }

  // The millisecond clock (TickCount32); tests set another.
  static uint32_t (*TickSource)();
  // What may wait for the grant of its channel at most.
  static constexpr size_t kMostKeptPackets = 256;
  static constexpr int64_t kMostKeptBytes = int64_t(4) << 20;
  // Data waiting for the grant of their channel.
  size_t KeptCount() const { return KeptData_.size(); }

 private:
  friend class TUDPExchangeClient;
  void Connected();
  void Disconnected();
  void SocketError(TNetSocketError kind);
  void Greet();
  void RequestChannel(int32_t number, const std::string& channel, bool receives);
  void HandlePacket();
  void UdpInfoReceived();
  void ChannelGranted();
  bool BlockDataReceived(const TNetworkPacket& packet);
  // Keeps a copy of data whose channel number is not granted yet while a
  // grant is awaited; false when they are handled now.
  bool KeptForGrant(const TNetworkBlockDataPacketDescr& d, const TNetworkPacket& packet);
  // Hands on the kept data whose grant came, or all once none is awaited.
  void DeliverKeptData();
  void ForgetKeptData();
  void UndeliveredReceived();
  void AnswerReceived();
  void SendQueue();
  void ConnectionLost(bool lost);
  void StartAttempt();
  void PostReadStep();
  void PostSendQueue();
  // Leaves the server, from the event loop, while more waits for it than
  // MaxQueueMB.
  void PostQueueCheck();
  // Leaves the server (its memory given back); connects again as after any
  // loss.
  void Leave(const char* key);
  // A complete packet, or its progress.
  void NoteProgress();
  // The entry a packet's channel names, with its index; null when none.
  // Whether `number` is not the one this side's connection for `channel`
  // holds now (a packet numbered under an earlier connection).
  bool NumberedBefore(int32_t number, const std::string& channel) const;
  class TNetworkConnection* FindConnection(int32_t channelNumber, const std::string& channelName,
                                           int32_t* index);
  std::string WithHostAndPort(const char* key) const;

  TNetTcpSocket Socket_;
  TNetByteStream* Stream_ = &Socket_;
  bool Connected_ = false;
  TNetworkPacket Receive_;
  // What the packet in reception may hold.
  TNetReceiveBudget ReceiveBudget_;
  // The last complete packet or step of progress: tick count and the
  // socket's byte count.
  uint32_t ProgressAt_ = 0;
  uint64_t ProgressBytes_ = 0;
  TNetworkQueue Queue_;
  // Answers waiting for a cycle after the deliveries they answer.
  TNetHeldPackets Held_;
  TNetChannelList Channels_;
  bool GreetingAwaited_ = true;
  bool ReportWaiting_ = true;
  bool OpenPending_ = false;
  uint32_t LastAttempt_ = 0;
  std::string Host_;
  int32_t Port_ = 0;
  std::string PeerHost_;
  int32_t PeerPort_ = 0;
  std::string DelayText_;
  bool ReadPosted_ = false;
  bool SendPosted_ = false;
  bool QueueCheckPosted_ = false;
  TUDPExchangeClient Udp_{this};
  std::unique_ptr<TNetCycleWait> HeldWait_;
  // Channel requests whose grant has not come.
  int32_t GrantsAwaited_ = 0;
  // Data that came before the grant of their channel, in order, with the
  // moment the first of them came.
  std::deque<std::unique_ptr<TNetworkPacket>> KeptData_;
  int64_t KeptBytes_ = 0;
  uint32_t KeptSince_ = 0;
};
