/*
 * File operations that cannot be led elsewhere by a link planted in the path. OpenParentNoFollow
 * walks from "/" one folder at a time through OpenStep and returns a descriptor of the last
 * folder; delete, move, copy and the like then act on the bare name relative to it, so a later
 * swap of a folder in the path has no effect on them. Failures leave an errno value in the tool's
 * last error and success leaves 0. A second group makes and checks private folders, and copies a
 * program into one for starting it through its descriptor.
 */
#include "tools/common/link_safe_files.h"

#include <QStringList>

#include <fcntl.h>
#include <sys/file.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

#include "platform/native_file_names.h"
#include "tools/common/tool_files.h"

namespace {

// An error of 0 is turned into EIO, so a failure is never recorded as success. The constant result
// lets callers write "return Fail(error)".
bool Fail(int error) {
  SetToolLastError(static_cast<uint32_t>(error != 0 ? error : EIO));
  return false;
}

bool Succeed() {
  SetToolLastError(0);
  return true;
}

QByteArray Native(const QString& text) { return NativeFileName(text); }

// Opens one folder below `parent` without following a user's link.
int OpenStep(int parent, const QByteArray& part) {
  // O_PATH needs no read permission on the folder itself. A link in this place fails with ELOOP or
  // ENOTDIR, depending on how the flags combine, so both lead to the closer look below. On failure
  // the reason is in errno, which callers save before they close anything.
  int fd = ::openat(parent, part.constData(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd >= 0 || (errno != ELOOP && errno != ENOTDIR)) return fd;
  struct stat st {};
  if (::fstatat(parent, part.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0) return -1;
  if (!S_ISLNK(st.st_mode)) {
    errno = ENOTDIR;
    return -1;
  }
  // Only links owned by root are followed; one owned by anyone else ends the walk with ELOOP.
  if (st.st_uid != 0) {
    errno = ELOOP;
    return -1;
  }
  // The administrator's link: where it leads is the system's choice.
  return ::openat(parent, part.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
}

constexpr size_t kCopyBuffer = 65536;

// One read, repeated only when a signal interrupts it. It may deliver fewer bytes than asked, and
// 0 means the end of the file.
bool ReadAll(int fd, char* buffer, size_t size, ssize_t* got) {
  for (;;) {
    *got = ::read(fd, buffer, size);
    if (*got >= 0) return true;
    if (errno != EINTR) return false;
  }
}

bool WriteAll(int fd, const char* data, size_t size) {
  while (size > 0) {
    // A write may take only part of the data; the loop goes on with the rest.
    const ssize_t n = ::write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

// Reads at a given offset without moving the file position, so a file already copied to its end
// can be read again from 0. Reaching the end early is a failure too, and then errno says nothing,
// which is why the caller reports EIO.
bool PreadAll(int fd, char* buffer, size_t size, off_t at) {
  while (size > 0) {
    const ssize_t n = ::pread(fd, buffer, size, at);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    buffer += n;
    size -= static_cast<size_t>(n);
    at += n;
  }
  return true;
}

}  // namespace

// For "/a/b/c.txt" it returns a descriptor of "/a/b", which the caller must close, and the name
// "c.txt". The last part is neither opened nor looked up, so it may be missing or be a link; each
// caller decides about that. On failure it returns -1 with the last error set.
int OpenParentNoFollow(const QString& path, QString* name) {
  if (name) name->clear();
  if (!path.startsWith(u'/')) {
    Fail(ENOENT);
    return -1;
  }
  QStringList parts = path.split(u'/', Qt::SkipEmptyParts);
  // Only slashes: the root has no parent and no name.
  if (parts.isEmpty()) {
    Fail(EISDIR);
    return -1;
  }
  const QString last = parts.takeLast();
  int fd = ::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    Fail(errno);
    return -1;
  }
  for (const QString& part : parts) {
    // ".." would step back out of the folders already walked, so it is refused instead of
    // resolved.
    if (part == QStringLiteral(".") || part == QStringLiteral("..")) {
      ::close(fd);
      Fail(EINVAL);
      return -1;
    }
    const int next = OpenStep(fd, Native(part));
    // Saved before close(), which may overwrite errno.
    const int error = errno;
    ::close(fd);
    if (next < 0) {
      Fail(error);
      return -1;
    }
    fd = next;
  }
  if (last == QStringLiteral(".") || last == QStringLiteral("..")) {
    ::close(fd);
    Fail(EINVAL);
    return -1;
  }
  if (name) *name = last;
  Succeed();
  return fd;
}

// Speaks for the folders above the last part only; the last part itself may still be a link.
bool FoldersWithoutLinks(const QString& path) {
  const int fd = OpenParentNoFollow(path, nullptr);
  if (fd < 0) return false;
  ::close(fd);
  return true;
}

// Deletes a link as a link. A regular file without the owner's write bit is refused with EACCES,
// although unlinking by itself needs only write access to the folder.
bool DeleteFileNoFollow(const QString& path) {
  QString name;
  const int fd = OpenParentNoFollow(path, &name);
  if (fd < 0) return false;
  const QByteArray n = Native(name);
  struct stat st {};
  bool ok = false;
  int error = 0;
  if (::fstatat(fd, n.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0)
    error = errno;
  else if (S_ISDIR(st.st_mode))
    error = EISDIR;
  else if (S_ISREG(st.st_mode) && (st.st_mode & S_IWUSR) == 0)
    error = EACCES;
  else if (::unlinkat(fd, n.constData(), 0) != 0)
    error = errno;
  else
    ok = true;
  ::close(fd);
  return ok ? Succeed() : Fail(error);
}

// Only an empty folder goes. A link to a folder is reported as ENOTDIR, because the check looks at
// the link itself.
bool RemoveFolderNoFollow(const QString& path) {
  QString name;
  const int fd = OpenParentNoFollow(path, &name);
  if (fd < 0) return false;
  const QByteArray n = Native(name);
  struct stat st {};
  int error = 0;
  if (::fstatat(fd, n.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0)
    error = errno;
  else if (!S_ISDIR(st.st_mode))
    error = ENOTDIR;
  else if (::unlinkat(fd, n.constData(), AT_REMOVEDIR) != 0)
    error = errno;
  ::close(fd);
  return error == 0 ? Succeed() : Fail(error);
}

bool MakeFolderNoFollow(const QString& path) {
  QString name;
  const int fd = OpenParentNoFollow(path, &name);
  if (fd < 0) return false;
  // An existing folder is a failure here (EEXIST), unlike in MakeFolderTreeNoFollow.
  const int result = ::mkdirat(fd, Native(name).constData(), 0777);
  const int error = errno;
  ::close(fd);
  return result == 0 ? Succeed() : Fail(error);
}

// For "/a/b/c" it handles "/a", "/a/b" and "/a/b/c" in turn, walking from the root each time.
// Folders made before a failure stay.
bool MakeFolderTreeNoFollow(const QString& path) {
  if (!path.startsWith(u'/')) return Fail(ENOENT);
  const QStringList parts = path.split(u'/', Qt::SkipEmptyParts);
  QString walked;
  for (const QString& part : parts) {
    walked += u'/' + part;
    QString name;
    const int fd = OpenParentNoFollow(walked, &name);
    if (fd < 0) return false;
    struct stat st {};
    const QByteArray n = Native(name);
    int error = 0;
    // EEXIST from mkdirat below is accepted: someone else made the entry after this lookup. The
    // final walk finds out whether it is a folder.
    if (::fstatat(fd, n.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0) {
      // A link to a folder is walked only when the administrator owns it.
      if (S_ISLNK(st.st_mode) && st.st_uid != 0) error = ELOOP;
      else if (!S_ISLNK(st.st_mode) && !S_ISDIR(st.st_mode)) error = ENOTDIR;
    } else if (errno != ENOENT) {
      error = errno;
    } else if (::mkdirat(fd, n.constData(), 0777) != 0 && errno != EEXIST) {
      error = errno;
    }
    ::close(fd);
    if (error != 0) return Fail(error);
  }
  // The walk to a last part that is a folder checks the links once more.
  const int check = OpenParentNoFollow(path + QStringLiteral("/x"), nullptr);
  if (check < 0) return false;
  ::close(check);
  return Succeed();
}

bool MoveFileNoFollow(const QString& source, const QString& target, bool replace) {
  QString fromName, toName;
  const int from = OpenParentNoFollow(source, &fromName);
  if (from < 0) return false;
  const int to = OpenParentNoFollow(target, &toName);
  if (to < 0) {
    // OpenParentNoFollow has left its reason in the last error; it is read before the other
    // descriptor is closed and then set again.
    const int error = static_cast<int>(ToolLastError());
    ::close(from);
    return Fail(error);
  }
  const QByteArray f = Native(fromName), t = Native(toName);
  int error = 0;
  struct stat st {};
  // A folder in the target's place is refused before the rename. A link there is not a folder to
  // this check, so with replace set the rename takes the link's place.
  if (::fstatat(to, t.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(st.st_mode))
    error = replace ? EISDIR : EEXIST;
  else if (::renameat2(from, f.constData(), to, t.constData(), replace ? 0 : RENAME_NOREPLACE) != 0)
    error = errno;
  // EINVAL is how renameat2 reports a flag the file system does not support.
  if (error == EINVAL && !replace) {
    // A file system without the no-replace rename: a hard link cannot
    // replace either.
    error = 0;
    if (::linkat(from, f.constData(), to, t.constData(), 0) != 0)
      error = errno;
    else if (::unlinkat(from, f.constData(), 0) != 0) {
      // The old name could not be removed, so the new one is taken back and the file does not stay
      // under two names.
      error = errno;
      ::unlinkat(to, t.constData(), 0);
    }
  }
  ::close(from);
  ::close(to);
  return error == 0 ? Succeed() : Fail(error);
}

// Writes a temporary file beside the target and renames it into place, so the target's name shows
// either the old file or the complete new one. Every step runs only while error is 0, which lets
// all failures share the cleanup at the end. The permission bits are carried over; owner and times
// are not.
bool CopyFileNoFollow(const QString& source, const QString& target) {
  QString fromName, toName;
  const int from = OpenParentNoFollow(source, &fromName);
  if (from < 0) return false;
  // O_NONBLOCK keeps the open from waiting on a named pipe; the type check that follows then
  // refuses it.
  const int in = ::openat(from, Native(fromName).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  int error = in < 0 ? errno : 0;
  ::close(from);
  if (error != 0) return Fail(error);
  struct stat st {};
  if (::fstat(in, &st) != 0) error = errno;
  else if (S_ISDIR(st.st_mode)) error = EISDIR;
  else if (!S_ISREG(st.st_mode)) error = EINVAL;
  const int to = error == 0 ? OpenParentNoFollow(target, &toName) : -1;
  if (error == 0 && to < 0) error = static_cast<int>(ToolLastError());
  const QByteArray t = Native(toName);
  if (error == 0) {
    struct stat old {};
    // A link, a folder or a file without the owner's write bit is left as it is; the rename alone
    // would replace a link or a read-only file. A missing target is fine.
    if (::fstatat(to, t.constData(), &old, AT_SYMLINK_NOFOLLOW) == 0) {
      if (S_ISLNK(old.st_mode)) error = ELOOP;
      else if (S_ISDIR(old.st_mode)) error = EISDIR;
      else if (S_ISREG(old.st_mode) && (old.st_mode & S_IWUSR) == 0) error = EACCES;
    } else if (errno != ENOENT) {
      error = errno;
    }
  }
  QByteArray temp;
  int out = -1;
  // O_EXCL never opens a file already there, so a taken name moves on to the next number:
  // ".b.txt.zpx-copy-12-0", then "-1", up to 100 tries.
  for (int attempt = 0; error == 0 && attempt < 100 && out < 0; ++attempt) {
    temp = '.' + t + ".zpx-copy-" + QByteArray::number(::getpid()) + '-' + QByteArray::number(attempt);
    out = ::openat(to, temp.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (out < 0 && errno != EEXIST) error = errno;
  }
  if (error == 0 && out < 0) error = EEXIST;
  std::vector<char> buffer(error == 0 ? kCopyBuffer : 0);
  while (error == 0) {
    ssize_t got = 0;
    if (!ReadAll(in, buffer.data(), buffer.size(), &got)) error = errno;
    else if (got == 0) break;
    else if (!WriteAll(out, buffer.data(), static_cast<size_t>(got))) error = errno;
  }
  // Until here the file is 0600, so no one else reads a half-written copy. fchmod, unlike the mode
  // given at creation, is not cut down by the umask.
  if (error == 0 && ::fchmod(out, st.st_mode & 07777) != 0) error = errno;
  // close() can report a write error that came late, so it must succeed before the rename.
  if (out >= 0 && ::close(out) != 0 && error == 0) error = errno;
  if (error == 0 && ::renameat(to, temp.constData(), to, t.constData()) != 0) error = errno;
  // out keeps its number after the close and here only tells that a temporary file was made.
  if (error != 0 && out >= 0) ::unlinkat(to, temp.constData(), 0);
  ::close(in);
  if (to >= 0) ::close(to);
  return error == 0 ? Succeed() : Fail(error);
}

bool SetFileTimeNoFollow(const QString& path, const struct timespec& lastWrite) {
  QString name;
  const int fd = OpenParentNoFollow(path, &name);
  if (fd < 0) return false;
  struct timespec times[2];
  times[0].tv_sec = 0;
  // Leaves the access time as it is. With the flag below, a link gets the time itself, not the
  // file it points to.
  times[0].tv_nsec = UTIME_OMIT;
  times[1] = lastWrite;
  const int result = ::utimensat(fd, Native(name).constData(), times, AT_SYMLINK_NOFOLLOW);
  const int error = errno;
  ::close(fd);
  return result == 0 ? Succeed() : Fail(error);
}

// Adds O_NOFOLLOW to the caller's flags, so a link as the last part fails too. The mode matters
// only when the flags create a file. The caller closes the descriptor.
int OpenFileNoFollow(const QString& path, int flags, mode_t mode) {
  QString name;
  const int folder = OpenParentNoFollow(path, &name);
  if (folder < 0) return -1;
  const int fd = ::openat(folder, Native(name).constData(), flags | O_NOFOLLOW | O_CLOEXEC, mode);
  const int error = errno;
  ::close(folder);
  if (fd < 0) Fail(error);
  else Succeed();
  return fd;
}

int OpenPrivateFolder(const QString& folder, bool create, const std::vector<uid_t>& owners) {
  // Trailing slashes are cut because "name/" would make the system follow a link called "name" in
  // spite of O_NOFOLLOW.
  QString path = folder;
  while (path.size() > 1 && path.endsWith(u'/')) path.chop(1);
  if (!path.startsWith(u'/')) {
    Fail(ENOENT);
    return -1;
  }
  const QByteArray p = Native(path);
  // An existing folder is accepted here and has to pass the same checks as a new one.
  if (create && ::mkdir(p.constData(), 0700) != 0 && errno != EEXIST) {
    Fail(errno);
    return -1;
  }
  const int fd = ::open(p.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) {
    Fail(errno);
    return -1;
  }
  struct stat st {};
  // Asked of the open descriptor, not the path, so the folder checked is the one returned.
  const bool known = ::fstat(fd, &st) == 0;
  const bool owner = known && (st.st_uid == ::geteuid() ||
                               std::find(owners.begin(), owners.end(), st.st_uid) != owners.end());
  // Write permission for group or others is refused, even with the sticky bit: a 1777 folder fails
  // here though IsSafeParentFolder accepts it.
  if (!known || !S_ISDIR(st.st_mode) || !owner || (st.st_mode & (S_IWGRP | S_IWOTH)) != 0) {
    ::close(fd);
    Fail(EPERM);
    return -1;
  }
  Succeed();
  return fd;
}

// Checks each folder from "/" down to the given one, because whoever can write to a folder higher
// up could swap what lies below it.
bool IsSafeParentFolder(const QString& folder) {
  if (!folder.startsWith(u'/')) return Fail(ENOENT);
  const uid_t self = ::geteuid();
  const auto safe = [self](const struct stat& st) {
    if (!S_ISDIR(st.st_mode)) return Fail(ENOTDIR);
    if (st.st_uid != 0 && st.st_uid != self) return Fail(EPERM);
    // With the sticky bit users cannot rename or remove each other's entries, so 1777, the usual
    // mode of /tmp, passes and 0777 does not.
    if ((st.st_mode & (S_IWGRP | S_IWOTH)) != 0 && (st.st_mode & S_ISVTX) == 0) return Fail(EPERM);
    return true;
  };
  int fd = ::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return Fail(errno);
  struct stat st {};
  bool ok = ::fstat(fd, &st) == 0 ? safe(st) : Fail(errno);
  for (const QString& part : folder.split(u'/', Qt::SkipEmptyParts)) {
    if (!ok) break;
    if (part == QStringLiteral(".") || part == QStringLiteral("..")) {
      ok = Fail(EINVAL);
      break;
    }
    // Only the administrator's links are followed (OpenStep).
    const int next = OpenStep(fd, Native(part));
    const int error = errno;
    ::close(fd);
    // The previous descriptor is already closed, so a failed step leaves nothing to close.
    fd = next;
    if (fd < 0) return Fail(error);
    ok = ::fstat(fd, &st) == 0 ? safe(st) : Fail(errno);
  }
  ::close(fd);
  return ok ? Succeed() : false;
}

QString MakePrivateTempFolder(const QString& parent, const QString& prefix) {
  QString base = parent;
  while (base.size() > 1 && base.endsWith(u'/')) base.chop(1);
  if (base.isEmpty() || !IsSafeParentFolder(base)) return QString();
  // mkdtemp writes the chosen letters over the six X in this buffer, which is why the final name
  // is read back from it.
  QByteArray pattern = Native(base + u'/' + prefix + QStringLiteral("XXXXXX"));
  if (::mkdtemp(pattern.data()) == nullptr) {
    Fail(errno);
    return QString();
  }
  const QString made = FileNameFromNative(pattern);
  // Opened once only to have owner and permissions checked; the caller gets the path with a slash
  // at its end, or an empty string on failure.
  const int fd = OpenPrivateFolder(made, false);
  if (fd < 0) return QString();
  ::close(fd);
  return made + u'/';
}

// Puts a fresh copy of a program into the folder behind folderFd, then proves it by attributes and
// by a second reading. programFd, when given, receives a read-only descriptor that the caller
// closes, or -1 on any failure.
bool CopyIntoPrivateFolder(int folderFd, const QString& source, const QString& name, int* programFd) {
  if (programFd) *programFd = -1;
  if (folderFd < 0 || name.isEmpty() || name.contains(u'/')) return Fail(EINVAL);
  const QByteArray n = Native(name);
  // An earlier copy is removed first, since O_EXCL below insists on a new file.
  if (::unlinkat(folderFd, n.constData(), 0) != 0 && errno != ENOENT) return Fail(errno);
  const int in = ::open(Native(source).constData(), O_RDONLY | O_CLOEXEC);
  if (in < 0) return Fail(errno);
  struct stat from {};
  if (::fstat(in, &from) != 0 || !S_ISREG(from.st_mode)) {
    ::close(in);
    return Fail(EINVAL);
  }
  // Open for reading as well, so that the written bytes can be compared through this same
  // descriptor.
  const int out = ::openat(folderFd, n.constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0700);
  if (out < 0) {
    const int error = errno;
    ::close(in);
    return Fail(error);
  }
  int error = 0;
  std::vector<char> buffer(kCopyBuffer);
  std::vector<char> again(kCopyBuffer);
  for (;;) {
    ssize_t got = 0;
    if (!ReadAll(in, buffer.data(), buffer.size(), &got)) {
      error = errno;
      break;
    }
    if (got == 0) break;
    if (!WriteAll(out, buffer.data(), static_cast<size_t>(got))) {
      error = errno;
      break;
    }
  }
  // The copy must be this user's, unchangeable by others, and the source's
  // bytes exactly.
  struct stat to {};
  if (error == 0 && ::fchmod(out, 0700) != 0) error = errno;
  if (error == 0 && ::fstat(out, &to) != 0) error = errno;
  // The size is compared with the one taken before copying, so a source that grew or shrank
  // meanwhile is refused. A link count of 1 rules out a second name for the file.
  if (error == 0 && (!S_ISREG(to.st_mode) || to.st_uid != ::geteuid() || (to.st_mode & 07777) != 0700 ||
                     to.st_size != from.st_size || to.st_nlink != 1))
    error = EPERM;
  // Both files are read again from offset 0 in blocks of up to 65536 bytes; for 70000 bytes that
  // is 65536 and then 4464.
  for (off_t at = 0; error == 0 && at < to.st_size;) {
    const size_t n2 = static_cast<size_t>(std::min<off_t>(static_cast<off_t>(kCopyBuffer), to.st_size - at));
    if (!PreadAll(in, buffer.data(), n2, at) || !PreadAll(out, again.data(), n2, at))
      error = EIO;
    else if (std::memcmp(buffer.data(), again.data(), n2) != 0)
      error = EIO;
    at += static_cast<off_t>(n2);
  }
  ::close(in);
  if (::close(out) != 0 && error == 0) error = errno;
  // The checked file itself, opened again for reading only (a program open
  // for writing does not start); only this user can change the folder, so
  // the name still holds it, which the file's identity confirms.
  int program = -1;
  // Device and inode number together identify a file, so a match shows that the name still leads
  // to the copy just compared.
  if (error == 0 && programFd) {
    program = ::openat(folderFd, n.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    struct stat again {};
    if (program < 0)
      error = errno;
    else if (::fstat(program, &again) != 0 || again.st_dev != to.st_dev || again.st_ino != to.st_ino)
      error = EPERM;
  }
  if (error != 0) {
    if (program >= 0) ::close(program);
    ::unlinkat(folderFd, n.constData(), 0);
    return Fail(error);
  }
  if (programFd) *programFd = program;
  return Succeed();
}

// Names the open file itself, whatever its name now leads to. The path works only while this
// process keeps the descriptor open; the explicit process id keeps it meaning the same in a child,
// where "self" would be the child.
QString DescriptorProgramPath(int fd) {
  return QStringLiteral("/proc/%1/fd/%2").arg(::getpid()).arg(fd);
}

// Replaces a file's whole content through a temporary file and a rename. It walks the path itself
// instead of using OpenParentNoFollow, so that a missing folder can be made under the descriptor
// already held.
bool ReplaceFileNoFollow(const QString& path, const QByteArray& bytes, bool makeFolders) {
  if (!path.startsWith(u'/')) return Fail(ENOENT);
  QStringList parts = path.split(u'/', Qt::SkipEmptyParts);
  if (parts.isEmpty()) return Fail(EISDIR);
  const QByteArray name = Native(parts.takeLast());
  if (name == "." || name == "..") return Fail(EINVAL);
  int fd = ::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return Fail(errno);
  for (const QString& part : parts) {
    const QByteArray p = Native(part);
    if (p == "." || p == "..") {
      ::close(fd);
      return Fail(EINVAL);
    }
    int next = OpenStep(fd, p);
    if (next < 0 && errno == ENOENT && makeFolders) {
      if (::mkdirat(fd, p.constData(), 0777) != 0 && errno != EEXIST) {
        const int error = errno;
        ::close(fd);
        return Fail(error);
      }
      // Opened through OpenStep again even after mkdirat: if the entry came from someone else in
      // between, a user's link or a plain file still fails.
      next = OpenStep(fd, p);
    }
    const int error = errno;
    ::close(fd);
    if (next < 0) return Fail(error);
    fd = next;
  }
  // The folder is this user's: nothing is made in another one's.
  struct stat folder {};
  if (::fstat(fd, &folder) != 0 || !S_ISDIR(folder.st_mode) || folder.st_uid != ::geteuid()) {
    ::close(fd);
    return Fail(EPERM);
  }
  // For a new file, reduced by the umask at creation; an existing file's own bits replace it
  // below.
  mode_t mode = 0666;
  int lock = -1;
  struct stat old {};
  if (::fstatat(fd, name.constData(), &old, AT_SYMLINK_NOFOLLOW) == 0) {
    int error = 0;
    if (S_ISLNK(old.st_mode))
      error = ELOOP;
    else if (S_ISDIR(old.st_mode))
      error = EISDIR;
    else if (!S_ISREG(old.st_mode))
      error = EINVAL;
    else if ((old.st_mode & S_IWUSR) == 0)
      error = EACCES;
    if (error == 0) {
      // Held by another program: left to it.
      lock = ::openat(fd, name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
      // The lock is tried without waiting, so a file locked by another program gives EBUSY at
      // once. It is held until after the rename.
      if (lock < 0)
        error = errno;
      else if (::flock(lock, LOCK_EX | LOCK_NB) != 0)
        error = errno == EWOULDBLOCK ? EBUSY : errno;
    }
    if (error != 0) {
      if (lock >= 0) ::close(lock);
      ::close(fd);
      return Fail(error);
    }
    mode = old.st_mode & 07777;
  } else if (errno != ENOENT) {
    const int error = errno;
    ::close(fd);
    return Fail(error);
  }
  QByteArray temp;
  int out = -1;
  for (int attempt = 0; attempt < 100 && out < 0; ++attempt) {
    temp = '.' + name + ".zpx-new-" + QByteArray::number(::getpid()) + '-' + QByteArray::number(attempt);
    out = ::openat(fd, temp.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
    if (out < 0 && errno != EEXIST) break;
  }
  // After 100 taken names errno is still EEXIST, which becomes the error reported.
  int error = out < 0 ? errno : 0;
  // A held lock means there was an old file: its exact mode is set again, as the umask may have
  // removed bits at creation.
  if (error == 0 && lock >= 0 && ::fchmod(out, mode) != 0) error = errno;
  if (error == 0 && !WriteAll(out, bytes.constData(), static_cast<size_t>(bytes.size()))) error = errno;
  // The data reaches the disk before the rename, so a crash should not leave the name on a file
  // whose content was never stored.
  if (error == 0 && ::fdatasync(out) != 0) error = errno;
  if (out >= 0 && ::close(out) != 0 && error == 0) error = errno;
  // The new file takes the name's place: a link put there meanwhile is
  // replaced as a link, never followed.
  if (error == 0 && ::renameat(fd, temp.constData(), fd, name.constData()) != 0) error = errno;
  if (error != 0 && out >= 0) ::unlinkat(fd, temp.constData(), 0);
  // Closing the descriptor also releases the lock.
  if (lock >= 0) ::close(lock);
  ::close(fd);
  return error == 0 ? Succeed() : Fail(error);
}
