/*
 * Builds the names of the numbered copies and moves a chain up by one place, after checking that
 * no copy in it is read-only.
 */
#include "foundation/backup_chain.h"

#include "foundation/folder_trees.h"
#include "platform/file_system.h"

QString BakFileName(const QString& path, int32_t n, const QString& baseExtension) {
  if (n < 0) return path;
  const qsizetype nameStart = path.lastIndexOf(u'/') + 1;
  // A dot before nameStart belongs to a folder: "a.b/data" has no extension and becomes
  // "a.b/data.bak".
  const qsizetype dot = path.lastIndexOf(u'.');
  const QString stem = dot >= nameStart ? path.left(dot) : path;
  QString ext = u'.' + baseExtension;
  if (n > 0) ext += QStringLiteral("%1").arg(n, 2, 10, QChar(u'0'));
  return stem + ext;
}

bool ShiftBakFileChain(const QString& path, int32_t count, const QString& baseExtension) {
  QString base = baseExtension.trimmed();
  if (base.startsWith(u'.')) base.remove(0, 1);
  if (count <= 0 || base.isEmpty() || path.isEmpty()) return false;
  // Every copy is deleted or replaced by the shift: a read-only one stops
  // it before anything moves, so no copy is lost.
  for (int32_t n = 0; n < count; ++n)
    if (IsReadOnlyTarget(BakFileName(path, n, base))) return false;
  bool ok = true;
  // Highest number first, so a copy moves on before its name is reused. With count 2, data.bak
  // becomes data.bak01, then n - 1 = -1 names the file itself, which becomes data.bak.
  for (int32_t n = count - 1; n >= 0; --n) {
    const QString newer = BakFileName(path, n, base);
    const QString older = BakFileName(path, n - 1, base);
    if (EntryExists(newer)) RemoveFileEntry(newer);
    if (EntryExists(older) && !MoveFileReplacing(older, newer)) ok = false;
  }
  return ok;
}
