#pragma once
// Converting a session's drawn tiles with an outside program, right after a
// view port was drawn: the session file's [BmpPostProc] names the program
// ("Exe"), its command line ("Command", with file macros), the converted
// file's name ("NewFileName"), whether the bitmap goes afterwards
// ("DelAfter") and how many conversions run at once ("MaxProc", at most
// 10). The command line is split into arguments as a shell would split
// plain words and double-quoted parts, and the program is started directly
// (no shell runs it), in the temporary folder, its standard streams on
// /dev/null. A conversion that still runs when no conversion has ended for
// "WaitTime" milliseconds (default 30,000) is given up: left running, its
// tile counted as not converted.

#include <QString>

#include <cstdint>

class TUTF8MemIniFile;
class TViewPort;
struct TSessionFolders;

struct TSessionPostProcess {
  bool On = false;
  QString Exe;
  QString Command;
  bool DelAfter = false;
  QString NewFileName;
  int32_t MaxProc = 2;
  uint32_t WaitMs = 30000;
};

// [BmpPostProc] of the session file; "Exe" expanded with the program's own
// folder as base.
void ReadSessionPostProcess(TSessionPostProcess& settings, const TUTF8MemIniFile& ini,
                            const TSessionFolders& folders);

// "$FULLNAME$" (the file's path), "$PATH$" (its folder with a trailing
// '/'), "$NAME$" (its name without folder and extension), "$EXT$" (its
// extension with the point) and, when `program` is not empty, "$PROG$",
// each replaced at its first occurrence only, letter case ignored.
QString ExpandSessionFileMacros(const QString& pattern, const QString& file, const QString& program);

// Converts the drawn tiles of `port`; true when every tile was converted
// and its (new) file exists. Without an existing "Exe" nothing happens.
bool RunSessionPostProcess(TViewPort& port, const TSessionPostProcess& settings);
