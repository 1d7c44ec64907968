// The queue of delayed block-function calls.

#include "execution/delayed_calls.h"

#include <cstring>
#include <new>

#include "execution/block_call_stack.h"
#include "execution/block_mode_calls.h"
#include "execution/engine_host.h"
#include "model_api/zpx_service_records.h"
#include "scheme/block.h"
#include "scheme/child_walk.h"
#include "scheme/macro_block.h"

TDelayedCall::~TDelayedCall() { delete[] data_; }

void TDelayedCall::SetData(const void* data, int32_t size) {
  delete[] data_;
  data_ = nullptr;
  dataSize_ = 0;
  if (!data || size <= 0) return;
  data_ = new uint8_t[static_cast<size_t>(size)];
  std::memcpy(data_, data, static_cast<size_t>(size));
  dataSize_ = size;
}

TDelayedCallsHolder::~TDelayedCallsHolder() { Clear(); }

bool TDelayedCallsHolder::Add(std::unique_ptr<TDelayedCall> owned) {
  if (!owned) return false;
  TDelayedCall* call = owned.release();
  std::lock_guard<std::mutex> lock(mutex_);
  const bool wasEmpty = first_ == nullptr;
  if (call->Flags & dcfFront) {
    call->next_ = first_;
    if (first_) first_->prev_ = call; else last_ = call;
    first_ = call;
  } else {
    call->prev_ = last_;
    if (last_) last_->next_ = call; else first_ = call;
    last_ = call;
  }
  count_.fetch_add(1);
  MarkDelayedCallsQueued();
  return wasEmpty;
}

void TDelayedCallsHolder::Unlink(TDelayedCall* call) {
  if (call->prev_) call->prev_->next_ = call->next_; else first_ = call->next_;
  if (call->next_) call->next_->prev_ = call->prev_; else last_ = call->prev_;
  call->prev_ = call->next_ = nullptr;
  count_.fetch_sub(1, std::memory_order_release);
}

TDelayedCall* TDelayedCallsHolder::TakeFirst() {
  std::lock_guard<std::mutex> lock(mutex_);
  TDelayedCall* call = first_;
  if (call) Unlink(call);
  return call;
}

void TDelayedCallsHolder::Run() {
  bool expected = false;
  if (!running_.compare_exchange_strong(expected, true, std::memory_order_acq_rel)) return;
  struct TRunningMark {
    std::atomic<bool>& flag;
    ~TRunningMark() { flag.store(false, std::memory_order_release); }
  } mark{running_};
  // The mutex is held only to take a call, never while it executes.
  while (TDelayedCall* raw = TakeFirst()) {
    std::unique_ptr<TDelayedCall> call(raw);
    ExecuteDelayedCall(*call);
  }
  ClearDelayedCallsQueuedMark(count_);
}

void TDelayedCallsHolder::Clear() {
  std::lock_guard<std::mutex> lock(mutex_);
  while (TDelayedCall* call = first_) {
    Unlink(call);
    delete call;
  }
  ClearDelayedCallsQueuedMark(count_);
}

void TDelayedCallsHolder::BlockDestroying(TBlock* block) {
  if (!block) return;
  std::lock_guard<std::mutex> lock(mutex_);
  TDelayedCall* call = first_;
  while (call) {
    TDelayedCall* next = call->next_;
    if (call->Target == block) {
      Unlink(call);
      delete call;
    } else if (call->Caller == block) {
      call->Caller = nullptr;
    }
    call = next;
  }
}

namespace {

// A block whose destructor has started may already have called a model (its
// cleanup call pops the stack, which runs the queue) before the queue heard
// of its deletion: it takes no more calls.
bool DelayedCallTargetGoing(const TBlock* block) { return (block->Options & boDestroying) != 0; }

// True when a callee ended the broadcast. With flag 0x1 nested subsystems
// are descended into after their own call (or skip), as a direct broadcast.
bool BroadcastDelayedCall(TMacroBlock* subsystem, ZPX_FUNCTIONCALLDATA& record, uint32_t flags) {
  // The walk survives callees that delete blocks of the subsystem.
  TChildWalk walk(subsystem);
  while (TBlock* child = walk.Next()) {
    if (DelayedCallTargetGoing(child)) continue;
    const bool call =
        !(flags & dcfAskSupport) || BlockCallCheckFuncSupport(child, record.Function);
    if (walk.SubsystemGone()) return true;
    if (call && walk.Current()) {
      BlockCallFunctionCall(child, record);
      ++record.BroadcastCnt;
      if (walk.SubsystemGone()) return true;
      if ((flags & dcfStopWhenAsked) && record.Stop != 0) return true;
    }
    TBlock* current = walk.Current();
    if ((flags & dcfNested) && current && current->GetKind() == bkSubsystem &&
        !DelayedCallTargetGoing(current)) {
      if (BroadcastDelayedCall(static_cast<TMacroBlock*>(current), record, flags)) return true;
      if (walk.SubsystemGone()) return true;
    }
  }
  return false;
}

}  // namespace

void ExecuteDelayedCall(const TDelayedCall& call) {
  if (!call.Target || DelayedCallTargetGoing(call.Target)) return;
  try {
    ZPX_FUNCTIONCALLDATA record{};
    record.Function = call.Function;
    record.Data = const_cast<uint8_t*>(call.Data());
    record.Caller = call.Caller && !DelayedCallTargetGoing(call.Caller) ? call.Caller : nullptr;
    record.Broadcast = call.Broadcast;
    record.BroadcastCnt = 0;
    record.Stop = 0;
    record.Delayed = 1;
    record.DataBufSize = call.DataSize();
    if (call.Broadcast) {
      // A target that is no longer a subsystem takes no broadcast.
      if (call.Target->GetKind() == bkSubsystem)
        BroadcastDelayedCall(static_cast<TMacroBlock*>(call.Target), record, call.Flags);
      return;
    }
    if ((call.Flags & dcfAskSupport) && !BlockCallCheckFuncSupport(call.Target, call.Function))
      return;
    BlockCallFunctionCall(call.Target, record);
  } catch (...) {
    // A failing delayed call is not reported and does not stop the queue.
  }
}

TDelayedCallsHolder& DelayedCalls() {
  static TDelayedCallsHolder holder;
  return holder;
}

void InstallDelayedCalls() {
  TDelayedCallsHolder& holder = DelayedCalls();
  InstallDelayedCallsRunner(&holder);
  AddSchemeObjectListener(&holder);
}

void QueueDelayedFunctionCall(TBlock* target, int32_t function, const void* data, int32_t size,
                              bool broadcast, uint32_t flags) {
  auto call = std::make_unique<TDelayedCall>();
  call->Function = function;
  call->SetData(data, size);
  call->Caller = BFStack().CurrentBlock();
  call->Target = target;
  call->Broadcast = broadcast ? 1 : 0;
  call->Flags = flags;
  if (DelayedCalls().Add(std::move(call)))
    if (TEngineHost* host = EngineHost()) host->PostDelayedCallsRequest();
}
