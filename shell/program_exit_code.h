#pragma once
// The exit code of a run with the main window: 0 unless a failure ended the
// program (a start task that failed, a broken link with the controlling
// program). The first failure's code stays.

#include <atomic>

// A session whose file cannot be read or whose inbox cannot be watched.
inline constexpr int kSessionFailedExitCode = 1;
// The link with the controlling program failed.
inline constexpr int kControllerLinkFailedExitCode = 6;

inline std::atomic<int>& ProgramExitCode() {
  static std::atomic<int> code{0};
  return code;
}
