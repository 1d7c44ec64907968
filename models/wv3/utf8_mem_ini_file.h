#pragma once
// A read-only ini file held in memory: sections of "key=value" lines, names
// and keys compared without regard to case. UTF-8 first, the legacy code
// page when the file is not UTF-8.

#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

namespace wv3 {

class TUTF8MemIniFile {
 public:
  // Clears and reads `fileName`; an empty name or a missing file gives an
  // empty object and true.
  bool LoadFromFile(const QString& fileName);
  // The lines of a section and its index, or null.
  const QStringList* FindSection(const QString& name, int* index = nullptr) const;
  // The value of a key (the text after the first "=" of its line).
  bool ReadValue(const QString& section, const QString& key, QString* value) const;
  // Whether the key's integer value is nonzero; `fallback` without the key.
  bool ReadBool(const QString& section, const QString& key, bool fallback) const;
  void Clear();

  const QString& FileName() const { return FileNameValue; }
  int SectionCount() const { return static_cast<int>(Sections.size()); }

 private:
  QString FileNameValue;
  std::vector<std::pair<QString, QStringList>> Sections;
};

}  // namespace wv3
