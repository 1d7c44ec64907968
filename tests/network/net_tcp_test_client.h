#pragma once
// A raw TCP client on the loopback address for the server-side tests: it
// connects, sends bytes as given and collects what arrives, polled from
// WaitNetCondition (net_tcp_test_server.h).

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <string>
#include <vector>

class TNetTcpTestClient {
 public:
  // Connects (blocking) to `address` (127.0.0.1 or ::1) and `port`, from
  // the IPv4 address `from` when one is given (another of 127.0.0.0/8).
  TNetTcpTestClient(const std::string& address, int32_t port, const std::string& from = {}) {
    const bool v6 = address.find(':') != std::string::npos;
    Fd = ::socket(v6 ? AF_INET6 : AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (!from.empty()) {
      sockaddr_in a{};
      a.sin_family = AF_INET;
      inet_pton(AF_INET, from.c_str(), &a.sin_addr);
      ::bind(Fd, reinterpret_cast<sockaddr*>(&a), sizeof(a));
    }
    int rc = -1;
    if (v6) {
      sockaddr_in6 a{};
      a.sin6_family = AF_INET6;
      a.sin6_port = htons(uint16_t(port));
      inet_pton(AF_INET6, address.c_str(), &a.sin6_addr);
      rc = ::connect(Fd, reinterpret_cast<sockaddr*>(&a), sizeof(a));
    } else {
      sockaddr_in a{};
      a.sin_family = AF_INET;
      a.sin_port = htons(uint16_t(port));
      inet_pton(AF_INET, address.c_str(), &a.sin_addr);
      rc = ::connect(Fd, reinterpret_cast<sockaddr*>(&a), sizeof(a));
    }
    Connected = rc == 0;
    sockaddr_in6 local{};
    socklen_t length = sizeof(local);
    getsockname(Fd, reinterpret_cast<sockaddr*>(&local), &length);
    LocalPort = ntohs(local.sin6_port);  // sin_port sits at the same place
  }
  ~TNetTcpTestClient() {
    if (Fd >= 0) ::close(Fd);
  }
  void Send(const std::vector<uint8_t>& bytes) {
    size_t at = 0;
    while (at < bytes.size()) {
      const ssize_t sent = ::send(Fd, bytes.data() + at, bytes.size() - at, MSG_NOSIGNAL);
      if (sent <= 0) break;
      at += size_t(sent);
    }
  }
  // Sends what the socket takes now of `bytes` from `at` on, without
  // waiting; the new offset.
  size_t Offer(const std::vector<uint8_t>& bytes, size_t at) {
    while (at < bytes.size()) {
      const ssize_t sent =
          ::send(Fd, bytes.data() + at, bytes.size() - at, MSG_NOSIGNAL | MSG_DONTWAIT);
      if (sent <= 0) break;
      at += size_t(sent);
    }
    return at;
  }
  // Reads what has arrived; notes the server's close.
  void Poll() {
    uint8_t buffer[4096];
    for (;;) {
      const ssize_t got = ::recv(Fd, buffer, sizeof(buffer), MSG_DONTWAIT);
      if (got > 0) {
        Received.insert(Received.end(), buffer, buffer + got);
        continue;
      }
      if (got == 0 || (errno != EAGAIN && errno != EWOULDBLOCK)) Closed = true;
      break;
    }
  }

  int Fd = -1;
  bool Connected = false;
  bool Closed = false;
  int32_t LocalPort = 0;
  std::vector<uint8_t> Received;
};
