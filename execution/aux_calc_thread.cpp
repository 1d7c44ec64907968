#include "execution/aux_calc_thread.h"

#include <chrono>

#include "execution/calc_loop.h"
#include "execution/model_pass.h"
#include "execution/calc_run_state.h"
#include "execution/model_block.h"
#include "execution/scheme_lock.h"
#include "platform/file_time.h"

namespace {
constexpr int32_t kLockSiteAuxCalc = 28;
constexpr int32_t kAuxWaitTimedOut = 4;
constexpr uint32_t kAuxResendMs = 1000;
}  // namespace

void TAuxCalcThread::Start() {
  if (thread_.joinable()) return;
  command_.store(acCalcOnMain);
  state_.store(asIdle);
  thread_ = std::thread([this] { Body(); });
}

void TAuxCalcThread::Send(int32_t command) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    command_.store(command);
    eventSet_ = true;
  }
  signal_.notify_all();
}

int32_t TAuxCalcThread::WaitCommand(uint32_t ms, bool limited) {
  std::unique_lock<std::mutex> lock(mutex_);
  auto isSet = [this] { return eventSet_; };
  if (limited) {
    if (!signal_.wait_for(lock, std::chrono::milliseconds(ms), isSet)) return kAuxWaitTimedOut;
  } else {
    signal_.wait(lock, isSet);
  }
  eventSet_ = false;  // auto reset
  return command_.load();
}

// Clears the command just handled, unless another one (an end request
// above all) replaced it meanwhile: that one must still be seen.
void TAuxCalcThread::ClearCommand(int32_t handled) {
  int32_t expected = handled;
  command_.compare_exchange_strong(expected, acNone);
}

void TAuxCalcThread::Body() {
  struct TEnded {
    std::atomic<int32_t>& state;
    ~TEnded() { state.store(asEnded); }
  } ended{state_};
  TCalcRunState& run = CalcRun();
  for (;;) {
    const bool inEvent = state_.load() == asInEvent;
    const int32_t answer = WaitCommand(run.AuxPatience, inEvent);
    if (answer == acNone) continue;
    if (answer == acEnd) return;
    if (answer == acCalcOnMain) {
      state_.store(asIdle);
      ClearCommand(answer);
      continue;
    }
    if (answer == acInEvent) {
      state_.store(asInEvent);
      ClearCommand(answer);
      continue;
    }
    // Timed out inside one event: calculate until a new command arrives.
    state_.store(asCalculating);
    const TModelPassRunScope passes;
    while (WaitCommand(0, true) == kAuxWaitTimedOut) {
      if (run.StopFlag.load()) {
        std::this_thread::yield();
        continue;
      }
      if (!SB_CanAcquireNow()) {
        std::this_thread::yield();
        continue;
      }
      SB_Acquire(kLockSiteAuxCalc);
      const TCycleOutcome outcome = RunCalcCycle(false, false, nullptr);
      SB_Release();
      AdvanceCycleCounter(run.CycleCount);
      if (outcome.ModelCalled) AdvanceCycleCounter(run.ActiveCycleCount);
      cycles_.fetch_add(1);
      if (ModelCalcBreak()) run.StopFlag.store(true);
    }
    // The command that ended the calculation is handled next time round.
    {
      std::lock_guard<std::mutex> lock(mutex_);
      eventSet_ = true;
    }
    if (command_.load() == acEnd) return;
  }
}

void TAuxCalcThread::MainThreadInEvent() {
  if (thread_.joinable()) Send(acInEvent);
}

void TAuxCalcThread::MainThreadCalculates() {
  if (!thread_.joinable()) return;
  Send(acCalcOnMain);
  uint32_t sent = TickCount32();
  while (state_.load() == asCalculating) {
    std::this_thread::yield();
    if (TickCount32() - sent >= kAuxResendMs) {
      Send(acCalcOnMain);
      sent = TickCount32();
    }
  }
}

void TAuxCalcThread::Finish() {
  if (!thread_.joinable()) return;
  Send(acEnd);
  thread_.join();
}
