#pragma once
// Folders of an installation: testing and creating them, listing their
// files and sub-folders by a search pattern (a folder, '/', and a name mask
// with '*' and '?' that ignores letter case), looking for files the
// installation does not know, and removing empty folder trees. Paths are
// native ('/'); folders passed with a trailing '/' keep it in what is built
// from them. Walks never follow a symbolic link to a folder: such a link
// counts as a file.

#include <QString>
#include <QStringList>

namespace uninstaller {

// False for an empty path; the root (or a path of delimiters) is true;
// otherwise whether the path leads to a folder.
bool FolderExists(const QString& path);
// Creates the folder and its missing parents; an empty path gives false, the
// root true. A folder of the path that is a user's link is never followed.
bool ForceFolder(const QString& path);

// Adds the name of every folder matching `pattern` (folder/mask), except
// names the exclusion list holds or, with `noDuplicates`, names the list
// holds already (both ignoring letter case).
void ListSubfolders(const QString& pattern, QStringList* list, bool noDuplicates,
                    const QStringList* exclusion);
// The files (never folders) of `folder` matching `mask` (null or empty:
// "*"), as folder + name with `fullPaths`, else as names. Empties the list
// first with `clear`.
void ListFiles(const QString& folder, QStringList* list, bool fullPaths, bool clear,
               const QString& mask = QString());
// Every file of the tree with its full path: a folder's own files first,
// then each sub-folder's tree in the order found.
void ListFilesRecursive(const QString& folder, QStringList* list, bool clear,
                        const QString& mask = QString());
// The name (without folder, in its letter case on disk) of the first entry
// matching the search pattern that is not a folder; empty when there is none.
QString FindFirstFileName(const QString& pattern);
// The trailing delimiter of the pattern goes; the name of the first
// matching folder whose name does not begin with '.', or empty.
QString FindFirstFolderName(const QString& pattern);
// Whether `folder` (with its trailing '/'), or with `recurse` its tree,
// holds a file matching `mask` that `known` does not list. A file is known
// when the list holds the folder and the name, both upper-cased. Without a
// list every file is foreign.
bool FindUnknownFile(const QString& folder, const QString& mask, bool recurse,
                     const QStringList* known);
// The same with the folder and the mask as one path whose last part is the
// mask.
bool FolderHasUnknownFiles(const QString& pathAndMask, bool recurse, const QStringList* known);

// Removes every folder of the tree that holds no file, deepest first, the
// top folder too with `removeTop`. Never deletes a file. `hasFiles` tells
// whether the tree holds one. False when a folder that should go could not
// be removed (the others are still handled); a missing folder gives true.
// A folder is removed without following a link on its path.
bool RemoveEmptyFolders(const QString& folder, bool* hasFiles, bool removeTop);

}  // namespace uninstaller
