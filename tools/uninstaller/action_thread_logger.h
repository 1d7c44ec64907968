#pragma once
// The log an operation writes to on its worker thread. Every change is
// first made here; then the log is handed over to the main window's log
// (on the main thread, while the worker waits) at most once per
// SyncInterval, and at once when a bar's maximum is set, a bar completed or
// the status text switched on or off. A cancellation that the main log
// reports, or that the thread was asked for, comes back with a hand-over.

#include <cstdint>
#include <functional>

#include "tools/uninstaller/string_list_logger.h"

namespace uninstaller {

class TActionThread;

class TActionThreadLogger : public TStringListLogger {
 public:
  bool IsCancelled() override;
  void SetOverallMax(double total) override;
  void SetOverallPosition(double position, double newMax) override;
  void CompleteOverall() override;
  void SetStepMax(double total) override;
  void SetStepPosition(double position, double newMax) override;
  void CompleteStep() override;
  void StartStatusText(bool on, TStatusTextFunc func) override;
  void SetStatusValues(int32_t arg1, int32_t arg2) override;
  void EndStatusText() override;
  bool AddLine(char16_t kind, const QString& text, int32_t mode) override;

  // Hands the log over when `force` is set or SyncInterval has passed since
  // the last hand-over (unsigned 32-bit milliseconds, so the counter's
  // wrap-around does no harm); never while Thread is null. True while not
  // cancelled. Worker thread.
  bool SyncToForm(bool force);

  TActionThread* Thread = nullptr;
  uint32_t LastSyncTick = 0;
  uint32_t SyncInterval = 1000;
  // Milliseconds of a monotonic clock (the system's tick counter unless
  // replaced before the thread starts).
  std::function<uint32_t()> TickSource;

 private:
  // A change made inside another (AddLine asks IsCancelled) hands over
  // only once, at the end of the outer one.
  class TNesting;
  int32_t depth_ = 0;
};

}  // namespace uninstaller
