#pragma once
// The worker thread that runs one operation. Made on the main thread (not
// yet running) with the operation, the copier interface and the main
// window's log, each may be null; Start runs the operation's Execute on a
// new thread with the thread's own log (TActionThreadLogger), which hands
// its lines over to the main log. When Execute has returned (or thrown),
// the end handler runs on the main thread: both bars completed, the last
// lines handed over, the operation finished and deleted, the copier
// interface handed back to the window (the operation host), and the thread
// object deleted.
//
// Calls from the worker to the main thread (Synchronize) wait until the
// main thread's event loop has run them; the main thread never waits for
// the worker. No lock is taken: the main thread reads the thread's fields
// only while the worker waits in Synchronize or after it has ended.
//
// The window can cancel a running operation at any time (Cancel): the
// operation learns it at its next log call and every wait for a copier
// ends at once, so the thread ends within a bounded time.

#include <QString>

#include <atomic>
#include <cstdint>
#include <exception>
#include <functional>
#include <thread>

#include "tools/uninstaller/action_thread_logger.h"

namespace uninstaller {

class TGeneralThreadOperation;
class TZpxCopyInterface;

// True from the construction of a TActionThread until its end handler has
// handed over the last lines. Main thread only.
extern bool OperationRunning;

class TActionThread {
 public:
  TActionThread(TGeneralThreadOperation* operation, TZpxCopyInterface* copier,
                TStringListLogger* formLogger);
  ~TActionThread();
  TActionThread(const TActionThread&) = delete;
  TActionThread& operator=(const TActionThread&) = delete;

  // Main thread, once. From now on the object deletes itself after its end
  // handler.
  void Start();
  // Worker thread: the copier interface, made on first use; never null.
  TZpxCopyInterface* GetCopier();
  // Main thread: hands the thread's log over to FormLogger.
  void FlushLog();
  // Main thread, after the worker has left Execute.
  void OperationDone();
  // Main thread (any thread may call it): asks the operation to stop.
  void Cancel();
  bool CancelRequested() const { return cancelRequested_.load(std::memory_order_acquire); }
  // Runs `call` on the main thread and returns when it has run there.
  void Synchronize(const std::function<void()>& call);

  // The thread that runs now (between construction and its end handler),
  // or null. Main thread.
  static TActionThread* Running();

  TGeneralThreadOperation* Operation = nullptr;
  TZpxCopyInterface* Copier = nullptr;
  QString ConfirmText;
  bool ConfirmResult = false;
  TActionThreadLogger Logger;
  TStringListLogger* FormLogger = nullptr;
  int32_t ElevationReason = 1;
  // What ended Execute when it threw; null otherwise.
  std::exception_ptr FatalException;

 private:
  void Execute();
  void BindCopier(TZpxCopyInterface* copier);
  void UnbindCopier();

  std::thread worker_;
  std::atomic<bool> cancelRequested_{false};
};

// The elevation callback the thread installs in its copier interface
// (context: the thread): asks the window's elevation warning on the main
// thread with the thread's ElevationReason (the reason the copier passes is
// not used). True without asking when the warning is switched off, the
// context is null or no window is installed.
bool ConfirmElevation(void* context, int32_t reason, QString* text);

// Cancels the operation that runs now, if any. Main thread.
void CancelRunningOperation();

}  // namespace uninstaller
