#pragma once
// The calculation thread (run mode 1): cycles under the scheme lock, held
// across a batch of cycles and let go as soon as another thread waits for
// it, at least every few milliseconds, and never while the thread waits for
// the main thread or sleeps; it hands queued actions to the main thread by
// the synchronisation type, sleeps on the wake event when nothing is due,
// and runs its finishing step on the main thread.

#include <cstdint>

#include <QThread>

// Starts the calculation thread (nothing without a scheme). A thread still
// finishing is asked to end first.
void StartRunThread(bool notify);
// Sets the stop flag and wakes the thread.
void StopRunThread();
// A calculation thread exists that has not finished.
bool RunThreadActive();
// Main thread: waits until every calculation thread has finished (running
// the main-thread calls it asks for meanwhile); false when `timeoutMs`
// passed first.
bool WaitForRunThreadEnd(uint32_t timeoutMs);
// Releases a thread waiting for the main thread to have run the queue
// (synchronisation type 2).
void SignalRunThreadSync();

// True on a calculation thread (in its loop).
bool OnRunThread();
// True on a calculation thread that is asked to end: the run's stop, or a
// newer run thread taking over; false on every other thread.
bool RunThreadAskedToEnd();

// The thread priority for the setting -3 .. 3 (others: normal).
QThread::Priority CalcThreadPriority(int32_t setting);

// The run thread's debug-log lines and time-outs.
constexpr uint32_t kRunThreadSyncWaitStepMs = 1000;
constexpr uint32_t kRunThreadLongestSleepMs = 10000;
