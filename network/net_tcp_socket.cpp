/*
 * Takes one TCP socket through lookup, connect, buffered transfer and close, with Qt socket
 * notifiers reporting readiness. Open leads to StartConnect through a posted call; ConnectFinished
 * or Adopt then makes the socket connected, and WatchConnected starts the read events.
 * ReceiveBytes and SendBytes work on buffers, Flush hands written bytes to the system, and a break
 * noticed while receiving or sending goes through Lost. Close raises Attempt_, and the posted
 * calls compare it with the number they captured, so those left from an earlier connection do
 * nothing.
 */
#include "network/net_tcp_socket.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QSocketNotifier>

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <algorithm>
#include <cstring>
#include <thread>

namespace {

// The numeric text and port of a socket address.
void DescribeTcpPeer(const sockaddr_storage& address, std::string* text, int32_t* port) {
  // An address of another family leaves the text empty and the port untouched.
  char buffer[INET6_ADDRSTRLEN] = {};
  if (address.ss_family == AF_INET) {
    const auto* a = reinterpret_cast<const sockaddr_in*>(&address);
    inet_ntop(AF_INET, &a->sin_addr, buffer, sizeof(buffer));
    *port = ntohs(a->sin_port);
  } else if (address.ss_family == AF_INET6) {
    const auto* a = reinterpret_cast<const sockaddr_in6*>(&address);
    inet_ntop(AF_INET6, &a->sin6_addr, buffer, sizeof(buffer));
    *port = ntohs(a->sin6_port);
  }
  *text = buffer;
}

// Holds its own copy of the address, because the list from getaddrinfo is freed before the result
// travels to the main thread.
struct TTcpResolvedAddress {
  bool Found = false;
  sockaddr_storage Address{};
  socklen_t Length = 0;
};

// Looks a host name up (blocking); the first stream address.
TTcpResolvedAddress ResolveTcpHost(const std::string& host, int32_t port) {
  TTcpResolvedAddress result;
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  hints.ai_flags = AI_ADDRCONFIG;
  addrinfo* list = nullptr;
  const std::string service = std::to_string(port);
  if (getaddrinfo(host.c_str(), service.c_str(), &hints, &list) != 0 || !list) return result;
  for (addrinfo* a = list; a; a = a->ai_next) {
    if ((a->ai_family == AF_INET || a->ai_family == AF_INET6) &&
        a->ai_addrlen <= sizeof(result.Address)) {
      std::memcpy(&result.Address, a->ai_addr, a->ai_addrlen);
      result.Length = a->ai_addrlen;
      result.Found = true;
      break;
    }
  }
  freeaddrinfo(list);
  return result;
}

}  // namespace

TNetTcpSocket::TNetTcpSocket()
    : Context_(std::make_unique<QObject>()), Self_(std::make_shared<TNetTcpSocket*>(this)) {}

TNetTcpSocket::~TNetTcpSocket() {
  // Released first, so a lookup answer that arrives later finds its weak pointer expired and
  // touches nothing.
  Self_.reset();
  Close();
}

void TNetTcpSocket::Later(std::function<void()> call) {
  QMetaObject::invokeMethod(Context_.get(), std::move(call), Qt::QueuedConnection);
}

