/*
 * Parses an ini file into an ordered list of sections with their trimmed, non-empty lines. Keys
 * are split off only when ReadValue looks one up, so a read is a linear scan and the first match
 * wins for repeated sections or keys.
 */
#include "utf8_mem_ini_file.h"

#include "library_files.h"

namespace wv3 {

void TUTF8MemIniFile::Clear() {
  FileNameValue.clear();
  Sections.clear();
}

bool TUTF8MemIniFile::LoadFromFile(const QString& fileName) {
  Clear();
  FileNameValue = fileName;
  QStringList lines;
  LoadUtf8Lines(&lines, fileName, false);
  QStringList* current = nullptr;
  for (const QString& raw : lines) {
    const QString line = raw.trimmed();
    if (line.isEmpty()) continue;
    // A bare "[]" is too short to be a header and counts as an ordinary line. Lines before the
    // first header are dropped.
    if (line.size() > 2 && line.startsWith(u'[') && line.endsWith(u']')) {
      Sections.emplace_back(line.mid(1, line.size() - 2), QStringList());
      current = &Sections.back().second;
    } else if (current) {
      current->append(line);
    }
  }
  return true;
}

const QStringList* TUTF8MemIniFile::FindSection(const QString& name, int* index) const {
  for (size_t i = 0; i < Sections.size(); ++i) {
    if (Sections[i].first.compare(name, Qt::CaseInsensitive) == 0) {
      if (index) *index = static_cast<int>(i);
      return &Sections[i].second;
    }
  }
  if (index) *index = -1;
  return nullptr;
}

bool TUTF8MemIniFile::ReadValue(const QString& section, const QString& key, QString* value) const {
  value->clear();
  const QStringList* lines = FindSection(section);
  if (!lines) return false;
  for (const QString& line : *lines) {
    const qsizetype eq = line.indexOf(u'=');
    if (eq < 0) continue;
    // Only the key is trimmed: "a = 1" yields " 1" with its leading space.
    if (line.left(eq).trimmed().compare(key, Qt::CaseInsensitive) == 0) {
      *value = line.mid(eq + 1);
      return true;
    }
  }
  return false;
}

bool TUTF8MemIniFile::ReadBool(const QString& section, const QString& key, bool fallback) const {
  QString value;
  if (!ReadValue(section, key, &value)) return fallback;
  // Text that is not an integer, such as "true", converts to 0 and reads as false; the fallback
  // covers just a missing section or key.
  return value.trimmed().toInt() != 0;
}

}  // namespace wv3
