// Block-panel configurations.

#include "library/block_panel_configs.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

#include "foundation/ascii_case.h"
#include "library/library_side_files.h"
#include "library/library_text_files.h"
#include "platform/native_file_names.h"

namespace {

// The ".cfn" and ".cfs" files of one configuration yield the same id, which is how Load and
// ListPanelConfigIds recognise the pair.
QString PanelConfigIdOf(const QString& path) { return FileNameInLowerCase(LibraryBaseName(path)); }

QStringList PanelConfigFiles(const QString& folder, const QString& extension) {
  QStringList files;
  for (const QString& name : LibraryFolderEntries(folder, false))
    if (name.endsWith(extension, Qt::CaseInsensitive) && name.size() > extension.size())
      files.append(QDir(folder).filePath(name));
  return files;
}

}  // namespace

bool TBlockPanelConfig::LoadFromFile(const QString& path) {
  // Id and IsStandard are set before the file is tested, so a record whose file fails can still be
  // found by id.
  Id = PanelConfigIdOf(path);
  IsStandard = Id.startsWith(QStringLiteral("std_"), Qt::CaseInsensitive);
  if (!IsRegularFilePath(path)) return false;
  const QStringList lines = ReadLibraryLines(path);
  bool found = false;
  Name = LibraryListValue(lines, QStringLiteral("Name"), &found).toUtf8().toStdString();
  const QString on = LibraryListValue(lines, QStringLiteral("On"), &found).trimmed();
  bool ok = false;
  const qlonglong value = on.toLongLong(&ok);
  // Only a number equal to zero switches the configuration off: "On=0" does, while "On=2",
  // "On=yes" and a missing line leave it on.
  Enabled = on.isEmpty() || !ok || value != 0;
  return true;
}

bool TBlockPanelConfigList::Load(const QString& folder) {
  Clear();
  if (folder.isEmpty()) return true;
  bool ok = true;
  // The ".cfn" files are loaded first, so that FindByFile below finds their ids and passes over
  // the matching ".cfs" files.
  for (const QString& file : PanelConfigFiles(folder, QStringLiteral(".cfn")))
    ok = AddNew()->LoadFromFile(file) && ok;
  for (const QString& file : PanelConfigFiles(folder, QStringLiteral(".cfs"))) {
    if (FindByFile(file)) continue;
    // The load stands to the left of && so that it still runs after an earlier file has failed.
    ok = AddNew()->LoadFromFile(file) && ok;
  }
  QString order = ExistingLibraryPath(QDir(folder).filePath(QStringLiteral("ordercfg.lst")));
  if (order.isEmpty()) order = ExistingLibraryPath(QDir(folder).filePath(QStringLiteral("ordercfg.def")));
  if (order.isEmpty()) {
    SortByName();
  } else {
    // An order file that exists but is empty still counts: the records then keep the order in
    // which they were loaded and are not sorted by name.
    ApplyOrder(ReadLibraryLines(order));
  }
  return ok;
}

TBlockPanelConfig* TBlockPanelConfigList::AddNew() {
  // Each record is allocated on its own, so pointers handed out earlier stay valid when the vector
  // grows or is reordered.
  items_.push_back(std::make_unique<TBlockPanelConfig>());
  return items_.back().get();
}

std::unique_ptr<TBlockPanelConfig> TBlockPanelConfigList::Extract(int index) {
  if (index < 0 || index >= Count()) return nullptr;
  auto record = std::move(items_[size_t(index)]);
  items_.erase(items_.begin() + index);
  return record;
}

// Both positions are clamped, and `to` is the final position of the record: in A B C, moving 0 to
// 2, or to 9, gives B C A.
bool TBlockPanelConfigList::Move(int from, int to) {
  if (items_.empty()) return false;
  from = std::clamp(from, 0, Count() - 1);
  to = std::clamp(to, 0, Count() - 1);
  if (from == to) return false;
  auto record = std::move(items_[size_t(from)]);
  items_.erase(items_.begin() + from);
  items_.insert(items_.begin() + to, std::move(record));
  return true;
}

void TBlockPanelConfigList::SortByName() {
  std::stable_sort(items_.begin(), items_.end(), [](const auto& a, const auto& b) {
    return AsciiUpper(a->Name) < AsciiUpper(b->Name);
  });
}

void TBlockPanelConfigList::ApplyOrder(const QStringList& ids) {
  // Position i receives the i-th id. With a, b, c loaded and the ids c, a, the result is c, a, b,
  // so unlisted records follow in their former order. An unknown id still uses up its position.
  // The test index > i keeps a repeated id from pulling a placed record back.
  for (int i = 0; i < ids.size() && i < Count(); ++i) {
    int index = -1;
    if (FindById(FileNameInLowerCase(ids[i].trimmed()), &index) && index > i) Move(index, i);
  }
}

void TBlockPanelConfigList::Assign(const TBlockPanelConfigList& source) {
  // The list is emptied first, so the source must be a different list.
  Clear();
  for (const auto& record : source.items_) *AddNew() = *record;
}

// The comparison is exact, so callers pass the id in lower case, as ApplyOrder and FindByFile do.
TBlockPanelConfig* TBlockPanelConfigList::FindById(const QString& id, int* index) const {
  for (int i = 0; i < Count(); ++i)
    if (items_[size_t(i)]->Id == id) {
      if (index) *index = i;
      return items_[size_t(i)].get();
    }
  if (index) *index = -1;
  return nullptr;
}

TBlockPanelConfig* TBlockPanelConfigList::FindEnabledById(const QString& id, int* index) const {
  for (int i = 0; i < Count(); ++i)
    if (items_[size_t(i)]->Enabled && items_[size_t(i)]->Id == id) {
      if (index) *index = i;
      return items_[size_t(i)].get();
    }
  if (index) *index = -1;
  return nullptr;
}

TBlockPanelConfig* TBlockPanelConfigList::FindByFile(const QString& path, int* index) const {
  return FindById(PanelConfigIdOf(path), index);
}

bool ListPanelConfigIds(const QString& folder, QStringList* ids) {
  if (!ids || folder.isEmpty()) return false;
  // Ids are appended to what the caller's list already holds; it is not cleared first.
  for (const QString& file : PanelConfigFiles(folder, QStringLiteral(".cfn")))
    ids->append(PanelConfigIdOf(file));
  for (const QString& file : PanelConfigFiles(folder, QStringLiteral(".cfs")))
    if (!ids->contains(PanelConfigIdOf(file))) ids->append(PanelConfigIdOf(file));
  return true;
}

TBlockPanelConfigList& BlockPanelConfigs() {
  static TBlockPanelConfigList list;
  return list;
}
