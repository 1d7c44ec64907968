#pragma once
// The UDP tab of the network window: the program's UDP controller bound to
// the UDPPort setting, its event list, and the one-second service of every
// UDP exchange (sending what is queued and applying the time-outs).

#include <QObject>

#include <cstdint>
#include <memory>
#include <string>

#include "network/net_event_list.h"
#include "network/udp_controller.h"

class QTimer;

class TNetUdpSide {
 public:
  TNetUdpSide();
  ~TNetUdpSide();

  // Starts the controller on the UDPPort setting at `bindAddress` (a
  // numeric IPv4 address; "::1" stands for the IPv4 loopback address, any
  // other text or none for every address); the bound port, 0 on failure.
  int32_t StartUdp(const std::string& bindAddress = std::string());
  void StopUdp();
  int32_t Port() const { return Port_; }
  TUDPController& Controller() { return Controller_; }
  // "in flight / window" and the queue length, "- / -" and "-" without a
  // send thread.
  std::string WindowText() const;
  std::string QueueText() const;
  void TimerTick();

  TNetEventList Events;
  std::string ComponentName;

 private:
  std::unique_ptr<QObject> Context_;
  QTimer* Timer_ = nullptr;
  TUDPController Controller_;
  int32_t Port_ = 0;
  bool InTick_ = false;
};