bool TNetTcpSocket::Open(const std::string& host, int32_t port) {
  Close();
  if (host.empty() || port <= 0 || port > 65535) return false;
  ++Attempt_;
  sockaddr_in v4{};
  sockaddr_in6 v6{};
  if (inet_pton(AF_INET, host.c_str(), &v4.sin_addr) == 1) {
    v4.sin_family = AF_INET;
    v4.sin_port = htons(uint16_t(port));
    State_ = TState::Connecting;
    // The connection's events come from the event loop, never from Open.
    const uint32_t attempt = Attempt_;
    Later([this, v4, attempt] {
      if (Attempt_ == attempt && State_ == TState::Connecting) StartConnect(AF_INET, &v4, sizeof(v4));
    });
    return true;
  }
  if (inet_pton(AF_INET6, host.c_str(), &v6.sin6_addr) == 1) {
    v6.sin6_family = AF_INET6;
    v6.sin6_port = htons(uint16_t(port));
    State_ = TState::Connecting;
    const uint32_t attempt = Attempt_;
    Later([this, v6, attempt] {
      if (Attempt_ == attempt && State_ == TState::Connecting) StartConnect(AF_INET6, &v6, sizeof(v6));
    });
    return true;
  }
  // A name: looked up on a helper thread; the answer is posted back and
  // dropped when the socket is gone or opened again meanwhile.
  State_ = TState::Resolving;
  // The detached thread can outlive this socket, so it takes copies of the host and port and a
  // weak pointer, never `this`.
  std::weak_ptr<TNetTcpSocket*> self = Self_;
  const uint32_t attempt = Attempt_;
  // The answer is posted to the application object and not to Context_, which could be destroyed
  // while the thread is posting.
  QObject* receiver = QCoreApplication::instance();
  std::thread([self, attempt, host, port, receiver] {
    const TTcpResolvedAddress found = ResolveTcpHost(host, port);
    if (!receiver) return;
    QMetaObject::invokeMethod(
        receiver,
        [self, attempt, found] {
          const auto alive = self.lock();
          if (!alive) return;
          TNetTcpSocket* socket = *alive;
          if (socket->Attempt_ != attempt || socket->State_ != TState::Resolving) return;
          if (!found.Found) {
            socket->Fail(TNetSocketError::Connect);
            return;
          }
          socket->State_ = TState::Connecting;
          socket->StartConnect(found.Address.ss_family, &found.Address, found.Length);
        },
        Qt::QueuedConnection);
  }).detach();
  return true;
}

