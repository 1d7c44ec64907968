// The text files of the block library.

#include "library/library_text_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <dirent.h>

#include <algorithm>
#include <cstring>

#include "foundation/file_helpers.h"
#include "foundation/folder_trees.h"
#include "platform/native_file_names.h"
#include "platform/file_system.h"

namespace {

constexpr uint32_t kLibraryWriteRetryMs = 0;

bool LessIgnoringCaseForListing(const QString& a, const QString& b) {
  const int c = a.compare(b, Qt::CaseInsensitive);
  return c != 0 ? c < 0 : a < b;
}

}  // namespace

QStringList ReadLibraryLines(const QString& path) {
  QStringList lines;
  const QString existing = ExistingLibraryPath(path);
  if (existing.isEmpty() || IsFolderPath(existing)) return lines;
  if (!LoadStringsUtf8(&lines, existing, false)) lines.clear();
  // A NUL ends a line's text, as it ends what the writers write of it: a
  // line reads the same before and after a save.
  for (QString& line : lines) {
    const qsizetype nul = line.indexOf(QChar(0));
    if (nul >= 0) line.truncate(nul);
  }
  return lines;
}

bool WriteLibraryLines(const QString& path, const QStringList& lines) {
  return WriteLinesFileRetry(path, &lines, kLibraryWriteRetryMs, true);
}

QString ExistingLibraryPath(const QString& path) {
  if (path.isEmpty()) return QString();
  if (PathLeadsToEntry(path)) return path;
  const QFileInfo info(path);
  const QString name = info.fileName();
  if (name.isEmpty()) return QString();
  const QDir folder = info.dir();
  // Only the folder's names are read, none of its files' details: most
  // looks are for files that are not there at all, on every start.
  DIR* listing = opendir(NativeFileName(folder.path()).constData());
  if (!listing) return QString();
  QString found;
  while (const dirent* entry = readdir(listing)) {
    if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0) continue;
    const QString candidate = FileNameFromNative(entry->d_name);
    if (candidate.compare(name, Qt::CaseInsensitive) != 0) continue;
    // Of names that differ only in case, always the same one: the least.
    if (found.isEmpty() || candidate < found) found = candidate;
  }
  closedir(listing);
  return found.isEmpty() ? QString() : folder.filePath(found);
}

QString LibraryListValue(const QStringList& lines, const QString& name, bool* found) {
  if (found) *found = false;
  for (const QString& line : lines) {
    const qsizetype eq = line.indexOf(u'=');
    if (eq < 0) continue;
    if (line.left(eq).trimmed().compare(name, Qt::CaseInsensitive) != 0) continue;
    if (found) *found = true;
    return line.mid(eq + 1);
  }
  return QString();
}

void SetLibraryListValue(QStringList& lines, const QString& name, const QString& value) {
  for (QString& line : lines) {
    const qsizetype eq = line.indexOf(u'=');
    if (eq < 0 || line.left(eq).trimmed().compare(name, Qt::CaseInsensitive) != 0) continue;
    line = line.left(eq + 1) + value;
    return;
  }
  lines.append(name + u'=' + value);
}

QStringList LibraryFolderEntries(const QString& folder, bool dirs) {
  QStringList names;
  if (folder.isEmpty() || !IsFolderPath(folder)) return names;
  // Under the names' own bytes: an entry whose name is not UTF-8 is listed
  // as itself.
  for (const QString& name : FolderEntryNames(folder, dirs ? TListedEntries::Folders : TListedEntries::Files))
    if (!name.startsWith(u'.')) names.append(name);
  std::sort(names.begin(), names.end(), LessIgnoringCaseForListing);
  return names;
}
