#pragma once
// The version query of the outside updater: it starts the uninstaller with
// "reportversion <answer file>" and reads the one line written there. The
// query is answered before anything else and the program then ends without
// a window. "reportcompversion <component> <answer file>" asks for a
// component; the uninstaller has none, so it only removes an old answer and
// starts normally.

#include <QString>
#include <QStringList>

#include <cstdint>
#include <string>

#include "platform/file_time.h"
#include "tools/uninstaller/text_helpers.h"

namespace uninstaller {

inline constexpr int kVersionMajor = 2;
inline constexpr int kVersionMinor = 0;
inline constexpr int kVersionRelease = 4;

// The answer line: "2.0.4",0 and a line feed (10 bytes, no byte-order mark).
std::string VersionAnswerLine();

// `arguments` are the words after the program name. True when a query was
// answered and the program must end (also when the answer could not be
// written). The first word is compared exactly.
bool HandleVersionCommandLine(const QStringList& arguments);

// Creates or replaces the file with `count` bytes of `data` (none for null
// data or a count of 0) and sets its last-write time when one is given (the
// creation time cannot be set here and is ignored). The old file stays as
// it was until the new one is complete. `error` gets 0 on success, 1 for
// an empty name, otherwise the system error number.
bool WriteWholeFile(const QString& fileName, const void* data, uint32_t count,
                    const FILETIME* creation, const FILETIME* lastWrite, uint32_t* error);

}  // namespace uninstaller
