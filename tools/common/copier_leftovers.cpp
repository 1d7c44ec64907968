/*
 * Builds and parses the hidden names that tie a temporary or backup file to a process id, and
 * clears a folder of those whose process has ended. RemoveDeadCopierLeftovers lists the folder,
 * keeps the names that ParseCopierLeftover accepts and CopierProcessRuns reports as ended, then
 * deletes partial files and restores or deletes backups.
 */
#include "tools/common/copier_leftovers.h"

#include <signal.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QStringList>

#include <cerrno>

#include "platform/file_system.h"
#include "tools/common/tool_files.h"

namespace {

const QString kPartialMark = QStringLiteral(".zpx-part-");
const QString kBackupMark = QStringLiteral(".zpx-bak-");

// "/a/b.txt" with process 12 becomes "/a/.b.txt.zpx-part-12". Without a slash the index is -1, so
// the folder part is empty and the whole text is the name.
QString Beside(const QString& target, const QString& mark, int64_t pid) {
  const qsizetype slash = target.lastIndexOf(u'/');
  return target.left(slash + 1) + u'.' + target.mid(slash + 1) + mark + QString::number(pid);
}

}  // namespace

QString CopierPartialPath(const QString& target, int64_t pid) { return Beside(target, kPartialMark, pid); }

QString CopierBackupPath(const QString& target, int64_t pid) { return Beside(target, kBackupMark, pid); }

bool ParseCopierLeftover(const QString& name, QString* target, int64_t* pid, bool* backup) {
  if (!name.startsWith(u'.')) return false;
  for (const bool isBackup : {false, true}) {
    const QString& mark = isBackup ? kBackupMark : kPartialMark;
    // The last mark counts, as a target's name may contain one itself: ".a.zpx-part-3.zpx-bak-7"
    // fails as a partial, since "3.zpx-bak-7" is no number, and then parses as the backup of
    // "a.zpx-part-3".
    const qsizetype at = name.lastIndexOf(mark);
    // Covers a missing mark (-1) and an empty target name, where the mark follows the leading dot
    // directly.
    if (at <= 1) continue;
    const QString digits = name.mid(at + mark.size());
    // Ten digits at most keep toLongLong from overflowing.
    bool number = !digits.isEmpty() && digits.size() <= 10;
    for (const QChar c : digits)
      if (c < u'0' || c > u'9') number = false;
    if (!number) continue;
    if (target) *target = name.mid(1, at - 1);
    if (pid) *pid = digits.toLongLong();
    if (backup) *backup = isBackup;
    return true;
  }
  return false;
}

bool CopierProcessRuns(int64_t pid) {
  // kill() takes 0 and negative ids as process groups, so they must not reach it.
  if (pid <= 0) return false;
  if (pid == ::getpid()) return true;
  // Signal 0 only probes. An error other than ESRCH, such as EPERM, means the process exists.
  if (::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH) return false;
  // A process that has ended but was not reaped yet runs no more.
  QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
  // When the state cannot be read the process counts as running, so its files are kept.
  if (!stat.open(QIODevice::ReadOnly)) return true;
  const QByteArray line = stat.read(4096);
  // The state letter follows the program name in parentheses, and that name may itself contain
  // ')', hence the last one.
  const qsizetype end = line.lastIndexOf(')');
  return end < 0 || end + 2 >= line.size() || line[end + 2] != 'Z';
}

int RemoveDeadCopierLeftovers(const QString& folder) {
  QString base = folder;
  if (base.isEmpty()) return 0;
  if (!base.endsWith(u'/')) base += u'/';
  // Names are gathered first and acted on after the listing, so the folder does not change while
  // it is being read.
  QStringList partials;
  QStringList backups;
  ForEachDirEntry(base, QStringLiteral("*"), [&](const QString& name, TDirEntryKind kind) {
    if (kind == TDirEntryKind::Folder || kind == TDirEntryKind::LinkToFolder) return;
    int64_t pid = 0;
    bool backup = false;
    if (!ParseCopierLeftover(name, nullptr, &pid, &backup) || CopierProcessRuns(pid)) return;
    (backup ? backups : partials).append(name);
  });
  int handled = 0;
  for (const QString& name : partials)
    if (DeleteFileOnly(base + name)) ++handled;
  for (const QString& name : backups) {
    QString target;
    ParseCopierLeftover(name, &target, nullptr, nullptr);
    const QString from = base + name;
    const QString to = base + target;
    // The old file put back when nothing took its place; else it is stale.
    if (!EntryExists(to) ? MoveFileNoReplace(from, to) : DeleteFileOnly(from)) ++handled;
  }
  return handled;
}
