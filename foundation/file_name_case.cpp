#include "foundation/file_name_case.h"

#include <QDir>

#include "platform/file_system.h"

QString MatchFileNameCase(const QString& path) {
  if (path.isEmpty() || !path.startsWith(u'/') || EntryExists(path)) return path;
  QString name = path;
  const bool trailing = name.size() > 1 && name.endsWith(u'/');
  if (trailing) name.chop(1);
  const qsizetype slash = name.lastIndexOf(u'/');
  const QString folder = name.left(slash + 1);
  const QString last = name.mid(slash + 1);
  if (last.isEmpty() || last == QStringLiteral(".") || last == QStringLiteral("..")) return path;
  // The entries as the system names them: Qt's listing would not give a
  // name that is not UTF-8 back under its bytes.
  QStringList entries;
  ForEachDirEntry(folder, QStringLiteral("*"),
                  [&](const QString& entry, TDirEntryKind) { entries << entry; });
  entries.sort();
  for (const QString& entry : entries) {
    if (entry.compare(last, Qt::CaseInsensitive) == 0) {
      return folder + entry + (trailing ? QStringLiteral("/") : QString());
    }
  }
  return path;
}
