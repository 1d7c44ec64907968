/*
 * Opens a path for reading when it names a regular file, and otherwise returns a refusal with its
 * kind and, after a failed system call, its errno. RefusalOfKind judges the entry twice, by path
 * before the open and by descriptor after it, because the entry can change in between. The QFile
 * overload goes through the same open and hands the descriptor over.
 */
#include "platform/readable_file.h"

#include "platform/native_file_names.h"

#include <QFile>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

TReadableFileRefusal RefusalOfKind(mode_t mode) {
  if (S_ISREG(mode)) return TReadableFileRefusal::None;
  if (S_ISDIR(mode)) return TReadableFileRefusal::Folder;
  if (S_ISFIFO(mode)) return TReadableFileRefusal::Pipe;
  if (S_ISCHR(mode) || S_ISBLK(mode)) return TReadableFileRefusal::Device;
  if (S_ISSOCK(mode)) return TReadableFileRefusal::Socket;
  // Comes up only after lstat, that is when links are refused: stat and fstat describe what a link
  // leads to.
  if (S_ISLNK(mode)) return TReadableFileRefusal::Link;
  return TReadableFileRefusal::Failed;
}

TReadableFileRefusal RefusalOfError(int error) {
  switch (error) {
    case ENOENT:
    // ENOTDIR means that an earlier part of the path is not a folder, as in "a.txt/b", so nothing
    // can exist under that name.
    case ENOTDIR:
      return TReadableFileRefusal::Missing;
    case EACCES:
    case EPERM:
      return TReadableFileRefusal::Denied;
    case EISDIR:
      return TReadableFileRefusal::Folder;
    default:
      return TReadableFileRefusal::Failed;
  }
}

TReadableFile Refused(TReadableFileRefusal refusal, int error = 0) {
  TReadableFile result;
  result.Refusal = refusal;
  result.Error = error;
  return result;
}

}  // namespace

QString TReadableFile::Reason() const {
  return IsOpen() ? QString() : ReadableFileRefusalText(Refusal, Error);
}

TReadableFile OpenReadableFile(const QString& path, TReadableFileLinks links) {
  if (path.isEmpty()) return Refused(TReadableFileRefusal::NoName);
  const QByteArray native = NativeFileName(path);
  const bool follow = links == TReadableFileLinks::Follow;
  // The kind is known before the open: a device is never opened (opening
  // some has effects of its own).
  struct stat st {};
  if ((follow ? ::stat(native.constData(), &st) : ::lstat(native.constData(), &st)) != 0) {
    const int error = errno;
    return Refused(RefusalOfError(error), error);
  }
  // The system call succeeded here, so the refusal carries no errno and Error stays 0.
  if (const TReadableFileRefusal kind = RefusalOfKind(st.st_mode); kind != TReadableFileRefusal::None)
    return Refused(kind);
  // Without waiting, should the entry have been swapped for a pipe meanwhile.
  int flags = O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY;
  if (!follow) flags |= O_NOFOLLOW;
  int fd = -1;
  do {
    fd = ::open(native.constData(), flags);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) {
    const int error = errno;
    // A link put there after the lstat makes O_NOFOLLOW fail with ELOOP. When links are followed,
    // ELOOP means too many of them in a row and is reported as Failed.
    if (error == ELOOP && !follow) return Refused(TReadableFileRefusal::Link, error);
    return Refused(RefusalOfError(error), error);
  }
  if (::fstat(fd, &st) != 0) {
    // Saved first, since close may change errno.
    const int error = errno;
    ::close(fd);
    return Refused(TReadableFileRefusal::Failed, error);
  }
  // This check is the one that counts: the descriptor stays with the file it opened, whatever
  // happens to the name afterwards.
  if (const TReadableFileRefusal kind = RefusalOfKind(st.st_mode); kind != TReadableFileRefusal::None) {
    ::close(fd);
    return Refused(kind);
  }
  // Reads of the regular file block as usual.
  const int status = ::fcntl(fd, F_GETFL);
  if (status != -1) (void)::fcntl(fd, F_SETFL, status & ~O_NONBLOCK);
  TReadableFile result;
  result.Fd = fd;
  return result;
}

QString ReadableFileRefusalText(TReadableFileRefusal refusal, int error) {
  switch (refusal) {
    case TReadableFileRefusal::None:
      return {};
    case TReadableFileRefusal::NoName:
      return QStringLiteral("no file name");
    case TReadableFileRefusal::Missing:
      return QStringLiteral("no such file");
    case TReadableFileRefusal::Folder:
      return QStringLiteral("a folder, not a regular file");
    case TReadableFileRefusal::Pipe:
      return QStringLiteral("a named pipe (FIFO), not a regular file");
    case TReadableFileRefusal::Device:
      return QStringLiteral("a device, not a regular file");
    case TReadableFileRefusal::Socket:
      return QStringLiteral("a socket, not a regular file");
    case TReadableFileRefusal::Link:
      return QStringLiteral("a symbolic link, which is not followed here");
    case TReadableFileRefusal::Denied:
      return QStringLiteral("no permission to read it");
    case TReadableFileRefusal::Failed:
      break;
  }
  // Only Failed gets here, and it alone shows the system's text: EIO gives "it cannot be opened
  // (Input/output error)", while an error of 0 gives the bare sentence.
  return error != 0 ? QStringLiteral("it cannot be opened (%1)").arg(QString::fromLocal8Bit(std::strerror(error)))
                    : QStringLiteral("it cannot be opened");
}

bool OpenReadableFile(QFile& file, const QString& path, QString* reason, TReadableFileLinks links) {
  const TReadableFile opened = OpenReadableFile(path, links);
  if (!opened.IsOpen()) {
    if (reason) *reason = opened.Reason();
    return false;
  }
  // AutoCloseHandle lets the QFile close the descriptor later. When its open fails it has not
  // taken the descriptor over, so that is closed here.
  if (!file.open(opened.Fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
    ::close(opened.Fd);
    if (reason) *reason = ReadableFileRefusalText(TReadableFileRefusal::Failed, 0);
    return false;
  }
  if (reason) reason->clear();
  return true;
}
