#pragma once
// A whole table document in one table file library: the record source
// (key 0), the table (key 1), the defect map (key 2) and the remark (key 4
// in UTF-8; key 3, a remark in the legacy 8-bit code page, is still read
// when key 4 is absent). Each part is written and read only when the caller
// passes it; a part the file lacks leaves its object as it was.

#include <QString>

#include <cstdint>
#include <string>

namespace lexigrid {

class TFileLibrary;
class TMultiTable;
class TMultiTableSource;

constexpr char kTableLibrarySignature[] = "MultiTableFileLibrary";

enum TTableLibraryKey : uint32_t {
  tlkSource = 0,
  tlkTable = 1,
  tlkDefectMap = 2,
  tlkLegacyRemark = 3,
  tlkRemark = 4,
};

// A null remark writes no remark item. The file is replaced only when all
// of it was written.
bool SaveTableLibrary(const QString& fileName, const TMultiTableSource* source, const TMultiTable* table,
                      const TMultiTable* defectMap, const std::string* remark);
// `remark` (may be null) becomes empty when the file holds none.
bool LoadTableLibrary(const QString& fileName, TMultiTableSource* source, TMultiTable* table, TMultiTable* defectMap,
                      std::string* remark);
bool OpenTableLibrary(TFileLibrary* library, const QString& fileName);
bool ReadTableLibrary(TFileLibrary* library, TMultiTableSource* source, TMultiTable* table, TMultiTable* defectMap,
                      std::string* remark);

}  // namespace lexigrid
