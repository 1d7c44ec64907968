// The calculation loop and run control on the main thread: a single step,
// a failing model, the continuous loop with the event loop turning, the
// pending action after a run, exclusive calculation and the counters.

#include "execution/calc_loop.h"

#include <gtest/gtest.h>

#include <QTimer>

#include <atomic>
#include <climits>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "connections/conn_end_points.h"
#include "connections/plain_connection.h"
#include "foundation/installed_slot.h"
#include "run_test_support.h"
#include "variables/builtin_var_kinds.h"
#include "variables/var.h"
#include "variables/var_connector.h"
#include "variables/var_factory.h"

namespace {

struct TModeCall {
  int32_t Mode;
  int32_t FirstStart;
  int32_t Loop;
};

// Records every call; modes 10 and 11 with their start/stop record.
std::function<int32_t(int32_t, ZPX_BLOCKDATA*, void*)> RecordCalls(std::vector<TModeCall>& calls) {
  return [&calls](int32_t mode, ZPX_BLOCKDATA*, void* record) {
    TModeCall call{mode, -1, -1};
    if ((mode == 10 || mode == 11) && record) {
      auto* r = static_cast<ZPX_STARTSTOPDATA*>(record);
      call.FirstStart = r->FirstStart;
      call.Loop = r->Loop;
    }
    calls.push_back(call);
    return 0;
  };
}

int CountMode(const std::vector<TModeCall>& calls, int32_t mode) {
  int n = 0;
  for (const TModeCall& c : calls) n += c.Mode == mode;
  return n;
}

TEST(CalcLoop, StepRunsOneCycleBetweenStartAndStop) {
  TRunScope s;
  s.AddModelBlock("M", true);
  std::vector<TModeCall> calls;
  TestModelBehaviour() = RecordCalls(calls);
  const int32_t parity = CalcRun().CycleParity.load();
  StepCalculation();
  EXPECT_EQ(CalcRun().CycleCount.load(), 1);
  EXPECT_EQ(CalcRun().ActiveCycleCount.load(), 1);
  EXPECT_EQ(CalcRun().CycleParity.load(), parity ^ 1);
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(calls[0].Mode, 10);
  EXPECT_EQ(calls[0].FirstStart, 1);  // the initial-transfer flag
  EXPECT_EQ(calls[0].Loop, 0);
  EXPECT_EQ(calls[1].Mode, 2);
  EXPECT_EQ(calls[2].Mode, 11);
  EXPECT_FALSE(CalcIsRunning());
  EXPECT_TRUE(s.Host.CalcModeOn);
  EXPECT_FALSE(CalcRun().StatisticsValid);  // one cycle only

  calls.clear();
  StepCalculation();
  ASSERT_FALSE(calls.empty());
  EXPECT_EQ(calls[0].FirstStart, 0);  // the flag was used up
}

TEST(CalcLoop, StepWithoutASchemeDoesNothing) {
  TRunScope s;
  s.AddModelBlock("M", true);
  s.Host.Root = nullptr;
  std::vector<TModeCall> calls;
  TestModelBehaviour() = RecordCalls(calls);
  StepCalculation();
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(s.Host.RunningShown, 0);
}

void* LoopTestVarAddress(TBlock* block, const char* path) {
  TVarConnector connector;
  block->BindVarConnector(path, connector);
  return block->ConnectorValueAddress(connector, false);
}

TVar* LoopTestVar(char letter, const char* name, char dir) {
  RegisterBuiltInVarKinds();
  TVar* var = NewVarOfType(letter, "", nullptr, false);
  var->Name.SetUtf8(name);
  var->SetDirLetter(dir);
  return var;
}

// A writes its output and is ready; B, later in the array, fails in its
// first step: the pass stops, nothing is carried, the run ends.
TEST(CalcLoop, AModelFailingInItsFirstStepEndsTheRunWithoutTransfer) {
  TRunScope s;
  TDllBlock* a = s.AddModelBlock("A", true);
  a->AddVar(LoopTestVar('D', "y", 'o'));
  TDllBlock* b = s.AddModelBlock("B", true);
  b->AddVar(LoopTestVar('D', "u", 'i'));
  TDllBlock* c = s.AddModelBlock("C", true);
  auto* connection = new TPlainConnection(&s.Root);
  connection->Points.push_back(std::make_unique<TConnBlockPoint>(0, 0, "A", "y"));
  auto end = std::make_unique<TConnBlockPoint>(0, 0, "B", "u");
  end->Flags |= cpfInput;
  connection->Points.push_back(std::move(end));
  connection->CompileLinks(true);
  int cCalls = 0;
  TestModelBehaviour() = [&](int32_t mode, ZPX_BLOCKDATA* data, void*) -> int32_t {
    if (mode != 2) return 0;
    if (data->Block == a) {
      const double y = 7.5;  // value areas are packed: no aligned store
      std::memcpy(LoopTestVarAddress(a, "y"), &y, sizeof y);
    }
    if (data->Block == b) throw 1;
    if (data->Block == c) ++cCalls;
    return 0;
  };
  RunSettings().RunMode = 0;
  StartCalculation(false);
  EXPECT_FALSE(CalcIsRunning());
  EXPECT_EQ(CalcRun().CycleCount.load(), 1);
  EXPECT_EQ(cCalls, 0);
  double u = -1;
  std::memcpy(&u, LoopTestVarAddress(b, "u"), sizeof u);
  EXPECT_EQ(u, 0.0);
  EXPECT_TRUE(a->ReadySignalSet());
  EXPECT_FALSE(CalcRun().StatisticsValid);
  EXPECT_EQ(ShownReports().size(), 1u);
}

// The main-thread loop lets the event loop turn between cycles: a Stop
// posted as an event ends it, within the cycle it arrives in.
TEST(CalcLoop, MainThreadLoopTurnsTheEventLoopAndStopsOnAnEvent) {
  TRunScope s;
  s.AddModelBlock("M", true);
  std::atomic<int> steps{0};
  int32_t loopFlag = -1;
  int cyclesAtStop = -1;
  TestModelBehaviour() = [&](int32_t mode, ZPX_BLOCKDATA*, void* record) {
    // The stop is posted from inside the run: only the turning event loop
    // delivers it.
    if (mode == 2 && ++steps == 3) {
      QTimer::singleShot(0, [&] {
        cyclesAtStop = CalcRun().CycleCount.load();
        StopCalculation();
      });
    }
    if (mode == 10) loopFlag = static_cast<ZPX_STARTSTOPDATA*>(record)->Loop;
    return 0;
  };
  RunSettings().RunMode = 0;
  StartCalculation(false);
  EXPECT_FALSE(CalcIsRunning());
  EXPECT_EQ(loopFlag, 1);
  ASSERT_GT(cyclesAtStop, 1);
  EXPECT_LE(CalcRun().CycleCount.load(), cyclesAtStop + 1);
  EXPECT_EQ(s.Host.StoppedShown, 1);
}

// A Stop from inside a cycle ends the run right after that cycle in both
// run modes, however sparsely the loops do their other work.
TEST(CalcLoop, StopFromAModelStepEndsTheRunAfterThatCycle) {
  for (int32_t mode : {0, 1}) {
    TRunScope s;
    s.AddModelBlock("M", true);
    constexpr int kStopAt = 5000;
    int steps = 0;
    TestModelBehaviour() = [&](int32_t m, ZPX_BLOCKDATA*, void*) {
      if (m == 2 && ++steps == kStopAt) StopCalculation();
      return 0;
    };
    RunSettings().RunMode = mode;
    StartCalculation(false);
    if (mode == 1) {
      ASSERT_TRUE(WaitForRunThreadEnd(10000));
    }
    EXPECT_FALSE(CalcIsRunning()) << mode;
    EXPECT_EQ(steps, kStopAt) << mode;
    EXPECT_EQ(CalcRun().CycleCount.load(), kStopAt) << mode;
    // The windows were drawn after the last cycle, before the stop showed.
    ASSERT_FALSE(s.Host.Repaints.empty()) << mode;
    EXPECT_EQ(s.Host.Repaints.back(), (TRecordingRunHost::TRepaint{kStopAt, 0})) << mode;
    EXPECT_EQ(s.Host.StoppedShown, 1) << mode;
  }
}

// The loops keep the models' floating-point words between cycles, but
// their own work between cycles (here the refresh check, which computes)
// and the end of the run are done in the engine's words, in both run modes.
TEST(CalcLoop, TheLoopsOwnWorkRunsInTheEnginesFloatingPointWords) {
  // Stops the run once the refresh check has run a few times; it only
  // counts, so the cycles around it keep the models' words.
  struct TCaptionStopper : TCalcCycleWatchers {
    void BeforeCycle() override {}
    void AfterCycle(bool&) override {
      if (Host->Captions.load() >= 3 || ++Cycles == 200'000'000) StopCalculation();
    }
    bool CountsOnly() const override { return true; }
    TRecordingRunHost* Host = nullptr;
    int64_t Cycles = 0;
  };
  for (int32_t mode : {0, 1}) {
    SCOPED_TRACE(mode);
    TRunScope s;
    s.AddModelBlock("A", true);
    s.AddModelBlock("B", true);
    AdaptiveRefreshSettings().DebugRefreshInd = true;
    AdaptiveRefreshSettings().CheckInterval = 0;
    TCaptionStopper stopper;
    stopper.Host = &s.Host;
    const TInstallScope<TCalcCycleWatchers*> installedCalcCycleWatchers(InstallCalcCycleWatchers, &stopper);
    const TFPControlWords engine = FPReadControlWords();
    RunSettings().RunMode = mode;
    StartCalculation(false);
    if (mode == 1) {
      EXPECT_TRUE(WaitForRunThreadEnd(60000));
    }
    EXPECT_GE(s.Host.Captions.load(), 3);
    EXPECT_EQ(s.Host.CaptionsWithTraps.load(), 0);
    EXPECT_EQ(s.Host.TrapsAtStop, 0);
    const TFPControlWords after = FPReadControlWords();
    EXPECT_EQ(after.Sse & ~kFPSseExceptionFlags, engine.Sse & ~kFPSseExceptionFlags);
  }
}

TEST(CalcLoop, StartWhileRunningDoesNothing) {
  TRunScope s;
  s.AddModelBlock("M", true);
  std::vector<TModeCall> calls;
  auto record = RecordCalls(calls);
  TestModelBehaviour() = [&](int32_t mode, ZPX_BLOCKDATA* data, void* r) {
    if (mode == 2 && CountMode(calls, 2) == 2) {
      QTimer::singleShot(0, [] {
        StartCalculation(false);
        StepCalculation();
        StopCalculation();
      });
    }
    return record(mode, data, r);
  };
  RunSettings().RunMode = 0;
  StartCalculation(false);
  EXPECT_EQ(CountMode(calls, 10), 1);
  EXPECT_EQ(CountMode(calls, 11), 1);
}

// What the main window asked for during a run is carried out after it.
TEST(CalcLoop, PendingActionAfterTheRun) {
  struct {
    int32_t action;
    bool userStop;
    int starts;  // STARTCALC calls in all
    int leaves, resets, closes;
  } const cases[] = {
      {rpaLeaveCalcMode, true, 1, 1, 0, 0},
      {rpaRestart, true, 1, 0, 0, 0},   // the user's stop wins: no restart
      {rpaRestart, false, 2, 0, 0, 0},  // stopped otherwise: started again
      {rpaReset, true, 1, 0, 1, 0},
      {rpaCloseMainWindow, true, 1, 0, 0, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.action);
    TRunScope s;
    s.AddModelBlock("M", true);
    std::vector<TModeCall> calls;
    auto record = RecordCalls(calls);
    int steps = 0;
    bool restartStopped = false;
    TestModelBehaviour() = [&](int32_t mode, ZPX_BLOCKDATA* data, void* r) {
      if (mode == 2 && ++steps == 3) {
        // The main window's request and the stop, from inside the run.
        QTimer::singleShot(0, [&] {
          s.Host.PendingAction = c.action;
          if (c.userStop) {
            StopCalculation();
          } else {
            EngineHost()->StopCalc();
          }
        });
      }
      // The restarted run (started from the event loop) is stopped again.
      if (mode == 2 && CountMode(calls, 10) == 2 && !restartStopped) {
        restartStopped = true;
        QTimer::singleShot(0, [] { StopCalculation(); });
      }
      return record(mode, data, r);
    };
    RunSettings().RunMode = 0;
    StartCalculation(false);
    WaitUntil([&] { return CountMode(calls, 11) == c.starts; }, 2000);
    QCoreApplication::processEvents();
    EXPECT_EQ(CountMode(calls, 10), c.starts);
    EXPECT_EQ(s.Host.Leaves, c.leaves);
    EXPECT_EQ(s.Host.Resets, c.resets);
    EXPECT_EQ(s.Host.Closes, c.closes);
    EXPECT_EQ(s.Host.PendingAction, rpaNone);
  }
}

// Only while timers run does the cycle poll them (a poll clears every
// timer's touched mark).
TEST(CalcLoop, NoTimerPollWithoutRunningTimers) {
  TRunScope s;
  TDllBlock* m = s.AddModelBlock("M", true);
  TCalcTimer* timer = CalcTimers().SetTimer(nullptr, m, 10, 0x22, false, false);
  CalcTimers().StopTimer(timer);
  PrepareCalcArrays(false);
  RunCalcCycle(true, true, nullptr);
  EXPECT_EQ(timer->Touched, 1);
  CalcTimers().RestartTimer(timer, 0);
  RunCalcCycle(true, true, nullptr);
  EXPECT_EQ(timer->Touched, 0);
}

TEST(CalcLoop, CycleCountersStickAtMinusOneAfterTheLargestValue) {
  struct {
    int32_t before, after;
  } const cases[] = {{0, 1}, {INT32_MAX - 1, INT32_MAX}, {INT32_MAX, -1}, {-1, -1}};
  for (const auto& c : cases) {
    std::atomic<int32_t> counter{c.before};
    AdvanceCycleCounter(counter);
    EXPECT_EQ(counter.load(), c.after) << c.before;
  }
}

// Arrays: model blocks depth first with nested subsystems in place; a
// refused model is left out; ranges per subsystem.
TEST(CalcArrays, OrderPreModelsAndSubsystemRanges) {
  TRunScope s;
  TDllBlock* a = s.AddModelBlock("A", true);
  auto* sub = new TMacroBlock(&s.Root, "S", false);
  TDllBlock* b = s.AddModelBlock("B", true, sub);
  TDllBlock* refused = s.AddModelBlock("R", true, sub);
  refused->ModelState = 1;
  TDllBlock* c = s.AddModelBlock("C", true);
  b->BlockData.Flags |= kBlockWantsPreModel;
  c->BlockData.Flags |= kBlockWantsPreModel;
  PrepareCalcArrays(false);
  TCalcArrays& arrays = CalcArrays();
  EXPECT_EQ(arrays.Models, (std::vector<TDllBlock*>{a, b, c}));
  EXPECT_EQ(arrays.PreModels, (std::vector<TDllBlock*>{b, c}));
  TSubsystemCalcRanges ranges;
  ASSERT_TRUE(arrays.RangesOf(sub, ranges));
  EXPECT_EQ(ranges.Model.First, 1);
  EXPECT_EQ(ranges.Model.End, 2);
  EXPECT_EQ(ranges.PreModel.First, 0);
  EXPECT_EQ(ranges.PreModel.End, 1);
  // A refused model is not called by the passes either.
  int refusedCalls = 0;
  TestModelBehaviour() = [&](int32_t, ZPX_BLOCKDATA* data, void*) {
    refusedCalls += data->Block == refused;
    return 0;
  };
  bool mayWait = true;
  EXPECT_FALSE(refused->ModelStep(nullptr));
  refused->PreModel();
  EXPECT_FALSE(refused->WillRun(mayWait));
  EXPECT_EQ(refusedCalls, 0);
}

TEST(ExclusiveCalc, StackNarrowsThePassesToNestedSubsystems) {
  TRunScope s;
  s.AddModelBlock("A", true);
  auto* outer = new TMacroBlock(&s.Root, "O", false);
  s.AddModelBlock("B", true, outer);
  auto* inner = new TMacroBlock(outer, "I", false);
  TDllBlock* c = s.AddModelBlock("C", true, inner);
  auto* beside = new TMacroBlock(&s.Root, "X", false);
  s.AddModelBlock("D", true, beside);
  PrepareCalcArrays(false);
  TExclusiveCalcSystems& stack = ExclusiveCalcSystems();
  const TCalcArrays& arrays = CalcArrays();
  EXPECT_EQ(stack.ModelRange(arrays).First, 0);
  EXPECT_EQ(stack.ModelRange(arrays).End, 4);
  ASSERT_TRUE(stack.Push(outer));
  EXPECT_FALSE(stack.Push(outer));   // the active one again
  EXPECT_FALSE(stack.Push(beside));  // outside the active range
  ASSERT_TRUE(stack.Push(inner));
  EXPECT_EQ(stack.ModelRange(arrays).First, 2);
  EXPECT_EQ(stack.ModelRange(arrays).End, 3);

  // Only C is stepped; the cycle still carries over the whole array.
  std::vector<TBlock*> stepped;
  TestModelBehaviour() = [&](int32_t mode, ZPX_BLOCKDATA* data, void*) {
    if (mode == 2) stepped.push_back(static_cast<TBlock*>(data->Block));
    return 0;
  };
  RunCalcCycle(true, true, nullptr);
  EXPECT_EQ(stepped, (std::vector<TBlock*>{c}));

  stack.Remove(outer);  // not on top: nulled, inner stays active
  EXPECT_EQ(stack.Active(), inner);
  stack.Remove(inner);  // the null below goes too
  EXPECT_TRUE(stack.Empty());
  EXPECT_EQ(stack.ModelRange(arrays).End, 4);
}

}  // namespace

