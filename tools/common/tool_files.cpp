/*
 * Moves, copies, deletes and dates files and makes or removes folders, with the outcome kept as a
 * per-thread error number. Paths that begin with '/' go to the link-safe functions; relative ones
 * are handled here with direct system calls or the platform's copy. Those branches return through
 * SucceedWithNoError or the Fail helpers, so the boolean and the stored number agree. A caller
 * must read the number before the next operation on the same thread overwrites it.
 */
#include "tools/common/tool_files.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/file_system.h"
#include "platform/native_file_names.h"
#include "tools/common/link_safe_files.h"

namespace {

thread_local uint32_t t_lastError = 0;

// FILETIME of 1970-01-01 00:00 UTC.
constexpr uint64_t kUnixEpochTicks = 116444736000000000ull;

QByteArray ToolNativePath(const QString& path) { return NativeFileName(path); }

bool SucceedWithNoError() {
  t_lastError = 0;
  return true;
}

// An error of 0 is stored as EIO, so a failure never reads as success in ToolLastError.
bool FailWithError(int error) {
  t_lastError = static_cast<uint32_t>(error != 0 ? error : EIO);
  return false;
}

bool FailWithSystemErrno() { return FailWithError(errno); }

}  // namespace

uint32_t ToolLastError() { return t_lastError; }

void SetToolLastError(uint32_t error) { t_lastError = error; }

QString ToolSystemErrorText(uint32_t error) {
  char buffer[256];
  buffer[0] = 0;
  // This form of strerror_r returns the text, which may lie outside `buffer`, so only the returned
  // pointer is used.
  const char* text = strerror_r(static_cast<int>(error), buffer, sizeof buffer);
  QString result = text ? QString::fromLocal8Bit(text).trimmed() : QString();
  return result.isEmpty() ? QStringLiteral("????") : result;
}

bool MoveFileNoReplace(const QString& source, const QString& target) {
  if (source.isEmpty() || target.isEmpty()) return FailWithError(ENOENT);
  // Full paths are walked without following a link in their folders.
  if (source.startsWith(u'/') && target.startsWith(u'/')) return MoveFileNoFollow(source, target, false);
  const QByteArray from = ToolNativePath(source);
  const QByteArray to = ToolNativePath(target);
  if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0)
    return SucceedWithNoError();
  // Only EINVAL and ENOSYS lead on to the fallback. EEXIST and EXDEV end here, so a taken target
  // or another file system is a plain failure.
  if (errno != EINVAL && errno != ENOSYS) return FailWithSystemErrno();
  // A file system without the no-replace rename: a hard link cannot replace
  // either, so a file moves by link and unlink; a folder is checked first.
  struct stat st {};
  if (::lstat(from.constData(), &st) != 0) return FailWithSystemErrno();
  if (!S_ISDIR(st.st_mode)) {
    if (::link(from.constData(), to.constData()) != 0) return FailWithSystemErrno();
    if (::unlink(from.constData()) != 0) {
      // Saved first, as removing the new link may change errno. The target is taken away again so
      // that the file does not stay under two names.
      const int error = errno;
      ::unlink(to.constData());
      return FailWithError(error);
    }
    return SucceedWithNoError();
  }
  if (EntryExists(target)) return FailWithError(EEXIST);
  return ::rename(from.constData(), to.constData()) == 0 ? SucceedWithNoError() : FailWithSystemErrno();
}

bool CopyFileTo(const QString& source, const QString& target, bool failIfExists) {
  if (source.isEmpty() || target.isEmpty()) return FailWithError(ENOENT);
  if (!IsFilePath(source)) return FailWithError(IsFolderPath(source) ? EISDIR : ENOENT);
  if (EntryExists(target)) {
    // The order decides the error: with `failIfExists` a folder at the target gives EEXIST,
    // otherwise EISDIR.
    if (failIfExists) return FailWithError(EEXIST);
    if (IsFolderPath(target)) return FailWithError(EISDIR);
    if (IsReadOnlyTarget(target)) return FailWithError(EACCES);
  }
  if (source.startsWith(u'/') && target.startsWith(u'/')) return CopyFileNoFollow(source, target);
  // Cleared so that a copy that fails without setting errno is reported as EIO, not as some
  // earlier error.
  errno = 0;
  return CopyFileEntry(source, target, !failIfExists) ? SucceedWithNoError() : FailWithSystemErrno();
}

