/*
 * Runs the UDP controller and services the shared exchange list once a second. StartUdp and
 * StopUdp keep Port_ in step with the controller and record the outcome in Events, while the two
 * text methods turn its statistics into labels. The timer runs from construction on, whether or
 * not the controller was started.
 */
#include "network/net_udp_side.h"

#include <QTimer>

#include <arpa/inet.h>

#include "network/net_texts.h"
#include "network/network_settings.h"
#include "network/udp_exchange_list.h"

TNetUdpSide::TNetUdpSide() : Context_(std::make_unique<QObject>()) {
  Timer_ = new QTimer(Context_.get());
  Timer_->setInterval(1000);
  // Context_ is the receiver, so the connection ends with it and the lambda cannot outlive this
  // object.
  QObject::connect(Timer_, &QTimer::timeout, Context_.get(), [this] { TimerTick(); });
  Timer_->start();
}

TNetUdpSide::~TNetUdpSide() {
  if (Controller_.Started()) Controller_.Stop(true);
}

int32_t TNetUdpSide::StartUdp(const std::string& bindAddress) {
  Controller_.Startup();
  in_addr address{};
  address.s_addr = htonl(INADDR_ANY);
  if (bindAddress == "::1") {
    address.s_addr = htonl(INADDR_LOOPBACK);
  } else if (::inet_pton(AF_INET, bindAddress.c_str(), &address) != 1) {
    // inet_pton takes only dotted IPv4 for AF_INET, which is why "::1" is tested before it.
    address.s_addr = htonl(INADDR_ANY);
  }
  if (Controller_.Start(GlobalUDPExchangeList(), CurrentNetworkSettings().UDPPort,
                        address.s_addr)) {
    Port_ = Controller_.BoundPort();
    Events.Add(NetText("MessageUDP_ServerStarted"));
  } else {
    Port_ = 0;
    Events.Add(NetText("MessageUDP_ServerStartError"));
  }
  return Port_;
}

void TNetUdpSide::StopUdp() {
  Controller_.Stop(true);
  Controller_.Cleanup();
  Port_ = 0;
  Events.Add(NetText("MessageUDP_ServerStopped"));
}

std::string TNetUdpSide::WindowText() const {
  int32_t inFlight = 0, limit = 0, queue = 0;
  if (!Controller_.Statistics(inFlight, limit, queue)) return "- / -";
  return std::to_string(inFlight) + " / " + std::to_string(limit);
}

std::string TNetUdpSide::QueueText() const {
  int32_t inFlight = 0, limit = 0, queue = 0;
  if (!Controller_.Statistics(inFlight, limit, queue)) return "-";
  return std::to_string(queue + CountUnsentDatagrams(GlobalUDPExchangeList()));
}

void TNetUdpSide::TimerTick() {
  // A tick while the previous one still runs does nothing.
  if (InTick_) return;
  // A plain flag: it stops re-entry on the same thread, not a call from another one.
  InTick_ = true;
  ServiceExchanges(GlobalUDPExchangeList());
  InTick_ = false;
}
