// Models shaping the calculation: the events-off counter, a call with the
// scheme lock let go (main thread only), suspended subsystems, content
// subscriptions and hooks on the calling block's model calls.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "../execution/engine_test_support.h"
#include "execution/block_mode_call_core.h"
#include "execution/calc_run_state.h"
#include "execution/main_thread_calls.h"
#include "execution/scheme_lock.h"
#include "execution/user_threads.h"
#include "scheme/block_hooks.h"
#include "scheme/macro_block.h"
#include "service_api/zpx_model_api.h"
#include "service_test_blocks.h"

namespace {

struct THookTrace {
  std::vector<int32_t> Modes;
};

void ZPX_CALL RecordHookCall(void* user, int32_t mode, ZPX_BLOCKDATA*, void*) {
  static_cast<THookTrace*>(user)->Modes.push_back(mode);
}

int32_t CallTestBlock(TBlock* block, int32_t mode) {
  TBlockModeCall call;
  call.Mode = mode;
  int32_t answer = 0;
  CallBlockByMode(block, call, answer);
  return answer;
}

int32_t ZPX_CALL CountUnlockedCall(intptr_t user) {
  auto* calls = reinterpret_cast<std::atomic<int>*>(user);
  calls->fetch_add(1);
  // The scheme lock is free meanwhile: another thread could take it.
  return SB_ThreadHolds() == 0 ? 7 : -1;
}

struct TUnlockFromThread {
  std::atomic<int> Calls{0};
  std::atomic<int> Result{-1};
  std::atomic<bool> Done{false};
};

void ZPX_CALL UnlockFromAuxThread(void*, intptr_t user, int32_t*) {
  auto* probe = reinterpret_cast<TUnlockFromThread*>(user);
  int32_t out = 0;
  probe->Result = zpxUnlockAndCall(&CountUnlockedCall, reinterpret_cast<intptr_t>(&probe->Calls),
                                   &out);
  probe->Done = true;
}

}  // namespace

TEST(CalcFlowServices, RunWithoutEventsCountsOnlyDuringTheCalculation) {
  TEngineTestScope engine;
  CalcRun().EventsOffDepth.store(3);
  EXPECT_EQ(zpxRunWithoutEvents(1), 1);  // outside: cleared
  EXPECT_EQ(CalcRun().EventsOffDepth.load(), 0);
  engine.Host.Running = true;
  std::vector<int32_t> answers;
  for (int32_t flag : {1, 1, 0, 0, 0}) answers.push_back(zpxRunWithoutEvents(flag));
  EXPECT_EQ(answers, (std::vector<int32_t>{0, 0, 0, 1, 1}));
  EXPECT_EQ(CalcRun().EventsOffDepth.load(), 0);
}