bool DeleteFileOnly(const QString& path) {
  if (path.isEmpty()) return FailWithError(ENOENT);
  // A full path is walked without following a link in its folders.
  if (path.startsWith(u'/')) return DeleteFileNoFollow(path);
  const QByteArray p = ToolNativePath(path);
  struct stat st {};
  if (::lstat(p.constData(), &st) != 0) return FailWithSystemErrno();
  if (S_ISDIR(st.st_mode)) return FailWithError(EISDIR);
  // unlink asks for write permission on the folder, not on the file, so a read-only file has to be
  // refused here.
  if (S_ISREG(st.st_mode) && (st.st_mode & S_IWUSR) == 0) return FailWithError(EACCES);
  return ::unlink(p.constData()) == 0 ? SucceedWithNoError() : FailWithSystemErrno();
}

bool MakeOneFolder(const QString& path) {
  if (path.isEmpty()) return FailWithError(ENOENT);
  if (path.startsWith(u'/')) return MakeFolderNoFollow(path);
  return ::mkdir(ToolNativePath(path).constData(), 0777) == 0 ? SucceedWithNoError() : FailWithSystemErrno();
}

bool RemoveOneFolder(const QString& path) {
  if (path.isEmpty()) return FailWithError(ENOENT);
  if (path.startsWith(u'/')) return RemoveFolderNoFollow(path);
  const QByteArray p = ToolNativePath(path);
  struct stat st {};
  // Never through a link: rmdir of a link fails anyway, but say why.
  if (::lstat(p.constData(), &st) != 0) return FailWithSystemErrno();
  if (!S_ISDIR(st.st_mode)) return FailWithError(ENOTDIR);
  return ::rmdir(p.constData()) == 0 ? SucceedWithNoError() : FailWithSystemErrno();
}

bool TimespecFromFileTime(const FILETIME& time, struct timespec* ts) {
  const uint64_t ticks = FileTimeTicks(time);
  // The subtraction below is unsigned and would wrap for a time before 1970.
  if (ticks < kUnixEpochTicks) return false;
  const uint64_t since = ticks - kUnixEpochTicks;
  ts->tv_sec = static_cast<time_t>(since / 10000000ull);
  // A tick is 100 ns: 15000000 ticks after the epoch give 1 second and 5000000 * 100 = 500000000
  // ns.
  ts->tv_nsec = static_cast<long>((since % 10000000ull) * 100);
  return true;
}

bool SetFileTimes(const QString& path, const FILETIME* /*creation*/, const FILETIME* lastWrite) {
  if (path.isEmpty()) return FailWithError(ENOENT);
  struct timespec times[2];
  times[0].tv_sec = 0;
  times[0].tv_nsec = UTIME_OMIT;  // access time
  times[1].tv_sec = 0;
  times[1].tv_nsec = UTIME_OMIT;
  // A null or zero time skips the conversion and leaves UTIME_OMIT in place, so the file keeps its
  // time.
  if (lastWrite != nullptr && FileTimeTicks(*lastWrite) != 0 &&
      !TimespecFromFileTime(*lastWrite, &times[1]))
    return FailWithError(EINVAL);
  if (path.startsWith(u'/')) return SetFileTimeNoFollow(path, times[1]);
  return ::utimensat(AT_FDCWD, ToolNativePath(path).constData(), times, 0) == 0 ? SucceedWithNoError()
                                                                         : FailWithSystemErrno();
}
