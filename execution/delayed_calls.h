#pragma once
// The program's one queue of delayed block-function calls: a model asks for
// a function of another block (or of every block of a subsystem) to run
// later, so the callee is not entered from inside the caller's own call.
// The queue runs after every pop of the block-call stack and on the main
// window's two queue messages.
//
// Models may queue from threads that hold no scheme lock, so linking and
// unlinking take a small internal mutex; it is never held while a call
// executes. Pending() reads an atomic count only (the pop path locks nothing).

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>

#include "execution/delayed_calls_runner.h"
#include "scheme/scheme_object_listeners.h"

class TBlock;
class TDelayedCallsHolder;

class TDelayedCall {
 public:
  TDelayedCall() = default;
  ~TDelayedCall();
  TDelayedCall(const TDelayedCall&) = delete;
  TDelayedCall& operator=(const TDelayedCall&) = delete;

  // Replaces the data copy: copies `size` bytes when both are non-zero,
  // otherwise keeps none.
  void SetData(const void* data, int32_t size);
  const uint8_t* Data() const { return data_; }
  int32_t DataSize() const { return dataSize_; }

  int32_t Function = 0;
  TBlock* Caller = nullptr;  // null once the caller was deleted
  TBlock* Target = nullptr;  // a block, or a subsystem for a broadcast
  int32_t Broadcast = 0;
  uint32_t Flags = 0;        // 0x2 ask first, 0x8 to the front, broadcast flags

 private:
  friend class TDelayedCallsHolder;
  uint8_t* data_ = nullptr;
  int32_t dataSize_ = 0;
  TDelayedCall* prev_ = nullptr;
  TDelayedCall* next_ = nullptr;
};

enum : uint32_t {
  dcfNested = 0x1,         // broadcast: descend into nested subsystems
  dcfAskSupport = 0x2,
  dcfStopWhenAsked = 0x4,  // broadcast: stop at the first callee that sets Stop
  dcfFront = 0x8,
};

class TDelayedCallsHolder : public TDelayedCallsRunner, public TSchemeObjectListener {
 public:
  TDelayedCallsHolder() = default;
  ~TDelayedCallsHolder() override;
  TDelayedCallsHolder(const TDelayedCallsHolder&) = delete;
  TDelayedCallsHolder& operator=(const TDelayedCallsHolder&) = delete;

  // Links a filled call at the back, or at the front with flag 0x8 (so the
  // newest such call goes first). True when the queue was empty before.
  bool Add(std::unique_ptr<TDelayedCall> call);

  bool Pending() const override { return count_.load(std::memory_order_acquire) != 0; }
  bool Running() const override { return running_.load(std::memory_order_acquire); }
  void SetRunning(bool running) override { running_.store(running, std::memory_order_release); }
  bool KeepsQueuedMark() const override { return true; }
  // Executes the queued calls, first in first out, also those queued while
  // it runs; returns at once when a run is in progress.
  void Run() override;
  // Destroys every queued call.
  void Clear();
  int32_t Count() const { return count_.load(std::memory_order_acquire); }

  // Calls aimed at the block go; calls it made run with a null caller.
  void BlockDestroying(TBlock* block) override;

 private:
  TDelayedCall* TakeFirst();
  void Unlink(TDelayedCall* call);

  std::mutex mutex_;
  TDelayedCall* first_ = nullptr;
  TDelayedCall* last_ = nullptr;
  std::atomic<int32_t> count_{0};
  std::atomic<bool> running_{false};
};

// Executes one call (target null: nothing); exceptions are swallowed.
void ExecuteDelayedCall(const TDelayedCall& call);

// The program's queue; installed as the block-call stack's runner and as a
// scheme-object listener by InstallDelayedCalls.
TDelayedCallsHolder& DelayedCalls();
void InstallDelayedCalls();

// Queues a call made by the model now on the block-call stack (the caller)
// and asks the main window to run the queue when it was empty.
void QueueDelayedFunctionCall(TBlock* target, int32_t function, const void* data, int32_t size,
                              bool broadcast, uint32_t flags);
