// Delayed block-function calls: queued by a model, run after its call.

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine_test_support.h"
#include "execution/delayed_calls.h"
#include "execution/model_attach.h"
#include "model_api/zpx_block_records.h"
#include "model_api/zpx_call_modes.h"
#include "model_api/zpx_service_records.h"
#include "scheme/macro_block.h"

namespace {

// Each test builds one scope, hands Behave the calls to queue, then starts them with RunCaller or
// runs the queue itself. The logging model adds one entry to Log, Delayed, Callers and Data per
// function call, so the same index in all four describes the same call.
struct TDelayedScope {
  TEngineTestScope Engine;
  TMacroBlock Root{nullptr, "root", false};
  TBlock* Caller = nullptr;
  std::vector<std::string> Log;  // "name:function" for each mode-15 call
  std::vector<int32_t> Delayed;
  std::vector<std::vector<uint8_t>> Data;
  std::vector<void*> Callers;

  TDelayedScope() {
    // The tests share one queue through DelayedCalls(), so a call left over from an earlier test
    // would otherwise run in this one.
    DelayedCalls().Clear();
    Caller = Block("Caller");
  }
  // The destructor body runs before the members are destroyed, so queued calls that point at
  // blocks are gone while Root and Engine still exist.
  ~TDelayedScope() { DelayedCalls().Clear(); }

  TBlock* Block(const char* name, TMacroBlock* parent = nullptr) {
    TBlock* b = new TBlock(parent ? parent : &Root, name);
    AttachTestModel(*b);
    return b;
  }
  // Mode 15 is logged; mode 14 answers `supports`; the caller runs `queue`.
  void Behave(std::function<void()> queue, int32_t supports = 1) {
    // `queue` is captured by value because callers pass a temporary lambda. What that lambda
    // itself captures by reference must outlive the run. A second Behave replaces the first
    // behaviour, but Log keeps its entries.
    TestModelBehaviour() = [this, queue, supports](int32_t mode, ZPX_BLOCKDATA* d,
                                                   void* record) -> int32_t {
      const std::string name = d->BlockNameA;
      if (mode == ZPX_BFM_CHECKFUNCSUPPORT) return supports;
      if (mode == ZPX_BFM_FUNCTIONCALL) {
        auto* r = static_cast<ZPX_FUNCTIONCALLDATA*>(record);
        Log.push_back(name + ":" + std::to_string(r->Function));
        Delayed.push_back(r->Delayed);
        Callers.push_back(r->Caller);
        const auto* bytes = static_cast<const uint8_t*>(r->Data);
        // The bytes are copied out of the record so that a test can compare them after the call is
        // over. A size of 0 adds an empty vector, which keeps Data in step with Log.
        Data.emplace_back(bytes, bytes + r->DataBufSize);
        return 0;
      }
      // The name check keeps the queuing to one block, so the targets only log.
      if (mode == 1000 && name == "Caller") queue();
      return 0;
    };
  }
  void RunCaller() { Caller->CallModelInMode(1000, nullptr, bhlOthers, nullptr, nullptr); }
};

}  // namespace

TEST(DelayedCallsTest, CallsRunInQueueOrderRightAfterTheCallerReturns) {
  TDelayedScope s;
  TBlock* a = s.Block("A");
  TBlock* b = s.Block("B");
  const uint8_t payload[3] = {1, 2, 3};
  s.Behave([&] {
    QueueDelayedFunctionCall(a, 1, payload, 3, false, 0);
    QueueDelayedFunctionCall(b, 2, nullptr, 0, false, 0);
    EXPECT_TRUE(s.Log.empty());  // nothing runs inside the caller's call
  });
  // No explicit Run is needed: the queue is run when the caller's model call ends, so Log is
  // complete once this returns.
  s.RunCaller();
  EXPECT_EQ(s.Log, (std::vector<std::string>{"A:1", "B:2"}));
  EXPECT_EQ(s.Delayed, (std::vector<int32_t>{1, 1}));
  EXPECT_EQ(s.Data[0], (std::vector<uint8_t>{1, 2, 3}));
  EXPECT_EQ(s.Callers[0], s.Caller);
  EXPECT_EQ(DelayedCalls().Count(), 0);
  EXPECT_EQ(s.Engine.Host.DelayedCallRequests, 1);  // posted once, on the empty queue
}

