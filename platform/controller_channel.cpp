/*
 * Carries messages of two 32-bit words, optionally with a file descriptor, between two local
 * programs over a Unix packet socket. The listening side checks the socket's name, accepts one
 * peer whose user and process match, and passes each message to the handler. Socket notifiers
 * drive this from the event loop, and ServeWaiting does the same on demand. Post answers over the
 * same connection and may run on other threads, so a lock guards the peer descriptor. The
 * connecting side uses the free functions at the end and shares the packet format and the receive
 * routine.
 */
#include "platform/controller_channel.h"

#include <QSocketNotifier>

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <mutex>

#include "platform/native_file_names.h"
#include "platform/private_object.h"
#include "platform/user_runtime_folder.h"

namespace {

constexpr size_t kChannelMessageSize = 8;

// Lowest byte first whatever the machine's own order: 258 is sent as 2, 1, 0, 0.
void PutChannelWord(uint8_t* at, int32_t value) {
  const auto v = static_cast<uint32_t>(value);
  for (int i = 0; i < 4; ++i) at[i] = static_cast<uint8_t>((v >> (8 * i)) & 0xFF);
}

// Assembled unsigned so that no shift reaches a sign bit; four bytes of 255 come back as -1.
int32_t ChannelWordAt(const uint8_t* at) {
  uint32_t v = 0;
  for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(at[i]) << (8 * i);
  return static_cast<int32_t>(v);
}

bool FillChannelAddress(const QString& path, sockaddr_un& address) {
  const QByteArray bytes = NativeFileName(path);
  std::memset(&address, 0, sizeof address);
  address.sun_family = AF_UNIX;
  // The length must stay below the size of sun_path so that a zero byte is left at the end. Listen
  // relies on it when it uses sun_path as a C string.
  if (bytes.isEmpty() || static_cast<size_t>(bytes.size()) >= sizeof address.sun_path) return false;
  std::memcpy(address.sun_path, bytes.constData(), static_cast<size_t>(bytes.size()));
  return true;
}

// Receives one packet; the descriptor handed with it goes to `handedFd`
// (-1: none). The number of bytes, 0 at the end, -1 on an error.
ssize_t ReceiveChannelPacket(int fd, uint8_t* buffer, size_t size, int& handedFd, int flags) {
  handedFd = -1;
  iovec iov{buffer, size};
  // Has room for more descriptors than the one wanted, so that extra ones arrive here and can be
  // closed.
  alignas(cmsghdr) char control[CMSG_SPACE(sizeof(int) * 4)];
  msghdr msg{};
  msg.msg_iov = &iov;
  msg.msg_iovlen = 1;
  msg.msg_control = control;
  msg.msg_controllen = sizeof control;
  ssize_t n;
  do {
    // Received descriptors are close-on-exec from the start, so a program started meanwhile on
    // another thread does not inherit them.
    n = ::recvmsg(fd, &msg, flags | MSG_CMSG_CLOEXEC);
  } while (n < 0 && errno == EINTR);
  if (n < 0) return -1;
  for (cmsghdr* c = CMSG_FIRSTHDR(&msg); c; c = CMSG_NXTHDR(&msg, c)) {
    if (c->cmsg_level != SOL_SOCKET || c->cmsg_type != SCM_RIGHTS) continue;
    // cmsg_len includes the header: on a 64-bit system one descriptor gives (20 - 16) / 4 = 1.
    const size_t count = (c->cmsg_len - CMSG_LEN(0)) / sizeof(int);
    for (size_t i = 0; i < count; ++i) {
      int received;
      std::memcpy(&received, CMSG_DATA(c) + i * sizeof(int), sizeof received);
      // One descriptor per message; any further one is closed.
      if (handedFd < 0)
        handedFd = received;
      else
        ::close(received);
    }
  }
  // A cut packet or descriptors that did not fit: the packet is refused.
  if ((msg.msg_flags & (MSG_TRUNC | MSG_CTRUNC)) != 0) {
    if (handedFd >= 0) ::close(handedFd);
    handedFd = -1;
    // size + 1 is a length no accepted packet has, so the callers skip this packet by their length
    // test instead of taking it for the end of the connection.
    return n == 0 ? -1 : static_cast<ssize_t>(size + 1);
  }
  return n;
}

}  // namespace

