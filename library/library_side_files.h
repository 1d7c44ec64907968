#pragma once
// Library objects on disk and the side files beside them. An object is a
// folder, a scheme file, a block file or a link file (".pth"); its side
// files share its base name: for a file the extension is replaced, for a
// folder it is appended to the folder's path (beside the folder, not in it).
// Object names never hold a point, so both rules reach the same file.

#include <QString>

// Side-file extensions, with the point.
inline constexpr char16_t kSideDescription[] = u".txt";
inline constexpr char16_t kSideConfigUser[] = u".cfg";
inline constexpr char16_t kSideConfigDefault[] = u".cfd";
inline constexpr char16_t kSideStandard[] = u".std";
inline constexpr char16_t kSideLink[] = u".pth";

QString ObjectSideFileName(const QString& mainPath, bool isFolder, const QString& extension);

struct TObjectConfigFiles {
  QString CfdPath;
  QString CfgPath;
  bool IsFolder = false;  // mainPath is an existing folder
};
TObjectConfigFiles ObjectConfigFileNames(const QString& mainPath);

// `path` with its extension (after the last point of the file name)
// replaced by `extension` (with its point), or appended when it has none.
QString ReplaceLibraryExtension(const QString& path, const QString& extension);
// The file name without extension (a folder's whole name).
QString LibraryBaseName(const QString& path);

// A name a user typed, made fit for a library object: each of < > / | : $ *
// ? . % \ " and ' becomes "_".
QString SanitizeLibraryName(const QString& name);
// A name that may be joined to a folder as it is: not empty, not "." or
// "..", and unchanged by SanitizeLibraryName (so no separator, no point,
// nothing absolute).
bool IsPlainLibraryName(const QString& name);
