#include "platform/copy_data_endpoint.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QObject>
#include <QPointer>
#include <QSocketNotifier>
#include <QThread>
#include <QTimer>

#include <errno.h>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <memory>
#include <utility>

// The local sockets are the system's own (AF_UNIX stream sockets watched by
// Qt's socket notifiers): the program needs no network library for them.

namespace {

void AppendCopyDataWord(QByteArray& out, uint32_t value) {
  char bytes[4];
  for (int i = 0; i < 4; ++i) bytes[i] = static_cast<char>((value >> (8 * i)) & 0xFF);
  out.append(bytes, 4);
}

uint32_t CopyDataWordAt(const QByteArray& in, qsizetype at) {
  uint32_t value = 0;
  for (int i = 0; i < 4; ++i)
    value |= static_cast<uint32_t>(static_cast<uint8_t>(in.at(at + i))) << (8 * i);
  return value;
}

// A name without a folder stands in the temporary folder, as local socket
// names always have.
QString FullSocketPath(const QString& socketPath) {
  if (socketPath.isEmpty() || QDir::isAbsolutePath(socketPath)) return socketPath;
  return QDir::tempPath() + u'/' + socketPath;
}

// The socket address of `path`; false when the path does not fit.
bool SocketAddress(const QString& path, sockaddr_un& address) {
  const QByteArray native = QFile::encodeName(path);
  if (native.isEmpty() || static_cast<size_t>(native.size()) >= sizeof address.sun_path) return false;
  address = sockaddr_un{};
  address.sun_family = AF_UNIX;
  std::memcpy(address.sun_path, native.constData(), static_cast<size_t>(native.size()));
  return true;
}

int NewSocket() { return ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0); }

void CloseSocket(int& fd) {
  if (fd >= 0) ::close(fd);
  fd = -1;
}

// Reads what the socket holds onto `into`; false once the peer closed its
// side or the connection broke.
bool ReadAvailable(int fd, QByteArray& into) {
  char chunk[16384];
  for (;;) {
    const ssize_t got = ::recv(fd, chunk, sizeof chunk, 0);
    if (got > 0) {
      into.append(chunk, static_cast<qsizetype>(got));
      continue;
    }
    if (got == 0) return false;
    if (errno == EINTR) continue;
    return errno == EAGAIN || errno == EWOULDBLOCK;
  }
}

// Sends what it can of `pending` (taking it off); false when the connection
// broke. Never raises SIGPIPE.
bool SendSome(int fd, QByteArray& pending) {
  while (!pending.isEmpty()) {
    const ssize_t sent = ::send(fd, pending.constData(), static_cast<size_t>(pending.size()), MSG_NOSIGNAL);
    if (sent > 0) {
      pending.remove(0, static_cast<qsizetype>(sent));
      continue;
    }
    if (sent < 0 && errno == EINTR) continue;
    return sent < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
  }
  return true;
}

// One accepted connection: it gathers one message, hands it to the
// handler and answers. It goes when the sender closes its side.
class TCopyDataConnection : public QObject {
 public:
  TCopyDataConnection(int fd, std::function<void(QPointer<TCopyDataConnection>, uint32_t, uint32_t, QByteArray)> deliver)
      : fd_(fd), notifier_(fd, QSocketNotifier::Read), deliver_(std::move(deliver)) {
    QObject::connect(&notifier_, &QSocketNotifier::activated, this, [this] { Readable(); });
  }
  ~TCopyDataConnection() override {
    notifier_.setEnabled(false);
    CloseSocket(fd_);
  }

  // The answer, then the connection's end.
  void Answer(int32_t result) {
    if (fd_ < 0) return;
    QByteArray answer;
    AppendCopyDataWord(answer, static_cast<uint32_t>(result));
    // Four bytes always fit a fresh connection's buffer.
    SendSome(fd_, answer);
    ::shutdown(fd_, SHUT_WR);
  }

 private:
  void Readable() {
    if (!ReadAvailable(fd_, buffer_)) {
      // The sender has gone (or broke the connection).
      notifier_.setEnabled(false);
      deleteLater();
      return;
    }
    if (done_ || buffer_.size() < 12) return;
    const uint32_t size = CopyDataWordAt(buffer_, 8);
    if (size > kMaxCopyDataSize) {
      // Refused: the connection ends without an answer.
      done_ = true;
      notifier_.setEnabled(false);
      CloseSocket(fd_);
      deleteLater();
      return;
    }
    if (buffer_.size() < 12 + static_cast<qsizetype>(size)) return;
    done_ = true;
    deliver_(QPointer<TCopyDataConnection>(this), CopyDataWordAt(buffer_, 0),
             CopyDataWordAt(buffer_, 4), buffer_.mid(12, size));
    buffer_.clear();
  }

  int fd_;
  QSocketNotifier notifier_;
  std::function<void(QPointer<TCopyDataConnection>, uint32_t, uint32_t, QByteArray)> deliver_;
  QByteArray buffer_;
  bool done_ = false;
};

}  // namespace

class TCopyDataEndpoint::TImpl {
 public:
  // The accepted connections and the queued calls of the handler; they go
  // with it.
  QObject Context;
  int Fd = -1;
  std::unique_ptr<QSocketNotifier> Notifier;
  THandler Handler;
  QString Path;

