#pragma once
// Carrying out one received command: file and folder operations, the steps
// of a streamed file (OPEN, CLOSE, ABANDON), shell links, watched
// processes, the status text, the self-delete request and the restart from
// a copy of the copier (SPAWNTEMP). Each handler fills the command's answer
// (Result, SysError, Extra) and reports in the run's status text.
//
// The result is true when the command was consumed (also when its file
// operation failed: the result says so) and false when it was not run
// (results 3, 4, 10, 13 and a failed copy of the copier itself); a deferred
// command that was not run stays queued.

#include <QString>
#include <QStringList>

#include "tools/common/copier_command.h"
#include "tools/copier/command_list.h"
#include "tools/copier/copier_run.h"

namespace copier {

class TSharedMemReader;

// Paths in commands are taken with '\' read as '/'.
bool ExecuteCopierCommand(TSharedMemCommand& command, TSharedMemReader* reader,
                          TSharedMemCommandList* pending, TCopierRun& run);

// The starter of a new copier (SPAWNTEMP); tests replace it. Gives the new
// process id, or 0 with `error` set.
using TCopierSpawner = uint32_t (*)(const QStringList& arguments, const QString& workingFolder, int* error);
void SetCopierSpawner(TCopierSpawner spawner);

// The hand-over data file of a SPAWNTEMP: the command section, then the
// writer section.
QString HandOverFileOf(const QString& newProgramPath);

}  // namespace copier
