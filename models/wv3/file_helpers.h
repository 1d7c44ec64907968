#pragma once
// File and folder helpers of the library: the read-only attribute (the
// owner's write bit), forced deletion, file lists by mask, full paths with
// the program's path symbols, and writing a text file only when it changed.

#include <QString>
#include <QStringList>
#include <memory>

namespace wv3 {

// Sets or clears the read-only attribute when it differs from the wish; a
// missing file and every error are ignored.
void SetFileReadOnly(const QString& fileName, bool readOnly);
// Read-only, or not readable at all (a missing file counts as read-only).
bool IsFileReadOnly(const QString& fileName);
// Clears the read-only attribute when set, then deletes; whether the file
// is gone.
bool DeleteFileForced(const QString& fileName);

// Appends `prefix` + name for every file of `folder` matching `mask` (a
// wildcard mask compared without regard to case; names beginning with "."
// skipped).
void ListFilesInFolder(QStringList* list, const QString& folder, const QString& mask,
                       const QString& prefix);
// The same, then in every sub-folder when `recursive` (symbolic links to
// folders not followed), the prefix growing by the sub-folder's name and
// a backslash.
void ListFilesRecursive(QStringList* list, const QString& folder, const QString& mask,
                        const QString& prefix, bool recursive);
// The files found from an empty prefix; null when there are none.
std::unique_ptr<QStringList> FindFiles(const QString& folder, const QString& mask,
                                       bool recursive);

// The full path of a name with the program's path symbols expanded.
QString FullFilePathW(const QString& fileName);

// Writes `lines` as UTF-8 with a byte-order mark, unless `onlyIfChanged`
// and the file already holds the same lines up to the last line that is
// not blank in each. False for an empty name, no list or a failed write.
bool WriteLinesIfChanged(const QString& fileName, const QStringList* lines, bool onlyIfChanged);

}  // namespace wv3
