#pragma once
// The folder a file dialog starts in. A dialog given no folder would start
// in the folder the program was started from (the source tree, when started
// from there), where a user's files do not belong.

#include <QString>

// `own` (the folder of the file the dialog is about) when it is an existing
// absolute folder, else `last` (the folder last chosen) when that is, else
// the user's documents folder (their home when there is no such folder).
QString DialogStartFolder(const QString& own, const QString& last);