QString ControllerChannelPath(const QString& mapName, QString* problem) {
  const QString folder = UserRuntimeFolder(problem);
  if (folder.isEmpty()) return QString();
  // The parts are joined without a separator, so the folder has to end with one. Both programs
  // must pass the same map name to meet at the same socket.
  return folder + QStringLiteral("rc-") + RuntimeNameKey(mapName) + QStringLiteral(".sock");
}

class TControllerChannel::TImpl {
 public:
  std::mutex Lock;  // guards Peer for senders on other threads
  int Listener = -1;
  int Peer = -1;
  // While this is 0 every connection is refused.
  int64_t ControllerPid = 0;
  int32_t Refused = 0;
  QString Path;
  std::string Refusal;
  THandler Handler;
  std::unique_ptr<QSocketNotifier> ListenNotifier;
  std::unique_ptr<QSocketNotifier> PeerNotifier;

  // Accepts until nothing is waiting; the listening socket is non-blocking, so the last accept4
  // fails instead of hanging.
  void AcceptWaiting() {
    if (Listener < 0) return;
    for (;;) {
      const int fd = ::accept4(Listener, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
      if (fd < 0) {
        if (errno == EINTR) continue;
        return;
      }
      ucred peer{};
      socklen_t length = sizeof peer;
      // The kernel records these credentials at connect time, so the peer cannot simply claim
      // them. Both the user and the process number have to match.
      const bool known = ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &length) == 0 &&
                         peer.uid == ::getuid() && ControllerPid > 0 && peer.pid == ControllerPid;
      bool taken = false;
      if (known) {
        std::lock_guard<std::mutex> guard(Lock);
        // One peer at a time: a second connection, even from the right process, is closed and
        // counted until DropPeer has freed the place.
        if (Peer < 0) {
          Peer = fd;
          taken = true;
        }
      }
      if (!taken) {
        ::close(fd);
        ++Refused;
        continue;
      }
      PeerNotifier = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
      QObject::connect(PeerNotifier.get(), &QSocketNotifier::activated, PeerNotifier.get(),
                       [this] { ReceiveWaiting(); });
    }
  }

  // Reads until the socket is empty. Peer is fetched anew for each packet because the handler may
  // have closed the channel. The lock is released before the handler runs, so the handler can call
  // Post, which takes the same non-recursive lock.
  void ReceiveWaiting() {
    for (;;) {
      int peer;
      {
        std::lock_guard<std::mutex> guard(Lock);
        peer = Peer;
      }
      if (peer < 0) return;
      // One byte longer than a message, so a packet of 9 bytes is seen as 9 and not mistaken for a
      // cut-down 8.
      uint8_t buffer[kChannelMessageSize + 1];
      int handed = -1;
      const ssize_t n = ReceiveChannelPacket(peer, buffer, sizeof buffer, handed, MSG_DONTWAIT);
      if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return;
      if (n <= 0) {
        // The controlling program closed its end (or it broke): its
        // process watch decides what follows. This may run inside the
        // notifier's own signal: the notifier goes later.
        DropPeer(true);
        return;
      }
      // A packet of the wrong length is dropped together with its descriptor, but the connection
      // stays open.
      if (static_cast<size_t>(n) != kChannelMessageSize) {
        if (handed >= 0) ::close(handed);
        continue;
      }
      const int32_t wParam = ChannelWordAt(buffer);
      const int32_t lParam = ChannelWordAt(buffer + 4);
      // The handler takes over the descriptor, -1 if none came, and has to close it.
      if (Handler)
        Handler(wParam, lParam, handed);
      else if (handed >= 0)
        ::close(handed);
    }
  }

  // `deferred`: the peer notifier may be inside its own signal and is
  // deleted later.
  void DropPeer(bool deferred = false) {
    if (PeerNotifier) {
      // The notifier is stopped before the socket is closed; otherwise it would watch a descriptor
      // number that the system may give to something else.
      PeerNotifier->setEnabled(false);
      if (deferred)
        PeerNotifier.release()->deleteLater();
      else
        PeerNotifier.reset();
    }
    std::lock_guard<std::mutex> guard(Lock);
    if (Peer >= 0) ::close(Peer);
    Peer = -1;
  }
};

TControllerChannel::TControllerChannel() : impl_(std::make_unique<TImpl>()) {}

