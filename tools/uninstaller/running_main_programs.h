#pragma once
// The main programs of an installation that are running: every main
// program holds its running flag and listens on its service socket, both
// named by the rules of foundation/running_copy_names.h. The
// uninstaller tests the flag, asks every running main program of its
// installation to close, waits about five seconds, and then leaves the
// decision to a notice that keeps waiting until the flag has gone or the
// user aborts. The same flag kind, under the updater's program name, marks
// a running uninstaller.
//
// A flag test that cannot tell (no run-time folder …) counts as running:
// files of a program that may run are never deleted on a guess.
//
// Every `params` below may be null, standing for the process-wide
// installation parameters.

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>

class TRunningFlag;

namespace uninstaller {

class TGlobalParams;

// The flag of the main program ("zpxdemo" in the installation folder) or of
// the updater ("ZpxGet" in the folder of the uninstaller's own program):
// the path upper-cased, '\' and '/' to '$', ':' to '_', then
// "$ZpxRunningFlag".
QString RunningFlagName(bool forMainProgram, const TGlobalParams* params);

// The service class of the installation's main programs: "ZPXSERV$" and the
// installation folder, upper-cased, '\' and '/' to '$', ':' to '_', cut to
// 256 characters.
QString ServiceClassName(const TGlobalParams* params);

class TInstanceControlRunningFlag {
 public:
  TInstanceControlRunningFlag();
  ~TInstanceControlRunningFlag();
  // Takes the flag and holds it whatever happened; false when another
  // program held it already, true when it was free or cannot be used.
  bool Open(bool forMainProgram, const TGlobalParams* params);
  void Close();

 private:
  std::unique_ptr<TRunningFlag> flag_;
};

// The uninstaller's own flag, held by its main window for the whole run.
TInstanceControlRunningFlag& UninstallerRunningFlag();

// True when a main program of the installation may run (an inconclusive
// test included). The test never raises the flag.
bool IsMainProgramRunning(const TGlobalParams* params);

// The service sockets found by the last search.
class TInstanceControlZpxWindows {
 public:
  QStringList Windows;
  QString ClassName;
  int32_t Count() const { return static_cast<int32_t>(Windows.size()); }
  void Clear() {
    Windows.clear();
    ClassName.clear();
  }
};

// The socket of a main program with process id `pid` under `className`.
QString ServiceSocketPath(const QString& className, qint64 pid);

int32_t FindRunningProgramWindows(TInstanceControlZpxWindows* list, const TGlobalParams* params);
// Sends the close request to every program found, one after the other,
// each waiting at most `timeoutMs` for its answer; the number found.
int32_t SendCloseRequests(TInstanceControlZpxWindows* list, const TGlobalParams* params,
                          int timeoutMs = 3000);

// The notice shown when the programs have not closed within the wait: true
// means the user aborted. The forms install it; without one the answer is
// abort.
using TRunningProgramsNotice = std::function<bool(const TGlobalParams* params)>;
void SetRunningProgramsNotice(TRunningProgramsNotice notice);
bool ShowRunningProgramsNotice(const TGlobalParams* params);

// Phase 0 when the waiting begins, 1 when it has ended.
using TRunningStateCallback = void (*)(void* userData, int32_t phase);

// True when main programs still run and the caller must not go on; false
// when none ran or all have ended. Runs on the main thread and keeps its
// events flowing while it waits. `waitSteps` tests of the flag follow the
// requests, `stepMs` apart (five steps of a second).
bool AskRunningProgramsToClose(TRunningStateCallback callback, void* userData,
                               const TGlobalParams* params, int waitSteps = 5, int stepMs = 1000);

}  // namespace uninstaller
