#include "tools/uninstaller/action_thread.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>

#include "tools/uninstaller/general_thread_operation.h"
#include "tools/uninstaller/global_params.h"
#include "tools/uninstaller/operation_host.h"
#include "tools/uninstaller/zpx_copy_interface.h"

namespace uninstaller {

bool OperationRunning = false;

namespace {
TActionThread* RunningThread = nullptr;
}  // namespace

TActionThread::TActionThread(TGeneralThreadOperation* operation, TZpxCopyInterface* copier,
                             TStringListLogger* formLogger)
    : Operation(operation), Copier(copier), FormLogger(formLogger) {
  if (FormLogger) Logger.AssignFrom(FormLogger);
  // A cancellation left in the main log by an earlier operation is not
  // this one's.
  Logger.Cancelled = false;
  Logger.Thread = this;
  if (Operation) Operation->Thread = this;
  ElevationReason = 1;
  OperationRunning = true;
  RunningThread = this;
}

TActionThread::~TActionThread() {
  if (worker_.joinable()) worker_.join();
  if (Operation) {
    Operation->Thread = nullptr;
    delete Operation;
    Operation = nullptr;
  }
  delete Copier;
  Copier = nullptr;
  Logger.Thread = nullptr;
  if (RunningThread == this) {
    RunningThread = nullptr;
    OperationRunning = false;
  }
}

TActionThread* TActionThread::Running() { return RunningThread; }

void TActionThread::Start() {
  if (worker_.joinable()) return;
  worker_ = std::thread([this] {
    Execute();
    // The end handler runs on the main thread once the worker is done;
    // the object goes with it.
    TActionThread* self = this;
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [self] {
          self->OperationDone();
          delete self;
        },
        Qt::QueuedConnection);
  });
}

void TActionThread::BindCopier(TZpxCopyInterface* copier) {
  copier->ElevationCallback = ConfirmElevation;
  copier->CallbackData = this;
  copier->Writer.CancelSource = [this] { return CancelRequested() || Logger.IsCancelled(); };
}

void TActionThread::UnbindCopier() {
  Copier->ElevationCallback = nullptr;
  Copier->CallbackData = nullptr;
  Copier->Writer.CancelSource = nullptr;
  Copier->ClearRefusal();
}

void TActionThread::Execute() {
  if (Copier) {
    BindCopier(Copier);
    Copier->ClearRefusal();
  }
  try {
    if (Operation) Operation->Execute(&Logger);
  } catch (...) {
    // Kept as the thread's end; the end handler still finishes the
    // operation. No log line is written for it.
    FatalException = std::current_exception();
  }
  if (Copier) UnbindCopier();
}

TZpxCopyInterface* TActionThread::GetCopier() {
  if (!Copier) {
    Copier = new TZpxCopyInterface();
    BindCopier(Copier);
  }
  return Copier;
}

void TActionThread::Synchronize(const std::function<void()>& call) {
  QCoreApplication* app = QCoreApplication::instance();
  if (!app || QThread::currentThread() == app->thread()) {
    call();
    return;
  }
  QMetaObject::invokeMethod(app, call, Qt::BlockingQueuedConnection);
}

void TActionThread::FlushLog() {
  if (FormLogger) Logger.TransferTo(FormLogger);
}

void TActionThread::Cancel() { cancelRequested_.store(true, std::memory_order_release); }

void TActionThread::OperationDone() {
  if (worker_.joinable()) worker_.join();
  TZpxCopyInterface* copier = Copier;
  // The last lines first: the hand-over copies the bars, which then go to
  // their maximum in the main log.
  FlushLog();
  if (FormLogger) {
    FormLogger->CompleteOverall();
    FormLogger->CompleteStep();
  }
  OperationRunning = false;
  if (RunningThread == this) RunningThread = nullptr;
  TOperationHost* host = OperationHost();
  Copier = nullptr;
  if (!Operation) {
    if (host) host->OperationFinished(nullptr, copier);
    else delete copier;
    return;
  }
  Operation->Stopped = (FormLogger && FormLogger->Cancelled) || CancelRequested();
  if (FormLogger) {
    Operation->Finished(FormLogger);
  } else {
    TLogger temporary;
    Operation->Finished(&temporary);
  }
  if (host) host->OperationFinished(Operation, copier);
  else delete copier;
  Operation->Thread = nullptr;
  delete Operation;
  Operation = nullptr;
}

bool ConfirmElevation(void* context, int32_t, QString* text) {
  auto* thread = static_cast<TActionThread*>(context);
  if (!GlobalSettings.ElevatedCopierStartMessage || !thread) return true;
  thread->Synchronize([thread] {
    TOperationHost* host = OperationHost();
    if (!host) {
      thread->ConfirmResult = true;
      thread->ConfirmText.clear();
      return;
    }
    const bool offerNeverShow = !(thread->Operation && thread->Operation->HidesNeverShowOption());
    thread->ConfirmResult =
        host->ConfirmElevationPrompt(thread->ElevationReason, offerNeverShow, &thread->ConfirmText);
  });
  if (text) *text = thread->ConfirmText;
  return thread->ConfirmResult;
}

void CancelRunningOperation() {
  if (RunningThread) RunningThread->Cancel();
}

}  // namespace uninstaller
