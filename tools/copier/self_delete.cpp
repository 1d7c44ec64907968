#include "tools/copier/self_delete.h"

#include "platform/file_system.h"
#include "tools/copier/copier_paths.h"
#include "tools/copier/empty_tree.h"

namespace copier {

bool DeleteSelf(const QString& ownProgramPath, const QStringList& failedFolders) {
  for (const QString& folder : failedFolders) RemoveEmptyTree(folder);
  if (ownProgramPath.isEmpty()) return false;
  // The program file may be read-only: it goes all the same.
  return RemoveFileEntry(ownProgramPath) || !IsExistingFile(ownProgramPath);
}

}  // namespace copier