TEST(CalcFlowServices, UnlockAndCallLetsTheLockGoOnTheMainThreadOnly) {
  TEngineTestScope engine;
  std::atomic<int> calls{0};
  int32_t result = 0;
  EXPECT_EQ(zpxUnlockAndCall(nullptr, 0, &result), 0);
  SB_Create();
  {
    TSchemeLockHold hold(1);
    TSchemeLockHold again(1);
    EXPECT_EQ(zpxUnlockAndCall(&CountUnlockedCall, reinterpret_cast<intptr_t>(&calls), &result),
              1);
    EXPECT_EQ(SB_ThreadHolds(), 2);  // taken back as often as it was held
  }
  EXPECT_EQ(result, 7);
  EXPECT_EQ(calls.load(), 1);
  SB_Destroy();

  TUnlockFromThread probe;
  ASSERT_NE(zpxAuxThreadStart(&UnlockFromAuxThread, nullptr, reinterpret_cast<intptr_t>(&probe)),
            nullptr);
  for (int i = 0; i < 5000 && AuxUserThreads().Count() > 0; ++i) {
    RunMainThreadCalls();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_TRUE(probe.Done.load());
  EXPECT_EQ(probe.Result.load(), 0);
  EXPECT_EQ(probe.Calls.load(), 0);
}

TEST(CalcFlowServices, AOneShotHookOfEveryModeRunsOnceBeforeTheModel) {
  TEngineTestScope engine;
  TMacroBlock root(nullptr, "", false);
  TBlock* block = NewServiceTestBlock(&root, "A", {});
  AttachTestModel(*block);
  std::vector<int32_t> modelModes;
  THookTrace once, every, timer;
  TestModelBehaviour() = [&](int32_t mode, ZPX_BLOCKDATA*, void*) {
    modelModes.push_back(mode);
    return 0;
  };
  EXPECT_EQ(zpxBlockHookAdd(-1, &RecordHookCall, 0, 1), nullptr);  // no calling block
  void* oneShot = nullptr;
  void* everyMode = nullptr;
  void* timerOnly = nullptr;
  {
    TServiceCallerScope caller(block);
    EXPECT_EQ(zpxBlockHookAdd(-1, nullptr, 0, 1), nullptr);
    oneShot = zpxBlockHookAdd(-1, &RecordHookCall, &once, 1);
    everyMode = zpxBlockHookAdd(-1, &RecordHookCall, &every, 0);
    timerOnly = zpxBlockHookAdd(ZPX_BFM_TIMER, &RecordHookCall, &timer, 0);
  }
  ASSERT_NE(oneShot, nullptr);
  ASSERT_NE(everyMode, nullptr);
  ASSERT_NE(timerOnly, nullptr);
  CallTestBlock(block, ZPX_BFM_FUNCTIONCALL);
  CallTestBlock(block, ZPX_BFM_TIMER);
  EXPECT_EQ(once.Modes, std::vector<int32_t>{ZPX_BFM_FUNCTIONCALL});
  EXPECT_EQ(every.Modes, (std::vector<int32_t>{ZPX_BFM_FUNCTIONCALL, ZPX_BFM_TIMER}));
  EXPECT_EQ(timer.Modes, std::vector<int32_t>{ZPX_BFM_TIMER});
  EXPECT_EQ(modelModes, (std::vector<int32_t>{ZPX_BFM_FUNCTIONCALL, ZPX_BFM_TIMER}));

  // Changing and deleting work only on the calling block's own hooks.
  THookTrace changed;
  EXPECT_EQ(zpxBlockHookChange(everyMode, &RecordHookCall, &changed, 0),
            0);
  {
    TServiceCallerScope caller(block);
    EXPECT_EQ(zpxBlockHookChange(oneShot, &RecordHookCall, 0, 0), 0);  // gone after its run
    EXPECT_EQ(zpxBlockHookChange(everyMode, &RecordHookCall,
                                 &changed, 0),
              1);
    zpxBlockHookDelete(timerOnly);
  }
  CallTestBlock(block, ZPX_BFM_TIMER);
  EXPECT_EQ(changed.Modes, std::vector<int32_t>{ZPX_BFM_TIMER});
  EXPECT_EQ(timer.Modes.size(), 1u);
  {
    TServiceCallerScope caller(block);
    zpxBlockHookDelete(everyMode);
  }
  EXPECT_TRUE(block->Hooks.Empty());  // the lists go with the last hook
}

TEST(CalcFlowServices, SuspendingASubsystemMarksItsTree) {
  TEngineTestScope engine;
  TMacroBlock root(nullptr, "", false);
  auto* s = new TMacroBlock(&root, "S", false);
  TBlock* block = NewServiceTestBlock(s, "A", {});
  EXPECT_EQ(zpxSuspendCalc(block, 1), 0);  // not a subsystem
  EXPECT_EQ(zpxSuspendCalc(s, 1), 1);
  EXPECT_NE(s->Options & boCalcSuspended, 0u);
  EXPECT_EQ(zpxSuspendCalc(s, 0), 1);
  EXPECT_EQ(s->Options & boCalcSuspended, 0u);
}

TEST(CalcFlowServices, ContentSubscriptionsOfTheCallingBlock) {
  TEngineTestScope engine;
  TMacroBlock root(nullptr, "", false);
  TBlock* block = NewServiceTestBlock(&root, "A", {});
  zpxSubscribeToContentChange(1);  // no calling block: nothing
  EXPECT_EQ(root.FindContentChangeItem(block, nullptr), nullptr);
  {
    TServiceCallerScope caller(block);
    zpxSubscribeToContentChange(1);
    zpxSubscribeToContentChange(0);
  }
  EXPECT_NE(root.FindContentChangeItem(block, nullptr), nullptr);
  {
    TServiceCallerScope caller(block);
    zpxUnsubscribeFromContentChange();
  }
  EXPECT_EQ(root.FindContentChangeItem(block, nullptr), nullptr);
}
