#include "tools/copier/file_backup.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "tools/common/copier_leftovers.h"
#include "tools/common/tool_files.h"
#include "tools/copier/copier_paths.h"
#include "tools/copier/walked_folder.h"

namespace copier {

namespace {

bool BackupFail(int error) {
  SetToolLastError(static_cast<uint32_t>(error != 0 ? error : EIO));
  return false;
}

bool BackupSucceed() {
  SetToolLastError(0);
  return true;
}

}  // namespace

QString BackupNameOf(const QString& target, const QString* suffix) {
  if (suffix && !suffix->isEmpty()) return target + *suffix;
  return CopierBackupPath(target, ::getpid());
}

bool DeleteFileAt(int folderFd, const QString& name) {
  const QByteArray n = NativeName(name);
  struct stat st {};
  if (::fstatat(folderFd, n.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0) return BackupFail(errno);
  if (S_ISDIR(st.st_mode)) return BackupFail(EISDIR);
  if (S_ISREG(st.st_mode) && (st.st_mode & S_IWUSR) == 0) return BackupFail(EACCES);
  return ::unlinkat(folderFd, n.constData(), 0) == 0 ? BackupSucceed() : BackupFail(errno);
}

bool MakeBackupFileAt(int folderFd, const QString& name, const QString* suffix, QString* backupName) {
  if (backupName) backupName->clear();
  if (suffix && suffix->contains(u'/')) return BackupFail(EINVAL);
  const QByteArray from = NativeName(name);
  struct stat st {};
  if (name.isEmpty() || ::fstatat(folderFd, from.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0) return BackupFail(ENOENT);
  if (S_ISDIR(st.st_mode)) return BackupFail(ENOENT);
  const QString backup = BackupNameOf(name, suffix);
  if (backupName) *backupName = backup;
  const QByteArray to = NativeName(backup);
  struct stat older {};
  if (::fstatat(folderFd, to.constData(), &older, AT_SYMLINK_NOFOLLOW) == 0 && !DeleteFileAt(folderFd, backup))
    return false;
  if (::linkat(folderFd, from.constData(), folderFd, to.constData(), 0) == 0) return BackupSucceed();
  if (::renameat2(folderFd, from.constData(), folderFd, to.constData(), RENAME_NOREPLACE) == 0) return BackupSucceed();
  return BackupFail(errno);
}

bool MakeBackupFile(QString* backupName, const QString& target, const QString* suffix) {
  if (backupName) backupName->clear();
  TWalkedFolder folder;
  if (target.isEmpty() || !folder.Open(target)) return BackupFail(ENOENT);
  QString name;
  if (!MakeBackupFileAt(folder.Fd(), folder.Name(), suffix, &name)) {
    if (backupName && !name.isEmpty()) *backupName = ExtractFolderPart(target) + name;
    return false;
  }
  if (backupName) *backupName = ExtractFolderPart(target) + name;
  return true;
}

bool RestoreBackupFileAt(int folderFd, const QString& backupName, const QString& name) {
  if (backupName.isEmpty() || name.isEmpty()) return BackupFail(ENOENT);
  const QByteArray from = NativeName(backupName);
  const QByteArray to = NativeName(name);
  struct stat a {}, b {};
  const bool targetThere = ::fstatat(folderFd, to.constData(), &b, AT_SYMLINK_NOFOLLOW) == 0;
  if (targetThere && S_ISDIR(b.st_mode)) return BackupFail(EISDIR);
  // A backup that is a second name of the target itself: the target is
  // still the old file (rename would leave both names as they are).
  if (targetThere && ::fstatat(folderFd, from.constData(), &a, AT_SYMLINK_NOFOLLOW) == 0 && a.st_dev == b.st_dev &&
      a.st_ino == b.st_ino)
    return ::unlinkat(folderFd, from.constData(), 0) == 0 ? BackupSucceed() : BackupFail(errno);
  return ::renameat(folderFd, from.constData(), folderFd, to.constData()) == 0 ? BackupSucceed() : BackupFail(errno);
}

bool RestoreBackupFile(const QString& backup, const QString& target) {
  if (backup.isEmpty() || target.isEmpty()) return BackupFail(ENOENT);
  // Both names belong to one folder.
  if (ExtractFolderPart(backup) != ExtractFolderPart(target)) return BackupFail(EINVAL);
  TWalkedFolder folder;
  if (!folder.Open(target)) return false;
  return RestoreBackupFileAt(folder.Fd(), ExtractFileNamePart(backup), folder.Name());
}

}  // namespace copier
