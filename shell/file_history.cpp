/*
 * Keeps the recent-files list in order in memory and converts it to and from its file. Adding,
 * changing the limit and loading each hold the list to the limit, and the first two report whether
 * anything changed.
 */
#include "shell/file_history.h"

#include <QFile>

#include <algorithm>

#include "platform/readable_file.h"
#include "platform/file_system.h"
#include "platform/native_file_names.h"

bool TFileHistory::Add(const QString& fileName) {
  if (fileName.isEmpty() || limit_ <= 0) return false;
  int32_t found = -1;
  for (int32_t i = 0; i < names_.size(); ++i) {
    if (names_[i].compare(fileName, Qt::CaseInsensitive) == 0) {
      found = i;
      break;
    }
  }
  // A name already in front leaves the list as it is, including the old spelling if only the
  // letter case differs.
  if (found == 0) return false;
  if (found > 0) {
    names_.removeAt(found);
  } else if (names_.size() >= limit_) {
    // Room is made before the insertion: with a limit of 3 and A, B, C, adding D drops C and gives
    // D, A, B.
    names_.removeLast();
  }
  names_.prepend(fileName);
  return true;
}

bool TFileHistory::SetLimit(int32_t limit) {
  limit = std::max(limit, 0);
  if (limit == limit_ && names_.size() <= limit) return false;
  limit_ = limit;
  bool changed = false;
  while (names_.size() > limit_) {
    names_.removeLast();
    changed = true;
  }
  return changed;
}

void TFileHistory::Load(const QString& path) {
  names_.clear();
  QFile file;
  if (!OpenReadableFile(file, path)) return;
  QByteArray bytes = file.readAll();
  // Left in place, the mark would become part of the first name.
  if (bytes.startsWith("\xEF\xBB\xBF")) bytes.remove(0, 3);
  // Each line holds a name's own bytes, which need not be UTF-8.
  for (const QByteArray& raw : bytes.split('\n')) {
    QString line = FileNameFromNative(raw);
    if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
    if (line.isEmpty()) continue;
    bool present = false;
    for (const QString& name : names_) present = present || name.compare(line, Qt::CaseInsensitive) == 0;
    if (present) continue;
    if (names_.size() >= limit_) break;
    names_.append(line);
  }
}

bool TFileHistory::Save(const QString& path) const {
  QByteArray bytes("\xEF\xBB\xBF");
  for (const QString& name : names_) bytes += NativeFileName(name) + "\r\n";
  return ReplaceWholeFile(path, bytes);
}
