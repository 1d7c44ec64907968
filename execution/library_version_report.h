#pragma once
// The version report for an outside program (an updater or installer) that
// starts the program with "/reportandquit <request> <result>": which
// versions of a list of model libraries the program would load.
//
// The request is a UTF-8 ini file; its section "Versions" maps names of the
// asking program's choice to library file names (path macros allowed). The
// result file is UTF-8 with a byte-order mark and CR LF line ends:
//   [Result]
//   Result=1                       (0 when the request file does not exist)
//   [Versions]                     (only when the request has that section)
//   <key>=<version>,<debug>,<incompatible>   one line per non-empty value
// Each library is loaded through the model-library manager, read and
// released again; one that does not load gives 0,0,0. The program's own
// executable reports the service version without loading anything.

#include <QString>

// Both names may begin with a path macro. A result file that cannot be
// written is left out silently (the asking program finds none).
void ReportLibraryVersions(const QString& requestFile, const QString& resultFile);
