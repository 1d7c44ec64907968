#pragma once
// Starting the tool programs and telling when a process has ended.
//
// Elevation: a program that needs administrator rights is started through
// pkexec (polkit), which asks the user and then runs the program as root
// in the same process (the pid seen is the program's). pkexec clears the
// environment, so an elevated program runs without a display. Without
// pkexec the start fails with a text that says so. A declined prompt ends
// the process at once (exit 126 or 127), which its watcher sees.
//
// Process ends are told by pidfd: a process id that a new process takes
// over is never mistaken for the old one.

#include <QString>
#include <QStringList>

#include <cstdint>

class TProcessWatch;

// The helper that elevated starts go through: the one set by
// SetElevationHelper, else "pkexec" found in PATH; empty when there is none.
QString ElevationHelperPath();
// Sets the helper (empty: look in PATH again).
void SetElevationHelper(const QString& path);

// The text of a start that failed because no elevation helper exists.
QString NoElevationHelperText();

// Starts `program` (an absolute path) with `arguments`, elevated through the
// helper when asked. On success `pid` gets the new process's id and, when
// given, `watch` watches it from before any other process could take the id
// over. On failure `errorText` says why.
bool StartToolProgram(const QString& program, const QStringList& arguments, bool elevated,
                      int64_t* pid, TProcessWatch* watch, QString* errorText);

// Watches a process for its end by id. A process that no longer exists
// when the watch starts counts as ended: a copier told to wait for a writer
// that has already gone must not wait for ever.
class TProcessEndWatch {
 public:
  TProcessEndWatch();
  ~TProcessEndWatch();
  TProcessEndWatch(const TProcessEndWatch&) = delete;
  TProcessEndWatch& operator=(const TProcessEndWatch&) = delete;

  // False (and ended) when `pid` names no process.
  bool Watch(int64_t pid);
  bool Ended() const;
  int64_t Pid() const { return pid_; }

 private:
  TProcessWatch* watch_;
  int64_t pid_ = 0;
  bool gone_ = false;
};
