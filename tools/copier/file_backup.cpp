#include "tools/copier/file_backup.h"

#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "tools/common/copier_leftovers.h"
#include "tools/common/tool_files.h"
#include "tools/copier/copier_paths.h"

namespace copier {

QString BackupNameOf(const QString& target, const QString* suffix) {
  if (suffix && !suffix->isEmpty()) return target + *suffix;
  return CopierBackupPath(target, ::getpid());
}

bool MakeBackupFile(QString* backupName, const QString& target, const QString* suffix) {
  if (backupName) backupName->clear();
  if (target.isEmpty() || !IsExistingFile(target)) {
    SetToolLastError(ENOENT);
    return false;
  }
  const QString backup = BackupNameOf(target, suffix);
  if (backupName) *backupName = backup;
  if (IsExistingFile(backup) && !DeleteFileOnly(backup)) return false;
  const QByteArray from = target.toLocal8Bit();
  const QByteArray to = backup.toLocal8Bit();
  if (::link(from.constData(), to.constData()) == 0) {
    SetToolLastError(0);
    return true;
  }
  return MoveFileNoReplace(target, backup);
}

bool RestoreBackupFile(const QString& backup, const QString& target) {
  if (backup.isEmpty() || target.isEmpty()) {
    SetToolLastError(ENOENT);
    return false;
  }
  if (IsExistingFolder(target)) {
    SetToolLastError(EISDIR);
    return false;
  }
  const QByteArray from = backup.toLocal8Bit();
  const QByteArray to = target.toLocal8Bit();
  // A backup that is a second name of the target itself: the target is
  // still the old file (rename would leave both names as they are).
  struct stat a {}, b {};
  if (::lstat(from.constData(), &a) == 0 && ::lstat(to.constData(), &b) == 0 && a.st_dev == b.st_dev &&
      a.st_ino == b.st_ino) {
    if (::unlink(from.constData()) != 0) {
      SetToolLastError(static_cast<uint32_t>(errno));
      return false;
    }
    SetToolLastError(0);
    return true;
  }
  if (::rename(from.constData(), to.constData()) != 0) {
    SetToolLastError(static_cast<uint32_t>(errno));
    return false;
  }
  SetToolLastError(0);
  return true;
}

}  // namespace copier
