#pragma once
// Starting other programs. A command line given as one string is split by
// the quoting rules of the original system's C runtime, so command lines
// built for it keep their meaning. Processes are started with posix_spawn:
// the program's own environment, no descriptors beyond standard input,
// output and error, default signal handling and an empty signal mask.

#include <QString>
#include <QStringList>

#include <cstdint>

// Splits a command line into arguments:
// - the first argument (the program) ends at the first blank or tab outside
//   double quotes; quotes only group, backslashes are plain characters;
// - in later arguments, 2n backslashes before a double quote give n
//   backslashes and the quote groups; 2n+1 backslashes before a quote give n
//   backslashes and a literal quote; backslashes elsewhere are plain; inside
//   a quoted part, two double quotes give one literal quote.
// Leading blanks are skipped; an empty or blank line gives an empty list.
QStringList SplitWindowsCommandLine(const QString& commandLine);

// A started process, owned by the caller until CloseProcessHandle.
class TProcessHandle;

// Starts arguments[0] (looked up in PATH when it holds no '/') with the
// arguments, in `workingFolder` (empty: the current one). Gives null and the
// system's error number in `error` when the process cannot be started (the
// program missing or not executable, the folder missing …). With
// `quietStdio` its standard input, output and error are /dev/null.
TProcessHandle* SpawnProcess(const QStringList& arguments, const QString& workingFolder,
                             int* error, bool quietStdio = false);

enum class TProcessWait { Ended, TimedOut, Failed };

// Waits at most `milliseconds` for the process to end (0xFFFFFFFF: without
// limit); a process that already ended gives Ended at once.
TProcessWait WaitForProcess(TProcessHandle* process, uint32_t milliseconds);

// Waits at most `milliseconds` until any of `processes` has ended: the
// index of one that has, or -1 at the time-out (or with no process).
int WaitForAnyProcess(TProcessHandle* const* processes, int count, uint32_t milliseconds);

// The process id, and the exit code once the process has ended (-1 before,
// or 128 + the signal number when a signal ended it).
long ProcessId(const TProcessHandle* process);
int ProcessExitCode(const TProcessHandle* process);

// Releases the handle without waiting; the process goes on running and is
// reaped in the background when it ends, so no zombie is left.
void CloseProcessHandle(TProcessHandle* process);

// The system's text for an error number, in the user's language.
QString SystemErrorText(int error);
