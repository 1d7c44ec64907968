#pragma once
// Where the tool programs and the main program sit in an installation, and
// what their names are on this system.
//
// - Executables have no suffix (".exe" of the original names is dropped):
//   "zpxdemo" (the main program), "ZpxDelete", "ZpxCpyNE", "ZpxCopy" and
//   "Lexigrid".
// - The installation folder is the folder of ZpxDelete; the main program
//   sits in the same folder, so the running flags and service names that the
//   uninstaller derives from its own folder are those the main programs of
//   the installation raise.
// - The copier programs sit in "Bin/<platform folder>/" below it; the
//   platform folder of this build is "Linux64" (the original's "Win32").
// - Model libraries of a stored "Name.dll" are "Name.so" (see the main
//   program); the tools only delete them as files.
//
// Paths inside the tools are native ('/'); a path text that may come from
// the original system is split at both '\' and '/' and written with '/'.
// There are no drives: the root is the leading '/', and ".." never climbs
// above it.

#include <QString>

inline constexpr char16_t kMainProgramName[] = u"zpxdemo";
inline constexpr char16_t kUninstallerName[] = u"ZpxDelete";
inline constexpr char16_t kNormalCopierName[] = u"ZpxCpyNE";
inline constexpr char16_t kElevatedCopierName[] = u"ZpxCopy";
inline constexpr char16_t kTableEditorName[] = u"Lexigrid";
inline constexpr char16_t kToolPlatformFolder[] = u"Linux64";
// The name start of a private folder made for a temporary copy of a copier
// when this user's own temporary folder cannot be used; the copy removes
// the folder with itself.
inline constexpr char16_t kCopierTempFolderPrefix[] = u"ZPX-copier-";

// An executable's file name from its base name (no suffix here).
QString ToolExecutableName(const QString& baseName);

// The installation folder of a tool started from `executablePath` (its
// folder, with a trailing '/').
QString InstallationFolderOf(const QString& executablePath);

// The copier of an installation folder: "Bin/<platform folder>/" and its
// name.
QString CopierProgramPath(const QString& installationFolder, bool elevated);

// A path text with '\' or '/' delimiters in native form: every '\' becomes
// '/'.
QString NativeToolPath(const QString& text);
