#pragma once
// The entries a reader meets where a user or another file named a file: a
// named pipe (no writer: an open that waits would wait for ever), a device,
// a socket, a folder, a missing name, a file its reader may not read and a
// regular file. Each reader's test runs its reads over the rows; a row that
// cannot be made here says why (permission bits do not stop root).

#include <QDir>
#include <QFile>
#include <QString>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace special_files {

struct TEntryCase {
  const char* Kind;     // "pipe", "device", "socket", "folder", "missing", "unreadable", "regular"
  QString Path;
  bool Regular = false;  // the one row that reads
  // Words of the refusal: in the interface language, and in the
  // platform's own words.
  const char* Words = "";
  const char* English = "";
  QString Skip;  // why the row cannot run here; empty: it runs
};

// True, and says so, when the row cannot run here.
inline bool Skipped(const TEntryCase& c) {
  if (c.Skip.isEmpty()) return false;
  std::printf("  [row %s skipped: %s]\n", c.Kind, c.Skip.toUtf8().constData());
  return true;
}

class TSpecialEntries {
 public:
  // Makes the entries in `folder` (which exists); the regular file holds
  // `regularBytes`.
  TSpecialEntries(const QString& folder, const std::string& regularBytes) {
    const QString pipe = folder + QStringLiteral("/pipe.in");
    const QString socket = folder + QStringLiteral("/socket.in");
    const QString subfolder = folder + QStringLiteral("/folder.in");
    const QString unreadable = folder + QStringLiteral("/unreadable.in");
    const QString regular = folder + QStringLiteral("/regular.in");
    const QByteArray pipeName = QFile::encodeName(pipe);
    const bool pipeMade = ::mkfifo(pipeName.constData(), 0600) == 0;
    const bool socketMade = MakeSocket(QFile::encodeName(socket));
    QDir().mkpath(subfolder);
    WriteFile(unreadable, "secret");
    ::chmod(QFile::encodeName(unreadable).constData(), 0);
    WriteFile(regular, regularBytes);
    cases_ = {
        {"pipe", pipe, false, "именованный канал", "named pipe",
         pipeMade ? QString() : QStringLiteral("no named pipe can be made here")},
        {"device", QStringLiteral("/dev/zero"), false, "устройство", "device",
         QFile::exists(QStringLiteral("/dev/zero")) ? QString() : QStringLiteral("no /dev/zero")},
        {"socket", socket, false, "сокет", "socket",
         socketMade ? QString() : QStringLiteral("no socket can be made here")},
        {"folder", subfolder, false, "папка", "folder", QString()},
        {"missing", folder + QStringLiteral("/missing.in"), false, "не существует", "no such file",
         QString()},
        {"unreadable", unreadable, false, "нет прав", "permission",
         ::geteuid() == 0 ? QStringLiteral("runs as root, whom permission bits do not stop")
                          : QString()},
        {"regular", regular, true, "", "", QString()},
    };
  }
  ~TSpecialEntries() {
    if (socket_ >= 0) ::close(socket_);
  }
  TSpecialEntries(const TSpecialEntries&) = delete;
  TSpecialEntries& operator=(const TSpecialEntries&) = delete;

  // Every row, the skipped ones included (a test says why it skips).
  const std::vector<TEntryCase>& Cases() const { return cases_; }
  const TEntryCase& Row(const char* kind) const {
    for (const TEntryCase& c : cases_)
      if (std::string(c.Kind) == kind) return c;
    return cases_.back();
  }

  static void WriteFile(const QString& path, const std::string& bytes) {
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
      file.write(bytes.data(), qint64(bytes.size()));
  }

 private:
  bool MakeSocket(const QByteArray& path) {
    sockaddr_un address{};
    if (size_t(path.size()) >= sizeof address.sun_path) return false;
    socket_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (socket_ < 0) return false;
    address.sun_family = AF_UNIX;
    std::copy(path.begin(), path.end(), address.sun_path);
    return ::bind(socket_, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
  }

  int socket_ = -1;
  std::vector<TEntryCase> cases_;
};

}  // namespace special_files
