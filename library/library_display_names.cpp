// Display names of library folders.

#include "library/library_display_names.h"

#include <QDir>
#include <QFile>

#include <algorithm>

#include "library/library_text_files.h"
#include "platform/file_system.h"

namespace {

// Reads and writes a folder's display name in its libname.lst, and builds or takes apart the
// captions that show it. Callers that pass `lines` also get the file's lines; otherwise a local
// list serves.
constexpr qsizetype kDisplayNameLimit = 80;

QString DisplayNameFile(const QString& folder) {
  return QDir(folder).filePath(QStringLiteral("libname.lst"));
}

}  // namespace

QString ReadLibraryDisplayName(const QString& folder, QStringList* lines) {
  QStringList local;
  QStringList& list = lines ? *lines : local;
  list = ReadLibraryLines(DisplayNameFile(folder));
  if (list.isEmpty()) return QString();
  // The limit counts UTF-16 units and applies before trimming, so leading blanks use up part of
  // the 80.
  QString name = list.first().left(kDisplayNameLimit);
  // A cut through a character outside the basic plane keeps none of it: a
  // lone half could not be written back as itself.
  if (!name.isEmpty() && name.back().isHighSurrogate()) name.chop(1);
  return name.trimmed();
}

bool WriteLibraryDisplayName(const QString& folder, const QString& name, QStringList* lines) {
  QStringList local;
  QStringList& list = lines ? *lines : local;
  const QString file = DisplayNameFile(folder);
  const QString existing = ExistingLibraryPath(file);
  if (!existing.isEmpty()) RemoveFileEntry(existing);
  // The file is written anew with this one line; further lines are not kept.
  list = QStringList{name.trimmed()};
  return WriteLibraryLines(file, list);
}

QString MakeDisplayNodeText(const QString& folderName, const QString& displayName) {
  if (displayName.isEmpty()) return folderName;
  return displayName + QStringLiteral(" (\\") + folderName + u')';
}

QString FolderNameOfNodeText(const QString& text) {
  qsizetype mark = -1;
  for (QChar c : {QChar(u'\\'), QChar(u'*'), QChar(u'.')}) mark = std::max(mark, text.lastIndexOf(c));
  // In "Algebra (\Math)" the text after the last mark is "Math)", and dropping its final character
  // gives "Math". With fewer than two characters there, no name would remain, so the text is
  // returned whole.
  if (mark >= 0 && text.size() - mark - 1 >= 2) return text.mid(mark + 1).chopped(1);
  return text;
}
