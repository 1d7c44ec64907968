#pragma once
// The auto-file patterns of an installed package: files the package makes
// by itself while the system runs (logs, caches), found on disk rather than
// listed in the installed-files database. Each names a root (0 the
// installation folder, 1 the data folder), a pattern relative to it and
// whether the pattern applies in every subfolder too.
//
// Stored form: list version 0 (plain value), count (checked), per entry the
// root (plain value), the pattern (string) and the recursive flag.

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

namespace uninstaller {

class TGeneralRead;
class TGeneralWrite;

struct TInstalledDBAutoFiles {
  int32_t Root = -1;
  QString Pattern;
  bool Recursive = false;
};

class TInstalledDBAutoFilesSet {
 public:
  // With `replace` the set is emptied first and the entries are appended;
  // otherwise each is merged. A count of 0 leaves the set as it is.
  bool Read(TGeneralRead& reader, bool replace);
  bool Write(TGeneralWrite& writer) const;
  // An entry of the same root and exactly the same pattern becomes
  // recursive when either is; otherwise the entry is appended.
  void Merge(int32_t root, const QString& pattern, bool recursive);
  // Frees every entry and the list.
  void Release() { list_.reset(); }

  bool IsEmpty() const { return !list_; }
  // Null while the set is empty.
  const std::vector<TInstalledDBAutoFiles>* Entries() const { return list_.get(); }

 private:
  std::unique_ptr<std::vector<TInstalledDBAutoFiles>> list_;
};

}  // namespace uninstaller
