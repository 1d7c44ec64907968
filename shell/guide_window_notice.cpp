/*
 * Delivers one short notice to a guide program over a local stream socket: the window handle gives
 * the socket path, and a fresh connection is opened for the record and closed on return. Any
 * failure on the way ends in false, with no retry.
 */
#include "shell/guide_window_notice.h"
#include "platform/native_file_names.h"

#include <sys/socket.h>
#include <sys/time.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Closes the descriptor on every way out.
class TGuideSocket {
 public:
  TGuideSocket() : fd_(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0)) {}
  ~TGuideSocket() {
    if (fd_ >= 0) ::close(fd_);
  }
  int Fd() const { return fd_; }

 private:
  int fd_;
};

}  // namespace

QString GuideWindowSocketPath(uint32_t guideWindow) {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  QString folder = runtime && *runtime ? FileNameFromNative(runtime)
                                       : QStringLiteral("/tmp/zpx-%1").arg(::getuid());
  if (!folder.endsWith(QLatin1Char('/'))) folder += QLatin1Char('/');
  char name[32];
  // The handle is padded to eight digits, so 0x1A2B gives "ZpxGuide-00001A2B".
  std::snprintf(name, sizeof name, "ZpxGuide-%08X", guideWindow);
  return folder + QLatin1String(name);
}

bool SendGuideWindowNotice(uint32_t guideWindow, int32_t code) {
  const QByteArray path = NativeFileName(GuideWindowSocketPath(guideWindow));
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // A path that fills the whole field is refused too, so the zeroed address keeps a terminating
  // zero after the copy.
  if (path.size() >= static_cast<qsizetype>(sizeof address.sun_path)) return false;
  std::memcpy(address.sun_path, path.constData(), static_cast<size_t>(path.size()));
  TGuideSocket socket;
  if (socket.Fd() < 0) return false;
  // A guide program that does not answer never holds the program.
  timeval timeout{1, 0};
  ::setsockopt(socket.Fd(), SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof timeout);
  if (::connect(socket.Fd(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
    return false;
  unsigned char record[8] = {};
  const uint32_t value = static_cast<uint32_t>(code);
  // The lowest byte goes first whatever the machine's byte order: code 1 becomes 1, 0, 0, 0, and
  // the four bytes left at zero are the data size.
  for (int i = 0; i < 4; ++i) record[i] = static_cast<unsigned char>(value >> (8 * i));
  return ::send(socket.Fd(), record, sizeof record, MSG_NOSIGNAL) ==
         static_cast<ssize_t>(sizeof record);
}
