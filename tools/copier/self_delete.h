#pragma once
// The end of a copier asked to delete itself. A running program's file can
// be removed here, so no helper outlives the copier: the normal build
// first removes what it can of the folder trees RDET failed to remove (only
// empty folders, deepest first), then the copier deletes its own program
// file and, when that lay in a private folder made for the copy alone
// ("ZPX-copier-…"), that folder once it is empty.

#include <QString>
#include <QStringList>

namespace copier {

// True when the program file is gone.
bool DeleteSelf(const QString& ownProgramPath, const QStringList& failedFolders);

}  // namespace copier
