#include "tools/uninstaller/shortcut_list.h"

#include "platform/file_system.h"
#include "tools/common/path_case.h"
#include "tools/common/tool_files.h"
#include "tools/uninstaller/copier_file_ops.h"
#include "tools/uninstaller/file_read.h"
#include "tools/uninstaller/general_read.h"
#include "tools/uninstaller/general_write.h"
#include "tools/uninstaller/text_helpers.h"
#include "tools/uninstaller/uninstall_scope.h"

namespace uninstaller {

namespace {

// Kind, three empty strings, an empty caption's count and the flag.
constexpr uint64_t kMinEntryBytes = 4 + 8 + 8 + 8 + 8 + 1;

bool Qualifies(const TFileShortcutDescr& entry) {
  return entry.Kind != 0 && entry.Name.startsWith(u'$');
}

// The link file as it lies on disk; empty when there is none or when two
// entries differ from the name only in letter case.
QString ExistingLinkFile(const QString& linkFile) {
  if (linkFile.isEmpty()) return QString();
  QString real;
  const TPathCaseMatch match = ResolvePathCase(linkFile, &real, TPathCasePolicy::PreferExact);
  if (match != TPathCaseMatch::Exact && match != TPathCaseMatch::Resolved) return QString();
  return EntryExists(real) ? real : QString();
}

}  // namespace

void TFileShortcutDescr::AddOwner(const QString& name) {
  if (name.isEmpty()) return;
  if (!Owners) Owners = std::make_unique<QStringList>();
  if (IndexOfTextIgnoreCase(Owners.get(), name) < 0) Owners->append(name);
}

void TFileShortcutDescr::RemoveOwner(const QString& name) {
  const int32_t index = IndexOfTextIgnoreCase(Owners.get(), name);
  if (index < 0) return;
  Owners->removeAt(index);
  if (Owners->isEmpty()) Owners.reset();
}

QString OwnerAt(const TFileShortcutDescr& entry, int32_t index) {
  if (!entry.Owners || index < 0 || index >= entry.Owners->size()) return QString();
  return entry.Owners->at(index);
}

bool ReadShortcutList(TFileShortcutDescrsList& list, TGeneralRead& reader) {
  uint32_t version = 0;
  uint32_t count = 0;
  const bool header = reader.ReadU32(version) && reader.ReadCheckedU32(count);
  ClearShortcutList(list);
  if (!header || version != 0) return false;
  if (!reader.CanHold(static_cast<uint64_t>(count) * kMinEntryBytes)) return false;
  for (uint32_t i = 0; i < count; ++i) {
    list.push_back(std::make_unique<TFileShortcutDescr>());
    TFileShortcutDescr& entry = *list.back();
    uint32_t kind = 0;
    bool extra = false;
    if (!reader.ReadU32(kind)) return false;
    entry.Kind = static_cast<int32_t>(kind);
    if (!reader.ReadString(entry.Name) || !reader.ReadString(entry.SecondText) ||
        !entry.Caption.Read(reader) || !reader.ReadBool(extra))
      return false;
    if (!extra) continue;
    uint32_t owners = 0;
    if (!reader.ReadBool(entry.StateFlag) || !reader.ReadString(entry.LinkFile) ||
        !reader.ReadCheckedU32(owners))
      return false;
    if (!reader.CanHold(static_cast<uint64_t>(owners) * 8)) return false;
    for (uint32_t j = 0; j < owners; ++j) {
      QString owner;
      if (!reader.ReadString(owner)) return false;
      entry.AddOwner(owner);
    }
  }
  return true;
}

bool WriteShortcutList(const TFileShortcutDescrsList& list, TGeneralWrite& writer) {
  uint32_t count = 0;
  for (const auto& entry : list)
    if (Qualifies(*entry)) ++count;
  if (!writer.WriteU32(0) || !writer.WriteCheckedU32(count)) return false;
  for (const auto& entry : list) {
    if (!Qualifies(*entry)) continue;
    const uint32_t owners = entry->Owners ? static_cast<uint32_t>(entry->Owners->size()) : 0;
    if (!writer.WriteU32(static_cast<uint32_t>(entry->Kind)) || !writer.WriteString(entry->Name) ||
        !writer.WriteString(entry->SecondText) || !entry->Caption.Write(writer) ||
        !writer.WriteBool(true) || !writer.WriteBool(entry->StateFlag) ||
        !writer.WriteString(entry->LinkFile) || !writer.WriteCheckedU32(owners))
      return false;
    for (uint32_t j = 0; j < owners; ++j)
      if (!writer.WriteString(OwnerAt(*entry, static_cast<int32_t>(j)))) return false;
  }
  return true;
}

bool LoadShortcutFile(TFileShortcutDescrsList& list, const QString& path) {
  if (!EntryExists(path)) {
    ClearShortcutList(list);
    return true;
  }
  TFileRead file;
  if (!file.Open(path)) return false;
  return ReadShortcutList(list, file);
}

bool SaveShortcutFile(const TFileShortcutDescrsList& list, const QString& path,
                      TCopierFileOps* copier, bool throughCopier) {
  const bool viaCopier = copier && throughCopier;
  if (list.empty()) {
    if (!EntryExists(path)) return true;
    return viaCopier ? copier->DeleteFile(path, false, true) : DeleteFileOnly(path);
  }
  const auto write = [&list](TGeneralWrite& writer) { return WriteShortcutList(list, writer); };
  if (viaCopier) return WriteThroughCopier(*copier, path, write);
  return WriteLocalFile(path, write);
}

void ClearShortcutList(TFileShortcutDescrsList& list) { list.clear(); }

void DropAllOwners(TFileShortcutDescrsList& list) {
  for (auto& entry : list) entry->Owners.reset();
}

void RemoveOwnerFromAll(TFileShortcutDescrsList& list, const QString& module) {
  for (auto& entry : list) entry->RemoveOwner(module);
}

bool HasLiveShortcutOf(const TFileShortcutDescrsList& list, const QString& module) {
  for (const auto& entry : list)
    if (IndexOfTextIgnoreCase(entry->Owners.get(), module) >= 0 &&
        !ExistingLinkFile(entry->LinkFile).isEmpty())
      return true;
  return false;
}

bool ShortcutOfNeedsRights(const TFileShortcutDescrsList& list, const QString& module) {
  for (const auto& entry : list) {
    if (IndexOfTextIgnoreCase(entry->Owners.get(), module) < 0) continue;
    const QString link = ExistingLinkFile(entry->LinkFile);
    const qsizetype slash = link.lastIndexOf(u'/');
    if (slash >= 0 && !MayChangeFolder(slash == 0 ? QStringLiteral("/") : link.left(slash))) return true;
  }
  return false;
}

bool RemoveOrphanShortcuts(TFileShortcutDescrsList& list, TCopierFileOps* copier,
                           QStringList* folders, bool* changed, const TUninstallScope* scope,
                           QStringList* refused, QStringList* undeleted) {
  if (!copier) return true;
  bool ok = true;
  for (size_t i = 0; i < list.size();) {
    TFileShortcutDescr& entry = *list[i];
    if (entry.HasOwners()) {
      ++i;
      continue;
    }
    const QString link = ExistingLinkFile(entry.LinkFile);
    if (!link.isEmpty() && scope && !scope->AllowsShortcut(link)) {
      // A record naming something else than a shortcut of ours: that file
      // stays; the record goes.
      if (refused) refused->append(link);
      list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
      if (changed) *changed = true;
      continue;
    }
    if (!link.isEmpty() && !copier->DeleteFile(link, false, true)) {
      // The entry stays (without owners), so a later run tries again.
      ok = false;
      if (undeleted) undeleted->append(link);
      ++i;
      continue;
    }
    if (folders && entry.Kind == TFileShortcutDescr::kMenuShortcut && !entry.LinkFile.isEmpty()) {
      // The folder as it lies on disk; the list holds each folder once.
      const QString file = link.isEmpty() ? entry.LinkFile : link;
      const qsizetype slash = file.lastIndexOf(u'/');
      const QString folder = slash > 0 ? file.left(slash) : QString();
      if (!folder.isEmpty() && IndexOfTextIgnoreCase(folders, folder) < 0 &&
          (!scope || scope->AllowsMenuFolder(folder)))
        folders->append(folder);
    }
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
    if (changed) *changed = true;
  }
  return ok;
}

}  // namespace uninstaller
