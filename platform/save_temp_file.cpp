#include "platform/save_temp_file.h"

#include "platform/native_file_names.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <vector>

namespace {

constexpr char kMarker[] = ".zpx-save-";
constexpr int kDigits = 8;
constexpr char kEnd[] = ".tmp";
// The leading dot, the marker, the digits and the end.
constexpr int kAddedLength = 1 + int(sizeof kMarker - 1) + kDigits + int(sizeof kEnd - 1);

bool IsHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); }

bool SameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// A regular file of this user, seen without following a link.
bool IsOwnRegularFile(const struct stat& st) { return S_ISREG(st.st_mode) && st.st_uid == geteuid(); }

// Removes the entry `name` of the folder when it is an unlocked regular
// file of this user; true when it was removed.
bool RemoveUnlockedOwnFile(int folderFd, const char* name) {
  struct stat seen {};
  if (fstatat(folderFd, name, &seen, AT_SYMLINK_NOFOLLOW) != 0 || !IsOwnRegularFile(seen)) return false;
  const int fd = openat(folderFd, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return false;
  bool removed = false;
  struct stat opened {};
  // A save that still runs holds its file locked; while the lock is taken
  // here, no save can take this file for its own.
  if (fstat(fd, &opened) == 0 && SameFile(opened, seen) && IsOwnRegularFile(opened) &&
      flock(fd, LOCK_EX | LOCK_NB) == 0) {
    struct stat now {};
    // Still the same file under that name: nothing was renamed there since.
    if (fstatat(folderFd, name, &now, AT_SYMLINK_NOFOLLOW) == 0 && SameFile(now, opened))
      removed = unlinkat(folderFd, name, 0) == 0;
  }
  close(fd);
  return removed;
}

QByteArray RandomDigits() {
  const quint32 n = QRandomGenerator::system()->generate();
  QByteArray digits = QByteArray::number(n, 16);
  return QByteArray(kDigits - digits.size(), '0') + digits;
}

}  // namespace

QByteArray SaveTempNamePrefix(const QByteArray& targetName) {
  qsizetype cut = targetName.size();
  constexpr qsizetype kRoom = NAME_MAX - kAddedLength;
  if (cut > kRoom) {
    cut = kRoom;
    // Never inside a UTF-8 sequence.
    while (cut > 0 && (static_cast<unsigned char>(targetName[cut]) & 0xC0) == 0x80) --cut;
  }
  return '.' + targetName.left(cut) + kMarker;
}

bool IsSaveTempName(const QByteArray& name, const QByteArray& targetName) {
  const QByteArray prefix = SaveTempNamePrefix(targetName);
  if (name.size() != prefix.size() + kDigits + qsizetype(sizeof kEnd - 1) || !name.startsWith(prefix) ||
      !name.endsWith(kEnd))
    return false;
  for (qsizetype i = prefix.size(); i < prefix.size() + kDigits; ++i)
    if (!IsHexDigit(name[i])) return false;
  return true;
}

int RemoveKilledSaveLeftovers(int folderFd, const QByteArray& targetName) {
  const int listFd = openat(folderFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (listFd < 0) return 0;
  DIR* dir = fdopendir(listFd);
  if (!dir) {
    close(listFd);
    return 0;
  }
  std::vector<QByteArray> candidates;
  while (const dirent* entry = readdir(dir)) {
    const QByteArray name(entry->d_name);
    if (IsSaveTempName(name, targetName)) candidates.push_back(name);
  }
  closedir(dir);
  int removed = 0;
  for (const QByteArray& name : candidates)
    if (RemoveUnlockedOwnFile(folderFd, name.constData())) ++removed;
  return removed;
}

namespace {

int OpenFolderAs(const QByteArray& folder, int follow) {
  int fd = open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC | follow);
  // A folder this user may write but not list still takes the save (its
  // leftovers cannot be looked for then).
  if (fd < 0 && errno == EACCES) fd = open(folder.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC | follow);
  return fd;
}

}  // namespace

int OpenSaveFolder(const QByteArray& folder) {
  const int fd = OpenFolderAs(folder, O_NOFOLLOW);
  if (fd >= 0 || (errno != ELOOP && errno != ENOTDIR)) return fd;
  const int error = errno;
  struct stat link {};
  if (lstat(folder.constData(), &link) != 0 || !S_ISLNK(link.st_mode)) {
    errno = error;
    return -1;
  }
  if (link.st_uid != geteuid() && link.st_uid != 0) {
    errno = ELOOP;
    return -1;
  }
  return OpenFolderAs(folder, 0);
}

