#pragma once
// The developer start-up mode of the program: with "GenerateStruct" on and
// a "SourceDir" set, the marked regions of the service-record sources in
// that folder are regenerated from its StructDef.txt when the definition is
// newer than any of them; when nothing needed regenerating, the offsets
// check runs instead. The program ends when either step wrote something.

#include <QString>

// `sourceDir` is made a full path against `programFolder` (the folder of the
// executable). True when the program is to end.
bool RunServStructDevMode(bool generateStruct, const QString& sourceDir,
                          const QString& programFolder);
