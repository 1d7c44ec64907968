#pragma once
// A TCP side on a tab of the network window: the client of one server or
// the server of one port. The window makes it for list entries, hands it
// the entries and the blocks' packets, and drops it once no entry uses it
// and it is idle. Every side runs a one-second timer (reconnecting, reply
// time-outs) and tells its view when what it shows changed.

#include <QObject>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "network/net_event_list.h"

class QTimer;
class TNetManager;
class TNetworkPacket;

class TNetSide {
 public:
  TNetSide();
  virtual ~TNetSide();
  TNetSide(const TNetSide&) = delete;
  TNetSide& operator=(const TNetSide&) = delete;

  virtual bool IsServer() const = 0;
  // A packet partly received or still queued: the side is kept a while.
  virtual bool IsBusy() const = 0;
  // An entry of the connections list now belongs to this side.
  virtual void AttachConnection(int32_t entry) = 0;
  // A block's packet from the global network queue; moved on or freed here.
  virtual void SendBlockData(TNetworkPacket* packet) = 0;
  // The network settings changed.
  virtual void SettingsChanged() = 0;
  // One tick of the one-second timer.
  virtual void TimerTick() = 0;
  // The window's UDP tab (and its controller) goes away: no UDP link of the
  // side may use it any more.
  virtual void UdpStopped() {}

  void AddEvent(const std::string& text) { Events.Add(text); }

  TNetEventList Events;
  int32_t SideIndex = -1;
  TNetManager* Window = nullptr;
  // While set, a read step that ends idle tells the window to look again
  // whether the side is still used.
  bool ReleaseRequested = false;
  std::string ComponentName;
  // The side's shown state (labels, channels) changed.
  std::function<void()> ViewChanged;

 protected:
  // Tells the view that the shown state changed.
  void Changed();
  // The timer and the calls the side posts to itself live on this object:
  // they go away with the side.
  QObject* Context() const { return Context_.get(); }

 private:
  std::unique_ptr<QObject> Context_;
  QTimer* Timer_ = nullptr;
};
