// The calculation cycle's model pass: the floating-point state a model
// leaves never reaches the next model or the engine, and a fault in the
// middle of a pass is reported against the block that faulted.

#include "execution/model_pass.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cfenv>
#include <csetjmp>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>
#include <xmmintrin.h>

#include "execution/block_call_stack.h"
#include "execution/delayed_calls_runner.h"
#include "execution/fp_state.h"
#include "execution/model_fault_frame.h"
#include "execution/model_fault_guard.h"
#include "execution/scheme_lock.h"
#include "foundation/installed_slot.h"
#include "model_api/record_reach.h"
#include "run_test_support.h"

namespace {

int* volatile gPassTestNullTarget = nullptr;
volatile double gPassTestZero = 0.0;
volatile double gPassTestThird = 3.0;
volatile long double gPassTestLongZero = 0.0L;

uint16_t PassTestX87Word() {
  uint16_t word;
  __asm__ volatile("fnstcw %0" : "=m"(word));
  return word;
}

void PassTestLoadX87Word(uint16_t word) { __asm__ volatile("fldcw %0" : : "m"(word)); }

// What a model finds when its call begins.
struct TPassTestSeen {
  int Traps = -1;
  int Rounding = -1;
  int Flags = -1;
  uint16_t X87 = 0;
};

TPassTestSeen PassTestLook() {
  TPassTestSeen seen;
  seen.Traps = FPSseTrappingExceptions();
  seen.Rounding = fegetround();
  seen.Flags = fetestexcept(FE_ALL_EXCEPT);
  seen.X87 = PassTestX87Word();
  return seen;
}

TEST(ModelPass, AModelsFloatingPointStateReachesNeitherTheNextModelNorTheEngine) {
  struct TChange {
    const char* What;
    void (*Apply)();
  };
  const TChange changes[] = {
      {"all exceptions masked", [] { fedisableexcept(FE_ALL_EXCEPT); }},
      {"every exception unmasked", [] { feenableexcept(FE_UNDERFLOW | FE_INEXACT); }},
      {"rounding upward", [] { fesetround(FE_UPWARD); }},
      {"x87 word with exceptions unmasked", [] { PassTestLoadX87Word(PassTestX87Word() & ~0x3F); }},
      {"flags raised", [] {
         volatile double r = 1.0 / gPassTestThird;
         (void)r;
       }},
  };
  for (const TChange& change : changes) {
    SCOPED_TRACE(change.What);
    TRunScope s;
    TDllBlock* a = s.AddModelBlock("A", true);
    TDllBlock* b = s.AddModelBlock("B", true);
    TPassTestSeen first;
    TPassTestSeen second;
    TestModelBehaviour() = [&](int32_t mode, ZPX_BLOCKDATA* data, void*) -> int32_t {
      if (mode != 2) return 0;
      if (data->Block == a) {
        first = PassTestLook();
        change.Apply();
      } else if (data->Block == b) {
        second = PassTestLook();
      }
      return 0;
    };
    PrepareCalcArrays(false);
    const TFPControlWords engine = FPReadControlWords();
    RunCalcCycle(true, true, nullptr);
    // Both models start from the models' default state.
    for (const TPassTestSeen& seen : {first, second}) {
      EXPECT_EQ(seen.Traps, FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW);
      EXPECT_EQ(seen.Rounding, FE_TONEAREST);
      EXPECT_EQ(seen.Flags, 0);
      EXPECT_EQ(seen.X87 & ~kFPX87ReservedBit, kFPModelX87Default);
    }
    const TFPControlWords after = FPReadControlWords();
    EXPECT_EQ(after.X87, engine.X87);
    EXPECT_EQ(after.Sse & ~kFPSseExceptionFlags, engine.Sse & ~kFPSseExceptionFlags);
    EXPECT_EQ(fetestexcept(FE_ALL_EXCEPT), 0);
    EXPECT_EQ(gActiveModelPass, nullptr);
    EXPECT_TRUE(ShownReports().empty());
  }
}

// Cycles of a run's loop may leave the thread in the models' floating-point
// words between them: every model still starts from the models' default
// state with no flags, and LeaveModelWords, or the end of the loop's scope,
// gives the engine its own words back with no flags raised.
TEST(ModelPass, CyclesThatKeepTheModelsWordsStillStartEveryModelClean) {
  for (const bool leaveByScope : {false, true}) {
    SCOPED_TRACE(leaveByScope ? "scope end" : "LeaveModelWords");
    TRunScope s;
    TDllBlock* a = s.AddModelBlock("A", true);
    s.AddModelBlock("B", true);
    std::vector<TPassTestSeen> seen;
    TestModelBehaviour() = [&](int32_t mode, ZPX_BLOCKDATA* data, void*) -> int32_t {
      if (mode != 2) return 0;
      seen.push_back(PassTestLook());
      // A raises the SSE unit's flags and changes the rounding (and with it
      // the x87 word); B, the last of the pass, raises both units' flags
      // (the x87 ones are cleared at the end of a pass, not after a call)
      // and leaves every SSE exception unmasked and rounding down (in the
      // SSE register alone: its x87 flags would trap on an unmasking).
      volatile double r = 1.0 / gPassTestThird;
      (void)r;
      if (data->Block == a) {
        fesetround(FE_UPWARD);
      } else {
        volatile long double l = 1.0L / gPassTestThird;
        (void)l;
        _mm_setcsr((_mm_getcsr() & ~uint32_t(0x1F80 | 0x6000)) | 0x2000);
      }
      return 0;
    };
    PrepareCalcArrays(false);
    const TFPControlWords engine = FPReadControlWords();
    const int modelTraps = FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW;
    {
      const TModelPassRunScope loop;
      // The first cycle builds its transfer list, in the engine's words.
      for (int cycle = 0; cycle < 3; ++cycle) {
        RunCalcCycle(true, true, nullptr, true);
        if (cycle == 0) continue;
        EXPECT_TRUE(ModelWordsKept());
        // The words kept are the models' own, not the last model's.
        EXPECT_EQ(FPSseTrappingExceptions(), modelTraps);
        EXPECT_EQ(fegetround(), FE_TONEAREST);
      }
      if (!leaveByScope) {
        LeaveModelWords();
        EXPECT_FALSE(ModelWordsKept());
      }
    }
    const TFPControlWords after = FPReadControlWords();
    EXPECT_EQ(after.X87, engine.X87);
    EXPECT_EQ(after.Sse & ~kFPSseExceptionFlags, engine.Sse & ~kFPSseExceptionFlags);
    EXPECT_EQ(fetestexcept(FE_ALL_EXCEPT), 0);
    EXPECT_EQ(fegetround(), FE_TONEAREST);
    ASSERT_EQ(seen.size(), 6u);
    for (size_t i = 0; i < seen.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(seen[i].Traps, modelTraps);
      EXPECT_EQ(seen[i].Rounding, FE_TONEAREST);
      EXPECT_EQ(seen[i].Flags, 0);
      EXPECT_EQ(seen[i].X87 & ~kFPX87ReservedBit, kFPModelX87Default);
    }
    EXPECT_TRUE(ShownReports().empty());
  }
}

// The cycle's watchers run in the engine's words, unless they only count:
// then the cycle keeps the models' words around them.
TEST(ModelPass, WatchersRunInTheEnginesWordsUnlessTheyOnlyCount) {
  struct TTrapWatcher : TCalcCycleWatchers {
    void BeforeCycle() override { Seen.push_back(FPSseTrappingExceptions()); }
    void AfterCycle(bool&) override { Seen.push_back(FPSseTrappingExceptions()); }
    bool CountsOnly() const override { return Counting; }
    bool Counting = false;
    std::vector<int> Seen;
  };
  for (const bool counting : {false, true}) {
    SCOPED_TRACE(counting ? "counting" : "computing");
    TRunScope s;
    s.AddModelBlock("A", true);
    PrepareCalcArrays(false);
    TTrapWatcher watcher;
    watcher.Counting = counting;
    const TInstallScope<TCalcCycleWatchers*> installedCalcCycleWatchers(InstallCalcCycleWatchers, &watcher);
    const int engineTraps = FPSseTrappingExceptions();
    {
      const TModelPassRunScope loop;
      // The first cycle builds its transfer list, in the engine's words.
      for (int cycle = 0; cycle < 2; ++cycle) {
        RunCalcCycle(true, true, nullptr, true);
        if (cycle > 0) {
          EXPECT_EQ(ModelWordsKept(), counting);
        }
      }
    }
    if (!counting) {
      EXPECT_EQ(watcher.Seen, std::vector<int>(4, engineTraps));
    }
    EXPECT_EQ(watcher.Seen.size(), 4u);
    EXPECT_EQ(FPSseTrappingExceptions(), engineTraps);
  }
}

// A block that masks all exceptions divides by zero without a trap; the
// models around it keep theirs.
TEST(ModelPass, ABlockThatMasksAllExceptionsKeepsItsMasksToItself) {
  TRunScope s;
  TDllBlock* a = s.AddModelBlock("A", true);
  TDllBlock* masked = s.AddModelBlock("M", true);
  masked->BlockData.Flags |= kBlockMasksFPExceptions;
  TDllBlock* c = s.AddModelBlock("C", true);
  std::vector<int> traps;
  double quotient = 0;
  TestModelBehaviour() = [&](int32_t mode, ZPX_BLOCKDATA* data, void*) -> int32_t {
    if (mode != 2) return 0;
    traps.push_back(FPSseTrappingExceptions());
    if (data->Block == masked) quotient = 1.0 / gPassTestZero;
    return 0;
  };
  PrepareCalcArrays(false);
  RunCalcCycle(true, true, nullptr);
  const int modelTraps = FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW;
  EXPECT_EQ(traps, (std::vector<int>{modelTraps, 0, modelTraps}));
  EXPECT_GT(quotient, 1e300);
  EXPECT_TRUE(ShownReports().empty());
  EXPECT_FALSE(ModelCalcBreak());
  (void)a;
  (void)c;
}

// A fault on purpose: a sanitized build's checks must let it happen.
__attribute__((no_sanitize("undefined"))) int32_t PassTestReadsNull(int32_t mode,
                                                                     ZPX_BLOCKDATA* data, void*) {
  if (mode != 2) return 0;
  data->ExceptionTag = 7;
  return *gPassTestNullTarget;
}

int32_t PassTestDividesByZero(int32_t mode, ZPX_BLOCKDATA* data, void*) {
  if (mode != 2) return 0;
  fesetround(FE_DOWNWARD);  // left behind by the fault
  volatile double r = 1.0 / gPassTestZero;
  data->ExceptionTag = int32_t(r);
  return 0;
}

// Long double goes to the x87 unit, whose word traps as the SSE one does.
int32_t PassTestDividesLongByZero(int32_t mode, ZPX_BLOCKDATA* data, void*) {
  if (mode != 2) return 0;
  volatile long double r = 1.0L / gPassTestLongZero;
  data->ExceptionTag = int32_t(r);
  return 0;
}

int32_t PassTestThrows(int32_t mode, ZPX_BLOCKDATA*, void*) {
  if (mode != 2) return 0;
  throw std::runtime_error("step broke");
}

// The faults a model can end its step with, as the pass reports them.
struct TPassFaultCase {
  const char* What;
  ZpxModelFn Model;
  const char* ErrorName;
};
const TPassFaultCase kPassFaultCases[] = {
    {"memory fault", &PassTestReadsNull, "SIGSEGV"},
    {"floating-point trap", &PassTestDividesByZero, "SIGFPE"},
    {"long double floating-point trap", &PassTestDividesLongByZero, "SIGFPE"},
    {"C++ exception", &PassTestThrows, "step broke"},
};

// The middle block of three faults: the report names it, the block after it
// is not stepped, the stack, the floating-point state and the fault guard
// are the program's again, and the next cycle runs from the first block.
TEST(ModelPass, AFaultInTheMiddleOfAPassIsReportedAgainstItsBlock) {
  for (const TPassFaultCase& c : kPassFaultCases) {
    SCOPED_TRACE(c.What);
    TRunScope s;
    TDllBlock* first = s.AddModelBlock("First", true);
    TDllBlock* faulty = s.AddModelBlock("Faulty", true);
    faulty->ModelFunc = reinterpret_cast<void*>(c.Model);
    TDllBlock* last = s.AddModelBlock("Last", true);
    std::vector<TBlock*> stepped;
    TestModelBehaviour() = [&](int32_t mode, ZPX_BLOCKDATA* data, void*) -> int32_t {
      if (mode == 2) stepped.push_back(static_cast<TBlock*>(data->Block));
      return 0;
    };
    PrepareCalcArrays(false);
    const TFPControlWords engine = FPReadControlWords();
    const TCycleOutcome outcome = RunCalcCycle(true, true, nullptr);
    EXPECT_TRUE(outcome.ModelCalled);
    EXPECT_TRUE(ModelCalcBreak());
    EXPECT_EQ(stepped, (std::vector<TBlock*>{first}));
    ASSERT_EQ(ShownReports().size(), 1u);
    EXPECT_EQ(ShownReports()[0].BlockName, ":Faulty");
    EXPECT_EQ(ShownReports()[0].ModeText, "ZPX_BFM_MODEL (2)");
    EXPECT_EQ(ShownReports()[0].ErrorName, c.ErrorName);
    EXPECT_EQ(faulty->BlockData.ExceptionTag, 0);
    EXPECT_EQ(BFStack().Count(), 0);
    EXPECT_EQ(BFStack().CurrentBlock(), nullptr);
    EXPECT_EQ(gActiveModelPass, nullptr);
    EXPECT_EQ(gInnermostModelFaultFrame, nullptr);
    const TFPControlWords after = FPReadControlWords();
    EXPECT_EQ(after.X87, engine.X87);
    EXPECT_EQ(after.Sse & ~kFPSseExceptionFlags, engine.Sse & ~kFPSseExceptionFlags);
    EXPECT_EQ(fegetround(), FE_TONEAREST);

    // The fault guard is closed: the next cycle runs as before.
    ModelCalcBreak() = false;
    faulty->ModelFunc = reinterpret_cast<void*>(&TestModel);
    stepped.clear();
    RunCalcCycle(true, true, nullptr);
    EXPECT_EQ(stepped, (std::vector<TBlock*>{first, faulty, last}));
    EXPECT_EQ(ShownReports().size(), 1u);
  }
}

// A failure the model handles (it asks for the exception mode and answers
// it with 0) or keeps quiet (it never wants failures reported) is not
// reported and does not end the pass: the block after it is stepped.
TEST(ModelPass, AFailureTheModelHandlesOrSilencesGoesOnWithThePass) {
  for (const uint32_t flag : {0x10000000u, 0x08000000u}) {
    for (const TPassFaultCase& c : kPassFaultCases) {
      SCOPED_TRACE(std::string(c.What) + (flag == 0x10000000u ? " handled" : " silenced"));
      TRunScope s;
      TDllBlock* first = s.AddModelBlock("First", true);
      TDllBlock* faulty = s.AddModelBlock("Faulty", true);
      faulty->ModelFunc = reinterpret_cast<void*>(c.Model);  // answers 0 outside its step
      faulty->BlockData.Flags |= flag;
      TDllBlock* last = s.AddModelBlock("Last", true);
      std::vector<TBlock*> stepped;
      TestModelBehaviour() = [&](int32_t mode, ZPX_BLOCKDATA* data, void*) -> int32_t {
        if (mode == 2) stepped.push_back(static_cast<TBlock*>(data->Block));
        return 0;
      };
      PrepareCalcArrays(false);
      RunCalcCycle(true, true, nullptr);
      EXPECT_FALSE(ModelCalcBreak());
      EXPECT_EQ(stepped, (std::vector<TBlock*>{first, last}));
      EXPECT_TRUE(ShownReports().empty());
      EXPECT_EQ(BFStack().Count(), 0);
      EXPECT_EQ(gInnermostModelFaultFrame, nullptr);
    }
  }
}

// A fault in a cycle that keeps the models' words between cycles is
// reported against its block as in any cycle, and that cycle ends in the
// engine's words.
TEST(ModelPass, AFaultInACycleThatKeepsTheModelsWordsIsReportedAgainstItsBlock) {
  for (const TPassFaultCase& c : kPassFaultCases) {
    SCOPED_TRACE(c.What);
    TRunScope s;
    TDllBlock* first = s.AddModelBlock("First", true);
    TDllBlock* faulty = s.AddModelBlock("Faulty", true);
    s.AddModelBlock("Last", true);
    std::vector<TBlock*> stepped;
    TestModelBehaviour() = [&](int32_t mode, ZPX_BLOCKDATA* data, void*) -> int32_t {
      if (mode == 2) stepped.push_back(static_cast<TBlock*>(data->Block));
      return 0;
    };
    PrepareCalcArrays(false);
    const TFPControlWords engine = FPReadControlWords();
    const TModelPassRunScope loop;
    // The first cycle builds its transfer list, in the engine's words.
    RunCalcCycle(true, true, nullptr, true);
    RunCalcCycle(true, true, nullptr, true);
    ASSERT_TRUE(ModelWordsKept());
    faulty->ModelFunc = reinterpret_cast<void*>(c.Model);
    stepped.clear();
    const TCycleOutcome outcome = RunCalcCycle(true, true, nullptr, true);
    EXPECT_TRUE(outcome.ModelCalled);
    EXPECT_TRUE(ModelCalcBreak());
    EXPECT_EQ(stepped, (std::vector<TBlock*>{first}));
    ASSERT_EQ(ShownReports().size(), 1u);
    EXPECT_EQ(ShownReports()[0].BlockName, ":Faulty");
    EXPECT_EQ(ShownReports()[0].ErrorName, c.ErrorName);
    EXPECT_FALSE(ModelWordsKept());
    const TFPControlWords after = FPReadControlWords();
    EXPECT_EQ(after.X87, engine.X87);
    EXPECT_EQ(after.Sse & ~kFPSseExceptionFlags, engine.Sse & ~kFPSseExceptionFlags);
    EXPECT_EQ(BFStack().Count(), 0);
    EXPECT_EQ(gActiveModelPass, nullptr);
  }
}

// The pass's fault frame stays open across its calls and catches only
// while one runs: each model finds it naming its own block, a fault
// between two calls goes to the frame outside the pass, engine code in a
// pause of the pass runs with it closed, and after the pass (also one that
// an exception of such code ended) the thread's innermost frame is the one
// it had before.
TEST(ModelPass, ThePassFrameCatchesOnlyWhileACallRuns) {
  {
    TRunScope s;
    s.AddModelBlock("First", true);
    s.AddModelBlock("Second", true);
    std::vector<bool> named;
    TestModelBehaviour() = [&](int32_t mode, ZPX_BLOCKDATA* data, void*) -> int32_t {
      const TModelFaultFrame* frame = gInnermostModelFaultFrame;
      if (mode == 2)
        named.push_back(frame && frame->Calling && *frame->Calling == data->Block);
      return 0;
    };
    PrepareCalcArrays(false);
    RunCalcCycle(true, true, nullptr);
    EXPECT_EQ(named, (std::vector<bool>{true, true}));
    EXPECT_EQ(gInnermostModelFaultFrame, nullptr);
  }
  {
    struct TThrowingQueue : TDelayedCallsRunner {
      bool Pending() const override { return Waiting; }
      bool Running() const override { return false; }
      void SetRunning(bool) override {}
      void Run() override {
        Waiting = false;
        FrameAtRun = gInnermostModelFaultFrame;
        throw std::runtime_error("queue broke");
      }
      bool Waiting = false;
      const TModelFaultFrame* FrameAtRun = reinterpret_cast<const TModelFaultFrame*>(1);
    };
    TRunScope s;
    TThrowingQueue queue;
    std::optional<TInstallScope<TDelayedCallsRunner*>> queueInstalled;
    queueInstalled.emplace(InstallDelayedCallsRunner, &queue);
    s.AddModelBlock("Queues", true);
    TestModelBehaviour() = [&](int32_t mode, ZPX_BLOCKDATA*, void*) -> int32_t {
      if (mode == 2) queue.Waiting = true;
      return 0;
    };
    PrepareCalcArrays(false);
    EXPECT_THROW(RunCalcCycle(true, true, nullptr), std::runtime_error);
    queueInstalled.reset();
    EXPECT_EQ(queue.FrameAtRun, nullptr);
    EXPECT_EQ(gInnermostModelFaultFrame, nullptr);
    EXPECT_EQ(gActiveModelPass, nullptr);
  }
  // A frame like the pass's with no call running, inside a guarded run: a
  // fault goes past it to the guarded run's frame. (It gets no jump point,
  // so that none is left behind when the fault leaves through the outer
  // frame; a frame whose call runs catches, as the faults above show.)
  {
    TModelFault fault;
    const bool ok = RunGuarded(
        [](void*) {
          TModelFaultFrame frame{};
          frame.Outer = gInnermostModelFaultFrame;
          TBlock* const volatile idle = nullptr;
          frame.Calling = &idle;
          gInnermostModelFaultFrame = &frame;
          // A fault of the code itself (a signal sent with raise() may come
          // later under a sanitizer that defers signals).
          ZPX_BLOCKDATA data{};
          PassTestReadsNull(2, &data, nullptr);
          gInnermostModelFaultFrame = frame.Outer;
        },
        nullptr, fault);
    EXPECT_FALSE(ok);
    EXPECT_EQ(fault.What, "SIGSEGV");
    EXPECT_EQ(gInnermostModelFaultFrame, nullptr);
  }
}

// A model of the pass calls another block whose model faults: the inner
// call reports it against the inner block, and the pass goes on.
TEST(ModelPass, AFaultInACallNestedInAPassModelStaysWithTheInnerBlock) {
  TRunScope s;
  TDllBlock* outer = s.AddModelBlock("Outer", true);
  TDllBlock* after = s.AddModelBlock("After", true);
  auto* inner = new TBlock(&s.Root, "Inner");
  AttachTestModel(*inner, reinterpret_cast<void*>(&PassTestReadsNull));
  int32_t innerAnswer = -1;
  int32_t depthAfterInner = -1;
  std::vector<TBlock*> stepped;
  TestModelBehaviour() = [&](int32_t mode, ZPX_BLOCKDATA* data, void*) -> int32_t {
    if (mode != 2) return 0;
    stepped.push_back(static_cast<TBlock*>(data->Block));
    if (data->Block == outer) {
      inner->CallModeWithData(2, nullptr, &innerAnswer, false);
      depthAfterInner = BFStack().Count();
    }
    return 0;
  };
  PrepareCalcArrays(false);
  RunCalcCycle(true, true, nullptr);
  EXPECT_EQ(innerAnswer, 0);
  EXPECT_EQ(depthAfterInner, 1);
  EXPECT_EQ(stepped, (std::vector<TBlock*>{outer, after}));
  ASSERT_EQ(ShownReports().size(), 1u);
  EXPECT_EQ(ShownReports()[0].BlockName, ":Inner");
  EXPECT_EQ(BFStack().Count(), 0);
}

// The calls of a pass are made at one depth: each model finds itself the
// one entry of the block-call stack, whatever ran between two calls (a
// block not stepped, a block that masks all exceptions, delayed calls that
// run after a call, with the stack as the pass found it), and the pass
// leaves the stack as it found it.
TEST(ModelPass, EachCallOfAPassIsTheOneEntryOfTheStack) {
  struct TStackAtRun : TDelayedCallsRunner {
    bool Pending() const override { return Waiting; }
    bool Running() const override { return false; }
    void SetRunning(bool) override {}
    void Run() override {
      Waiting = false;
      Seen.push_back({BFStack().Count(), BFStack().CurrentBlock()});
    }
    bool Waiting = false;
    std::vector<std::pair<int32_t, TBlock*>> Seen;
  };
  TRunScope s;
  TStackAtRun runner;
  const TInstallScope runnerScope(InstallDelayedCallsRunner, &runner);
  TDllBlock* a = s.AddModelBlock("A", true);
  TDllBlock* idle = s.AddModelBlock("Idle", false);
  TDllBlock* masked = s.AddModelBlock("M", true);
  masked->BlockData.Flags |= kBlockMasksFPExceptions;
  TDllBlock* b = s.AddModelBlock("B", true);
  TDllBlock* c = s.AddModelBlock("C", true);
  struct TCall {
    TBlock* Block;
    int32_t Depth;
    TBlock* Current;
    TBlock* Top;
  };
  std::vector<TCall> calls;
  TestModelBehaviour() = [&](int32_t mode, ZPX_BLOCKDATA* data, void*) -> int32_t {
    if (mode != 2) return 0;
    auto* block = static_cast<TBlock*>(data->Block);
    const TBFStack& stack = BFStack();
    calls.push_back({block, stack.Count(), stack.CurrentBlock(),
                     stack.Count() > 0 ? stack.BlockAt(stack.Count() - 1) : nullptr});
    if (block == b) runner.Waiting = true;
    return 0;
  };
  PrepareCalcArrays(false);
  for (int cycle = 0; cycle < 2; ++cycle) {
    SCOPED_TRACE(cycle);
    calls.clear();
    runner.Seen.clear();
    RunCalcCycle(true, true, nullptr);
    ASSERT_EQ(calls.size(), 4u);
    const TBlock* expected[] = {a, masked, b, c};
    for (size_t i = 0; i < calls.size(); ++i) {
      EXPECT_EQ(calls[i].Block, expected[i]);
      EXPECT_EQ(calls[i].Depth, 1);
      EXPECT_EQ(calls[i].Current, expected[i]);
      EXPECT_EQ(calls[i].Top, expected[i]);
    }
    // The delayed calls ran once, after B's call, on the stack of the pass.
    EXPECT_EQ(runner.Seen, (std::vector<std::pair<int32_t, TBlock*>>{{0, BFStack().BaseBlock()}}));
    EXPECT_EQ(BFStack().Count(), 0);
    EXPECT_EQ(BFStack().CurrentBlock(), BFStack().BaseBlock());
  }
  EXPECT_TRUE(ShownReports().empty());
  (void)idle;
}

// The faults a model can raise wherever its call stands, for the run loops.
[[noreturn]] __attribute__((no_sanitize("undefined"))) void PassTestFaultReadsNull() {
  volatile int sink = *gPassTestNullTarget;
  (void)sink;
  __builtin_trap();
}
void PassTestFaultDividesByZero() {
  fesetround(FE_UPWARD);  // left behind by the fault
  volatile double r = 1.0 / gPassTestZero;
  (void)r;
}
void PassTestFaultThrows() { throw std::runtime_error("cycle broke"); }

// A fault a test model raises, with the name its report gives it.
struct TFault {
  const char* What;
  void (*Raise)();
  const char* ErrorName;
};

// A fault gives back the scheme-lock holds the faulting call changed and
// no others: the block before it keeps one hold it took and never gave
// back, and the faulting call takes holds, gives that one back or does
// both before it faults; afterwards the thread holds what it held when the
// faulting call began. The same in a pass nested in a model's call, whose
// model leaves a hold behind before its caller faults.
TEST(ModelPass, AFaultGivesBackTheLockHoldsItsOwnCallChanged) {
  struct THoldsCase {
    const char* What;
    int Takes;
    int Gives;
  };
  const THoldsCase holdCases[] = {
      {"takes two", 2, 0}, {"gives one back", 0, 1}, {"gives one back, takes three", 3, 1},
      {"changes none", 0, 0}};
  const TFault faults[] = {
      {"memory fault", &PassTestFaultReadsNull, "SIGSEGV"},
      {"C++ exception", &PassTestFaultThrows, "cycle broke"},
  };
  for (const bool nested : {false, true}) {
    for (const THoldsCase& h : holdCases) {
      for (const TFault& f : faults) {
        SCOPED_TRACE(std::string(h.What) + ", " + f.What + (nested ? ", nested" : ""));
        SB_Create();
        {
          TRunScope s;
          TDllBlock* leaks = s.AddModelBlock("Leaks", true);
          TDllBlock* faulty = s.AddModelBlock("Faulty", true);
          TMacroBlock inner(nullptr, "inner", false);
          TDllBlock* innerLeaks = new TDllBlock(&inner, "InnerLeaks");
          AttachTestModel(*innerLeaks);
          TDllBlock* const innerBlocks[] = {innerLeaks};
          int heldAtFaultyCall = -1;
          TestModelBehaviour() = [&](int32_t mode, ZPX_BLOCKDATA* data, void*) -> int32_t {
            if (mode != ZPX_BFM_MODEL) return 0;
            if (data->Block == leaks || data->Block == innerLeaks) SB_Acquire(0);
            if (data->Block != faulty) return 0;
            heldAtFaultyCall = SB_ThreadHolds();
            if (nested)
              RunModelPass(innerBlocks, nullptr, 0, 1, TModelPassKind::ModelStep, false);
            for (int i = 0; i < h.Gives; ++i) SB_Release();
            for (int i = 0; i < h.Takes; ++i) SB_Acquire(0);
            f.Raise();
            return 0;
          };
          PrepareCalcArrays(false);
          RunCalcCycle(true, true, nullptr);
          ASSERT_EQ(ShownReports().size(), 1u);
          EXPECT_EQ(ShownReports()[0].ErrorName, f.ErrorName);
          EXPECT_EQ(heldAtFaultyCall, 1);
          EXPECT_EQ(SB_ThreadHolds(), 1);
          SB_Release();
          EXPECT_EQ(SB_ThreadHolds(), 0);
        }
        SB_Destroy();
      }
    }
  }
}

// Counts the cycles that end and stops the run after `Left` of them.
class TPassTestStopper : public TCalcCycleWatchers {
 public:
  void BeforeCycle() override {}
  void AfterCycle(bool&) override {
    Ended.fetch_add(1);
    if (Left.fetch_sub(1) == 1) StopCalculation();
  }
  bool CountsOnly() const override { return true; }
  std::atomic<int64_t> Left{0};
  std::atomic<int64_t> Ended{0};
};

// A model that faults in a later cycle of a real run, in either run mode
// and in either pass: the run ends after the faulted cycle as a failed
// step ends it, the report names the block, the blocks after it are not
// stepped in that cycle, and the next run starts clean and runs its cycles.
TEST(ModelPass, AFaultInALaterCycleOfARunEndsTheRunAndTheNextRunStartsClean) {
  const TFault faults[] = {
      {"memory fault", &PassTestFaultReadsNull, "SIGSEGV"},
      {"floating-point trap", &PassTestFaultDividesByZero, "SIGFPE"},
      {"C++ exception", &PassTestFaultThrows, "cycle broke"},
  };
  constexpr int kFaultCycle = 7;
  for (int32_t runMode : {0, 1}) {
    for (int32_t faultMode : {int32_t(ZPX_BFM_MODEL), int32_t(ZPX_BFM_PREMODEL)}) {
      for (const TFault& f : faults) {
        SCOPED_TRACE(std::string(f.What) + ", run mode " + std::to_string(runMode) +
                     ", call mode " + std::to_string(faultMode));
        SB_Create();
        {
          TRunScope s;
          TDllBlock* first = s.AddModelBlock("First", true);
          TDllBlock* faulty = s.AddModelBlock("Faulty", true);
          TDllBlock* last = s.AddModelBlock("Last", true);
          faulty->BlockData.Flags |= kBlockWantsPreModel;
          RunSettings().RunMode = runMode;
          std::atomic<bool> faultOn{true};
          std::atomic<int> faultyCalls{0};
          std::atomic<int> firstSteps{0};
          std::atomic<int> lastSteps{0};
          std::atomic<int> cleanStarts{0};
          TestModelBehaviour() = [&](int32_t mode, ZPX_BLOCKDATA* data, void*) -> int32_t {
            if (data->Block == faulty && mode == faultMode && faultOn.load() &&
                faultyCalls.fetch_add(1) + 1 == kFaultCycle)
              f.Raise();
            if (mode == ZPX_BFM_MODEL) {
              if (data->Block == first) firstSteps.fetch_add(1);
              if (data->Block == last) lastSteps.fetch_add(1);
              // Each model starts in the models' default rounding.
              if (fegetround() == FE_TONEAREST) cleanStarts.fetch_add(1);
            }
            return 0;
          };
          TPassTestStopper stopper;
          stopper.Left = 1000;
          InstallCalcCycleWatchers(&stopper);
          StartCalculation(false);
          ASSERT_TRUE(WaitUntil([] { return !CalcIsRunning() && !RunThreadActive(); }));
          ASSERT_TRUE(WaitForRunThreadEnd(5000));
          ASSERT_EQ(ShownReports().size(), 1u);
          EXPECT_EQ(ShownReports()[0].BlockName, ":Faulty");
          EXPECT_EQ(ShownReports()[0].ModeText.rfind(faultMode == ZPX_BFM_MODEL
                                                         ? "ZPX_BFM_MODEL"
                                                         : "ZPX_BFM_PREMODEL",
                                                     0),
                    0u)
              << ShownReports()[0].ModeText;
          EXPECT_EQ(ShownReports()[0].ErrorName, f.ErrorName);
          // A pre-model fault ends the cycle before its model steps.
          const int before = kFaultCycle - 1;
          EXPECT_EQ(firstSteps.load(), faultMode == ZPX_BFM_MODEL ? kFaultCycle : before);
          EXPECT_EQ(lastSteps.load(), before);
          // The main thread's loop counts the faulted cycle, the thread's
          // does not; the thread's cycle ends with the watchers.
          EXPECT_EQ(CalcRun().CycleCount.load(), runMode == 0 ? kFaultCycle : before);
          EXPECT_EQ(stopper.Ended.load(), runMode == 0 ? before : kFaultCycle);
          EXPECT_EQ(BFStack().Count(), 0);
          EXPECT_EQ(gActiveModelPass, nullptr);
          EXPECT_EQ(gInnermostModelFaultFrame, nullptr);
          EXPECT_EQ(fegetround(), FE_TONEAREST);

          // The next run, with the model mended, runs all its cycles.
          faultOn = false;
          firstSteps = 0;
          lastSteps = 0;
          cleanStarts = 0;
          stopper.Ended = 0;
          stopper.Left = 50;
          StartCalculation(false);
          ASSERT_TRUE(WaitUntil([] { return !CalcIsRunning() && !RunThreadActive(); }));
          ASSERT_TRUE(WaitForRunThreadEnd(5000));
          EXPECT_EQ(ShownReports().size(), 1u);
          EXPECT_EQ(stopper.Ended.load(), 50);
          EXPECT_EQ(CalcRun().CycleCount.load(), 50);
          EXPECT_EQ(firstSteps.load(), 50);
          EXPECT_EQ(lastSteps.load(), 50);
          EXPECT_EQ(cleanStarts.load(), 150);
          EXPECT_EQ(BFStack().Count(), 0);
          InstallCalcCycleWatchers(nullptr);
        }
        SB_Destroy();
      }
    }
  }
}

}  // namespace
