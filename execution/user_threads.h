#pragma once
// Threads that models run for themselves. The run callback runs on the
// thread without the scheme lock; a synchronised callback and the end
// callback run on the main thread under the lock. The list of live threads
// is changed under the lock.
//
// Stopping only sets the thread's stop flag: the run callback decides when
// to return. Closing a scheme asks every thread to stop and, while it
// waits, runs the end steps and synchronised calls the threads hand to the
// main thread. A thread that does not stop in time cannot be killed safely
// here: it is marked abandoned, taken off the list and logged.

#include <atomic>
#include <cstdint>
#include <mutex>
#include <vector>

class TAuxUserThread;

typedef void (*TAuxThreadFn)(TAuxUserThread* thread, intptr_t userData, int32_t* stop);
typedef void (*TAuxThreadSyncFn)(TAuxUserThread* thread, intptr_t userData, intptr_t syncData,
                                 int32_t* stop);

class TAuxUserThread {
 public:
  // Null without a run callback; else the thread, listed and started.
  static TAuxUserThread* Start(TAuxThreadFn run, TAuxThreadFn end, intptr_t userData);
  // From the thread itself: runs `fn` on the main thread under the lock,
  // the thread waiting. Nothing without a callback.
  void SyncCall(TAuxThreadSyncFn fn, intptr_t syncData);

  TAuxThreadFn Run = nullptr;
  TAuxThreadFn End = nullptr;
  intptr_t UserData = 0;
  TAuxThreadSyncFn SyncFn = nullptr;
  intptr_t SyncData = 0;
  // Read by the callbacks through the pointer they get (written atomically).
  int32_t Stop = 0;
  std::atomic<bool> Abandoned{false};

 private:
  TAuxUserThread() = default;
  void Body();
  void EndStep();
};

class TAuxUserThreadsList {
 public:
  bool Contains(const TAuxUserThread* thread);
  // Sets the thread's stop flag when it is listed.
  void AskStop(TAuxUserThread* thread);
  // Sets every listed thread's stop flag; true when the list was empty.
  bool AskAllStop();
  // Gives up the listed threads (abandoned, logged) and empties the list.
  void KillAll();
  // Main thread: asks every thread to stop and waits (running the threads'
  // main-thread steps) up to `timeoutMs`; then gives up the rest. True when
  // every thread ended.
  bool StopAll(uint32_t timeoutMs);
  int32_t Count();

 private:
  friend class TAuxUserThread;
  void Add(TAuxUserThread* thread, bool lock);
  void Remove(TAuxUserThread* thread, bool lock);
  // Guards the vector also for the addition made without the scheme lock.
  std::mutex mutex_;
  std::vector<TAuxUserThread*> Threads;
};

TAuxUserThreadsList& AuxUserThreads();

// The time closing a scheme waits for model threads.
constexpr uint32_t kUserThreadsStopWaitMs = 30000;
