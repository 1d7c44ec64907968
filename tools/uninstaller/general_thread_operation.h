#pragma once
// A unit of work that runs on an operation thread (TActionThread): Execute
// on the worker, then Finished on the main thread once the thread's log has
// been handed over. The thread owns the operation and deletes it after
// Finished.

namespace uninstaller {

class TActionThread;
class TLogger;

class TGeneralThreadOperation {
 public:
  TGeneralThreadOperation() = default;
  virtual ~TGeneralThreadOperation() = default;
  TGeneralThreadOperation(const TGeneralThreadOperation&) = delete;
  TGeneralThreadOperation& operator=(const TGeneralThreadOperation&) = delete;

  // Worker thread; `logger` is the thread's log.
  virtual void Execute(TLogger* logger) = 0;
  // Main thread, after Execute has returned; the main log, or a temporary
  // log when the thread has none.
  virtual void Finished(TLogger* logger) = 0;
  // Main thread, whenever the worker asks for elevation: true hides the
  // elevation warning's never-show option.
  virtual bool HidesNeverShowOption() { return false; }

  // The thread that runs the operation; null before and after.
  TActionThread* Thread = nullptr;
  // Whether the operation was cancelled; set just before Finished.
  bool Stopped = false;
};

}  // namespace uninstaller
