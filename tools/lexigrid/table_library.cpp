/*
 * Stores and reads the parts of a table document as keyed items of one TFileLibrary. Saving
 * creates the library, writes the items one after another and commits at the end; loading opens it
 * by signature and seeks each item by key. Each item gets its own saver working on the library's
 * handle, and the objects do their own reading and writing through it.
 */
#include "tools/lexigrid/table_library.h"

#include <functional>

#include "foundation/shell_services.h"
#include "platform/legacy_codepage.h"
#include "tools/lexigrid/file_library.h"
#include "tools/lexigrid/multi_table.h"
#include "tools/lexigrid/multi_table_saver_handle.h"
#include "tools/lexigrid/multi_table_source.h"

namespace lexigrid {

namespace {

// If `write` fails, EndItem is not called; SaveTableLibrary then returns without Commit.
bool WriteItem(TFileLibrary& library, uint32_t key, const std::function<bool(TMultiTableSaver&)>& write) {
  if (!library.BeginItem(key)) return false;
  TMultiTableSaverHandle saver;
  saver.Handle = library.Handle;
  return write(saver) && library.EndItem();
}

// 1: read, 0: the item is missing, -1: failed.
int ReadItem(TFileLibrary& library, uint32_t key, const std::function<bool(TMultiTableSaver&)>& read) {
  bool missing = false;
  // Keeps a missing item apart from a failed seek, so that callers can accept the first and stop
  // at the second.
  if (!library.SeekItem(key, &missing)) return missing ? 0 : -1;
  TMultiTableSaverHandle saver;
  saver.Handle = library.Handle;
  return read(saver) ? 1 : -1;
}

}  // namespace

bool SaveTableLibrary(const QString& fileName, const TMultiTableSource* source, const TMultiTable* table,
                      const TMultiTable* defectMap, const std::string* remark) {
  TFileLibrary library;
  if (!library.Create(fileName, kTableLibrarySignature)) return false;
  if (source && !WriteItem(library, tlkSource, [&](TMultiTableSaver& w) { return source->Save(w); })) return false;
  if (table && !WriteItem(library, tlkTable, [&](TMultiTableSaver& w) { return table->Save(w); })) return false;
  if (defectMap && !WriteItem(library, tlkDefectMap, [&](TMultiTableSaver& w) { return defectMap->Save(w); }))
    return false;
  // An empty remark still writes an item, unlike a null one. On reading, that item counts as
  // present, so the legacy key is not consulted.
  if (remark && !WriteItem(library, tlkRemark, [&](TMultiTableSaver& w) { return WriteCountedString(w, *remark); }))
    return false;
  return library.Commit();
}

bool OpenTableLibrary(TFileLibrary* library, const QString& fileName) {
  return library && library->Open(fileName, kTableLibrarySignature);
}

// Loads straight into the caller's objects, in key order: when the table fails, the source has
// already been through its Load.
bool ReadTableLibrary(TFileLibrary* library, TMultiTableSource* source, TMultiTable* table, TMultiTable* defectMap,
                      std::string* remark) {
  if (!library) return false;
  if (source && ReadItem(*library, tlkSource, [&](TMultiTableSaver& r) { return source->Load(r); }) < 0) return false;
  if (table && ReadItem(*library, tlkTable, [&](TMultiTableSaver& r) { return table->Load(r); }) < 0) return false;
  if (defectMap && ReadItem(*library, tlkDefectMap, [&](TMultiTableSaver& r) { return defectMap->Load(r); }) < 0)
    return false;
  if (remark) {
    remark->clear();
    std::string text;
    const int utf8 = ReadItem(*library, tlkRemark, [&](TMultiTableSaver& r) { return ReadCountedString(r, &text); });
    if (utf8 < 0) return false;
    // Only an absent UTF-8 item leads to the legacy one; a damaged one fails the read. The legacy
    // text is converted, so the caller gets UTF-8 either way.
    if (utf8 > 0) {
      *remark = std::move(text);
    } else {
      const int legacy =
          ReadItem(*library, tlkLegacyRemark, [&](TMultiTableSaver& r) { return ReadCountedString(r, &text); });
      if (legacy < 0) return false;
      if (legacy > 0) *remark = DecodeLegacyText(text.data(), text.size(), LegacySchemesCodePage).toUtf8().toStdString();
    }
  }
  return true;
}

bool LoadTableLibrary(const QString& fileName, TMultiTableSource* source, TMultiTable* table, TMultiTable* defectMap,
                      std::string* remark) {
  TFileLibrary library;
  // Cleared before opening, so the remark is empty also when the file cannot be opened.
  if (remark) remark->clear();
  if (!OpenTableLibrary(&library, fileName)) return false;
  return ReadTableLibrary(&library, source, table, defectMap, remark);
}

}  // namespace lexigrid
