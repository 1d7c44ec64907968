#pragma once
// One string list with UTF-8 file load and save.

#include <QString>
#include <QStringList>

class TStringListHolder {
 public:
  // False when the file does not exist (the list unchanged). Otherwise the
  // list is replaced by the file's lines (UTF-8, or the legacy code page for
  // text that is not UTF-8); false when the file cannot be read.
  bool LoadFromFile(const QString& path);
  // The lines in UTF-8 with a byte-order mark, each ended by CR LF. The file
  // is replaced as a whole; false when it cannot be.
  bool SaveToFile(const QString& path) const;

  QStringList Strings;
};
