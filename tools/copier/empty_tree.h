#pragma once
// Removing a folder tree as far as it holds no files: every folder without
// a file below it goes, deepest first; a folder that holds a file (directly
// or deeper) stays with its parents. Folders are only ever removed when
// empty (rmdir): nothing is deleted recursively, so a file that appears
// meanwhile is never lost. Links to folders are not followed (a link counts
// as a file that keeps its folder).

#include <QString>

namespace copier {

// True when every folder that had to go was removed (a missing path or a
// file is nothing to do: true). `holdsFiles` tells whether files stay.
bool RemoveEmptyTree(const QString& folder, bool* holdsFiles = nullptr);

}  // namespace copier
