/*
 * Accepts TCP connections on a separate thread and passes them to the main thread in batches.
 * Listen opens the socket and a wake pipe, then starts AcceptLoop, which queues descriptors in
 * Waiting_ under Lock_ and posts one TakeAccepted for however many gather before it runs. Close
 * ends the thread through the pipe and joins it before it closes the descriptors that the thread
 * polls. The two free functions bring peer addresses to one comparable form and look them up in a
 * comma list.
 */
#include "network/net_tcp_listener.h"

#include <QMetaObject>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>

#include "foundation/ascii_case.h"

TNetTcpListener::TNetTcpListener() : Context_(std::make_unique<QObject>()) {}

TNetTcpListener::~TNetTcpListener() { Close(); }

void TNetTcpListener::Close() {
  if (Thread_.joinable()) {
    // One byte makes the pipe's read end readable, which ends either poll in AcceptLoop. A write
    // interrupted by a signal is repeated, since without the byte the join below could wait
    // forever.
    const char wake = 1;
    while (::write(Wake_[1], &wake, 1) < 0 && errno == EINTR) {
    }
    Thread_.join();
  }
  // This comes after the join because the thread uses Fd_ and Wake_ without a lock; closed
  // earlier, their numbers could be reused while it still polls them.
  for (int& fd : Wake_) {
    if (fd >= 0) ::close(fd);
    fd = -1;
  }
  if (Fd_ >= 0) ::close(Fd_);
  Fd_ = -1;
  Port_ = 0;
  // Connections not yet handed over still belong to the listener, so they are closed here.
  // TakePosted_ stays as it is: a call already posted still runs, finds what is waiting then, and
  // clears it.
  std::lock_guard<std::mutex> hold(Lock_);
  for (int fd : Waiting_) ::close(fd);
  Waiting_.clear();
}