TControllerChannel::~TControllerChannel() { Close(); }

// Returns false for each failure, but RefusalText is filled only where the owner or the
// permissions of the socket were the reason. A channel already open in this object is closed
// first.
bool TControllerChannel::Listen(const QString& path, THandler handler) {
  Close();
  impl_->Refusal.clear();
  sockaddr_un address;
  if (!FillChannelAddress(path, address)) return false;
  // A socket of another user's at the channel's name, or one others may
  // open, would carry the commands of whoever made it.
  const auto refuse = [&](const struct stat& found, TPrivateObjectVerdict verdict) {
    impl_->Refusal = "the message channel \"" + std::string(address.sun_path) +
                     "\" is refused: " + PrivateObjectRefusalText(found, verdict);
    return false;
  };
  struct stat st {};
  if (::lstat(address.sun_path, &st) == 0) {
    // Something other than a socket lies at the name; it is left alone.
    if (!S_ISSOCK(st.st_mode)) return false;
    const TPrivateObjectVerdict verdict = PrivateObjectVerdict(st);
    if (verdict == TPrivateObjectVerdict::OtherOwner) return refuse(st, verdict);
    // A socket file outlives the process that made it and would make bind fail. Connecting tells
    // the cases apart: success means somebody still listens, failure means a leftover that can be
    // removed.
    const int probe = ConnectControllerChannel(path);
    if (probe >= 0) {
      ::close(probe);
      return verdict == TPrivateObjectVerdict::Private ? false : refuse(st, verdict);
    }
    // A socket of this user's that nobody listens at any more.
    ::unlink(address.sun_path);
  }
  const int fd = ::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (fd < 0) return false;
  // The socket file is made owner-only from its first moment.
  const mode_t old = ::umask(077);
  // The umask belongs to the whole process, so it is changed for this one call only and put back
  // at once.
  const int bound = ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address);
  ::umask(old);
  if (bound != 0 || ::chmod(address.sun_path, 0600) != 0 || ::listen(fd, 4) != 0) {
    // The name is removed only if bind has just created it; after a failed bind it belongs to
    // somebody else.
    if (bound == 0) ::unlink(address.sun_path);
    ::close(fd);
    return false;
  }
  // What lies at the name now is the socket just made, owner-only.
  struct stat made {};
  if (::lstat(address.sun_path, &made) != 0 || !S_ISSOCK(made.st_mode) ||
      PrivateObjectVerdict(made) != TPrivateObjectVerdict::Private) {
    ::close(fd);
    // If lstat failed, made is still all zero and so no socket, which leads to Unreadable. The
    // name is not unlinked, as it may no longer be this socket.
    return refuse(made, S_ISSOCK(made.st_mode) ? PrivateObjectVerdict(made) : TPrivateObjectVerdict::Unreadable);
  }
  impl_->Listener = fd;
  impl_->Path = path;
  impl_->Handler = std::move(handler);
  impl_->ListenNotifier = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
  QObject::connect(impl_->ListenNotifier.get(), &QSocketNotifier::activated,
                   impl_->ListenNotifier.get(), [this] { impl_->AcceptWaiting(); });
  return true;
}

// Has to be set before the controlling program's connection is accepted, since an earlier one is
// refused. Close does not reset it.
void TControllerChannel::SetControllerProcess(int64_t pid) { impl_->ControllerPid = pid; }

void TControllerChannel::ServeWaiting() {
  // Accepting comes first, so that messages a new peer has already sent are read in the same call.
  impl_->AcceptWaiting();
  impl_->ReceiveWaiting();
}

bool TControllerChannel::Connected() const {
  std::lock_guard<std::mutex> guard(impl_->Lock);
  return impl_->Peer >= 0;
}

int32_t TControllerChannel::RefusedConnections() const { return impl_->Refused; }

