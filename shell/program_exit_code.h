#pragma once
// The exit code of a run with the main window: 0 unless a failure ended the
// program (a start task that failed, a broken link with the controlling
// program). The first failure's code stays.

#include <atomic>

// A session whose file cannot be read or whose inbox cannot be watched.
inline constexpr int kSessionFailedExitCode = 1;
// The link with the controlling program failed.
inline constexpr int kControllerLinkFailedExitCode = 6;
// The command line names a switch that is none, or misses a name a switch
// needs; a run without windows also ends so on a ZPX_ variable it cannot
// take (headless_run.h).
inline constexpr int kCommandLineWrongExitCode = 9;
// "/changelog" made no page (the templates could not be read or the page
// could not be written).
inline constexpr int kChangeLogFailedExitCode = 11;

inline std::atomic<int>& ProgramExitCode() {
  static std::atomic<int> code{0};
  return code;
}
