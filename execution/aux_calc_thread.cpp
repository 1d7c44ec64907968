/*
 * Runs calculation cycles on a second thread during long main-thread events. Start launches Body,
 * which sleeps on the condition variable, inspects mainEvent_ and enters Calculate once an event
 * has outlasted the patience. The main thread writes mainEvent_ and the worker answers through
 * state_, so MainThreadCalculates can wait until no cycle is running. Finish ends and joins the
 * thread, after which Start may be called again.
 */
#include "execution/aux_calc_thread.h"

#include <algorithm>
#include <chrono>

#include "execution/calc_loop.h"
#include "execution/model_pass.h"
#include "execution/calc_run_state.h"
#include "execution/model_block.h"
#include "execution/scheme_lock.h"
#include "platform/file_time.h"

namespace {
constexpr int32_t kLockSiteAuxCalc = 28;

bool MainThreadInsideEvent(uint64_t event) { return ((event >> 32) & 1u) != 0; }
uint32_t MainThreadEventTick(uint64_t event) { return static_cast<uint32_t>(event); }
}  // namespace

void TAuxCalcThread::Start() {
  if (thread_.joinable()) return;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    end_ = false;
  }
  ending_.store(false);
  // An even count: the main thread calculates.
  mainEvent_.store((mainEvent_.load() >> 32 & ~uint64_t(1)) << 32);
  state_.store(asIdle);
  thread_ = std::thread([this] { Body(); });
}

bool TAuxCalcThread::WaitForEnd(uint32_t ms) {
  std::unique_lock<std::mutex> lock(mutex_);
  return signal_.wait_for(lock, std::chrono::milliseconds(ms), [this] { return end_; });
}

// Cycles under the lock while the main thread stays inside the event
// `event`, looked at before every cycle.
void TAuxCalcThread::Calculate(uint64_t event) {
  TCalcRunState& run = CalcRun();
  // Stored before mainEvent_ is read, while MainThreadCalculates writes mainEvent_ before reading
  // state_. With this order either the loop sees the new event or the main thread sees the
  // calculation and waits.
  state_.store(asCalculating);
  const TModelPassRunScope passes;
  // Compares count and tick together, so leaving the event or marking a new entry both end the
  // loop.
  while (mainEvent_.load() == event && !ending_.load()) {
    if (run.StopFlag.load()) {
      std::this_thread::yield();
      continue;
    }
    // Yields instead of blocking on the lock, so a return of the main thread or the end request is
    // still noticed.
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
    // The raised flag makes the following rounds idle without leaving the loop.
    if (ModelCalcBreak()) run.StopFlag.store(true);
  }
  state_.store(asIdle);
}

void TAuxCalcThread::Body() {
  // Its destructor reports the end on the way out of Body.
  struct TEnded {
    std::atomic<int32_t>& state;
    ~TEnded() { state.store(asEnded); }
  } ended{state_};
  TCalcRunState& run = CalcRun();
  uint32_t wait = run.AuxPatience;
  for (;;) {
    // At least a millisecond: a patience of 0 must not spin.
    if (WaitForEnd(std::max<uint32_t>(wait, 1))) return;
    const uint32_t patience = run.AuxPatience;
    const uint64_t event = mainEvent_.load();
    if (!MainThreadInsideEvent(event)) {
      state_.store(asIdle);
      wait = patience;
      continue;
    }
    // Unsigned subtraction stays right when the tick wraps: from 0xFFFFFFF0 to 0x10 is 32.
    const uint32_t held = TickCount32() - MainThreadEventTick(event);
    if (held < patience) {
      // Looked at again when the patience for this event runs out.
      state_.store(asInEvent);
      // With a patience of 500 and 200 already spent, the next look comes after 300.
      wait = patience - held;
      continue;
    }
    Calculate(event);
    wait = patience;
  }
}

void TAuxCalcThread::MainThreadInEvent() {
  if (!thread_.joinable()) return;
  // An even count 4 becomes 5; a repeated call keeps 5 but renews the tick, so the patience starts
  // over.
  const uint64_t count = (mainEvent_.load(std::memory_order_relaxed) >> 32) | 1u;
  mainEvent_.store(count << 32 | TickCount32());
}

void TAuxCalcThread::MainThreadCalculates() {
  if (!thread_.joinable()) return;
  const uint64_t event = mainEvent_.load(std::memory_order_relaxed);
  if (!MainThreadInsideEvent(event)) return;
  // A new even count; a thread that calculates sees it before its next cycle.
  mainEvent_.store(((event >> 32) + 1) << 32);
  while (state_.load() == asCalculating) std::this_thread::yield();
}

void TAuxCalcThread::Finish() {
  if (!thread_.joinable()) return;
  // Two flags are needed: this one ends the loop in Calculate, end_ wakes the wait in Body.
  ending_.store(true);
  {
    std::lock_guard<std::mutex> lock(mutex_);
    end_ = true;
  }
  signal_.notify_all();
  thread_.join();
}
