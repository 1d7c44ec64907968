#pragma once
// The file primitives of the library.

#include <QString>
#include <QStringList>

namespace wv3 {

// Whether a name (path macros allowed), made full relative to the
// program's help folder, names an existing file; false for an empty name.
bool SystemPathFileExists(const QString& name);

// Reads a text file into `lines`, UTF-8 first (a byte-order mark skipped).
// An empty name or a missing file empties the list and gives true. Text
// that is not UTF-8 is read again in the legacy code page: the result is
// then true unless `strict`.
bool LoadUtf8Lines(QStringList* lines, const QString& fileName, bool strict);

}  // namespace wv3
