#pragma once
// The exit code of a run with the main window: 0 unless a start task failed
// and ended the program.

// A session whose file cannot be read or whose inbox cannot be watched.
inline constexpr int kSessionFailedExitCode = 1;

inline int& ProgramExitCode() {
  static int code = 0;
  return code;
}