void TNetTcpListener::AcceptLoop() {
  for (;;) {
    pollfd watched[2] = {{Fd_, POLLIN, 0}, {Wake_[0], POLLIN, 0}};
    if (::poll(watched, 2, -1) < 0) {
      if (errno == EINTR) continue;
      return;
    }
    if (watched[1].revents) return;
    // Accepts until the backlog is empty, so one return from poll serves a whole burst.
    for (;;) {
      const int client = ::accept4(Fd_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
      if (client < 0) {
        if (errno == EINTR || errno == ECONNABORTED) continue;
        // Out of descriptors or memory: the connections wait in the backlog
        // a while, rather than the thread spinning on them.
        if (errno != EAGAIN && errno != EWOULDBLOCK) {
          pollfd wake = {Wake_[0], POLLIN, 0};
          if (::poll(&wake, 1, 50) > 0) return;
        }
        break;
      }
      bool post = false;
      {
        std::lock_guard<std::mutex> hold(Lock_);
        if (Waiting_.size() >= kMostWaiting) {
          ::close(client);
          continue;
        }
        Waiting_.push_back(client);
        // Only the first descriptor since the last TakeAccepted posts a call: three clients
        // arriving before it runs cause one post and one batch of three.
        post = !TakePosted_;
        TakePosted_ = true;
      }
      // The call goes away with the context, should the listener go first.
      if (post)
        QMetaObject::invokeMethod(Context_.get(), [this] { TakeAccepted(); }, Qt::QueuedConnection);
    }
  }
}

void TNetTcpListener::TakeAccepted() {
  std::vector<int> taken;
  {
    // The swap keeps the lock short, and OnAccept runs without it, so the owner may call Close
    // from there although Close takes the same mutex.
    std::lock_guard<std::mutex> hold(Lock_);
    taken.swap(Waiting_);
    TakePosted_ = false;
  }
  for (int fd : taken) {
    // The owner may close the listener meanwhile: the rest are closed.
    if (OnAccept && Fd_ >= 0) {
      OnAccept(fd);
    } else {
      ::close(fd);
    }
  }
}

bool TNetTcpListener::Listen(int32_t port, const std::string& bindAddress) {
  Close();
  if (port < 0 || port > 65535) return false;
  sockaddr_storage address{};
  socklen_t length = 0;
  int family = AF_INET6;
  auto* v6 = reinterpret_cast<sockaddr_in6*>(&address);
  auto* v4 = reinterpret_cast<sockaddr_in*>(&address);
  if (bindAddress.empty()) {
    v6->sin6_family = AF_INET6;
    v6->sin6_addr = in6addr_any;
    v6->sin6_port = htons(uint16_t(port));
    length = sizeof(sockaddr_in6);
  } else if (inet_pton(AF_INET, bindAddress.c_str(), &v4->sin_addr) == 1) {
    family = AF_INET;
    v4->sin_family = AF_INET;
    v4->sin_port = htons(uint16_t(port));
    length = sizeof(sockaddr_in);
  } else if (inet_pton(AF_INET6, bindAddress.c_str(), &v6->sin6_addr) == 1) {
    v6->sin6_family = AF_INET6;
    v6->sin6_port = htons(uint16_t(port));
    length = sizeof(sockaddr_in6);
  } else {
    return false;
  }
  int fd = ::socket(family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd < 0 && bindAddress.empty()) {
    // No IPv6 here: every IPv4 address.
    family = AF_INET;
    // The IPv6 fields filled in above share this storage, so it is cleared before the IPv4 ones
    // are written.
    address = {};
    v4->sin_family = AF_INET;
    v4->sin_addr.s_addr = htonl(INADDR_ANY);
    v4->sin_port = htons(uint16_t(port));
    length = sizeof(sockaddr_in);
    fd = ::socket(family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  }
  if (fd < 0) return false;
  const int on = 1, off = 0;
  setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof(on));
  // Every IPv6 address takes IPv4 clients too (as IPv4-mapped addresses).
  if (family == AF_INET6 && IN6_IS_ADDR_UNSPECIFIED(&v6->sin6_addr))
    setsockopt(fd, IPPROTO_IPV6, IPV6_V6ONLY, &off, sizeof(off));
  // The longest backlog the system gives (it cuts a longer one to its
  // limit, net.core.somaxconn): a burst of connections waits there for the
  // main thread, and none is dropped to be tried again a second later.
  constexpr int kBacklog = 65535;
  if (::bind(fd, reinterpret_cast<sockaddr*>(&address), length) != 0 || ::listen(fd, kBacklog) != 0) {
    ::close(fd);
    return false;
  }
  // With port 0 the system chooses, so the port is read back from the bound socket.
  sockaddr_storage bound{};
  socklen_t boundLength = sizeof(bound);
  getsockname(fd, reinterpret_cast<sockaddr*>(&bound), &boundLength);
  Port_ = bound.ss_family == AF_INET ? ntohs(reinterpret_cast<sockaddr_in*>(&bound)->sin_port)
                                     : ntohs(reinterpret_cast<sockaddr_in6*>(&bound)->sin6_port);
  if (::pipe2(Wake_, O_CLOEXEC) != 0) {
    ::close(fd);
    Wake_[0] = Wake_[1] = -1;
    return false;
  }
  // Set before the thread starts, because AcceptLoop reads it at once.
  Fd_ = fd;
  Thread_ = std::thread([this] { AcceptLoop(); });
  return true;
}

std::string NormalizedPeerAddress(const std::string& address) {
  std::string text;
  for (char c : address)
    if (c != ' ' && c != '\t') text += AsciiUpper(c);
  in6_addr v6{};
  // The last four of the sixteen address bytes hold the IPv4 address. Upper-casing does not
  // disturb the parse, as inet_pton takes hex digits in either case.
  if (inet_pton(AF_INET6, text.c_str(), &v6) == 1 && IN6_IS_ADDR_V4MAPPED(&v6)) {
    char dotted[INET_ADDRSTRLEN] = {};
    inet_ntop(AF_INET, &v6.s6_addr[12], dotted, sizeof(dotted));
    return dotted;
  }
  return text;
}

bool WhiteListHolds(const std::string& whiteList, const std::string& address) {
  const std::string wanted = NormalizedPeerAddress(address);
  size_t start = 0;
  // For "A,B" (size 3) the items start at 0 and 2, then start becomes 4 and the loop ends. An
  // empty list or a trailing comma gives one empty item, which is skipped.
  while (start <= whiteList.size()) {
    size_t end = whiteList.find(',', start);
    if (end == std::string::npos) end = whiteList.size();
    std::string item = whiteList.substr(start, end - start);
    // A comma text may quote its items.
    if (item.size() >= 2 && item.front() == '"' && item.back() == '"')
      item = item.substr(1, item.size() - 2);
    if (!item.empty() && NormalizedPeerAddress(item) == wanted) return true;
    start = end + 1;
  }
  return false;
}
