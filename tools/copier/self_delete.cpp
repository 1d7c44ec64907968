#include "tools/copier/self_delete.h"

#include <fcntl.h>
#include <unistd.h>

#include "platform/file_system.h"
#include "platform/native_file_names.h"
#include "tools/common/link_safe_files.h"
#include "tools/common/tool_files.h"
#include "tools/common/tool_layout.h"
#include "tools/copier/copier_paths.h"
#include "tools/copier/empty_tree.h"

namespace copier {

bool DeleteSelf(const QString& ownProgramPath, const QStringList& failedFolders) {
  for (const QString& folder : failedFolders) RemoveEmptyTree(folder);
  if (ownProgramPath.isEmpty()) return false;
  // The program file may be read-only: it goes all the same.
  // Its folders are walked without following a link.
  bool removed = false;
  QString name;
  const int folderFd = OpenParentNoFollow(ownProgramPath, &name);
  if (folderFd >= 0) {
    removed = ::unlinkat(folderFd, NativeFileName(name).constData(), 0) == 0;
    ::close(folderFd);
  }
  const bool gone = removed || (folderFd >= 0 && !IsExistingFile(ownProgramPath));
  // A folder made for this copy alone goes with it once empty.
  const QString folder = RemoveTrailingSlash(ExtractFolderPart(ownProgramPath));
  if (gone && ExtractFileNamePart(folder).startsWith(QString::fromUtf16(kCopierTempFolderPrefix)))
    RemoveOneFolder(folder);
  return gone;
}

}  // namespace copier
