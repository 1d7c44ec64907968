#pragma once
// The list of recently used scheme files: newest first, no name twice
// (names compare without regard to letter case), at most `Limit` entries.
// Stored as UTF-8 text with a byte-order mark, one name per line.

#include <QString>
#include <QStringList>

#include <cstdint>

class TFileHistory {
 public:
  // True when the list changed.
  bool Add(const QString& fileName);
  // A negative limit counts as 0; entries beyond it are dropped. True when
  // the list changed.
  bool SetLimit(int32_t limit);
  int32_t Limit() const { return limit_; }
  const QStringList& Names() const { return names_; }
  void Clear() { names_.clear(); }

  // Reads the file (a missing file gives an empty list); the limit applies.
  void Load(const QString& path);
  // Writes the whole list; false when the file could not be written.
  bool Save(const QString& path) const;

 private:
  QStringList names_;
  int32_t limit_ = 10;
};