void TNetTcpSocket::StartConnect(int family, const void* address, size_t length) {
  Fd_ = ::socket(family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (Fd_ < 0) {
    Fail(TNetSocketError::Connect);
    return;
  }
  if (OnLookup) OnLookup();
  if (Fd_ < 0) return;  // closed by the owner meanwhile
  const int rc = ::connect(Fd_, static_cast<const sockaddr*>(address), socklen_t(length));
  // EINPROGRESS is the usual result of a non-blocking connect; the outcome shows later, when the
  // socket becomes writable.
  if (rc != 0 && errno != EINPROGRESS) {
    Fail(TNetSocketError::Connect);
    return;
  }
  // One write notifier serves two phases: while connecting, writable means the attempt has ended;
  // once connected, it means that held bytes can go on.
  WriteNotifier_ = new QSocketNotifier(Fd_, QSocketNotifier::Write, Context_.get());
  QObject::connect(WriteNotifier_, &QSocketNotifier::activated, Context_.get(), [this] {
    if (State_ == TState::Connecting) {
      ConnectFinished();
    } else if (State_ == TState::Connected) {
      WritableAgain();
    }
  });
}

void TNetTcpSocket::WritableAgain() {
  // A connected socket is writable nearly all the time, so a notifier left on would fire on each
  // pass of the event loop. Flush turns it on again if bytes remain.
  WriteNotifier_->setEnabled(false);
  // What the socket held back goes first; the owner offers more only once
  // all of it went.
  Flush();
  if (WriteAt_ < WriteBuffer_.size() || State_ != TState::Connected || LossPosted_) return;
  if (OnWritable) OnWritable();
}

void TNetTcpSocket::ConnectFinished() {
  // Becoming writable does not tell success from failure; SO_ERROR holds the result of the
  // connect.
  int error = 0;
  socklen_t size = sizeof(error);
  if (getsockopt(Fd_, SOL_SOCKET, SO_ERROR, &error, &size) != 0 || error != 0) {
    Fail(TNetSocketError::Connect);
    return;
  }
  sockaddr_storage peer{};
  socklen_t peerLength = sizeof(peer);
  if (getpeername(Fd_, reinterpret_cast<sockaddr*>(&peer), &peerLength) == 0)
    DescribeTcpPeer(peer, &PeerAddress_, &PeerPort_);
  State_ = TState::Connected;
  WriteNotifier_->setEnabled(false);
  WatchConnected();
  if (OnConnect) OnConnect();
}

void TNetTcpSocket::WatchConnected() {
  ReadNotifier_ = new QSocketNotifier(Fd_, QSocketNotifier::Read, Context_.get());
  // A pause asked for while the socket was still connecting could only set the flag, so it takes
  // effect here.
  ReadNotifier_->setEnabled(!ReadPaused_);
  QObject::connect(ReadNotifier_, &QSocketNotifier::activated, Context_.get(), [this] {
    if (State_ == TState::Connected && OnRead) OnRead();
  });
}

void TNetTcpSocket::PauseReading(bool paused) {
  ReadPaused_ = paused;
  // Once a loss is posted the notifier has to stay off: a socket at end of stream remains readable
  // and would keep firing until the posted call closes it.
  if (ReadNotifier_ && State_ == TState::Connected && !LossPosted_)
    ReadNotifier_->setEnabled(!paused);
}

void TNetTcpSocket::Adopt(int fd) {
  Close();
  Fd_ = fd;
  State_ = TState::Connected;
  sockaddr_storage peer{};
  socklen_t peerLength = sizeof(peer);
  if (getpeername(Fd_, reinterpret_cast<sockaddr*>(&peer), &peerLength) == 0)
    DescribeTcpPeer(peer, &PeerAddress_, &PeerPort_);
  // There is no connect to wait for, so the notifier starts switched off and waits for Flush to
  // need it.
  WriteNotifier_ = new QSocketNotifier(Fd_, QSocketNotifier::Write, Context_.get());
  WriteNotifier_->setEnabled(false);
  QObject::connect(WriteNotifier_, &QSocketNotifier::activated, Context_.get(), [this] {
    if (State_ == TState::Connected) WritableAgain();
  });
  WatchConnected();
}

void TNetTcpSocket::Fail(TNetSocketError kind) {
  // Closing comes first, so that the owner finds the socket closed in OnError and may call Open
  // from there.
  Close();
  if (OnError) OnError(kind);
}

void TNetTcpSocket::Lost(bool withError, TNetSocketError error) {
  // Reported once, from the event loop.
  if (LossPosted_) return;
  // State_ stays Connected until the posted call runs; meanwhile this flag makes ReceiveBytes and
  // SendBytes return 0 and Flush do nothing.
  LossPosted_ = true;
  LossError_ = withError;
  LossErrorKind_ = error;
  if (ReadNotifier_) ReadNotifier_->setEnabled(false);
  if (WriteNotifier_) WriteNotifier_->setEnabled(false);
  const uint32_t attempt = Attempt_;
  Later([this, attempt] {
    if (Attempt_ != attempt || State_ != TState::Connected) return;
    const bool withError = LossError_;
    const TNetSocketError kind = LossErrorKind_;
    if (withError && OnError) OnError(kind);
    // OnError may have closed the socket or opened it again; the old loss must then neither close
    // the new connection nor report a disconnect.
    if (Attempt_ != attempt || State_ != TState::Connected) return;
    Close();
    if (OnDisconnect) OnDisconnect();
  });
}

void TNetTcpSocket::DropNotifiers() {
  delete ReadNotifier_;
  ReadNotifier_ = nullptr;
  delete WriteNotifier_;
  WriteNotifier_ = nullptr;
}

void TNetTcpSocket::Close() {
  // The notifiers go before the descriptor, so that none watches a closed number the system may
  // give out again. Bytes waiting in either buffer are discarded, while the peer's address and
  // port are kept and can still be read in OnDisconnect.
  DropNotifiers();
  if (Fd_ >= 0) ::close(Fd_);
  Fd_ = -1;
  State_ = TState::Closed;
  LossPosted_ = false;
  ReadPaused_ = false;
  ReadBuffer_.clear();
  ReadAt_ = ReadEnd_ = 0;
  Received_ = 0;
  WriteBuffer_.clear();
  WriteAt_ = 0;
  ++Attempt_;
}

int32_t TNetTcpSocket::ReceiveBytes(uint8_t* into, int32_t count) {
  if (State_ != TState::Connected || LossPosted_ || count <= 0) return 0;
  // The buffer is refilled only when it is used up, so a call never joins old and new bytes: with
  // 10 buffered and 100 asked for, it returns 10.
  if (ReadAt_ >= ReadEnd_) {
    // The buffer is made once and kept: refilling it clears nothing.
    if (ReadBuffer_.size() < kReadBufferSize) ReadBuffer_.resize(kReadBufferSize);
    ReadAt_ = ReadEnd_ = 0;
    const ssize_t got = ::recv(Fd_, ReadBuffer_.data(), ReadBuffer_.size(), MSG_DONTWAIT);
    // A result of 0 means the peer ended the stream, so OnDisconnect follows without OnError. A
    // negative one is a Receive error unless it only says that nothing is there yet or a signal
    // interrupted the call.
    if (got <= 0) {
      if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) return 0;
      // End of stream, or a broken connection.
      Lost(got < 0, TNetSocketError::Receive);
      return 0;
    }
    ReadEnd_ = size_t(got);
    Received_ += uint64_t(got);
  }
  const size_t n = std::min(ReadEnd_ - ReadAt_, size_t(count));
  std::memcpy(into, ReadBuffer_.data() + ReadAt_, n);
  ReadAt_ += n;
  return static_cast<int32_t>(n);
}