namespace {

// Stops the run from its start notification, as a user's Stop delivered
// while the start step turns the event loop.
class TStopAtStartHost : public TRecordingRunHost {
 public:
  void NotifyCalcStart() override {
    TRecordingRunHost::NotifyCalcStart();
    StopCalculation();
  }
};

}  // namespace

// A stop that arrives while the run is in its start step (from the start
// notification, from a model's start call through the engine, or as the
// Stop command inside that call) ends the run before its first cycle, in
// both run modes.
TEST(CalcLoop, AStopDuringTheStartStepStopsTheRun) {
  enum class TStopFrom { StartNotice, ModelStartCall, CommandInModelStartCall };
  for (const int32_t runMode : {0, 1}) {
    for (const TStopFrom from :
         {TStopFrom::StartNotice, TStopFrom::ModelStartCall, TStopFrom::CommandInModelStartCall}) {
      SCOPED_TRACE("run mode " + std::to_string(runMode) + " way " +
                   std::to_string(static_cast<int>(from)));
      TRunScope s;
      TStopAtStartHost stoppingHost;
      stoppingHost.Root = &s.Root;
      if (from == TStopFrom::StartNotice) InstallRunControlHost(&stoppingHost);
      RunSettings().RunMode = runMode;
      s.AddModelBlock("M", true);
      std::vector<TModeCall> calls;
      int32_t steps = 0;
      TestModelBehaviour() = [&](int32_t mode, ZPX_BLOCKDATA* data, void* record) {
        if (mode == 10 && from == TStopFrom::ModelStartCall) EngineHost()->StopCalc();
        if (mode == 10 && from == TStopFrom::CommandInModelStartCall) StopCalculation();
        // A lost stop would leave the run going: it ends itself later.
        if (mode == 2 && ++steps > 50) StopCalculation();
        return RecordCalls(calls)(mode, data, record);
      };
      StartCalculation(true);
      ASSERT_TRUE(WaitUntil([] { return !CalcIsRunning() && !RunThreadActive(); }, 5000));
      EXPECT_EQ(CountMode(calls, 10), 1);
      EXPECT_EQ(CountMode(calls, 2), 0);
      EXPECT_EQ(CountMode(calls, 11), 1);
      InstallRunControlHost(&s.Host);
      TestModelBehaviour() = nullptr;
    }
  }
}