// The lock is held for the whole wait, so the descriptor cannot be closed or replaced during a
// send. In return, Close on another thread may have to wait until the time-out ends.
bool TControllerChannel::Post(int32_t wParam, int32_t lParam, int timeoutMs) {
  uint8_t buffer[kChannelMessageSize];
  PutChannelWord(buffer, wParam);
  PutChannelWord(buffer + 4, lParam);
  std::lock_guard<std::mutex> guard(impl_->Lock);
  if (impl_->Peer < 0) return false;
  // The whole wait for room is bounded by the time-out; a signal that
  // interrupts it does not end it (the message would be lost, and the
  // controlling program would wait for a reply-ready message that never
  // comes).
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  for (;;) {
    // MSG_NOSIGNAL turns a send to a closed peer into an error instead of a SIGPIPE that would end
    // the program.
    const ssize_t n = ::send(impl_->Peer, buffer, sizeof buffer, MSG_NOSIGNAL | MSG_DONTWAIT);
    if (n == static_cast<ssize_t>(sizeof buffer)) return true;
    if (n < 0 && errno == EINTR) continue;
    if (n >= 0 || (errno != EAGAIN && errno != EWOULDBLOCK)) return false;
    // Computed anew on each pass: with a time-out of 500 ms, 200 ms already spent leave 300 for
    // poll. With a time-out of 0 a full socket fails after the first try.
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return false;
    pollfd p{impl_->Peer, POLLOUT, 0};
    const int ready = ::poll(&p, 1, static_cast<int>(left.count()));
    if (ready == 0 || (ready < 0 && errno != EINTR)) return false;
  }
}

// Can be called repeatedly. The file is unlinked only while Listener is open, so a Listen that was
// turned down does not remove a socket another program is using.
void TControllerChannel::Close() {
  impl_->ListenNotifier.reset();
  impl_->DropPeer();
  if (impl_->Listener >= 0) {
    ::close(impl_->Listener);
    impl_->Listener = -1;
    ::unlink(NativeFileName(impl_->Path).constData());
  }
  impl_->Path.clear();
}

QString TControllerChannel::Path() const { return impl_->Path; }

std::string TControllerChannel::RefusalText() const { return impl_->Refusal; }

// The caller owns the returned descriptor and has to close it; -1 means failure. Unlike the
// listening side's sockets this one is blocking.
int ConnectControllerChannel(const QString& path) {
  sockaddr_un address;
  if (!FillChannelAddress(path, address)) return -1;
  const int fd = ::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0);
  if (fd < 0) return -1;
  if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

bool SendControllerMessage(int fd, int32_t wParam, int32_t lParam, int handFd) {
  uint8_t buffer[kChannelMessageSize];
  PutChannelWord(buffer, wParam);
  PutChannelWord(buffer + 4, lParam);
  iovec iov{buffer, sizeof buffer};
  msghdr msg{};
  msg.msg_iov = &iov;
  msg.msg_iovlen = 1;
  alignas(cmsghdr) char control[CMSG_SPACE(sizeof(int))];
  // The receiver gets its own duplicate, so handFd stays open here and remains the caller's to
  // close. A negative value sends the words alone.
  if (handFd >= 0) {
    std::memset(control, 0, sizeof control);
    msg.msg_control = control;
    msg.msg_controllen = sizeof control;
    cmsghdr* c = CMSG_FIRSTHDR(&msg);
    c->cmsg_level = SOL_SOCKET;
    c->cmsg_type = SCM_RIGHTS;
    c->cmsg_len = CMSG_LEN(sizeof(int));
    std::memcpy(CMSG_DATA(c), &handFd, sizeof handFd);
  }
  ssize_t n;
  do {
    n = ::sendmsg(fd, &msg, MSG_NOSIGNAL);
  } while (n < 0 && errno == EINTR);
  return n == static_cast<ssize_t>(sizeof buffer);
}

// On false both words keep their previous values.
bool ReceiveControllerMessage(int fd, int32_t& wParam, int32_t& lParam, int timeoutMs) {
  for (;;) {
    pollfd p{fd, POLLIN, 0};
    const int ready = ::poll(&p, 1, timeoutMs);
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) return false;
    uint8_t buffer[kChannelMessageSize + 1];
    int handed = -1;
    const ssize_t n = ReceiveChannelPacket(fd, buffer, sizeof buffer, handed, 0);
    // Descriptors have no use in this direction, so one that arrives is closed at once and does
    // not leak.
    if (handed >= 0) ::close(handed);
    if (n <= 0) return false;
    if (static_cast<size_t>(n) != kChannelMessageSize) continue;
    wParam = ChannelWordAt(buffer);
    lParam = ChannelWordAt(buffer + 4);
    return true;
  }
}
