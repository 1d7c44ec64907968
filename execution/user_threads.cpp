#include "execution/user_threads.h"

#include <QString>

#include <algorithm>
#include <chrono>
#include <thread>

#include "execution/main_thread_calls.h"
#include "execution/scheme_lock.h"
#include "foundation/debug_log.h"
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
  AuxUserThreads().Add(thread, false);
  std::thread([thread] { thread->Body(); }).detach();
  return thread;
}

void TAuxUserThread::Body() {
  try {
    Run(this, UserData, &Stop);
  } catch (...) {
    DebugLogWriteStr(QString::fromUtf8("Исключение в потоке модели"), true);
  }
  // The object is freed by the end step; nothing here touches it after.
  CallOnMainThread([this] { EndStep(); });
}

void TAuxUserThread::EndStep() {
  if (Abandoned.load()) return;  // given up: its object stays with it
  if (End) {
    TSchemeLockHold hold(kLockSiteUserEnd);
    End(this, UserData, &Stop);
  }
  AuxUserThreads().Remove(this, true);
  delete this;
}

void TAuxUserThread::SyncCall(TAuxThreadSyncFn fn, intptr_t syncData) {
  if (!fn) return;
  SyncFn = fn;
  SyncData = syncData;
  CallOnMainThread([this] {
    if (!SyncFn) return;
    TSchemeLockHold hold(kLockSiteUserSync);
    SyncFn(this, UserData, SyncData, &Stop);
    SyncFn = nullptr;
    SyncData = 0;
  });
}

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
  if (std::find(Threads.begin(), Threads.end(), thread) != Threads.end())
    __atomic_store_n(&thread->Stop, 1, __ATOMIC_SEQ_CST);
}

bool TAuxUserThreadsList::AskAllStop() {
  TSchemeLockHold hold(kLockSiteUserAskAllStop);
  std::lock_guard<std::mutex> guard(mutex_);
  for (TAuxUserThread* t : Threads) __atomic_store_n(&t->Stop, 1, __ATOMIC_SEQ_CST);
  return Threads.empty();
}

void TAuxUserThreadsList::KillAll() {
  TSchemeLockHold hold(kLockSiteUserKillAll);
  std::lock_guard<std::mutex> guard(mutex_);
  for (TAuxUserThread* t : Threads) {
    t->Abandoned.store(true);
    DebugLogWriteStr(QString::fromUtf8("Поток модели не остановился и оставлен"), true);
  }
  Threads.clear();
}

bool TAuxUserThreadsList::StopAll(uint32_t timeoutMs) {
  const uint32_t start = TickCount32();
  for (;;) {
    if (AskAllStop()) return true;
    // The threads' end steps and synchronised calls need the main thread.
    RunMainThreadCalls();
    if (TickCount32() - start >= timeoutMs) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  KillAll();
  return false;
}

TAuxUserThreadsList& AuxUserThreads() {
  static TAuxUserThreadsList list;
  return list;
}
