/*
 * Wraps the system calls for listing folders, telling entry kinds apart, and copying, moving and
 * replacing files. Paths become native bytes on the way into a call, and entry names become
 * QStrings on the way out. Copies and replacements build the new content under a temporary name
 * beside the target and put it in place by renaming. TFileReplacement expects Begin, then Write,
 * then Commit, and every way out of it passes through Abort. The state kept for the whole process
 * is a counter for temporary names and a locked record of folders already swept.
 */
#include "platform/file_system.h"

#include <QFile>

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <mutex>
#include <set>
#include <tuple>
#include <vector>

#include "platform/native_file_names.h"
#include "platform/readable_file.h"

namespace {

QByteArray Native(const QString& path) { return NativeFileName(path); }

QChar Folded(QChar c) { return c.toCaseFolded(); }

// Each '*' first matches nothing and takes one more character whenever the rest fails. For "a*c"
// and "abcc" the star starts empty, skips 'b', matches the first 'c' with a character left over,
// and goes back to hold "bc". Remembering the last star is enough, since lengthening an earlier
// one cannot help once a later one is reached.
bool MatchFrom(const QString& p, qsizetype pi, const QString& n, qsizetype ni) {
  // Iterative matcher with one back-tracking point for the last '*'.
  qsizetype starP = -1, starN = 0;
  while (ni < n.size()) {
    // The star is tested before the literal comparison; otherwise a name that itself contains '*'
    // would match it as one plain character.
    if (pi < p.size() && p[pi] == u'*') {
      starP = pi++;
      starN = ni;
    } else if (pi < p.size() && (p[pi] == u'?' || Folded(p[pi]) == Folded(n[ni]))) {
      ++pi;
      ++ni;
    } else if (starP >= 0) {
      pi = starP + 1;
      ni = ++starN;
    } else {
      return false;
    }
  }
  while (pi < p.size() && p[pi] == u'*') ++pi;
  // The whole pattern must be used up: "ab?" fails on "ab" because the '?' is left over.
  return pi == p.size();
}

// Link can come out only when st was filled without following links.
TDirEntryKind KindFromStat(const struct stat& st) {
  if (S_ISDIR(st.st_mode)) return TDirEntryKind::Folder;
  if (S_ISREG(st.st_mode)) return TDirEntryKind::File;
  if (S_ISLNK(st.st_mode)) return TDirEntryKind::Link;
  return TDirEntryKind::Other;
}

// A link is told apart by what it points to.
TDirEntryKind ResolveLinkKind(int dirFd, const char* name) {
  // With flags of 0 the link is followed. A dangling link makes the call fail and stays a plain
  // Link.
  struct stat target {};
  if (fstatat(dirFd, name, &target, 0) == 0 && S_ISDIR(target.st_mode))
    return TDirEntryKind::LinkToFolder;
  return TDirEntryKind::Link;
}

// The entry itself is examined first and followed only when it is a link, so Folder means a real
// directory. On failure *kind is not written.
bool KindAt(int dirFd, const char* name, TDirEntryKind* kind) {
  struct stat st {};
  if (fstatat(dirFd, name, &st, AT_SYMLINK_NOFOLLOW) != 0) return false;
  *kind = KindFromStat(st);
  if (*kind == TDirEntryKind::Link) *kind = ResolveLinkKind(dirFd, name);
  return true;
}

// The result can be opened as a folder in every case: "a.txt" gives ".", "/a.txt" gives "/",
// "dir/a.txt" gives "dir".
QString FolderOf(const QString& path) {
  const qsizetype slash = path.lastIndexOf(u'/');
  if (slash < 0) return QStringLiteral(".");
  if (slash == 0) return QStringLiteral("/");
  return path.left(slash);
}

QString NameOf(const QString& path) {
  const qsizetype slash = path.lastIndexOf(u'/');
  return slash < 0 ? path : path.mid(slash + 1);
}

// Tells apart temporary names made by one process, whose id is also in the name. It is atomic so
// that threads draw different numbers.
std::atomic<unsigned> gTempCounter{0};

// The part of a temporary name that comes from the target's name: the
// whole name while ".<name><tail>" fits a folder entry (NAME_MAX bytes),
// otherwise its beginning, cut before a UTF-8 sequence, so that a name of
// any legal length can still be replaced through a file beside it.
QByteArray TempStem(const QString& path, qsizetype tailBytes) {
  const QByteArray name = Native(NameOf(path));
  // The 1 is the leading dot. With a NAME_MAX of 255 and a tail of 24 bytes, 230 bytes are left
  // for the name.
  const qsizetype room = NAME_MAX - 1 - tailBytes;
  if (name.size() <= room) return name;
  // name[cut] is the first byte dropped. While it is a continuation byte (binary 10xxxxxx) the cut
  // lies inside a character and moves back: with a three-byte character at 229 to 231, cut goes
  // from 230 to 229 and the whole character is left out.
  qsizetype cut = room;
  while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) --cut;
  return name.left(cut);
}

