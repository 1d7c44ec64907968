#include "tools/copier/empty_tree.h"

#include <sched.h>

#include <cerrno>

#include <QStringList>

#include "platform/file_system.h"
#include "tools/common/tool_files.h"
#include "tools/copier/copier_paths.h"

namespace copier {

namespace {

constexpr int kRemoveFolderTries = 10;

}  // namespace

bool RemoveEmptyTree(const QString& folder, bool* holdsFiles) {
  if (holdsFiles) *holdsFiles = false;
  TDirEntryKind kind = TDirEntryKind::Other;
  // Only a real folder is walked (a link to one is left alone).
  if (!GetEntryKind(folder, &kind) || kind != TDirEntryKind::Folder) return true;
  bool files = false;
  QStringList subfolders;
  const bool listed = ForEachDirEntry(folder, QStringLiteral("*"), [&](const QString& name, TDirEntryKind k) {
    if (k == TDirEntryKind::Folder)
      subfolders << name;
    else
      files = true;
  });
  if (!listed) {
    // A folder that cannot be read may hold anything.
    if (holdsFiles) *holdsFiles = true;
    SetToolLastError(EACCES);
    return false;
  }
  bool ok = true;
  uint32_t error = 0;
  const QString base = AddTrailingSlash(folder);
  for (const QString& name : subfolders) {
    bool below = false;
    if (!RemoveEmptyTree(base + name, &below)) {
      ok = false;
      error = ToolLastError();
    }
    if (below) files = true;
  }
  if (holdsFiles) *holdsFiles = files;
  if (!files) {
    bool removed = false;
    for (int attempt = 0; attempt < kRemoveFolderTries && !removed; ++attempt) {
      if (!IsFolderPath(folder) || RemoveOneFolder(folder)) {
        removed = true;
        break;
      }
      error = ToolLastError();
      sched_yield();
    }
    if (!removed) ok = false;
  }
  SetToolLastError(ok ? 0 : (error ? error : EIO));
  return ok;
}

}  // namespace copier
