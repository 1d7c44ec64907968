#pragma once
// The names a copier writes beside a target, and what a copier that was
// killed leaves under them. While a target is written its bytes go to
// ".NAME.zpx-part-PID" and, unless the writer asks for another backup
// name, the old file is kept as ".NAME.zpx-bak-PID" (PID: the copier's
// process id). Hidden names of the product no user holds, so a backup never
// replaces a user's own "NAME.bak", and names that tell whose they are: a
// copier start that writes into a folder and the uninstall remove those of
// copier processes that no longer run. A dead copier's partial file goes; its
// backup goes too, or takes the target's name back when the target is
// missing (a copier killed between moving the old file away and putting the
// new one in place).

#include <QString>

#include <cstdint>

// ".NAME.zpx-part-PID" beside `target`.
QString CopierPartialPath(const QString& target, int64_t pid);
// ".NAME.zpx-bak-PID" beside `target`.
QString CopierBackupPath(const QString& target, int64_t pid);

// Whether `name` is one of the two kinds; `target` gets NAME, `pid` the
// process id.
bool ParseCopierLeftover(const QString& name, QString* target, int64_t* pid, bool* backup);

// Whether the process `pid` still runs (a process of another user counts).
bool CopierProcessRuns(int64_t pid);

// Removes the leftovers of copiers that no longer run from `folder` (not
// its sub-folders), restoring a backup whose target is missing. The number
// of leftovers handled.
int RemoveDeadCopierLeftovers(const QString& folder);
