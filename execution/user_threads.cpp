/*
 * Runs model callbacks on detached threads and brings their end and synchronised steps back to the
 * main thread. A thread object is listed before its thread starts; Body runs the run callback and
 * then queues EndStep, which calls the end callback, takes the object off the list and deletes it.
 * Stopping is cooperative: StopAll keeps setting the stop flags and running queued main-thread
 * calls until the list is empty or time is up, then KillAll gives up the rest. Faults in callbacks
 * are caught and reported, not passed on.
 */
#include "execution/user_threads.h"

#include <QString>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>

#include "execution/engine_host.h"
#include "execution/main_thread_calls.h"
#include "execution/model_fault_guard.h"
#include "execution/scheme_lock.h"
#include "foundation/debug_log.h"
#include "foundation/shell_services.h"
#include "platform/file_time.h"

namespace {
constexpr int32_t kLockSiteUserSync = 93;
constexpr int32_t kLockSiteUserEnd = 94;
constexpr int32_t kLockSiteUserAdd = 95;
constexpr int32_t kLockSiteUserRemove = 96;
constexpr int32_t kLockSiteUserAskStop = 97;
constexpr int32_t kLockSiteUserAskAllStop = 98;
constexpr int32_t kLockSiteUserKillAll = 100;
}  // namespace

TAuxUserThread* TAuxUserThread::Start(TAuxThreadFn run, TAuxThreadFn end, intptr_t userData) {
  if (!run) return nullptr;
  auto* thread = new TAuxUserThread;
  thread->Run = run;
  thread->End = end;
  thread->UserData = userData;
  // Fields and list entry must be complete before the thread starts, because Body reads the fields
  // at once and a short run may soon reach its end step.
  AuxUserThreads().Add(thread, false);
  std::thread([thread] { thread->Body(); }).detach();
  // The thread is detached and the object deletes itself in EndStep, so the caller does not own
  // this pointer and must not rely on it once the end step may have run.
  return thread;
}

namespace {

// A failed callback of a model thread ends its step with a line in the
// debug log (and the notice of an unattended run); the program goes on.
void ReportUserThreadFailure(const char* step, const TModelFault& fault) {
  // For the step "run" and the fault text "x" the line ends in "(run): x"; without a text it stops
  // after the bracket. For the run step this code executes on the model's own thread.
  std::string line = "Исключение в потоке модели (";
  line += step;
  line += ")";
  if (!fault.What.empty()) line += ": " + fault.What;
  DebugLogWriteStr(QString::fromStdString(line), true);
  if (UnattendedRun) EngineHost()->ModelFailureNotice(line);
}

// Carries the arguments through the single context pointer that the guarded function receives.
struct TUserThreadCall {
  TAuxThreadFn Fn;
  TAuxUserThread* Thread;
  intptr_t UserData;
  int32_t* Stop;
};

struct TUserThreadSyncCall {
  TAuxThreadSyncFn Fn;
  TAuxUserThread* Thread;
  intptr_t UserData;
  intptr_t SyncData;
  int32_t* Stop;
};

// The callers ignore the result: after a failed run the end step still follows, and after a failed
// end callback the object is still removed and deleted.
bool RunUserThreadCallback(const char* step, TAuxThreadFn fn, TAuxUserThread* thread,
                           intptr_t userData, int32_t* stop) {
  TUserThreadCall call{fn, thread, userData, stop};
  TModelFault fault;
  const bool ok = RunGuarded(
      [](void* context) {
        auto* c = static_cast<TUserThreadCall*>(context);
        c->Fn(c->Thread, c->UserData, c->Stop);
      },
      &call, fault);
  if (!ok) ReportUserThreadFailure(step, fault);
  return ok;
}

}  // namespace

void TAuxUserThread::Body() {
  // The run callback runs under the fault guard of this thread: a crash or
  // exception ends the thread's run step, never the program.
  RunUserThreadCallback("run", Run, this, UserData, &Stop);
  // The object is freed by the end step; nothing here touches it after.
  CallOnMainThread([this] { EndStep(); });
}

void TAuxUserThread::EndStep() {
  // KillAll has already emptied the list by then. Returning here skips the end callback as well as
  // the deletion.
  if (Abandoned.load()) return;  // given up: its object stays with it
  if (End) {
    // The hold ends with this block, so the lock is given back before Remove takes it for itself.
    TSchemeLockHold hold(kLockSiteUserEnd);
    RunUserThreadCallback("end", End, this, UserData, &Stop);
  }
  // Removal comes before deletion, so AskStop and AskAllStop cannot find a freed object on the
  // list.
  AuxUserThreads().Remove(this, true);
  delete this;
}

