#pragma once
// A TCP server on the loopback address for the client-side tests: it listens
// on a port the system chooses, takes one client at a time and collects what
// it sends. Everything is non-blocking and polled from WaitNetCondition,
// which also runs the Qt event loop, so the client under test and this
// server make progress together on the test's thread.

#include <QCoreApplication>
#include <QElapsedTimer>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class TNetTcpTestServer {
 public:
  // `family` AF_INET (127.0.0.1) or AF_INET6 (::1).
  explicit TNetTcpTestServer(int family = AF_INET) : Family(family) {
    Listener = ::socket(family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    const int on = 1;
    setsockopt(Listener, SOL_SOCKET, SO_REUSEADDR, &on, sizeof(on));
    if (family == AF_INET) {
      sockaddr_in a{};
      a.sin_family = AF_INET;
      a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
      ::bind(Listener, reinterpret_cast<sockaddr*>(&a), sizeof(a));
    } else {
      sockaddr_in6 a{};
      a.sin6_family = AF_INET6;
      a.sin6_addr = in6addr_loopback;
      ::bind(Listener, reinterpret_cast<sockaddr*>(&a), sizeof(a));
    }
    ::listen(Listener, 4);
    sockaddr_storage bound{};
    socklen_t length = sizeof(bound);
    getsockname(Listener, reinterpret_cast<sockaddr*>(&bound), &length);
    Port = family == AF_INET ? ntohs(reinterpret_cast<sockaddr_in*>(&bound)->sin_port)
                             : ntohs(reinterpret_cast<sockaddr_in6*>(&bound)->sin6_port);
  }
  ~TNetTcpTestServer() {
    CloseClient();
    if (Listener >= 0) ::close(Listener);
  }

  // Accepts a waiting client and reads what arrived; notes a closed client.
  void Poll() {
    if (Client < 0) {
      const int fd = ::accept4(Listener, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
      if (fd >= 0) {
        Client = fd;
        ++Accepted;
        Received.clear();
        ClientClosed = false;
      }
    }
    if (Client < 0 || ClientClosed) return;
    uint8_t buffer[4096];
    for (;;) {
      const ssize_t got = ::recv(Client, buffer, sizeof(buffer), 0);
      if (got > 0) {
        Received.insert(Received.end(), buffer, buffer + got);
        continue;
      }
      if (got == 0 || (errno != EAGAIN && errno != EWOULDBLOCK)) ClientClosed = true;
      break;
    }
  }
  void Send(const std::vector<uint8_t>& bytes) {
    size_t at = 0;
    while (Client >= 0 && at < bytes.size()) {
      const ssize_t sent = ::send(Client, bytes.data() + at, bytes.size() - at, MSG_NOSIGNAL);
      if (sent > 0) at += size_t(sent);
      else if (errno != EAGAIN && errno != EWOULDBLOCK) break;
    }
  }
  // Sends to the client what its socket takes now of `bytes` from `at` on,
  // without waiting; the new offset.
  size_t Offer(const std::vector<uint8_t>& bytes, size_t at) {
    while (Client >= 0 && at < bytes.size()) {
      const ssize_t sent =
          ::send(Client, bytes.data() + at, bytes.size() - at, MSG_NOSIGNAL | MSG_DONTWAIT);
      if (sent <= 0) break;
      at += size_t(sent);
    }
    return at;
  }
  void CloseClient() {
    if (Client >= 0) ::close(Client);
    Client = -1;
  }
  // Stops listening: later connection attempts are refused.
  void StopListening() {
    if (Listener >= 0) ::close(Listener);
    Listener = -1;
  }

  const int Family;
  int Listener = -1;
  int Client = -1;
  int32_t Port = 0;
  int32_t Accepted = 0;
  bool ClientClosed = false;
  std::vector<uint8_t> Received;
};

// Runs the event loop and polls `server` until `condition` holds or ten
// seconds pass; whether it holds.
inline bool WaitNetCondition(TNetTcpTestServer* server, const std::function<bool()>& condition,
                             int32_t boundMs = 10000) {
  QElapsedTimer clock;
  clock.start();
  for (;;) {
    if (server) server->Poll();
    if (condition()) return true;
    if (clock.elapsed() > boundMs) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    // A short pause between polls of the condition.
    ::usleep(500);
  }
}
