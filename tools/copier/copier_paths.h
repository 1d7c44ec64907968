#pragma once
// Path helpers of the copier. Paths inside the copier are native ('/');
// a path received from a writer is taken with '\' read as '/' as well
// (CommandPath), as every tool reads path texts of the original system.
// There are no drives: the root is the leading '/'.

#include <QString>

#include <string>

#include "tools/copier/dyn_string.h"

namespace copier {

// A path string of a command in native form ('\' read as '/').
QString CommandPath(const std::u16string& text);

// '/' and '\' both separate; "." components go, ".." goes with the
// component before it. A leading ".." stays (and so does one that follows
// another ".."), and ".." never climbs above the root ("/../x" is "/x").
// Empty components (a leading or doubled separator, a trailing one) stay.
// Joined with '/'.
QString NormalizePath(const QString& path);

// The folder part with its trailing '/': "/a/b/x" → "/a/b/", "/a/b/" →
// "/a/", "/x" → "/"; a text without '/' comes back whole.
QString ExtractFolderPart(const QString& path);
// The text after the last '/'; empty when the path ends with '/'.
QString ExtractFileNamePart(const QString& path);
QString AddTrailingSlash(const QString& path);
QString RemoveTrailingSlash(const QString& path);

// A directory (links followed); `isFile` tells when the path is a file
// instead.
bool IsExistingFolder(const QString& path, bool* isFile = nullptr);
// An existing entry that is not a directory; `isFolder` tells when it is
// a directory instead.
bool IsExistingFile(const QString& path, bool* isFolder = nullptr);

// The copier's own program file (normalised).
QString OwnProgramPath();

// A new buffer (release with FreeWide) with the variable's value decoded
// from the locale's 8-bit text; null for a null or empty name and for a
// variable that is not set or is empty.
char16_t* GetEnvVarAlloc(const char* name);
// `value` is emptied, then takes the variable's value (decoded from the
// locale's 8-bit text); it stays empty for a null or empty name and for a
// variable that is not set or is empty.
void GetEnvVar(TDynString& value, const char* name);

}  // namespace copier
