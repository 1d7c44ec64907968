#include "tools/copier/walked_folder.h"

#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <QStringList>

#include <cerrno>
#include <vector>

#include "platform/native_file_names.h"
#include "tools/common/copier_leftovers.h"
#include "tools/common/link_safe_files.h"
#include "tools/common/tool_files.h"

namespace copier {

namespace {

bool FolderFail(int error) {
  SetToolLastError(static_cast<uint32_t>(error != 0 ? error : EIO));
  return false;
}

bool FolderSucceed() {
  SetToolLastError(0);
  return true;
}

constexpr size_t kFolderCopyBuffer = 256 * 1024;

bool WriteAllTo(int fd, const char* data, size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    data += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

// Renames without replacing; where the file system cannot, a file moves by
// a second name and the removal of the first, a folder only to a free name.
bool RenameNoReplaceAt(int fromFd, const QByteArray& from, int toFd, const QByteArray& to) {
  if (::renameat2(fromFd, from.constData(), toFd, to.constData(), RENAME_NOREPLACE) == 0) return true;
  if (errno != EINVAL && errno != ENOSYS) return false;
  struct stat st {};
  if (::fstatat(fromFd, from.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0) return false;
  if (!S_ISDIR(st.st_mode)) {
    if (::linkat(fromFd, from.constData(), toFd, to.constData(), 0) != 0) return false;
    if (::unlinkat(fromFd, from.constData(), 0) != 0) {
      const int error = errno;
      ::unlinkat(toFd, to.constData(), 0);
      errno = error;
      return false;
    }
    return true;
  }
  struct stat there {};
  if (::fstatat(toFd, to.constData(), &there, AT_SYMLINK_NOFOLLOW) == 0) {
    errno = EEXIST;
    return false;
  }
  return ::renameat(fromFd, from.constData(), toFd, to.constData()) == 0;
}

// Copies the bytes of an open file into an open new file.
bool CopyBytes(int in, int out) {
  std::vector<char> buffer(kFolderCopyBuffer);
  for (;;) {
    const ssize_t n = ::read(in, buffer.data(), buffer.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) return true;
    if (!WriteAllTo(out, buffer.data(), static_cast<size_t>(n))) return false;
  }
}

}  // namespace

bool TWalkedFolder::Open(const QString& path) {
  Close();
  if (path.isEmpty()) return FolderFail(ENOENT);
  if (path.startsWith(u'/')) {
    fd_ = OpenParentNoFollow(path, &name_);
    if (fd_ < 0) return false;
  } else {
    const qsizetype slash = path.lastIndexOf(u'/');
    const QString folder = slash < 0 ? QStringLiteral(".") : path.left(slash + 1);
    name_ = path.mid(slash + 1);
    if (name_.isEmpty() || name_ == QStringLiteral(".") || name_ == QStringLiteral("..")) {
      const int error = name_.isEmpty() ? EISDIR : EINVAL;
      name_.clear();
      return FolderFail(error);
    }
    fd_ = ::open(NativeName(folder).constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (fd_ < 0) {
      const int error = errno;
      name_.clear();
      return FolderFail(error);
    }
  }
  if (name_.isEmpty()) {
    Close();
    return FolderFail(EISDIR);
  }
  return FolderSucceed();
}

void TWalkedFolder::Close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  name_.clear();
}

bool TWalkedFolder::Stat(const QString& name, struct stat* st) const {
  if (fd_ < 0) {
    errno = EBADF;
    return false;
  }
  return ::fstatat(fd_, NativeName(name).constData(), st, AT_SYMLINK_NOFOLLOW) == 0;
}

bool TWalkedFolder::StatSelf(struct stat* st) const { return fd_ >= 0 && ::fstat(fd_, st) == 0; }

bool TWalkedFolder::SameFolderAs(const TWalkedFolder& other) const {
  struct stat a {}, b {};
  return StatSelf(&a) && other.StatSelf(&b) && a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

int RemoveDeadCopierLeftoversAt(int folderFd) {
  if (folderFd < 0) return 0;
  const int listFd = ::openat(folderFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (listFd < 0) return 0;
  DIR* dir = ::fdopendir(listFd);
  if (!dir) {
    ::close(listFd);
    return 0;
  }
  QStringList partials;
  QStringList backups;
  while (const dirent* entry = ::readdir(dir)) {
    const QString name = FileNameFromNative(entry->d_name);
    int64_t pid = 0;
    bool backup = false;
    if (!ParseCopierLeftover(name, nullptr, &pid, &backup) || CopierProcessRuns(pid)) continue;
    struct stat st {};
    if (::fstatat(folderFd, entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0 || S_ISDIR(st.st_mode)) continue;
    (backup ? backups : partials).append(name);
  }
  ::closedir(dir);
  int handled = 0;
  for (const QString& name : partials)
    if (::unlinkat(folderFd, NativeName(name).constData(), 0) == 0) ++handled;
  for (const QString& name : backups) {
    QString target;
    ParseCopierLeftover(name, &target, nullptr, nullptr);
    const QByteArray from = NativeName(name);
    // The old file put back when nothing took its place; else it is stale.
    if (RenameNoReplaceAt(folderFd, from, folderFd, NativeName(target)) ||
        (errno == EEXIST && ::unlinkat(folderFd, from.constData(), 0) == 0))
      ++handled;
  }
  return handled;
}

bool ReplaceRegularFileAt(int folderFd, const QString& name, const QByteArray& bytes) {
  const QByteArray target = NativeName(name);
  mode_t mode = 0666;
  struct stat st {};
  if (::fstatat(folderFd, target.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0) {
    if (S_ISLNK(st.st_mode)) return FolderFail(ELOOP);
    if (S_ISDIR(st.st_mode)) return FolderFail(EISDIR);
    if (!S_ISREG(st.st_mode)) return FolderFail(EINVAL);
    mode = st.st_mode & 07777;
  } else if (errno != ENOENT) {
    return FolderFail(errno);
  }
  const QByteArray partial = NativeName(CopierPartialPath(name, ::getpid()));
  ::unlinkat(folderFd, partial.constData(), 0);
  const int fd = ::openat(folderFd, partial.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (fd < 0) return FolderFail(errno);
  int error = 0;
  if (!WriteAllTo(fd, bytes.constData(), static_cast<size_t>(bytes.size()))) error = errno ? errno : EIO;
  if (error == 0 && mode != 0666) ::fchmod(fd, mode);
  if (error == 0 && ::fsync(fd) != 0) error = errno;
  if (::close(fd) != 0 && error == 0) error = errno;
  if (error == 0 && ::renameat(folderFd, partial.constData(), folderFd, target.constData()) != 0) error = errno;
  if (error != 0) {
    ::unlinkat(folderFd, partial.constData(), 0);
    return FolderFail(error);
  }
  return FolderSucceed();
}

bool CopyEntryAt(int sourceFolder, const QString& sourceName, int targetFolder, const QString& targetName,
                 bool replace) {
  const QByteArray source = NativeName(sourceName);
  const QByteArray target = NativeName(targetName);
  const QByteArray partial = NativeName(CopierPartialPath(targetName, ::getpid()));
  struct stat st {};
  if (::fstatat(sourceFolder, source.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0) return FolderFail(errno);
  if (S_ISDIR(st.st_mode)) return FolderFail(EISDIR);
  if (!S_ISREG(st.st_mode) && !S_ISLNK(st.st_mode)) return FolderFail(EINVAL);
  // A partial file of this copier's own name is a leftover of an earlier
  // failure: it goes (a link as a link).
  ::unlinkat(targetFolder, partial.constData(), 0);
  int error = 0;
  if (S_ISLNK(st.st_mode)) {
    std::vector<char> text(static_cast<size_t>(PATH_MAX) + 1);
    const ssize_t n = ::readlinkat(sourceFolder, source.constData(), text.data(), text.size() - 1);
    if (n < 0) return FolderFail(errno);
    text[static_cast<size_t>(n)] = 0;
    if (::symlinkat(text.data(), targetFolder, partial.constData()) != 0) return FolderFail(errno);
  } else {
    // Opened without waiting (a FIFO put in its place blocks nothing) and
    // checked to be the regular file just seen.
    const int in = ::openat(sourceFolder, source.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (in < 0) return FolderFail(errno);
    struct stat opened {};
    if (::fstat(in, &opened) != 0 || !S_ISREG(opened.st_mode)) {
      ::close(in);
      return FolderFail(EINVAL);
    }
    const int out = ::openat(targetFolder, partial.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                             opened.st_mode & 0777);
    if (out < 0) {
      error = errno;
      ::close(in);
      return FolderFail(error);
    }
    if (!CopyBytes(in, out)) error = errno ? errno : EIO;
    ::close(in);
    if (error == 0) {
      ::fchmod(out, opened.st_mode & 0777);
      const struct timespec times[2] = {opened.st_atim, opened.st_mtim};
      ::futimens(out, times);
      if (::fsync(out) != 0) error = errno;
    }
    if (::close(out) != 0 && error == 0) error = errno;
    if (error != 0) {
      ::unlinkat(targetFolder, partial.constData(), 0);
      return FolderFail(error);
    }
  }
  const bool placed = replace ? ::renameat(targetFolder, partial.constData(), targetFolder, target.constData()) == 0
                              : RenameNoReplaceAt(targetFolder, partial, targetFolder, target);
  if (!placed) {
    error = errno;
    ::unlinkat(targetFolder, partial.constData(), 0);
    return FolderFail(error);
  }
  return FolderSucceed();
}

bool MoveEntryAt(int sourceFolder, const QString& sourceName, int targetFolder, const QString& targetName,
                 bool replace) {
  const QByteArray source = NativeName(sourceName);
  const QByteArray target = NativeName(targetName);
  const bool moved = replace ? ::renameat(sourceFolder, source.constData(), targetFolder, target.constData()) == 0
                             : RenameNoReplaceAt(sourceFolder, source, targetFolder, target);
  return moved ? FolderSucceed() : FolderFail(errno);
}

}  // namespace copier
