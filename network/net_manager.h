#pragma once
// The home of the program's network sides, behind the network connections
// window: one slot per TCP client connection (host and port) and per TCP
// server port, each with its side, and the UDP tab. It answers the notices
// of the network connections list (posted from any thread, handled on the
// main thread): it makes sides for new entries and attaches the entries to
// them, passes the blocks' packets on, and drops the sides no entry uses
// once they are idle. A slot's position is the side index its side and the
// entries attached to it carry; a removed side leaves its slot empty, so the
// sides after it keep their indexes.

#include <QObject>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "network/net_side.h"
#include "network/net_udp_side.h"
#include "network/network_window_link.h"

class QTimer;
class TNetClientSide;

struct TNetManagerConnection {
  std::string Host;  // empty for a server side
  int32_t Port = 0;
  std::unique_ptr<TNetSide> Side;
  bool Closing = false;
};

// What the window shows of the manager; the form implements it.
class TNetManagerView {
 public:
  virtual ~TNetManagerView() = default;
  virtual void SideAdded(int32_t slot) = 0;
  virtual void SideRemoving(int32_t slot) = 0;
  virtual void UdpTabChanged() = 0;
  virtual void EmptyLabelChanged() = 0;
  virtual bool WindowVisible() const = 0;
  virtual void ShowWindow() = 0;
};

class TNetManager : public TNetworkWindowLink {
 public:
  TNetManager();
  ~TNetManager() override;

  void SetView(TNetManagerView* view) { View = view; }

  // From the connections list, on any thread.
  void PostNotice(int32_t notice, int32_t wParam, int32_t lParam,
                  TNetworkPacket* packet) override;
  // Resync later, on the main thread (a released side went idle).
  void PostResync();

  // Packets queued on the main thread are collected rather than posted:
  // while a side handles what came in, they go to the sides as soon as it
  // is done (an answer leaves with the read that caused it); otherwise at
  // the event loop's next turn, by a zero timer, which costs no wake-up
  // call. Only while no packet notice waits in the event loop, so the
  // packets of one block never overtake each other. Other threads post.
  class TInbound {
   public:
    explicit TInbound(TNetManager* manager);
    ~TInbound();
    TInbound(const TInbound&) = delete;
    TInbound& operator=(const TInbound&) = delete;

   private:
    TNetManager* Manager_;
  };

  void AttachEntry(int32_t index);
  void Resync();
  void SettingsChanged();
  void StopUdp();

  // Block-data packets that reached this program's sides, by the way they
  // came (a run without windows reports them).
  struct TReceivedCounts {
    int64_t ByTcp = 0;
    int64_t ByUdp = 0;
  };
  void CountReceivedBlockData(bool byUdp) { ++(byUdp ? Received_.ByUdp : Received_.ByTcp); }
  TReceivedCounts ReceivedBlockData() const { return Received_; }

  // The slot's connection, null for an empty slot or one out of range.
  TNetManagerConnection* GetConnection(int32_t sideIndex) const;
  int32_t SlotCount() const { return static_cast<int32_t>(Slots.size()); }
  int32_t SideCount() const;
  TNetClientSide* ClientSide(int32_t sideIndex) const;
  TNetUdpSide* UdpSide() const { return Udp.get(); }
  TUDPController* UdpController() const;
  int32_t UdpPort() const;
  void AddUdpEvent(const std::string& text);

  // The text the window shows without tabs ("NoConnections" or, while
  // AllowNetConn is off, "NetworkDisabled"); empty while there are tabs.
  std::string EmptyText() const;
  // `wanted`, or when a side already has that name, its text part with the
  // next trailing number after the highest in use.
  std::string UniqueComponentName(const std::string& wanted) const;

  // Registers the server of server mode on `port` (-1: DefPort) and shows
  // the window; false while network exchange is not allowed.
  bool StartServerMode(int32_t port);
  bool ServerMode() const { return ServerMode_; }

  // Where server sides listen and the UDP tab receives: empty for every
  // address (tests listen on the loopback address).
  std::string ServerBindAddress;
  // Makes the server sides in place of TNetServerSide (tests).
  std::function<std::unique_ptr<TNetSide>(int32_t port)> MakeServerSide;

 private:
  int32_t FreeSlot();
  void RemoveSlot(int32_t slot);
  void DropEmptyTail();
  void CreateUdpTab();
  void RemoveUdpTab();
  void HandleNotice(int32_t notice, int32_t wParam, int32_t lParam, TNetworkPacket* packet);
  void AfterNewSide();

  struct TCollectedPacket {
    int32_t SideIndex;
    TNetworkPacket* Packet;
  };
  void HandleCollected();

  std::unique_ptr<QObject> Context_;
  QTimer* CollectedTimer_ = nullptr;
  int32_t Inbound_ = 0;
  std::vector<TCollectedPacket> Collected_;
  // Packet notices posted and not yet handled, from any thread.
  std::atomic<int32_t> PacketsPosted_{0};
  std::vector<std::unique_ptr<TNetManagerConnection>> Slots;
  std::unique_ptr<TNetUdpSide> Udp;
  TNetManagerView* View = nullptr;
  bool ResyncPosted_ = false;
  bool ServerMode_ = false;
  TReceivedCounts Received_;
};