// The callback and its data wait in the object's single slot, which is cleared after the call, so
// one thread can have just one synchronised call under way. A fault in the callback is logged, and
// the caller gets no sign of it.
void TAuxUserThread::SyncCall(TAuxThreadSyncFn fn, intptr_t syncData) {
  if (!fn) return;
  SyncFn = fn;
  SyncData = syncData;
  CallOnMainThread([this] {
    if (!SyncFn) return;
    TSchemeLockHold hold(kLockSiteUserSync);
    TUserThreadSyncCall call{SyncFn, this, UserData, SyncData, &Stop};
    TModelFault fault;
    const bool ok = RunGuarded(
        [](void* context) {
          auto* c = static_cast<TUserThreadSyncCall*>(context);
          c->Fn(c->Thread, c->UserData, c->SyncData, c->Stop);
        },
        &call, fault);
    if (!ok) ReportUserThreadFailure("sync", fault);
    SyncFn = nullptr;
    SyncData = 0;
  });
}

// Where both locks are taken, the scheme lock comes first and the mutex second, here and in the
// other list methods. Keep that order, since reversing it in one place could deadlock two threads.
void TAuxUserThreadsList::Add(TAuxUserThread* thread, bool lock) {
  if (lock) SB_Acquire(kLockSiteUserAdd);
  {
    std::lock_guard<std::mutex> guard(mutex_);
    Threads.push_back(thread);
  }
  if (lock) SB_Release();
}

void TAuxUserThreadsList::Remove(TAuxUserThread* thread, bool lock) {
  if (lock) SB_Acquire(kLockSiteUserRemove);
  {
    std::lock_guard<std::mutex> guard(mutex_);
    // A thread that is not listed leaves the vector unchanged.
    Threads.erase(std::remove(Threads.begin(), Threads.end(), thread), Threads.end());
  }
  if (lock) SB_Release();
}

bool TAuxUserThreadsList::Contains(const TAuxUserThread* thread) {
  std::lock_guard<std::mutex> guard(mutex_);
  return std::find(Threads.begin(), Threads.end(), thread) != Threads.end();
}

int32_t TAuxUserThreadsList::Count() {
  std::lock_guard<std::mutex> guard(mutex_);
  return int32_t(Threads.size());
}

void TAuxUserThreadsList::AskStop(TAuxUserThread* thread) {
  TSchemeLockHold hold(kLockSiteUserAskStop);
  std::lock_guard<std::mutex> guard(mutex_);
  // Only the address is compared until the thread is found, so a pointer to an ended thread is not
  // dereferenced. The mutex stays held during the write, which keeps Remove, and the deletion
  // after it, from coming in between.
  if (std::find(Threads.begin(), Threads.end(), thread) != Threads.end())
    __atomic_store_n(&thread->Stop, 1, __ATOMIC_SEQ_CST);
}

bool TAuxUserThreadsList::AskAllStop() {
  TSchemeLockHold hold(kLockSiteUserAskAllStop);
  std::lock_guard<std::mutex> guard(mutex_);
  for (TAuxUserThread* t : Threads) __atomic_store_n(&t->Stop, 1, __ATOMIC_SEQ_CST);
  // Threads that were just asked still count, so the result turns true only on a later call, after
  // their end steps have removed them.
  return Threads.empty();
}

void TAuxUserThreadsList::KillAll() {
  TSchemeLockHold hold(kLockSiteUserKillAll);
  std::lock_guard<std::mutex> guard(mutex_);
  for (TAuxUserThread* t : Threads) {
    // The object is left allocated because its run callback may still be using it and its stop
    // flag; the mark tells a late EndStep to leave it alone.
    t->Abandoned.store(true);
    DebugLogWriteStr(QString::fromUtf8("Поток модели не остановился и оставлен"), true);
  }
  Threads.clear();
}

bool TAuxUserThreadsList::StopAll(uint32_t timeoutMs) {
  const uint32_t start = TickCount32();
  for (;;) {
    // Asking again on each pass also reaches threads listed during the wait. Both locks are
    // released on return, which matters because the end steps run below lock the same
    // non-recursive mutex in Remove.
    if (AskAllStop()) return true;
    // The threads' end steps and synchronised calls need the main thread.
    RunMainThreadCalls();
    // Unsigned subtraction stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10 gives 32
    // ms. With a timeout of 0 there is still one round of asking and running calls.
    if (TickCount32() - start >= timeoutMs) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  KillAll();
  return false;
}

TAuxUserThreadsList& AuxUserThreads() {
  // Created on first use; the language makes this initialisation safe when several threads arrive
  // together.
  static TAuxUserThreadsList list;
  return list;
}