TEST(DelayedCallsTest, FrontFlagGoesBeforeWaitingCallsNewestFirst) {
  TDelayedScope s;
  TBlock* a = s.Block("A");
  s.Behave([&] {
    QueueDelayedFunctionCall(a, 1, nullptr, 0, false, 0);
    QueueDelayedFunctionCall(a, 2, nullptr, 0, false, dcfFront);
    QueueDelayedFunctionCall(a, 3, nullptr, 0, false, 0);
    QueueDelayedFunctionCall(a, 4, nullptr, 0, false, dcfFront);
  });
  s.RunCaller();
  // The queue grows as 1, then 2 1, then 2 1 3, then 4 2 1 3. A front call goes ahead of
  // everything waiting, including earlier front calls.
  EXPECT_EQ(s.Log, (std::vector<std::string>{"A:4", "A:2", "A:1", "A:3"}));
}

TEST(DelayedCallsTest, AskFirstDropsTheCallOnARefusal) {
  for (int32_t supports : {0, 1}) {
    SCOPED_TRACE(supports);
    // A new scope per pass gives each answer an empty Log and an empty queue.
    TDelayedScope s;
    TBlock* a = s.Block("A");
    s.Behave([&] { QueueDelayedFunctionCall(a, 7, nullptr, 0, false, dcfAskSupport); },
             supports);
    s.RunCaller();
    EXPECT_EQ(s.Log.size(), supports ? 1u : 0u);
  }
}

TEST(DelayedCallsTest, DeletedTargetIsNotCalledAndDeletedCallerBecomesNull) {
  TDelayedScope s;
  TBlock* a = s.Block("A");
  // Without models: their deletion makes no model call of its own.
  TBlock* b = new TBlock(&s.Root, "B");
  TBlock* other = new TBlock(&s.Root, "Other");
  const uint8_t payload[2] = {9, 9};
  // Queued outside any run (the runner is not started by a plain Add).
  auto queue = [&](TBlock* caller, TBlock* target, int32_t function) {
    auto call = std::make_unique<TDelayedCall>();
    call->Function = function;
    call->SetData(payload, 2);
    call->Caller = caller;
    call->Target = target;
    DelayedCalls().Add(std::move(call));
  };
  queue(other, a, 1);
  queue(other, b, 2);
  queue(b, a, 3);
  s.Behave([] {});
  delete b;
  // Of the three calls only function 2 has b as its target and is dropped. Function 3 merely names
  // b as its caller, so it stays.
  EXPECT_EQ(DelayedCalls().Count(), 2);
  delete other;
  // Nothing here goes through RunCaller, so the queue has to be run by hand.
  DelayedCalls().Run();
  EXPECT_EQ(s.Log, (std::vector<std::string>{"A:1", "A:3"}));
  // The first null comes from deleting `other`, the second from deleting `b`.
  EXPECT_EQ(s.Callers, (std::vector<void*>{nullptr, nullptr}));
}

TEST(DelayedCallsTest, CallsQueuedDuringARunJoinThatRun) {
  TDelayedScope s;
  TBlock* a = s.Block("A");
  TBlock* b = s.Block("B");
  TestModelBehaviour() = [&](int32_t mode, ZPX_BLOCKDATA* d, void* record) -> int32_t {
    const std::string name = d->BlockNameA;
    if (mode == 1000) {
      QueueDelayedFunctionCall(a, 1, nullptr, 0, false, 0);
      QueueDelayedFunctionCall(b, 2, nullptr, 0, false, 0);
    }
    if (mode == ZPX_BFM_FUNCTIONCALL) {
      const int32_t f = static_cast<ZPX_FUNCTIONCALLDATA*>(record)->Function;
      s.Log.push_back(name + ":" + std::to_string(f));
      // Only function 1 queues more calls. Functions 2, 3 and 4 add nothing, so the run comes to
      // an end.
      if (f == 1) {
        QueueDelayedFunctionCall(b, 3, nullptr, 0, false, 0);
        QueueDelayedFunctionCall(b, 4, nullptr, 0, false, dcfFront);
      }
    }
    return 0;
  };
  s.RunCaller();
  // While A:1 executes, only 2 is waiting. Adding 3 gives 2 3, and adding 4 at the front gives 4 2
  // 3, which is the order that follows A:1.
  EXPECT_EQ(s.Log, (std::vector<std::string>{"A:1", "B:4", "B:2", "B:3"}));
}