TSaveTempFile::~TSaveTempFile() {
  Drop();
  if (folderFd_ >= 0) close(folderFd_);
}

namespace {

// A save names its file by the first of a few fixed numbers that is free,
// so that the leftovers of killed saves are found by looking up those few
// names instead of listing the folder: a folder that takes thousands of
// files (the tiles of a view port) would make every write cost as much as
// the folder holds.
constexpr int kSlots = 16;

QByteArray SlotDigits(int slot) {
  const QByteArray digits = QByteArray::number(slot, 16);
  return QByteArray(kDigits - digits.size(), '0') + digits;
}

}  // namespace

int RemoveKilledSaveLeftoversInSlots(int folderFd, const QByteArray& targetName) {
  const QByteArray prefix = SaveTempNamePrefix(targetName);
  int removed = 0;
  for (int slot = 0; slot < kSlots; ++slot)
    if (RemoveUnlockedOwnFile(folderFd, (prefix + SlotDigits(slot) + kEnd).constData())) ++removed;
  return removed;
}

bool TSaveTempFile::Create(const QString& target) {
  Drop();
  if (folderFd_ >= 0) close(folderFd_);
  folderFd_ = -1;
  const QFileInfo info(target);
  targetName_ = NativeFileName(info.fileName());
  if (targetName_.isEmpty()) {
    errno = EISDIR;
    return false;
  }
  const QByteArray folder = NativeFileName(info.absolutePath());
  folderFd_ = OpenSaveFolder(folder);
  if (folderFd_ < 0) return false;
  RemoveKilledSaveLeftoversInSlots(folderFd_, targetName_);
  const QByteArray prefix = SaveTempNamePrefix(targetName_);
  // Opens `name` as this save's file; false with errno EEXIST when the name
  // is taken, another error when no file can be made at all.
  auto take = [&](const QByteArray& name) {
    const int fd = openat(folderFd_, name.constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0) return false;
    // Between the creation and the lock another save's clean-up may have
    // taken the file for a leftover: then it is left to that one.
    struct stat opened {}, named {};
    if (flock(fd, LOCK_EX | LOCK_NB) == 0 && fstat(fd, &opened) == 0 &&
        fstatat(folderFd_, name.constData(), &named, AT_SYMLINK_NOFOLLOW) == 0 && SameFile(opened, named)) {
      fd_ = fd;
      tempName_ = name;
      return true;
    }
    close(fd);
    errno = EEXIST;
    return false;
  };
  for (int slot = 0; slot < kSlots; ++slot) {
    if (take(prefix + SlotDigits(slot) + kEnd)) return true;
    if (errno != EEXIST) return false;
  }
  // Every fixed name is held by a running save or by something that is not
  // a leftover: the folder is listed once for leftovers under other
  // numbers and the file takes a random one.
  RemoveKilledSaveLeftovers(folderFd_, targetName_);
  for (int attempt = 0; attempt < 100; ++attempt) {
    if (take(prefix + RandomDigits() + kEnd)) return true;
    if (errno != EEXIST) return false;
  }
  errno = EEXIST;
  return false;
}

namespace {

// Renames without replacing what is at `to`.
bool RenameNoReplace(int folderFd, const char* from, const char* to) {
  if (renameat2(folderFd, from, folderFd, to, RENAME_NOREPLACE) == 0) return true;
  if (errno != EINVAL && errno != ENOSYS) return false;
  // File systems without RENAME_NOREPLACE: a hard link fails on an existing name.
  if (linkat(folderFd, from, folderFd, to, 0) != 0) return false;
  unlinkat(folderFd, from, 0);
  return true;
}

}  // namespace

bool TSaveTempFile::PlaceOverTarget(bool replace) {
  if (fd_ < 0) {
    errno = EBADF;
    return false;
  }
  const bool placed =
      replace ? renameat(folderFd_, tempName_.constData(), folderFd_, targetName_.constData()) == 0
              : RenameNoReplace(folderFd_, tempName_.constData(), targetName_.constData());
  if (!placed) {
    const int error = errno;
    Drop();
    errno = error;
    return false;
  }
  tempName_.clear();
  const int fd = fd_;
  fd_ = -1;
  return close(fd) == 0;
}

void TSaveTempFile::Drop() {
  if (fd_ >= 0) {
    // Removed while still locked: no other save takes it meanwhile.
    if (!tempName_.isEmpty()) unlinkat(folderFd_, tempName_.constData(), 0);
    close(fd_);
    fd_ = -1;
  }
  tempName_.clear();
}
