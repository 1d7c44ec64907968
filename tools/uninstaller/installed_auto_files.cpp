#include "tools/uninstaller/installed_auto_files.h"

#include "tools/uninstaller/general_read.h"
#include "tools/uninstaller/general_write.h"

namespace uninstaller {

namespace {
// Root, empty pattern and flag: the least an entry takes.
constexpr uint64_t kMinEntryBytes = 4 + 8 + 1;
}  // namespace

bool TInstalledDBAutoFilesSet::Read(TGeneralRead& reader, bool replace) {
  if (replace) Release();
  uint32_t version = 0;
  if (!reader.ReadU32(version) || version != 0) return false;
  uint32_t count = 0;
  if (!reader.ReadCheckedU32(count)) return false;
  if (count == 0) return true;
  if (!reader.CanHold(count * kMinEntryBytes)) return false;
  if (replace) list_ = std::make_unique<std::vector<TInstalledDBAutoFiles>>();
  for (uint32_t i = 0; i < count; ++i) {
    TInstalledDBAutoFiles entry;
    uint32_t root = 0;
    if (replace) {
      list_->push_back(entry);
      TInstalledDBAutoFiles& added = list_->back();
      if (!reader.ReadU32(root)) return false;
      added.Root = static_cast<int32_t>(root);
      if (!reader.ReadString(added.Pattern) || !reader.ReadBool(added.Recursive)) return false;
    } else {
      if (!reader.ReadU32(root) || !reader.ReadString(entry.Pattern) ||
          !reader.ReadBool(entry.Recursive))
        return false;
      Merge(static_cast<int32_t>(root), entry.Pattern, entry.Recursive);
    }
  }
  return true;
}

bool TInstalledDBAutoFilesSet::Write(TGeneralWrite& writer) const {
  const uint32_t count = list_ ? static_cast<uint32_t>(list_->size()) : 0;
  if (!writer.WriteU32(0) || !writer.WriteCheckedU32(count)) return false;
  if (!list_) return true;
  for (const TInstalledDBAutoFiles& entry : *list_)
    if (!writer.WriteU32(static_cast<uint32_t>(entry.Root)) || !writer.WriteString(entry.Pattern) ||
        !writer.WriteBool(entry.Recursive))
      return false;
  return true;
}

void TInstalledDBAutoFilesSet::Merge(int32_t root, const QString& pattern, bool recursive) {
  if (list_) {
    for (TInstalledDBAutoFiles& entry : *list_) {
      if (entry.Root == root && entry.Pattern == pattern) {
        if (entry.Recursive != recursive) entry.Recursive = true;
        return;
      }
    }
  } else {
    list_ = std::make_unique<std::vector<TInstalledDBAutoFiles>>();
  }
  list_->push_back({root, pattern, recursive});
}

}  // namespace uninstaller
