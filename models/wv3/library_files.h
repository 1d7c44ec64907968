#pragma once
// The file primitives of the library.

#include <QString>
#include <QStringList>
#include <string>
#include <utility>

namespace wv3 {

// Whether a name (path macros allowed), made full relative to the
// program's help folder, names an existing file; false for an empty name.
bool SystemPathFileExists(const QString& name);

// Reads a text file into `lines`, UTF-8 first (a byte-order mark skipped).
// An empty name or a missing file empties the list and gives true. Text
// that is not UTF-8 is read again in the legacy code page: the result is
// then true unless `strict`.
bool LoadUtf8Lines(QStringList* lines, const QString& fileName, bool strict);

// Splits a UTF-8 text at its first byte found in `set` (ASCII characters):
// the part before and the part after it. Without one: the whole text and
// an empty rest.
std::pair<std::string, std::string> SplitAtCharSet(const std::string& text, const char* set);

}  // namespace wv3
