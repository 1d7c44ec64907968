#include "foundation/folder_copy.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <sys/stat.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

#include "foundation/file_helpers.h"
#include "foundation/path_macros.h"
#include "platform/file_system.h"
#include "platform/readable_file.h"

namespace {

bool ModificationTime(const QString& path, struct stat* st) {
  return ::stat(QFile::encodeName(path).constData(), st) == 0;
}

// Copies into a temporary file beside the destination and renames it over
// the destination, so an interrupted copy never leaves a truncated file.
bool CopyReplacing(const QString& source, const QString& destination, const struct stat& srcStat) {
  QFile in;
  if (!OpenReadableFile(in, source, nullptr, TReadableFileLinks::Refuse)) return false;
  const QFileInfo dest(destination);
  QTemporaryFile out(dest.absolutePath() + QStringLiteral("/.") + dest.fileName() +
                     QStringLiteral(".XXXXXX"));
  if (!out.open()) return false;
  char buffer[65536];
  for (;;) {
    const qint64 n = in.read(buffer, sizeof(buffer));
    if (n < 0) return false;
    if (n == 0) break;
    if (out.write(buffer, n) != n) return false;
  }
  if (!out.flush()) return false;
  const int fd = out.handle();
  ::fchmod(fd, srcStat.st_mode & 07777);
  const struct timespec times[2] = {srcStat.st_atim, srcStat.st_mtim};
  ::futimens(fd, times);
  if (::fsync(fd) != 0) return false;
  const QByteArray tempName = QFile::encodeName(out.fileName());
  if (::rename(tempName.constData(), QFile::encodeName(destination).constData()) != 0) {
    return false;  // the temporary file goes with `out`
  }
  out.setAutoRemove(false);
  return true;
}

}  // namespace

bool CopyFileIfNewer(const QString& source, const QString& destination) {
  struct stat src;
  if (!ModificationTime(source, &src)) return true;  // nothing to copy
  if (S_ISDIR(src.st_mode)) return false;
  if (QFileInfo::exists(destination)) {
    // Both times are read without sharing: a file that another program holds
    // (a lock on it) is neither compared nor copied.
    FILETIME srcTime, dstTime;
    if (!GetFileWriteTimeExclusive(source, &srcTime) ||
        !GetFileWriteTimeExclusive(destination, &dstTime)) {
      return false;
    }
    if (FileTimeTicks(srcTime) <= FileTimeTicks(dstTime)) return true;
    if (IsReadOnlyTarget(destination)) return false;  // a newer copy cannot replace it
  } else if (!QDir().mkpath(QFileInfo(destination).absolutePath())) {
    return false;
  }
  return CopyReplacing(source, destination, src);
}

bool CopyFolderIfNewer(const QString& source, const QString& destination, bool withSubfolders) {
  const QString from = IncludeTrailingDelimiter(ToNativeSeparators(source));
  const QString to = IncludeTrailingDelimiter(ToNativeSeparators(destination));
  if (from.isEmpty() || to.isEmpty()) return false;
  bool ok = true;
  const QDir dir(from);
  for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden, QDir::Name)) {
    if (!CopyFileIfNewer(from + name, to + name)) ok = false;
  }
  if (!withSubfolders) return ok;
  const QString target = QFileInfo(to).canonicalFilePath();
  const auto folders =
      dir.entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot | QDir::NoSymLinks, QDir::Name);
  for (const QString& name : folders) {
    if (name.startsWith(u'.')) continue;
    // The destination inside the source is not copied into itself.
    if (!target.isEmpty() && QFileInfo(from + name).canonicalFilePath() == target) continue;
    if (!CopyFolderIfNewer(from + name, to + name, true)) ok = false;
  }
  return ok;
}
