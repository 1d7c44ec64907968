#pragma once
// Numbered backup copies of a file and the shifting of a backup chain before
// the file is saved again. Copy n (from 0) of a file replaces its extension:
// copy 0 gets "." + base, copy n above 0 gets "." + base + n with at least
// two digits (data.zpx with base "bak": data.bak, data.bak01, data.bak12,
// data.bak100).

#include <QString>

#include <cstdint>

// The name of backup copy n; n below 0 gives the path unchanged.
QString BakFileName(const QString& path, int32_t n, const QString& baseExtension);

// Keeps `count` copies: the oldest copy (count - 1) is deleted, every other
// copy becomes the next one, and the file itself becomes copy 0 (so it no
// longer exists afterwards). The base extension is trimmed and loses one
// leading dot. False, changing nothing, for a count of 0 or less, an empty
// extension, or a read-only copy in the chain (owner write bit clear: it
// would be deleted or replaced); false when any move failed (the others
// are still made).
bool ShiftBakFileChain(const QString& path, int32_t count, const QString& baseExtension);
