#include "tools/uninstaller/folder_helpers.h"

#include "platform/file_system.h"
#include "platform/native_file_names.h"
#include "tools/common/link_safe_files.h"
#include "tools/common/tool_files.h"
#include "tools/uninstaller/text_helpers.h"

namespace uninstaller {

namespace {

QString WithoutTrailingDelimiter(const QString& path) {
  QString p = path;
  while (p.size() > 1 && p.endsWith(u'/')) p.chop(1);
  return p;
}

QString WithTrailingDelimiter(const QString& path) {
  return path.isEmpty() || path.endsWith(u'/') ? path : path + u'/';
}

bool IsRootOnly(const QString& path) {
  for (const QChar c : path)
    if (c != u'/') return false;
  return !path.isEmpty();
}

// Folders are real directories; a link to one is walked past as a file.
bool IsWalkFolder(TDirEntryKind kind) { return kind == TDirEntryKind::Folder; }

}  // namespace

bool FolderExists(const QString& path) {
  if (path.isEmpty()) return false;
  if (IsRootOnly(path)) return true;
  return IsFolderPath(WithoutTrailingDelimiter(path));
}

bool ForceFolder(const QString& path) {
  if (path.isEmpty()) return false;
  if (IsRootOnly(path)) return true;
  const QString folder = WithoutTrailingDelimiter(path);
  // A full path is made without following a link in its folders.
  if (folder.startsWith(u'/')) return MakeFolderTreeNoFollow(folder);
  return MakeFolderPath(folder);
}

void ListSubfolders(const QString& pattern, QStringList* list, bool noDuplicates,
                    const QStringList* exclusion) {
  if (!list) return;
  QString folder, mask;
  SplitSearchPattern(pattern, &folder, &mask);
  ForEachDirEntry(folder, mask, [&](const QString& name, TDirEntryKind kind) {
    if (kind != TDirEntryKind::Folder && kind != TDirEntryKind::LinkToFolder) return;
    if (exclusion && IndexOfTextIgnoreCase(exclusion, name) >= 0) return;
    if (noDuplicates && IndexOfTextIgnoreCase(list, name) >= 0) return;
    list->append(name);
  });
}

void ListFiles(const QString& folder, QStringList* list, bool fullPaths, bool clear,
               const QString& mask) {
  if (!list || folder.isEmpty()) return;
  const QString base = WithTrailingDelimiter(folder);
  if (clear) list->clear();
  ForEachDirEntry(base, mask.isEmpty() ? QStringLiteral("*") : mask,
                  [&](const QString& name, TDirEntryKind kind) {
                    if (kind == TDirEntryKind::Folder || kind == TDirEntryKind::LinkToFolder) return;
                    list->append(fullPaths ? base + name : name);
                  });
}

namespace {

void ListTree(const QString& base, QStringList* list, const QString& mask, int depth) {
  // Far deeper than any installation; a deeper tree is a loop of mounts.
  if (depth > 256) return;
  ForEachDirEntry(base, mask, [&](const QString& name, TDirEntryKind kind) {
    if (!IsWalkFolder(kind) && kind != TDirEntryKind::LinkToFolder) list->append(base + name);
  });
  QStringList folders;
  ForEachDirEntry(base, QStringLiteral("*"), [&](const QString& name, TDirEntryKind kind) {
    if (IsWalkFolder(kind)) folders.append(base + name + u'/');
  });
  for (const QString& sub : folders) ListTree(sub, list, mask, depth + 1);
}

}  // namespace

void ListFilesRecursive(const QString& folder, QStringList* list, bool clear, const QString& mask) {
  if (!list || folder.isEmpty()) return;
  if (clear) list->clear();
  ListTree(WithTrailingDelimiter(folder), list, mask.isEmpty() ? QStringLiteral("*") : mask, 0);
}

QString FindFirstFileName(const QString& pattern) {
  QString folder, mask, found;
  SplitSearchPattern(pattern, &folder, &mask);
  ForEachDirEntry(folder, mask, [&](const QString& name, TDirEntryKind kind) {
    if (found.isEmpty() && kind != TDirEntryKind::Folder && kind != TDirEntryKind::LinkToFolder)
      found = name;
  });
  return found;
}

QString FindFirstFolderName(const QString& pattern) {
  QString folder, mask, found;
  SplitSearchPattern(WithoutTrailingDelimiter(pattern), &folder, &mask);
  ForEachDirEntry(folder, mask, [&](const QString& name, TDirEntryKind kind) {
    if (found.isEmpty() && (kind == TDirEntryKind::Folder || kind == TDirEntryKind::LinkToFolder) &&
        !name.startsWith(u'.'))
      found = name;
  });
  return found;
}

namespace {

bool FindUnknownIn(const QString& folder, const QString& mask, bool recurse,
                   const QStringList* known, int depth) {
  if (depth > 256) return false;
  const QString upperFolder = FileNameInUpperCase(folder);
  bool foreign = false;
  ForEachDirEntry(folder, mask, [&](const QString& name, TDirEntryKind kind) {
    if (foreign || IsWalkFolder(kind)) return;
    foreign = !known || !known->contains(upperFolder + FileNameInUpperCase(name));
  });
  if (foreign) return true;
  if (!recurse) return false;
  QStringList folders;
  ForEachDirEntry(folder, QStringLiteral("*"), [&](const QString& name, TDirEntryKind kind) {
    if (IsWalkFolder(kind)) folders.append(folder + name + u'/');
  });
  for (const QString& sub : folders)
    if (FindUnknownIn(sub, mask, true, known, depth + 1)) return true;
  return false;
}

}  // namespace

bool FindUnknownFile(const QString& folder, const QString& mask, bool recurse,
                     const QStringList* known) {
  return FindUnknownIn(WithTrailingDelimiter(folder), mask.isEmpty() ? QStringLiteral("*") : mask,
                       recurse, known, 0);
}

bool FolderHasUnknownFiles(const QString& pathAndMask, bool recurse, const QStringList* known) {
  const qsizetype slash = pathAndMask.lastIndexOf(u'/');
  return FindUnknownFile(pathAndMask.left(slash + 1), pathAndMask.mid(slash + 1), recurse, known);
}

namespace {

bool RemoveEmptyIn(const QString& folder, bool* hasFiles, bool removeTop, int depth) {
  *hasFiles = false;
  if (!FolderExists(folder)) return true;
  const QString base = WithTrailingDelimiter(folder);
  if (depth > 256) {
    *hasFiles = true;  // not looked into: never removed
    return false;
  }
  QStringList folders;
  ForEachDirEntry(base, QStringLiteral("*"), [&](const QString& name, TDirEntryKind kind) {
    if (IsWalkFolder(kind))
      folders.append(base + name);
    else
      *hasFiles = true;
  });
  bool result = true;
  for (const QString& sub : folders) {
    bool subHasFiles = false;
    if (!RemoveEmptyIn(sub, &subHasFiles, true, depth + 1)) result = false;
    if (subHasFiles) *hasFiles = true;
  }
  if (!*hasFiles && removeTop && !RemoveOneFolder(WithoutTrailingDelimiter(folder)))
    result = false;
  return result;
}

}  // namespace

bool RemoveEmptyFolders(const QString& folder, bool* hasFiles, bool removeTop) {
  bool found = false;
  const bool result = RemoveEmptyIn(folder, &found, removeTop, 0);
  if (hasFiles) *hasFiles = found;
  return result;
}

}  // namespace uninstaller
