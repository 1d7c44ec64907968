#pragma once
// The end of a copier asked to delete itself. A running program's file can
// be removed here, so no helper outlives the copier: the normal build
// first removes what it can of the folder trees RDET failed to remove (only
// empty folders, deepest first), then the copier deletes its own program
// file.

#include <QString>
#include <QStringList>

namespace copier {

// True when the program file is gone.
bool DeleteSelf(const QString& ownProgramPath, const QStringList& failedFolders);

}  // namespace copier
