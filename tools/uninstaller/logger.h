#pragma once
// The log of an operation: typed lines, an overall bar for the operation's
// steps and a step bar for the work inside one step, a status text made of
// two numbers, and the flags errors seen, warnings seen and cancelled.
// TLogger keeps the bars, the status and the flags but no lines; every
// writer calls the virtual operations, so that a log drawn in a window or
// handed over from a worker thread sees each change.
//
// Line kinds (the first character of a stored line): '.' plain, ' '
// continuation, '#' error (sets HasErrors), '!' warning (sets HasWarnings),
// '_' success, ':' information, '@' heading, '*' globe, '-' separator.
//
// A log takes no locks: one thread uses it at a time.

#include <QString>

#include <cstdint>

#include "tools/uninstaller/general_progress.h"

namespace uninstaller {

// Builds the status text from the two numbers.
using TStatusTextFunc = void (*)(QString* text, int32_t arg1, int32_t arg2);

inline constexpr uint32_t kLoggerBarLimit = 2147483647u;

class TLogger {
 public:
  TLogger();
  virtual ~TLogger() = default;
  TLogger(const TLogger&) = delete;
  TLogger& operator=(const TLogger&) = delete;

  virtual bool IsCancelled();
  // A total not above 0 switches the bar off; a larger one switches it on at
  // position 0, scaled down when above kLoggerBarLimit.
  virtual void SetOverallMax(double total);
  // Only while the bar is on: a new maximum above 0 is applied first (as
  // SetOverallMax, position 0); then position x scale, truncated.
  virtual void SetOverallPosition(double position, double newMax);
  virtual void CompleteOverall();
  virtual void SetStepMax(double total);
  virtual void SetStepPosition(double position, double newMax);
  virtual void CompleteStep();
  virtual void StartStatusText(bool on, TStatusTextFunc func);
  virtual void SetStatusValues(int32_t arg1, int32_t arg2);
  virtual void EndStatusText();
  // Stores nothing here; true while the log is not cancelled. Modes: 0
  // append, 1 append to the last line, 2 replace the last line.
  virtual bool AddLine(char16_t kind, const QString& text, int32_t mode);
  // A plain line, indented by `indent` blanks.
  virtual bool AddText(const QString& text, int32_t indent);
  // Clears the flags (and, in logs that keep lines, the lines).
  virtual void Reset(bool clearLines);

  bool OverallActive = false;
  double OverallScale = 0.0;
  uint32_t OverallPosition = 0;
  uint32_t OverallMax = 1;
  bool StepActive = false;
  double StepScale = 0.0;
  uint32_t StepPosition = 0;
  uint32_t StepMax = 1;
  bool StatusOn = false;
  int32_t StatusArg1 = 0;
  int32_t StatusArg2 = 0;
  TStatusTextFunc StatusTextFunc = nullptr;
  bool HasErrors = false;
  bool HasWarnings = false;
  bool Cancelled = false;
  TLoggerProgress StepProgress;
  TLoggerProgress OverallProgress;

 protected:
  // The plain bar rules, never an override (SetOverallPosition's new maximum
  // uses them).
  void SetBarMax(bool overall, double total);
  void SetBarPosition(bool overall, double position, double newMax);
};

}  // namespace uninstaller
