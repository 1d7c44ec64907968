#pragma once
// The backup of a file about to be replaced, kept until the new file is in
// place under the copier's own hidden name ".NAME.zpx-bak-PID"
// (copier_leftovers.h), or under the target name plus a suffix when the
// writer gives one (a.dll → a.dll.old).
//
// The backup is made as a second name of the old file (a hard link) where
// the file system allows it, so the target itself stays whole: the new file
// only ever replaces it in one step. A program killed at any moment leaves
// the target old or new, never half written or missing. Where no second
// name can be made the old file is moved to the backup name instead.
//
// An empty suffix counts as no suffix: a backup named like its target would
// destroy the only copy. A suffix holding '/' would name a file elsewhere
// and is refused (EINVAL). The backup always lives in the target's folder:
// the functions that take a folder descriptor (walked_folder.h) work only
// by names in it, the others walk the target's path first.

#include <QString>

namespace copier {

// The backup name of a target (null or empty suffix: the copier's own).
QString BackupNameOf(const QString& target, const QString* suffix);

// True when the existing file `target` now has a backup under `backupName`.
// Nothing happens for a missing target or a folder; an older backup of that
// name is deleted first, and when that fails no backup is made. The tool
// error (tools/common/tool_files.h) says why it failed.
bool MakeBackupFile(QString* backupName, const QString& target, const QString* suffix);
// The same for the entry `name` of an open folder; `backupName` gets the
// backup's name in that folder.
bool MakeBackupFileAt(int folderFd, const QString& name, const QString* suffix, QString* backupName);

// Puts the backup back under the target name in one step (replacing what
// the target holds). False unless both names are given.
bool RestoreBackupFile(const QString& backup, const QString& target);
bool RestoreBackupFileAt(int folderFd, const QString& backupName, const QString& name);

// Deletes a backup (or another file) of an open folder as DeleteFileOnly
// would: not a folder, not a read-only file.
bool DeleteFileAt(int folderFd, const QString& name);

}  // namespace copier
