#pragma once
// Real sockets on the loopback address for the UDP controller tests: a plain
// socket that sends or receives datagrams, and a main-thread pump that serves
// the receive threads' hand-overs and services exchange lists.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <cstdint>
#include <functional>
#include <vector>

#include "network/udp_exchange_list.h"

inline uint32_t LoopbackAddress() { return htonl(INADDR_LOOPBACK); }

class TPlainUdpSocket {
 public:
  explicit TPlainUdpSocket(int32_t port = 0) {
    Fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, IPPROTO_UDP);
    sockaddr_in local{};
    local.sin_family = AF_INET;
    local.sin_addr.s_addr = LoopbackAddress();
    local.sin_port = htons(uint16_t(port));
    Bound = ::bind(Fd, reinterpret_cast<sockaddr*>(&local), sizeof local) == 0;
    socklen_t length = sizeof local;
    ::getsockname(Fd, reinterpret_cast<sockaddr*>(&local), &length);
    Port = ntohs(local.sin_port);
  }
  ~TPlainUdpSocket() { ::close(Fd); }
  TPlainUdpSocket(const TPlainUdpSocket&) = delete;
  TPlainUdpSocket& operator=(const TPlainUdpSocket&) = delete;

  bool SendTo(int32_t port, const std::vector<uint8_t>& bytes) const {
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_addr.s_addr = LoopbackAddress();
    to.sin_port = htons(uint16_t(port));
    return ::sendto(Fd, bytes.data(), bytes.size(), 0, reinterpret_cast<sockaddr*>(&to),
                    sizeof to) == ssize_t(bytes.size());
  }
  // One datagram within `timeoutMs`; false when none came.
  bool Receive(std::vector<uint8_t>& bytes, int timeoutMs) const {
    pollfd p{Fd, POLLIN, 0};
    if (::poll(&p, 1, timeoutMs) != 1) return false;
    bytes.resize(70000);
    const ssize_t got = ::recv(Fd, bytes.data(), bytes.size(), 0);
    if (got < 0) return false;
    bytes.resize(size_t(got));
    return true;
  }

  int Fd = -1;
  bool Bound = false;
  int32_t Port = 0;
};

// Runs the main thread's events (the hand-overs arrive as posted events)
// and services the lists every few milliseconds until `done` holds; false
// when `timeoutMs` passed first.
inline bool PumpUdpUntil(const std::function<bool()>& done,
                         std::vector<TUDPExchangeList*> lists = {}, int timeoutMs = 60000) {
  QTimer tick;
  tick.setInterval(2);
  QObject::connect(&tick, &QTimer::timeout, [&lists] {
    for (TUDPExchangeList* list : lists) ServiceExchanges(*list);
  });
  tick.start();
  QElapsedTimer clock;
  clock.start();
  while (!done()) {
    if (clock.elapsed() > timeoutMs) return false;
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  }
  return true;
}
