#pragma once
// Operations on whole library objects: a main file or folder travels with
// its side files. The caller forms the paths and asks about name clashes.
//
// Library paths come from outside (clipboard data, drops, names users
// type): every operation refuses a path with a ".." component, and writes
// or deletes only strictly inside the library folder or the panel folder.
// New names are plain names (IsPlainLibraryName).

#include <QString>

struct TListViewData;

// Whether `path` is absolute, holds no "." or ".." component and lies
// strictly inside the library or panel folder.
bool IsInsideLibraryFolders(const QString& path);

// True when the base name of newPath is free in its folder: no folder of
// that name and no scheme or block file of it (links and side files do not
// count). A taken name is told with "Library_BlockOrLibExists" when asked.
bool CheckLibraryNameFree(bool isFolder, const QString& newPath, bool showMessage);

// Copies or moves one object with its side files (".std" travels only with
// a move). The target of a file is replaced only once its new copy exists,
// and a move deletes its source only after a successful copy.
bool CopyLibraryObject(const QString& sourcePath, const QString& targetPath, bool move,
                       bool* isFolder = nullptr);
// Puts a copy of `sourcePath` in place of the main file `targetPath` (its
// side files stay); the old file goes only once the copy exists. A source
// that is the target itself is refused.
bool ReplaceLibraryMainFile(const QString& sourcePath, const QString& targetPath);
// Gives the object a new name within its folder; the ".std" marker goes and
// the folder's order lists follow.
bool RenameLibraryObject(const QString& mainPath, const QString& newBaseName);
// Deletes the object (a folder with its whole tree) and its side files.
bool DeleteLibraryObject(const TListViewData& item);

bool RenameInOrderLists(const QString& oldMainPath, const QString& newBaseName);
bool RenameInOrderList(const QString& oldName, const QString& newName,
                       const QString& defaultListPath, const QString& userListPath);

// One side file each; true when the file is missing or the step worked.
bool DeleteObjectSideFile(const TListViewData& item, const QString& extension);
bool CopyObjectSideFile(const QString& sourcePath, const QString& targetPath,
                        const QString& extension, bool move);
bool RenameObjectSideFile(const QString& sourcePath, const QString& targetPath,
                          const QString& extension);

// A link's side file that only repeats its target's (same size and bytes)
// is deleted; true when there was nothing to delete or it went.
bool DeleteDuplicateSideFile(const QString& objectPath, const QString& linkTargetPath,
                             const QString& extension);