TEST(DelayedCallsTest, BroadcastReachesTheBlocksOfASubsystem) {
  TDelayedScope s;
  TMacroBlock* sub = new TMacroBlock(&s.Root, "S", false);
  s.Block("X", sub);
  s.Block("Y", sub);
  s.Behave([&] { QueueDelayedFunctionCall(sub, 5, nullptr, 0, true, 0); });
  s.RunCaller();
  // The subsystem has no test model of its own, so only its two children log, in the order they
  // were created.
  EXPECT_EQ(s.Log, (std::vector<std::string>{"X:5", "Y:5"}));
  // A plain block takes no broadcast.
  s.Log.clear();
  TBlock* plain = s.Block("P");
  s.Behave([&] { QueueDelayedFunctionCall(plain, 5, nullptr, 0, true, 0); });
  s.RunCaller();
  EXPECT_TRUE(s.Log.empty());
}

TEST(DelayedCallsTest, AFailingCalleeDoesNotStopTheQueue) {
  TDelayedScope s;
  TBlock* a = s.Block("A");
  TBlock* b = s.Block("B");
  TestModelBehaviour() = [&](int32_t mode, ZPX_BLOCKDATA* d, void*) -> int32_t {
    const std::string name = d->BlockNameA;
    if (mode == 1000) {
      QueueDelayedFunctionCall(a, 1, nullptr, 0, false, 0);
      QueueDelayedFunctionCall(b, 2, nullptr, 0, false, 0);
    }
    if (mode == ZPX_BFM_FUNCTIONCALL) {
      // Logged before the throw, so the failing call still shows up in Log.
      s.Log.push_back(name);
      if (name == "A") throw std::runtime_error("callee broke");
    }
    return 0;
  };
  s.RunCaller();
  EXPECT_EQ(s.Log, (std::vector<std::string>{"A", "B"}));
  // The running mark must be taken down even when a callee threw during the run.
  EXPECT_FALSE(DelayedCalls().Running());
}

// Threads without the scheme lock queue while another thread runs the
// queue: every call runs exactly once (the queue's own mutex keeps linking
// and unlinking apart).
TEST(DelayedCallsTest, QueuingFromOtherThreadsDuringARunLosesNothing) {
  // A holder of its own keeps this test independent of the shared queue, the engine and any
  // blocks.
  TDelayedCallsHolder holder;
  constexpr int kPerThread = 2000;
  std::atomic<bool> stop{false};
  std::thread runner([&] {
    while (!stop.load()) holder.Run();
  });
  std::vector<std::thread> producers;
  for (int t = 0; t < 3; ++t)
    producers.emplace_back([&] {
      for (int i = 0; i < kPerThread; ++i) {
        auto call = std::make_unique<TDelayedCall>();
        call->SetData(&i, sizeof i);
        holder.Add(std::move(call));  // no target: executing does nothing
      }
    });
  for (std::thread& p : producers) p.join();
  // Set only after the producers have joined, so the runner keeps competing with them for all 3 x
  // 2000 additions.
  stop = true;
  runner.join();
  // The runner may see the stop flag before it has taken the last additions, so one more run on
  // this thread empties the queue.
  holder.Run();
  EXPECT_EQ(holder.Count(), 0);
  EXPECT_FALSE(holder.Pending());
}

// A target with a model is cleaned up while it is deleted; that cleanup call
// pops the block-call stack, which runs the queue before the queue may have
// heard of the deletion. The dying block is never called.
TEST(DelayedCallsTest, ABlockBeingDeletedTakesNoQueuedCall) {
  // Declared before the scope and so destroyed after it, which keeps it in force while the scope's
  // blocks are deleted.
  TDetachOnDestroyScope detachOnDestroy;
  TDelayedScope s;
  TBlock* a = s.Block("A");
  TBlock* b = s.Block("B");
  s.Behave([&] {
    QueueDelayedFunctionCall(b, 1, nullptr, 0, false, 0);
    QueueDelayedFunctionCall(a, 2, nullptr, 0, false, 0);
  });
  // Queued outside a pop: the caller's own pop would run them at once.
  auto call = std::make_unique<TDelayedCall>();
  call->Function = 1;
  call->Target = b;
  DelayedCalls().Add(std::move(call));
  auto second = std::make_unique<TDelayedCall>();
  second->Function = 2;
  second->Target = a;
  second->Caller = b;
  DelayedCalls().Add(std::move(second));
  delete b;
  // Takes whatever the run during the deletion left behind. If that run already executed function
  // 2, the queue is empty here and Log still holds a single entry.
  DelayedCalls().Run();
  EXPECT_EQ(s.Log, (std::vector<std::string>{"A:2"}));
  // Function 2 named b as its caller, and the callee must see null rather than a block that is
  // being deleted.
  EXPECT_EQ(s.Callers, (std::vector<void*>{nullptr}));
}