// The longest tail a temporary name gets: ".tmp-", a process id, '-' and
// eight hex digits.
constexpr qsizetype kLongestTempTail = 5 + 10 + 1 + 8;

// Removes the temporary files saves left in the folder when their process
// was killed before the rename: ".<name>.tmp-<pid>-<hex>" whose process is
// gone.
// A save in progress elsewhere keeps its file (its process is alive). Only
// regular files of this user are removed; the folder is the open `folderFd`.
// Saves made those names before they took the fixed ones of TSaveTempFile,
// so no save of this program adds one: each folder is looked through once
// in a process, for every target in it, instead of listing a folder of
// thousands of files at each write.
void RemoveOrphanedTempsAt(int folderFd) {
  // A folder is known by its device, number and time of birth: a folder
  // removed and made anew may get the number of the old one.
  // The record outlives every other object of the process: the settings are
  // written by a destructor at the program's end, after objects made here
  // during the session would already be gone.
  struct TSwept {
    std::mutex lock;
    std::set<std::tuple<dev_t, ino_t, int64_t, uint32_t>> folders;
  };
  static TSwept& record = *new TSwept;
  std::mutex& sweptLock = record.lock;
  std::set<std::tuple<dev_t, ino_t, int64_t, uint32_t>>& swept = record.folders;
  struct statx folder {};
  // AT_EMPTY_PATH asks about the open descriptor itself, so no path is looked up again. A failure
  // skips the sweep without recording the folder.
  if (statx(folderFd, "", AT_EMPTY_PATH, STATX_INO | STATX_BTIME, &folder) != 0) return;
  // Some file systems report no time of birth; zeros take its place then, and device and inode
  // alone identify the folder.
  const bool born = folder.stx_mask & STATX_BTIME;
  {
    // The folder is recorded before it is listed, so two threads cannot both sweep it, and the
    // lock is released before the slow reading starts.
    const std::lock_guard<std::mutex> guard(sweptLock);
    if (!swept
             .insert({makedev(folder.stx_dev_major, folder.stx_dev_minor), folder.stx_ino,
                      born ? folder.stx_btime.tv_sec : 0, born ? folder.stx_btime.tv_nsec : 0})
             .second)
      return;
  }
  const QByteArray stemEnd = ".tmp-";
  // A fresh open is needed because closedir closes the descriptor given to fdopendir, while
  // folderFd stays the caller's.
  const int listFd = openat(folderFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (listFd < 0) return;
  DIR* dir = fdopendir(listFd);
  if (!dir) {
    close(listFd);
    return;
  }
  // Names are gathered first and removed after closedir, so the folder is not changed by this loop
  // while it is being read.
  std::vector<QByteArray> orphans;
  while (const dirent* entry = readdir(dir)) {
    const char* name = entry->d_name;
    if (name[0] != '.') continue;
    // ".<stem>.tmp-<pid>-<hex>": the last ".tmp-" of the name.
    const char* mark = nullptr;
    // The target's own name may contain the mark: in ".a.tmp-b.tmp-123-0f" the process id follows
    // the second one.
    for (const char* at = std::strstr(name + 1, stemEnd.constData()); at;
         at = std::strstr(at + 1, stemEnd.constData()))
      mark = at;
    if (!mark || mark == name + 1) continue;
    const char* digits = mark + stemEnd.size();
    char* after = nullptr;
    errno = 0;
    const long pid = std::strtol(digits, &after, 10);
    // errno catches numbers too large for a long. The range test matters for the kill below, where
    // zero and negative numbers stand for groups of processes instead of one.
    if (errno != 0 || after == digits || *after != '-' || pid <= 0 || pid > INT_MAX) continue;
    // Signal 0 is not delivered and merely asks whether the process exists. Any error but ESRCH,
    // such as EPERM for another user's process, does not show that it is gone, so the file is
    // kept.
    if (kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH) continue;
    orphans.push_back(name);
  }
  closedir(dir);
  for (const QByteArray& orphan : orphans) {
    struct stat st {};
    // Without following links, a link under such a name fails the S_ISREG test and is left alone.
    if (fstatat(folderFd, orphan.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode) &&
        st.st_uid == geteuid())
      unlinkat(folderFd, orphan.constData(), 0);
  }
}

// One write may take fewer bytes than asked, so the rest is offered again. A result of zero counts
// as failure, which keeps the loop from running forever; a size of zero succeeds without any call.
bool WriteAll(int fd, const char* data, size_t size) {
  while (size > 0) {
    const long n = WriteOnce(fd, data, size);
    if (n <= 0) return false;
    data += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

// lstat keeps a link to a folder from counting as a folder, since a rename replaces the link
// itself.
bool TargetIsFolder(const QString& path) {
  struct stat st {};
  return lstat(Native(path).constData(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Renames `temp` to `target`; with `replace` false an existing target stays
// and the rename fails.
bool PlaceTemp(const QString& temp, const QString& target, bool replace) {
  const QByteArray t = Native(temp), g = Native(target);
  if (replace) return rename(t.constData(), g.constData()) == 0;
  // The kernel checks for the name and renames in one step, so a target created by another program
  // just before is not overwritten.
  if (renameat2(AT_FDCWD, t.constData(), AT_FDCWD, g.constData(), RENAME_NOREPLACE) == 0) return true;
  // These two errors mean that the flag is not supported. Others, such as EEXIST, are final.
  if (errno != EINVAL && errno != ENOSYS) return false;
  // File systems without RENAME_NOREPLACE: a hard link fails on an existing name.
  if (link(t.constData(), g.constData()) != 0) return false;
  // After link both names lead to the same file; dropping the temporary one completes the move.
  unlink(t.constData());
  return true;
}

// The copy is made new beside the target (TSaveTempFile: never through a
// link, what a killed copy left goes first) and renamed over it.
bool CopyRegularFile(const QString& source, const struct stat& st, const QString& target, bool overwrite) {
  const int in = open(Native(source).constData(), O_RDONLY | O_CLOEXEC);
  if (in < 0) return false;
  TSaveTempFile temp;
  if (!temp.Create(target)) {
    close(in);
    return false;
  }
  const int out = temp.Fd();
  bool ok = true;
  std::vector<char> buffer(256 * 1024);
  for (;;) {
    const long n = ReadOnce(in, buffer.data(), buffer.size());
    // A negative count is a read error and fails the copy, so a shortened file is not put in
    // place. Zero is the normal end.
    if (n < 0) ok = false;
    if (n <= 0) break;
    if (!WriteAll(out, buffer.data(), static_cast<size_t>(n))) {
      ok = false;
      break;
    }
  }
  close(in);
  if (ok) {
    // Mode and times are set after the last write, which would move the modification time again,
    // and before the rename, so the target appears with both. The mask keeps the plain permission
    // bits: a source of mode 04755 gives 0755.
    fchmod(out, st.st_mode & 0777);
    const struct timespec times[2] = {st.st_atim, st.st_mtim};
    futimens(out, times);
  }
  return ok && temp.PlaceOverTarget(overwrite);
}

bool CopyLink(const QString& source, const QString& target, bool overwrite) {
  std::vector<char> text(PATH_MAX + 1);
  // readlink adds no terminating zero, so one byte of the buffer is held back for it.
  const ssize_t n = readlink(Native(source).constData(), text.data(), text.size() - 1);
  if (n < 0) return false;
  text[static_cast<size_t>(n)] = 0;
  for (int attempt = 0; attempt < 100; ++attempt) {
    // ".lnk-" is as long as the ".tmp-" counted in kLongestTempTail, so the name still fits a
    // folder entry. For target "note", process 1234 and counter 2 it is ".note.lnk-1234-2".
    const QString temp = FileNameFromNative(Native(FolderOf(target)) + "/." +
                                            TempStem(target, kLongestTempTail) + ".lnk-" +
                                            QByteArray::number(getpid()) + '-' +
                                            QByteArray::number(gTempCounter.fetch_add(1), 16));
    if (symlink(text.data(), Native(temp).constData()) != 0) {
      // symlink never replaces an existing entry. A taken name is passed over by drawing the next
      // counter value, for at most 100 attempts.
      if (errno == EEXIST) continue;
      return false;
    }
    if (PlaceTemp(temp, target, overwrite)) return true;
    unlink(Native(temp).constData());
    return false;
  }
  return false;
}

}  // namespace

bool HasSearchWildcards(const QString& pattern) {
  return pattern.contains(u'*') || pattern.contains(u'?');
}

// The pattern is tried as it stands, then without its last two characters: "*.*" becomes "*" and
// so accepts a name with no dot.
bool MatchSearchWildcard(const QString& pattern, const QString& name) {
  if (MatchFrom(pattern, 0, name, 0)) return true;
  if (pattern.endsWith(u".*")) return MatchFrom(pattern.left(pattern.size() - 2), 0, name, 0);
  return false;
}

void SplitSearchPattern(const QString& pattern, QString* folder, QString* namePattern) {
  const qsizetype slash = pattern.lastIndexOf(u'/');
  if (slash < 0) {
    if (folder) folder->clear();
    if (namePattern) *namePattern = pattern;
    return;
  }
  if (folder) *folder = slash == 0 ? QStringLiteral("/") : pattern.left(slash);
  if (namePattern) *namePattern = pattern.mid(slash + 1);
}

bool ForEachDirEntry(const QString& folder, const QString& namePattern,
                     const std::function<void(const QString& name, TDirEntryKind kind)>& visit) {
  const QByteArray dirName = Native(folder.isEmpty() ? QStringLiteral(".") : folder);
  if (namePattern.isEmpty()) return false;
  // A plain name costs one lookup instead of a listing. Letter case is then decided by the file
  // system, whereas the wildcard branch ignores it.
  if (!HasSearchWildcards(namePattern)) {
    if (namePattern == u"." || namePattern == u"..") return false;
    const int dirFd = open(dirName.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd < 0) return false;
    TDirEntryKind kind;
    const bool found = KindAt(dirFd, Native(namePattern).constData(), &kind);
    close(dirFd);
    if (found && visit) visit(namePattern, kind);
    // A missing entry still gives true, because the result tells whether the folder could be read
    // and not whether anything matched.
    return true;
  }
  DIR* dir = opendir(dirName.constData());
  if (!dir) return false;
  // This descriptor belongs to dir and is closed by closedir, so it must not be closed separately.
  const int dirFd = dirfd(dir);
  while (struct dirent* e = readdir(dir)) {
    if (strcmp(e->d_name, ".") == 0 || strcmp(e->d_name, "..") == 0) continue;
    const QString name = FileNameFromNative(e->d_name);
    if (!MatchSearchWildcard(namePattern, name)) continue;
    TDirEntryKind kind;
    switch (e->d_type) {
      case DT_DIR: kind = TDirEntryKind::Folder; break;
      case DT_REG: kind = TDirEntryKind::File; break;
      case DT_LNK: kind = ResolveLinkKind(dirFd, e->d_name); break;
      default:
        // Reached for fifos, sockets and devices, and for file systems that report no type. An
        // entry removed since readdir fails here, and the continue moves the outer loop on to the
        // next one.
        if (!KindAt(dirFd, e->d_name, &kind)) continue;
    }
    if (visit) visit(name, kind);
  }
  closedir(dir);
  return true;
}

bool GetEntryKind(const QString& path, TDirEntryKind* kind) {
  if (path.isEmpty()) return false;
  TDirEntryKind k;
  if (!KindAt(AT_FDCWD, Native(path).constData(), &k)) return false;
  if (kind) *kind = k;
  return true;
}

bool EntryExists(const QString& path) { return GetEntryKind(path, nullptr); }

bool IsFolderPath(const QString& path) {
  struct stat st {};
  return !path.isEmpty() && stat(Native(path).constData(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool IsFilePath(const QString& path) {
  struct stat st {};
  return !path.isEmpty() && stat(Native(path).constData(), &st) == 0 && !S_ISDIR(st.st_mode);
}

// For "a/b/c" the folders "a", "a/b" and "a/b/c" are made in turn. Counting from 1 passes over the
// leading slash of an absolute path.
bool MakeFolderPath(const QString& path) {
  if (path.isEmpty()) return false;
  if (IsFolderPath(path)) return true;
  // Create from the top down; existing parts are passed over.
  for (qsizetype pos = 1; pos <= path.size(); ++pos) {
    if (pos < path.size() && path[pos] != u'/') continue;
    const QString part = path.left(pos);
    // Doubled and trailing slashes give no new part: in "a//b" the prefix "a/" is skipped.
    if (part.endsWith(u'/')) continue;
    if (mkdir(Native(part).constData(), 0777) != 0 && errno != EEXIST) return false;
  }
  // EEXIST is also what mkdir gives when a file holds the name, so this last test decides the
  // result.
  return IsFolderPath(path);
}

bool MakeNewFolder(const QString& path) {
  return !path.isEmpty() && mkdir(Native(path).constData(), 0777) == 0;
}

bool RemoveEmptyFolder(const QString& path) {
  return !path.isEmpty() && rmdir(Native(path).constData()) == 0;  // a link gives ENOTDIR
}

bool RemoveFileEntry(const QString& path) {
  return !path.isEmpty() && unlink(Native(path).constData()) == 0;  // a folder gives EISDIR
}

bool IsReadOnlyTarget(const QString& path) {
  struct stat st {};
  return !path.isEmpty() && stat(Native(path).constData(), &st) == 0 && !S_ISDIR(st.st_mode) &&
         !(st.st_mode & S_IWUSR);
}

bool MoveFileEntry(const QString& source, const QString& target) {
  if (source.isEmpty() || target.isEmpty() || TargetIsFolder(target) || IsReadOnlyTarget(target))
    return false;
  const QByteArray s = Native(source), t = Native(target);
  if (rename(s.constData(), t.constData()) == 0) return true;
  // EXDEV means that source and target lie on different file systems, the one case in which a copy
  // takes the place of the rename.
  if (errno != EXDEV) return false;
  TDirEntryKind kind;
  if (!GetEntryKind(source, &kind) || kind == TDirEntryKind::Folder || kind == TDirEntryKind::Other)
    return false;
  if (!CopyFileEntry(source, target, true)) return false;
  // The source is removed only after the copy is in place. If this fails, both entries exist and
  // the result is false.
  return unlink(s.constData()) == 0;
}

bool CopyFileEntry(const QString& source, const QString& target, bool overwrite) {
  if (source.isEmpty() || target.isEmpty()) return false;
  struct stat st {};
  // lstat describes a link itself, which sends it to CopyLink instead of copying the file it leads
  // to.
  if (lstat(Native(source).constData(), &st) != 0) return false;
  if (EntryExists(target)) {
    if (!overwrite || TargetIsFolder(target) || IsReadOnlyTarget(target)) return false;
  }
  if (S_ISREG(st.st_mode)) return CopyRegularFile(source, st, target, overwrite);
  if (S_ISLNK(st.st_mode)) return CopyLink(source, target, overwrite);
  return false;
}

bool GetOwnerWritable(const QString& path, bool* writable) {
  struct stat st {};
  if (path.isEmpty() || stat(Native(path).constData(), &st) != 0) return false;
  if (writable) *writable = (st.st_mode & S_IWUSR) != 0;
  return true;
}

bool SetOwnerWritable(const QString& path, bool writable) {
  struct stat st {};
  const QByteArray p = Native(path);
  if (path.isEmpty() || stat(p.constData(), &st) != 0) return false;
  // Only one bit changes: 0644 becomes 0444 when writable is false. The mask in the chmod call
  // removes the file-type bits that st_mode also carries.
  const mode_t mode = writable ? (st.st_mode | S_IWUSR) : (st.st_mode & ~S_IWUSR);
  return chmod(p.constData(), mode & 07777) == 0;
}

bool MayChangeFolder(const QString& folder) {
  return !folder.isEmpty() && faccessat(AT_FDCWD, Native(folder).constData(), W_OK | X_OK, AT_EACCESS) == 0;
}

bool FileDescriptorWriteTime(int fd, FILETIME* time) {
  struct stat st {};
  if (fd < 0 || fstat(fd, &st) != 0) return false;
  if (time) *time = FileTimeFromTimespec(st.st_mtim);
  return true;
}

// The lock belongs to the open description, so a second open of the same file is refused even
// within this process.
bool TryLockExclusive(int fd) { return fd >= 0 && flock(fd, LOCK_EX | LOCK_NB) == 0; }

// Only a regular file, opened without waiting (readable_file.h).
int OpenFileForReading(const QString& path) { return OpenReadableFile(path).Fd; }

// Negative values are ignored, so the result of a failed OpenFileForReading can be passed on
// unchecked.
void CloseFileDescriptor(int fd) {
  if (fd >= 0) close(fd);
}

bool ProbeCreateNewFile(const QString& path) {
  if (path.isEmpty()) return false;
  const QByteArray p = Native(path);
  // O_EXCL fails on any existing entry, a dangling link included, so the unlink below is reached
  // only after this call has made the file.
  const int fd = open(p.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
  if (fd < 0) return false;
  close(fd);
  unlink(p.constData());
  return true;
}

long ReadOnce(int fd, void* buffer, size_t size) {
  for (;;) {
    const ssize_t n = read(fd, buffer, size);
    if (n < 0 && errno == EINTR) continue;
    return static_cast<long>(n);
  }
}

long WriteOnce(int fd, const void* buffer, size_t size) {
  for (;;) {
    const ssize_t n = write(fd, buffer, size);
    if (n < 0 && errno == EINTR) continue;
    return static_cast<long>(n);
  }
}

bool FileDescriptorSize(int fd, long long* size) {
  struct stat st {};
  if (fd < 0 || fstat(fd, &st) != 0) return false;
  if (size) *size = static_cast<long long>(st.st_size);
  return true;
}

TFileReplacement::~TFileReplacement() { Abort(); }

// Gives false so that callers can record the reason and return in one statement. Abort does not
// touch the reason, so it survives the cleanup.
bool TFileReplacement::Fail(TFileReplacementFailure failure, int error) {
  failure_ = failure;
  failureErrno_ = error;
  return false;
}

bool TFileReplacement::Begin(const QString& path, TTargetLink link) {
  // Beginning again on the same object gives up a replacement still in progress.
  Abort();
  failure_ = TFileReplacementFailure::None;
  failureErrno_ = 0;
  if (path.isEmpty()) return Fail(TFileReplacementFailure::NoName);
  target_ = path;
  struct stat seen {};
  if (link == TTargetLink::FollowOwn && lstat(Native(path).constData(), &seen) == 0 && S_ISLNK(seen.st_mode) &&
      (seen.st_uid == geteuid() || seen.st_uid == 0)) {
    // Replace the file the link leads to, so that the link survives.
    char resolved[PATH_MAX];
    // realpath fails for a dangling link. target_ then stays the link's own name, and the link is
    // replaced.
    if (realpath(Native(path).constData(), resolved)) target_ = FileNameFromNative(resolved);
  }
  if (!temp_.Create(target_)) {
    // errno is saved first, because the calls made by Abort may change it.
    const int error = errno;
    Abort();
    return Fail(error == EISDIR ? TFileReplacementFailure::Folder : TFileReplacementFailure::TempFile, error);
  }
  // The checks that follow go through the folder descriptor of the temporary file, so they concern
  // the folder the new file was made in even if the path leads elsewhere by now.
  const int folder = temp_.FolderFd();
  const char* name = temp_.TargetName().constData();
  struct stat st {};
  // Zero stands for no regular file under the name. An existing one gets past the read-only check
  // only with its owner write bit set, so its mode cannot be zero.
  mode_t mode = 0;
  // The entry itself, never what a link there leads to: a link is replaced.
  if (fstatat(folder, name, &st, AT_SYMLINK_NOFOLLOW) == 0) {
    if (S_ISDIR(st.st_mode)) {
      Abort();
      return Fail(TFileReplacementFailure::Folder, EISDIR);
    }
    if (S_ISREG(st.st_mode)) {
      // Read-only whoever runs the program (root included).
      if (!(st.st_mode & S_IWUSR)) {
        Abort();
        return Fail(TFileReplacementFailure::ReadOnly, EACCES);
      }
      // O_NONBLOCK keeps the open from waiting should the entry have become a fifo since it was
      // examined.
      lockFd_ = openat(folder, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
      // The descriptor stays open after Begin, so the lock is held while the new content is
      // written and ends when Abort closes it.
      if (lockFd_ >= 0 && flock(lockFd_, LOCK_EX | LOCK_NB) != 0) {
        Abort();
        return Fail(TFileReplacementFailure::Locked, EWOULDBLOCK);  // held by another program
      }
      mode = st.st_mode & 0777;
    }
  }
  RemoveOrphanedTempsAt(folder);
  // fchmod is not subject to the file mode mask, so the old permission bits carry over exactly.
  if (mode != 0) fchmod(temp_.Fd(), mode);
  failed_ = false;
  return true;
}

// A failure is remembered: later writes are refused and Commit gives false, so a caller may write
// in several pieces and check Commit alone.
bool TFileReplacement::Write(const void* data, size_t size) {
  if (temp_.Fd() < 0 || failed_) return false;
  if (!WriteAll(temp_.Fd(), static_cast<const char*>(data), size)) {
    failed_ = true;
    Fail(TFileReplacementFailure::Write, errno);
  }
  return !failed_;
}

bool TFileReplacement::Commit() {
  if (temp_.Fd() < 0 || failed_) {
    Abort();
    return false;
  }
  // The data must reach the disk before the rename; otherwise a crash could leave the target's
  // name on a file with missing contents.
  bool ok = fsync(temp_.Fd()) == 0;
  int error = ok ? 0 : errno;
  // The rename replaces the entry of the target's name, a link as a link.
  if (ok) {
    ok = temp_.PlaceOverTarget();
    if (!ok) error = errno;
  }
  // Runs after success as well, to release the lock. The error was saved above because closing may
  // change errno.
  Abort();
  if (!ok) Fail(TFileReplacementFailure::Commit, error);
  return ok;
}

void TFileReplacement::Abort() {
  temp_.Drop();
  if (lockFd_ >= 0) close(lockFd_);
  // Resetting the number makes repeated calls harmless: a second close could hit a descriptor
  // opened for something else meanwhile.
  lockFd_ = -1;
  failed_ = false;
}

bool ReplaceWholeFile(const QString& path, const QByteArray& bytes) {
  TFileReplacement file;
  // The chain stops at the first step that fails, and the destructor of file then cleans up.
  return file.Begin(path, TTargetLink::Replace) && file.Write(bytes.constData(), size_t(bytes.size())) &&
         file.Commit();
}

QString OpenToOthersReason(const QString& path) {
  if (path.isEmpty()) return QStringLiteral("it has no name");
  const QByteArray native = Native(path);
  struct stat st {};
  if (lstat(native.constData(), &st) != 0) return QString::fromLocal8Bit(std::strerror(errno));
  if (S_ISLNK(st.st_mode)) {
    if (st.st_uid != geteuid() && st.st_uid != 0)
      return QStringLiteral("it is a symbolic link of another user (%1)").arg(st.st_uid);
    // From here on st describes what the link leads to, so the owner and mode tests below judge
    // the target.
    if (stat(native.constData(), &st) != 0) return QString::fromLocal8Bit(std::strerror(errno));
  }
  const bool folder = S_ISDIR(st.st_mode);
  // Stricter than the test for links: an entry owned by the administrator is reported too, unless
  // the program runs as that user.
  if (st.st_uid != geteuid()) return QStringLiteral("it belongs to another user (%1)").arg(st.st_uid);
  // The mode is shown as at least four octal digits: 0664 appears as "0664", and a shared folder
  // with the sticky bit as "1777".
  if (st.st_mode & (S_IWGRP | S_IWOTH))
    return (folder ? QStringLiteral("other users may write into it (mode %1)")
                   : QStringLiteral("other users may write it (mode %1)"))
        .arg(QString::number(st.st_mode & 07777, 8).rightJustified(4, u'0'));
  return QString();
}

bool AppendToFileNoFollow(const QString& path, const QByteArray& bytes) {
  if (path.isEmpty()) return false;
  const int folder = OpenSaveFolder(Native(FolderOf(path)));
  if (folder < 0) return false;
  // O_APPEND makes every write go to the end of the file at that moment, even when other programs
  // append to it too.
  const int fd = openat(folder, Native(NameOf(path)).constData(),
                        O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
  close(folder);
  if (fd < 0) return false;
  struct stat st {};
  // The type is checked on the open descriptor before the first byte goes out, so a device or fifo
  // under the name receives nothing.
  bool ok = fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && WriteAll(fd, bytes.constData(), size_t(bytes.size()));
  // close can report a write error that was delayed, as on network file systems.
  if (close(fd) != 0) ok = false;
  return ok;
}

TFolderHandle::~TFolderHandle() { Close(); }

bool TFolderHandle::Open(const QString& path) {
  Close();
  if (path.isEmpty()) return false;
  fd_ = open(Native(path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  return fd_ >= 0;
}

// parent must be a different handle: Close runs first, so passing this handle itself gives false.
bool TFolderHandle::OpenChild(const TFolderHandle& parent, const QString& name) {
  Close();
  if (parent.fd_ < 0 || name.isEmpty()) return false;
  fd_ = openat(parent.fd_, Native(name).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  return fd_ >= 0;
}

void TFolderHandle::Close() {
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
}

bool TFolderHandle::List(const std::function<void(const QString& name, TDirEntryKind kind)>& visit) const {
  if (fd_ < 0) return false;
  // closedir closes the descriptor it works on, so the listing gets a duplicate and fd_ stays
  // usable.
  const int copy = fcntl(fd_, F_DUPFD_CLOEXEC, 0);
  if (copy < 0) return false;
  DIR* dir = fdopendir(copy);
  if (!dir) {
    close(copy);
    return false;
  }
  // The duplicate shares its read position with fd_, so without this a second List would start
  // where the first ended. For the same reason visit must not call List on this handle.
  rewinddir(dir);
  while (struct dirent* e = readdir(dir)) {
    if (strcmp(e->d_name, ".") == 0 || strcmp(e->d_name, "..") == 0) continue;
    TDirEntryKind kind;
    switch (e->d_type) {
      case DT_DIR: kind = TDirEntryKind::Folder; break;
      case DT_REG: kind = TDirEntryKind::File; break;
      case DT_LNK: kind = ResolveLinkKind(fd_, e->d_name); break;
      default:
        if (!KindAt(fd_, e->d_name, &kind)) continue;
    }
    if (visit) visit(FileNameFromNative(e->d_name), kind);
  }
  closedir(dir);
  return true;
}

// Flags of 0 make unlinkat refuse folders. The name is looked up in the opened folder, even if
// that has been renamed since.
bool TFolderHandle::RemoveFile(const QString& name) const {
  return fd_ >= 0 && !name.isEmpty() && unlinkat(fd_, Native(name).constData(), 0) == 0;
}

bool TFolderHandle::RemoveFolder(const QString& name) const {
  // AT_REMOVEDIR gives the call the rules of rmdir: files, links and folders with entries are
  // refused.
  return fd_ >= 0 && !name.isEmpty() && unlinkat(fd_, Native(name).constData(), AT_REMOVEDIR) == 0;
}
