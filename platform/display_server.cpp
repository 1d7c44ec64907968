/*
 * Finds out whether windows can be shown, in two independent ways. ReachableDisplayServer really
 * connects: it turns the display settings into a socket path or a TCP port, opens a non-blocking
 * socket, waits at most the time-out for each attempt and closes it again without sending
 * anything. WindowsCanBeShown opens no connection and only checks that the variable the requested
 * Qt platform needs is set. So the second can say yes for a display whose server has ended, while
 * the first would not.
 */
#include "platform/display_server.h"

#include <QByteArray>

#include <cerrno>
#include <cstddef>
#include <cstring>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include "platform/native_file_names.h"

namespace {

constexpr int kX11BasePort = 6000;
constexpr int kMaxDisplayNumber = 59535;  // 6000 + this is the last port

// Connects `fd` (non-blocking) and waits for the answer.
bool ConnectWithin(int fd, const sockaddr* address, socklen_t length, int timeoutMs) {
  if (::connect(fd, address, length) == 0) return true;
  if (errno != EINPROGRESS) return false;
  pollfd wait{fd, POLLOUT, 0};
  int ready;
  do {
    ready = ::poll(&wait, 1, timeoutMs);
  } while (ready < 0 && errno == EINTR);
  if (ready != 1) return false;
  int error = 0;
  socklen_t size = sizeof error;
  // Poll reports the socket writable when the attempt has ended, whether it succeeded or failed;
  // only SO_ERROR tells the two apart.
  return ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size) == 0 && error == 0;
}

// A local stream socket at `path` (abstract with a leading '@') accepts.
bool LocalSocketAnswers(const QByteArray& path, int timeoutMs) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const bool abstract = path.startsWith('@');
  const QByteArray name = abstract ? path.mid(1) : path;
  const size_t offset = abstract ? 1 : 0;
  // The strict limit leaves room for the final zero of a file path, which the zeroed address
  // already supplies.
  if (name.isEmpty() || size_t(name.size()) + offset >= sizeof address.sun_path) return false;
  std::memcpy(address.sun_path + offset, name.constData(), size_t(name.size()));
  // An abstract name has no final zero: its length alone ends it, so a byte too many would name
  // another socket. For "/tmp/.X11-unix/X0" (17 characters) both forms add 18 to the offset: the
  // path counts its final zero, the abstract name its leading one.
  const socklen_t length =
      socklen_t(offsetof(sockaddr_un, sun_path) + offset + size_t(name.size()) + (abstract ? 0 : 1));
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (fd < 0) return false;
  const bool answered = ConnectWithin(fd, reinterpret_cast<const sockaddr*>(&address), length, timeoutMs);
  ::close(fd);
  return answered;
}

bool TcpPortAnswers(const QByteArray& host, int port, int timeoutMs) {
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  if (::getaddrinfo(host.constData(), QByteArray::number(port).constData(), &hints, &found) != 0)
    return false;
  bool answered = false;
  // A host may have several addresses, for example IPv6 and IPv4; the first that accepts ends the
  // search, and the time-out applies to each anew.
  for (addrinfo* entry = found; entry && !answered; entry = entry->ai_next) {
    const int fd = ::socket(entry->ai_family, entry->ai_socktype | SOCK_CLOEXEC | SOCK_NONBLOCK,
                            entry->ai_protocol);
    if (fd < 0) continue;
    answered = ConnectWithin(fd, entry->ai_addr, entry->ai_addrlen, timeoutMs);
    ::close(fd);
  }
  ::freeaddrinfo(found);
  return answered;
}

// "[host]:number[.screen]", "unix:number", "[host/]unix:number".
bool X11DisplayAnswers(const TDisplayEnvironment& environment, int timeoutMs) {
  const QString display = environment.X11Display.trimmed();
  // The last colon is the separator, since an IPv6 host holds colons itself. "localhost:10.0"
  // gives host "localhost" and number 10, the screen being dropped, and so port 6010.
  const qsizetype colon = display.lastIndexOf(u':');
  if (colon < 0) return false;
  QString host = display.left(colon);
  const QString numberText = display.mid(colon + 1).section(u'.', 0, 0);
  bool ok = false;
  const int number = numberText.toInt(&ok);
  if (!ok || number < 0) return false;
  if (host.endsWith(QStringLiteral("/unix"))) host = QStringLiteral("unix");
  if (host.isEmpty() || host == QStringLiteral("unix")) {
    const QByteArray path =
        NativeFileName(environment.X11SocketFolder + QStringLiteral("/X") + QString::number(number));
    // Servers listen on the abstract name too; either will do.
    return LocalSocketAnswers(path, timeoutMs) || LocalSocketAnswers('@' + path, timeoutMs);
  }
  // Only a display reached over TCP is bound by the port range.
  if (number > kMaxDisplayNumber) return false;
  return TcpPortAnswers(host.toLocal8Bit(), kX11BasePort + number, timeoutMs);
}

bool WaylandDisplayAnswers(const TDisplayEnvironment& environment, int timeoutMs) {
  const QString name = environment.WaylandDisplay.trimmed();
  if (name.isEmpty()) return false;
  QString path = name;
  if (!name.startsWith(u'/')) {
    // A relative name has meaning only inside the run-time folder; an absolute one works without
    // it.
    if (environment.RuntimeFolder.isEmpty()) return false;
    path = environment.RuntimeFolder + u'/' + name;
  }
  return LocalSocketAnswers(NativeFileName(path), timeoutMs);
}

}  // namespace

TDisplayEnvironment TDisplayEnvironment::Current() {
  TDisplayEnvironment environment;
  environment.X11Display = qEnvironmentVariable("DISPLAY");
  environment.WaylandDisplay = qEnvironmentVariable("WAYLAND_DISPLAY");
  environment.RuntimeFolder = FileNameFromNative(qgetenv("XDG_RUNTIME_DIR"));
  return environment;
}

TDisplayServer ReachableDisplayServer(const TDisplayEnvironment& environment, int timeoutMs) {
  // X11 is tried first, so it wins when both servers answer.
  if (!environment.X11Display.trimmed().isEmpty() && X11DisplayAnswers(environment, timeoutMs))
    return TDisplayServer::X11;
  if (WaylandDisplayAnswers(environment, timeoutMs)) return TDisplayServer::Wayland;
  return TDisplayServer::None;
}

bool WindowingSystemReachable(const QByteArray& platform, const QByteArray& display,
                              const QByteArray& waylandDisplay) {
  // Only the name before the first ':' chooses the plugin ("xcb:...").
  const QByteArray name = platform.split(':').value(0).trimmed().toLower();
  // With no platform named, either variable is enough.
  if (name.isEmpty()) return !display.isEmpty() || !waylandDisplay.isEmpty();
  if (name == "xcb") return !display.isEmpty();
  if (name.startsWith("wayland")) return !waylandDisplay.isEmpty();
  // offscreen, minimal, vnc, eglfs, linuxfb ...: no display server needed.
  return true;
}

QByteArray RequestedQtPlatform(const QStringList& arguments) {
  const qsizetype at = arguments.indexOf(QStringLiteral("-platform"));
  // A "-platform" that ends the list has no value, so the environment variable decides then.
  if (at >= 0 && at + 1 < arguments.size()) return arguments.at(at + 1).toLocal8Bit();
  return qgetenv("QT_QPA_PLATFORM");
}

bool WindowsCanBeShown(const QStringList& arguments) {
  return WindowingSystemReachable(RequestedQtPlatform(arguments), qgetenv("DISPLAY"),
                                  qgetenv("WAYLAND_DISPLAY"));
}