  void Accept() {
    for (;;) {
      const int fd = ::accept4(Fd, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
      if (fd < 0) {
        if (errno == EINTR) continue;
        return;
      }
      // A connection outlives the end of listening until its sender closes
      // it, and goes with the endpoint.
      auto* connection = new TCopyDataConnection(fd, [this](QPointer<TCopyDataConnection> connection, uint32_t code,
                                         uint32_t sender, QByteArray data) {
        // The handler runs outside the socket's own notification, and may
        // wait for answers of its own: the connection may be gone when it
        // returns.
        QMetaObject::invokeMethod(
            &Context,
            [this, connection, code, sender, data] {
              const int32_t result = Handler ? Handler(code, sender, data) : 0;
              if (connection) connection->Answer(result);
            },
            Qt::QueuedConnection);
      });
      connection->setParent(&Context);
    }
  }
};

TCopyDataEndpoint::TCopyDataEndpoint() : impl_(std::make_unique<TImpl>()) {}

TCopyDataEndpoint::~TCopyDataEndpoint() { Close(); }

bool TCopyDataEndpoint::Listen(const QString& socketPath, THandler handler) {
  Close();
  impl_->Handler = std::move(handler);
  const QString path = FullSocketPath(socketPath);
  sockaddr_un address{};
  if (!SocketAddress(path, address)) return false;
  // A socket file left by an ended program is replaced.
  QFile::remove(path);
  int fd = NewSocket();
  if (fd < 0) return false;
  if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
    CloseSocket(fd);
    return false;
  }
  // The user's own programs alone may connect.
  if (::chmod(address.sun_path, S_IRUSR | S_IWUSR) != 0 || ::listen(fd, SOMAXCONN) != 0) {
    CloseSocket(fd);
    QFile::remove(path);
    return false;
  }
  impl_->Fd = fd;
  impl_->Notifier = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
  QObject::connect(impl_->Notifier.get(), &QSocketNotifier::activated, &impl_->Context,
                   [impl = impl_.get()] { impl->Accept(); });
  impl_->Path = path;
  return true;
}

void TCopyDataEndpoint::Close() {
  if (impl_->Fd < 0) return;
  impl_->Notifier.reset();
  CloseSocket(impl_->Fd);
  QFile::remove(impl_->Path);
  impl_->Path.clear();
}

bool TCopyDataEndpoint::Listening() const { return impl_->Fd >= 0; }

QString TCopyDataEndpoint::SocketPath() const { return impl_->Path; }

int32_t SendCopyData(const QString& socketPath, uint32_t code, uint32_t sender,
                     const QByteArray& data, int timeoutMs, bool* answered) {
  if (answered) *answered = false;
  if (socketPath.isEmpty() || static_cast<uint64_t>(data.size()) > kMaxCopyDataSize) return 0;
  sockaddr_un address{};
  if (!SocketAddress(FullSocketPath(socketPath), address)) return 0;
  int fd = NewSocket();
  if (fd < 0) return 0;
  QElapsedTimer waited;
  waited.start();
  // A receiver whose queue of connections is full is tried again while
  // the time-out lasts; nobody listening ends the send at once.
  for (;;) {
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) break;
    if (errno == EINTR) continue;
    if (errno != EAGAIN || waited.elapsed() >= timeoutMs) {
      CloseSocket(fd);
      return 0;
    }
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    QThread::msleep(5);
  }
  QByteArray pending;
  AppendCopyDataWord(pending, code);
  AppendCopyDataWord(pending, sender);
  AppendCopyDataWord(pending, static_cast<uint32_t>(data.size()));
  pending.append(data);
  QByteArray answer;
  bool broken = !SendSome(fd, pending);
  QSocketNotifier readable(fd, QSocketNotifier::Read);
  QSocketNotifier writable(fd, QSocketNotifier::Write);
  writable.setEnabled(!broken && !pending.isEmpty());
  QObject::connect(&readable, &QSocketNotifier::activated, [&] {
    if (!ReadAvailable(fd, answer)) {
      broken = true;
      readable.setEnabled(false);
    }
  });
  QObject::connect(&writable, &QSocketNotifier::activated, [&] {
    if (!SendSome(fd, pending)) broken = true;
    if (broken || pending.isEmpty()) writable.setEnabled(false);
  });
  // The thread's events are handled while the answer is awaited, without an
  // event loop of its own: one that the application told to end (at the
  // program's end) would return at once.
  QTimer wake;
  wake.start(50);
  while (answer.size() < 4 && !broken && waited.elapsed() < timeoutMs)
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
  readable.setEnabled(false);
  writable.setEnabled(false);
  CloseSocket(fd);
  if (answer.size() < 4) return 0;
  if (answered) *answered = true;
  return static_cast<int32_t>(CopyDataWordAt(answer, 0));
}

bool CopyDataEndpointAlive(const QString& socketPath) {
  sockaddr_un address{};
  if (!SocketAddress(FullSocketPath(socketPath), address)) return false;
  // A blocking connection that waits at most a second for a receiver whose
  // queue of connections is full.
  int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  timeval limit{1, 0};
  ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
  int result;
  do {
    result = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address);
  } while (result != 0 && errno == EINTR);
  CloseSocket(fd);
  return result == 0;
}
