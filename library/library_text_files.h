#pragma once
// The text files of the block library (descriptions, visibility lists,
// order lists, display names, links, configuration files): UTF-8 read with
// or without a byte-order mark, written with one and CR LF line ends, each
// write replacing the whole file. A missing file is absent data, never an
// error; one that exists but cannot be read counts as empty.

#include <QString>
#include <QStringList>

// The lines of the file; empty when it is missing or cannot be read.
QStringList ReadLibraryLines(const QString& path);
// Replaces the file by the lines (byte-order mark, CR LF after every line).
bool WriteLibraryLines(const QString& path, const QStringList& lines);

// `path` as it exists on disk: as spelled, else the one entry of its folder
// whose name equals the file name without regard to case (files brought
// from installations whose file system ignores case). Empty when neither.
QString ExistingLibraryPath(const QString& path);

// A "name=value" list: the value of the first line whose name (trimmed)
// equals `name` without regard to case; `found` tells whether there was one.
QString LibraryListValue(const QStringList& lines, const QString& name, bool* found);
// Sets the value of `name` (the first line with that name, else a new line
// at the end).
void SetLibraryListValue(QStringList& lines, const QString& name, const QString& value);

// The entries of `folder` sorted by name without regard to case (the order
// a case-insensitive file system returns), never "." entries. `dirs`
// chooses folders, otherwise files. Symbolic links to folders are left out.
QStringList LibraryFolderEntries(const QString& folder, bool dirs);
