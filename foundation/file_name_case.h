#pragma once
// File names are compared exactly, but stored names written on a system that
// ignores case may differ in case from the files on disk. When a name does
// not exist as spelled, its last component is looked up once, ignoring case,
// in its folder.

#include <QString>

// `path` when it exists as spelled (or is not absolute, or nothing matches);
// otherwise the path of the first entry of its folder (by name order) whose
// name equals the last component ignoring case. A trailing "/" is kept.
QString MatchFileNameCase(const QString& path);
