#pragma once
// What happens when a model call fails: a model that asked for it is first
// called in the exception mode and may declare the failure handled;
// otherwise the fatal-error report names the block, mode, library and
// function, stops the calculation and lets the user end the program (exit
// code 1) or continue. While the calculation runs the report waits in the
// main-thread queue until the calculation has stopped.
//
// Unattended runs (a session, a remote-control map, a library paste) show
// nothing, but the failure is still logged, the calculation stopped and the
// controlling program told, so a failing model cannot fail silently every
// cycle.

#include <cstdint>
#include <string>

#include "execution/sync_actions.h"

class TBlock;

// Flags of the block-data record that steer the failure path.
constexpr uint32_t kBlockWantsExceptionCall = 0x10000000u;
constexpr uint32_t kBlockNeverReportFailure = 0x08000000u;

// The six texts of one report.
struct TModelExceptionTexts {
  std::string BlockName;  // full name
  std::string ModeText;
  std::string Library;  // as stored in the block's model reference
  std::string Function;
  std::string ErrorName;  // empty: none
  std::string DebugText;  // empty: none
  bool operator==(const TModelExceptionTexts&) const = default;
};

// True when the report is to run.
bool HandleModelException(TBlock* block, int32_t mode);
// Never throws. `errorName` may be null.
void ReportModelException(TBlock* block, int32_t mode, const char* errorName);

TModelExceptionTexts ModelExceptionTextsOf(TBlock* block, int32_t mode, const char* errorName);
// The debug-log entry (between two lines of 50 "*").
std::string ModelExceptionLogEntry(const TModelExceptionTexts& texts);
// What failed where: block, mode, module, function, error name and debug
// text.
std::string ModelExceptionSummary(const TModelExceptionTexts& texts);
// The message box text used when no dialog can be shown: the summary and
// the advice to end the program.
std::string ModelExceptionBoxText(const TModelExceptionTexts& texts);

// The dialog: shows the report modally and returns its modal result (3
// end the program, 5 continue), or -1 when it cannot be shown (none
// installed, or not on the main thread). The widget layer installs it.
using TDllExceptionDialogRunner = int (*)(const TModelExceptionTexts& texts);
TDllExceptionDialogRunner InstallDllExceptionDialog(TDllExceptionDialogRunner runner);
int RunDllExceptionDialog(const TModelExceptionTexts& texts);
// The dialog's remembered choice for the run: true = end the program
// (the choice preselected at start).
bool DllExceptionAbortChosen();
void SetDllExceptionAbortChosen(bool abort);

// The report queued while the calculation runs: shown after the stop.
class TSyncShowException : public TSyncAction {
 public:
  explicit TSyncShowException(const TModelExceptionTexts& texts) : Texts(texts) {}
  bool Execute(bool atStop) override;
  bool SameAs(const TSyncAction& other) const override;
  int32_t KindId() const override { return 10; }
  TModelExceptionTexts Texts;
};
