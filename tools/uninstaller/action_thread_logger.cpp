/*
 * Applies each change to the worker's own log through the base class, then lets SyncToForm decide
 * whether to pass the log on to the main thread. The counter depth_, raised and lowered by
 * TNesting, keeps a change made inside another one from handing over by itself. SyncToForm also
 * brings a cancel request back: it sets Cancelled, which IsCancelled and AddLine report to the
 * operation. A hand-over blocks the worker until the main thread has run FlushLog.
 */
#include "tools/uninstaller/action_thread_logger.h"

#include "platform/file_time.h"
#include "tools/uninstaller/action_thread.h"

namespace uninstaller {

// Lowers the depth in its destructor, so an exception cannot leave depth_ raised, after which no
// call would count as the outer one.
class TActionThreadLogger::TNesting {
 public:
  explicit TNesting(TActionThreadLogger& log) : log_(log) { ++log_.depth_; }
  ~TNesting() { --log_.depth_; }
  bool Outer() const { return log_.depth_ == 1; }

 private:
  TActionThreadLogger& log_;
};

bool TActionThreadLogger::SyncToForm(bool force) {
  const uint32_t tick = TickSource ? TickSource() : TickCount32();
  if (Thread) {
    // Asked on every call, whether a hand-over is due or not, so a cancel is noticed without
    // waiting for SyncInterval to pass.
    if (Thread->CancelRequested()) Cancelled = true;
    // With a last tick of 0xFFFFFF00 and a tick of 0x300 the difference wraps to 1024, which is
    // over the default 1000, so the hand-over is due.
    if (force || tick - LastSyncTick >= SyncInterval) {
      LastSyncTick = tick;
      TActionThread* thread = Thread;
      thread->Synchronize([thread] { thread->FlushLog(); });
    }
  }
  return !Cancelled;
}

bool TActionThreadLogger::IsCancelled() {
  TNesting nesting(*this);
  TStringListLogger::IsCancelled();
  if (nesting.Outer()) SyncToForm(false);
  return Cancelled;
}

void TActionThreadLogger::SetOverallMax(double total) {
  TNesting nesting(*this);
  TStringListLogger::SetOverallMax(total);
  if (nesting.Outer()) SyncToForm(true);
}

void TActionThreadLogger::SetOverallPosition(double position, double newMax) {
  TNesting nesting(*this);
  TStringListLogger::SetOverallPosition(position, newMax);
  if (nesting.Outer()) SyncToForm(false);
}

void TActionThreadLogger::CompleteOverall() {
  TNesting nesting(*this);
  TStringListLogger::CompleteOverall();
  if (nesting.Outer()) SyncToForm(true);
}

void TActionThreadLogger::SetStepMax(double total) {
  TNesting nesting(*this);
  TStringListLogger::SetStepMax(total);
  if (nesting.Outer()) SyncToForm(true);
}

void TActionThreadLogger::SetStepPosition(double position, double newMax) {
  TNesting nesting(*this);
  TStringListLogger::SetStepPosition(position, newMax);
  if (nesting.Outer()) SyncToForm(false);
}

void TActionThreadLogger::CompleteStep() {
  TNesting nesting(*this);
  TStringListLogger::CompleteStep();
  if (nesting.Outer()) SyncToForm(true);
}

void TActionThreadLogger::StartStatusText(bool on, TStatusTextFunc func) {
  TNesting nesting(*this);
  TStringListLogger::StartStatusText(on, func);
  if (nesting.Outer()) SyncToForm(true);
}

void TActionThreadLogger::SetStatusValues(int32_t arg1, int32_t arg2) {
  TNesting nesting(*this);
  TStringListLogger::SetStatusValues(arg1, arg2);
  if (nesting.Outer()) SyncToForm(false);
}

void TActionThreadLogger::EndStatusText() {
  TNesting nesting(*this);
  TStringListLogger::EndStatusText();
  if (nesting.Outer()) SyncToForm(true);
}

bool TActionThreadLogger::AddLine(char16_t kind, const QString& text, int32_t mode) {
  TNesting nesting(*this);
  // The base's own result is dropped: Cancelled is read after the hand-over, so a cancellation
  // that arrives with it already counts for this line.
  TStringListLogger::AddLine(kind, text, mode);
  if (nesting.Outer()) SyncToForm(false);
  return !Cancelled;
}

}  // namespace uninstaller
