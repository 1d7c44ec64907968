#include "foundation/folder_copy.h"

#include <QFile>
#include <QStringList>

#include <sys/stat.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "foundation/file_helpers.h"
#include "foundation/path_macros.h"
#include "platform/file_system.h"
#include "platform/native_file_names.h"
#include "platform/readable_file.h"

namespace {

bool ModificationTime(const QString& path, struct stat* st) {
  return ::stat(NativeFileName(path).constData(), st) == 0;
}

// Copies into a temporary file beside the destination and renames it over
// the destination, so an interrupted copy never leaves a truncated file, a
// link at the destination's name is replaced and never written through, and
// what a killed copy left goes with the next one (TFileReplacement).
bool CopyReplacing(const QString& source, const QString& destination, const struct stat& srcStat) {
  QFile in;
  if (!OpenReadableFile(in, source, nullptr, TReadableFileLinks::Refuse)) return false;
  TFileReplacement out;
  if (!out.Begin(destination, TTargetLink::Replace)) return false;
  char buffer[65536];
  for (;;) {
    const qint64 n = in.read(buffer, sizeof(buffer));
    if (n < 0) return false;
    if (n == 0) break;
    if (!out.Write(buffer, size_t(n))) return false;
  }
  const int fd = out.Fd();
  ::fchmod(fd, srcStat.st_mode & 07777);
  const struct timespec times[2] = {srcStat.st_atim, srcStat.st_mtim};
  ::futimens(fd, times);
  return out.Commit();
}

// Whether copies may go into the folder `folder` (made when missing): a
// real folder of this user. A symbolic link is entered only as the top of a
// copy and only when it is this user's or the administrator's: a link in
// the tree, another user's above all, would take the copies into a folder
// of their choosing.
bool OwnCopyFolder(const QString& folder, bool top) {
  QString path = folder;
  while (path.size() > 1 && path.endsWith(u'/')) path.chop(1);
  const QByteArray name = NativeFileName(path);
  struct stat st {};
  if (::lstat(name.constData(), &st) != 0) {
    if (errno != ENOENT) return false;
    if (top ? !MakeFolderPath(path) : ::mkdir(name.constData(), 0777) != 0) return false;
    if (::lstat(name.constData(), &st) != 0) return false;
  }
  if (S_ISLNK(st.st_mode)) {
    if (!top || (st.st_uid != ::geteuid() && st.st_uid != 0) || ::stat(name.constData(), &st) != 0) {
      std::fprintf(stderr, "ZPX: nothing is copied into %s: it is a symbolic link\n", ShownFileName(path).c_str());
      return false;
    }
  }
  if (!S_ISDIR(st.st_mode)) return false;
  if (st.st_uid != ::geteuid()) {
    std::fprintf(stderr, "ZPX: nothing is copied into %s: it belongs to another user\n", ShownFileName(path).c_str());
    return false;
  }
  return true;
}

bool CopyFolderTree(const QString& source, const QString& destination, bool withSubfolders, bool top) {
  const QString from = IncludeTrailingDelimiter(ToNativeSeparators(source));
  const QString to = IncludeTrailingDelimiter(ToNativeSeparators(destination));
  if (from.isEmpty() || to.isEmpty()) return false;
  // Listed under the names' own bytes: a name that is not UTF-8 is copied
  // as itself, never looked up as another.
  QStringList files = FolderEntryNames(from, TListedEntries::Files);
  QStringList folders = withSubfolders ? FolderEntryNames(from, TListedEntries::Folders) : QStringList();
  files.sort();
  folders.sort();
  if (files.isEmpty() && folders.isEmpty()) return true;
  if (!OwnCopyFolder(to, top)) return false;
  bool ok = true;
  for (const QString& name : files) {
    if (!CopyFileIfNewer(from + name, to + name)) ok = false;
  }
  if (!withSubfolders) return ok;
  const QString target = CanonicalPath(to);
  for (const QString& name : folders) {
    if (name.startsWith(u'.')) continue;
    // The destination inside the source is not copied into itself.
    if (!target.isEmpty() && CanonicalPath(from + name) == target) continue;
    if (!CopyFolderTree(from + name, to + name, true, false)) ok = false;
  }
  return ok;
}

}  // namespace

bool CopyFileIfNewer(const QString& source, const QString& destination) {
  struct stat src;
  if (!ModificationTime(source, &src)) return true;  // nothing to copy
  if (S_ISDIR(src.st_mode)) return false;
  if (PathLeadsToEntry(destination)) {
    // Both times are read without sharing: a file that another program holds
    // (a lock on it) is neither compared nor copied.
    FILETIME srcTime, dstTime;
    if (!GetFileWriteTimeExclusive(source, &srcTime) ||
        !GetFileWriteTimeExclusive(destination, &dstTime)) {
      return false;
    }
    if (FileTimeTicks(srcTime) <= FileTimeTicks(dstTime)) return true;
    if (IsReadOnlyTarget(destination)) return false;  // a newer copy cannot replace it
  } else if (!MakeFolderPath(AbsoluteFolderOf(destination))) {
    return false;
  }
  return CopyReplacing(source, destination, src);
}

bool CopyFolderIfNewer(const QString& source, const QString& destination, bool withSubfolders) {
  return CopyFolderTree(source, destination, withSubfolders, true);
}