int32_t TNetTcpSocket::SendBytes(const uint8_t* bytes, int32_t count) {
  if (State_ != TState::Connected || LossPosted_ || count <= 0) return 0;
  // A full buffer is offered to the system first, which may make room; if the attempt finds the
  // connection broken, nothing more is taken.
  if (WriteBuffer_.size() - WriteAt_ >= kWriteBufferLimit) {
    Flush();
    if (State_ != TState::Connected || LossPosted_) return 0;
  }
  if (WriteAt_ > 0 && WriteAt_ == WriteBuffer_.size()) {
    WriteBuffer_.clear();
    WriteAt_ = 0;
  }
  const size_t held = WriteBuffer_.size() - WriteAt_;
  if (held >= kWriteBufferLimit) return 0;
  // With 200 KiB held and 100 KiB offered, 56 KiB are taken; the caller has to offer the rest
  // again.
  const size_t n = std::min(kWriteBufferLimit - held, size_t(count));
  WriteBuffer_.insert(WriteBuffer_.end(), bytes, bytes + n);
  return static_cast<int32_t>(n);
}

void TNetTcpSocket::Flush() {
  if (State_ != TState::Connected || LossPosted_ || WriteAt_ >= WriteBuffer_.size()) return;
  // MSG_NOSIGNAL turns a write to a broken connection into an error return; otherwise SIGPIPE
  // would by default end the process.
  const ssize_t sent = ::send(Fd_, WriteBuffer_.data() + WriteAt_, WriteBuffer_.size() - WriteAt_,
                              MSG_DONTWAIT | MSG_NOSIGNAL);
  if (sent >= 0) {
    // After a partial send only the position moves on, and the write notifier brings the remainder
    // back here through WritableAgain.
    WriteAt_ += size_t(sent);
    if (WriteAt_ == WriteBuffer_.size()) {
      WriteBuffer_.clear();
      WriteAt_ = 0;
    } else if (WriteNotifier_) {
      WriteNotifier_->setEnabled(true);
    }
    return;
  }
  if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) {
    if (WriteNotifier_) WriteNotifier_->setEnabled(true);
    return;
  }
  Lost(true, TNetSocketError::Send);
}
