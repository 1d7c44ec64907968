#pragma once
// A scheme run without windows: the program started with a scheme file and
// no display to show it on opens the scheme, attaches its models from
// their libraries, calculates a fixed number of cycles and prints what the
// scheme computed, so a start on a server still does the program's main job.

#include <QString>
#include <QStringList>

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>

class TMacroBlock;
class TSchemeDiskGuard;
class TStartParameters;

inline constexpr int32_t kHeadlessDefaultCycles = 100;

// Exit codes of a headless run.
inline constexpr int kHeadlessRunDone = 0;
inline constexpr int kHeadlessLoadFailed = 1;  // not opened, or a model not attached
inline constexpr int kHeadlessSaveFailed = 2;
// The calculation ended before the asked number of cycles (a model refused
// its parameters, failed or stopped the run).
inline constexpr int kHeadlessRunStopped = 3;
// A model call did not return within the run's wait for it; the block
// whose model it was is named and the program ends without waiting for it.
inline constexpr int kHeadlessModelStalled = 7;
// A name given with /select is not in the scheme (the others are printed).
inline constexpr int kHeadlessNameNotInScheme = 8;
// A ZPX_ variable of the run holds what it cannot take (ZPX_CYCLES=abc):
// told at once, nothing is loaded. The same code as a wrong command line.
inline constexpr int kHeadlessSettingRefused = 9;
// Ended from outside by a signal (Ctrl+C, a termination request): as shells
// tell a program a signal ended, 128 and the signal's number (130, 143).
inline constexpr int kHeadlessSignalExitBase = 128;
inline constexpr int HeadlessInterruptedExitCode(int signal) { return kHeadlessSignalExitBase + signal; }

// How long a run without windows waits for a model call to return: as long
// as the program waits for the threads of models to stop when it closes a
// scheme.
inline constexpr int32_t kHeadlessDefaultModelWaitMs = 30000;

struct THeadlessRunRequest {
  QString SchemeFile;
  int32_t Cycles = kHeadlessDefaultCycles;
  // What to print: "Block" (its outputs), "Block.var", or a path into
  // subsystems ("S1:G2.y"). Empty: the outputs of the root's blocks.
  QStringList Shown;
  // Where the scheme is saved as text after the run; empty: not saved.
  QString SaveAs;
  // After the run and its values, the calculation is reset as the "Сброс"
  // command resets it ("ZPX: reset" is printed) and runs the same cycles
  // again, whose values follow: a scheme whose models all start again at
  // a reset prints the same values twice.
  bool RerunAfterReset = false;
  // When a model call (from the models' start as they are attached to their
  // cleanup) has not returned and the cycles of the run have not moved for
  // this long, the call is taken not to return (kHeadlessModelStalled).
  int32_t ModelWaitMs = kHeadlessDefaultModelWaitMs;
  // What the environment gave that the run cannot take, told instead of
  // the run (kHeadlessSettingRefused); empty: nothing.
  std::string Refused;
};

// The request of a start: the scheme file of the command line (relative
// names taken from `workingFolder`), its "/select" names as the values to
// show, and the environment's ZPX_CYCLES (cycle count), ZPX_SAVE_AS
// (file to save the scheme to after the run) and ZPX_RERUN_AFTER_RESET
// (any value but empty or 0: RerunAfterReset) and ZPX_MODEL_WAIT_MS (the
// wait for a model call, in milliseconds). A count or a wait that is set but
// no whole number from 1 to 2147483647 is refused, not replaced by the
// default.
THeadlessRunRequest HeadlessRunRequestFromStart(const TStartParameters& start,
                                                const QString& workingFolder,
                                                const std::function<QByteArray(const char*)>& env);

// While it lives, the texts of message boxes (switched off in a run
// without windows) are printed on `err`, one "ZPX: message: " line each,
// continuation lines indented; it counts them. The lines of an error list
// the main window would show go there too, one "ZPX: error: " line each.
class THeadlessMessages {
 public:
  explicit THeadlessMessages(std::FILE* err);
  ~THeadlessMessages();
  THeadlessMessages(const THeadlessMessages&) = delete;
  THeadlessMessages& operator=(const THeadlessMessages&) = delete;
  int Count() const;
};

// Runs the request; the values the scheme computed go to `out`, the lines
// that tell how the run went and failures to `err`. Gives one
// of the exit codes above. Needs the program's logic hosts installed and
// its folders set up.
int RunSchemeHeadless(const THeadlessRunRequest& request, std::FILE* out, std::FILE* err);

// The save after the run: writes the scheme as text to `saveAs`, unless
// that is the file the scheme was read from (stamped in `read`) and another
// program changed it since; then nothing is written and the reason goes to
// `err`, as does the line that tells the save. The save goes as
// SaveWindowlessSchemeText's, `readFrom` the file the scheme was read from.
// Gives kHeadlessRunDone or kHeadlessSaveFailed.
int SaveSchemeAfterHeadlessRun(TMacroBlock* root, const QString& saveAs,
                               const TSchemeDiskGuard& read, std::FILE* err,
                               const QString& readFrom = QString());
