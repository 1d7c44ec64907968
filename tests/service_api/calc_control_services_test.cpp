// Models steering the calculation: the initial-calculation wave, timers,
// the thread question, deletions (queued while the object is still being
// called, relinking held back while updates are suspended), reset during a
// run, modified marks and exclusive calculation.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "../execution/engine_test_support.h"
#include "connections/conn_end_points.h"
#include "connections/plain_connection.h"
#include "execution/calc_arrays.h"
#include "execution/calc_timers.h"
#include "execution/exclusive_calc.h"
#include "execution/initial_calc_wave.h"
#include "execution/main_thread_calls.h"
#include "execution/model_block.h"
#include "execution/run_control_host.h"
#include "execution/scheme_lock.h"
#include "execution/user_threads.h"
#include "foundation/installed_slot.h"
#include "scheme/live_blocks.h"
#include "scheme/macro_block.h"
#include "service_api/calc_control_host.h"
#include "service_api/model_command_queue.h"
#include "service_api/service_handles.h"
#include "service_api/zpx_model_api.h"
#include "variables/builtin_var_kinds.h"
#include "variables/var.h"
#include "variables/var_factory.h"

namespace {

// Counts how often its connection links are compiled.
class TRelinkCountingSubsystem : public TMacroBlock {
 public:
  using TMacroBlock::TMacroBlock;
  void CompileConnections() override {
    ++Relinks;
    TMacroBlock::CompileConnections();
  }
  int Relinks = 0;
};

// A timer that calls its owner's model and starts again after firing.
constexpr int32_t kTimerRestartOnModel = int32_t(ctaRestart) | int32_t(ctkModel);

TVar* WaveTestVar(const char* name, uint8_t dir) {
  RegisterBuiltInVarKinds();
  TVar* var = NewVarOfType('D', "", nullptr, false);
  var->Name.SetUtf8(name);
  var->SetDirLetter(dir);
  return var;
}

// Root with model blocks that each have an input "u" and an output "y";
// the test model records the steps and answers per block.
struct TWaveScheme {
  TEngineTestScope Engine;
  TMacroBlock Root{nullptr, "", false};
  std::vector<std::string> Steps;     // blocks calculated (mode 2)
  std::vector<int32_t> FirstInChain;  // their record's value
  std::vector<std::string> NotReady;  // blocks whose step leaves Ready clear
  std::vector<std::string> Resets;    // blocks reset (mode 12)
  std::function<void()> Inside;       // run inside a call in mode 1000

  TWaveScheme() {
    SetServiceRootSystem(&Root);
    TestModelBehaviour() = [this](int32_t mode, ZPX_BLOCKDATA* d, void* record) -> int32_t {
      const std::string name = d->BlockNameA ? d->BlockNameA : "";
      if (mode == 2) {
        Steps.push_back(name);
        FirstInChain.push_back(record ? static_cast<TInitialCalcRecord*>(record)->FirstInChain
                                      : -1);
        auto* values = static_cast<uint8_t*>(d->VarTreeData);
        values[1] = std::find(NotReady.begin(), NotReady.end(), name) == NotReady.end();
      }
      if (mode == 12) Resets.push_back(name);
      if (mode == 1000 && Inside) Inside();
      return 0;
    };
  }
  ~TWaveScheme() {
    CalcArrays().Free(&Root);
    SetServiceRootSystem(nullptr);
  }
  TDllBlock* Model(const char* name, uint32_t flags = mbfInitialCalc,
                   TMacroBlock* parent = nullptr) {
    auto* block = new TDllBlock(parent ? parent : &Root, name);
    block->AddVar(WaveTestVar("u", 'i'));
    block->AddVar(WaveTestVar("y", 'o'));
    AttachTestModel(*block);
    block->BlockData.Flags |= flags;
    return block;
  }
  void Connect(const char* from, const char* to) {
    auto* c = new TPlainConnection(&Root);
    c->Points.push_back(std::make_unique<TConnBlockPoint>(0, 0, from, "y"));
    auto end = std::make_unique<TConnBlockPoint>(0, 0, to, "u");
    end->Flags |= cpfInput;
    c->Points.push_back(std::move(end));
    c->CompileLinks(true);
  }
  void As(TBlock* block, std::function<void()> body) {
    Inside = std::move(body);
    block->CallModelInMode(1000, nullptr, bhlOthers, nullptr, nullptr);
    Inside = nullptr;
  }
};

}  // namespace

TEST(InitialCalcWave, AChainIsCalculatedOnceInOrderAndALoopEnds) {
  TWaveScheme s;
  TDllBlock* a = s.Model("A");
  s.Model("B");
  s.Model("C");
  s.Connect("A", "B");
  s.Connect("B", "C");
  s.Connect("C", "A");
  EXPECT_EQ(zpxDoInitialCalc(a, 0), 0);
  EXPECT_EQ(s.Steps, (std::vector<std::string>{"A", "B", "C"}));
  EXPECT_EQ(s.FirstInChain, (std::vector<int32_t>{1, 0, 0}));
  EXPECT_FALSE(CalcArrays().Exists());  // built for the wave only
  EXPECT_EQ(InitialCalcInProgress(), 0);
}

TEST(InitialCalcWave, StartOptionsAndReadyDecideHowFarItGoes) {
  struct {
    const char* what;
    int32_t flags;
    bool startReadyBefore;
    std::vector<std::string> notReady;
    std::vector<std::string> steps;
  } const cases[] = {
      {"start calculated", 0, false, {}, {"A", "B"}},
      {"start not calculated, ready", 0x1, true, {}, {"B"}},
      {"start not calculated, not ready", 0x1, false, {}, {}},
      {"start leaves Ready clear", 0, false, {"A"}, {"A"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TWaveScheme s;
    TDllBlock* a = s.Model("A");
    s.Model("B");
    s.Connect("A", "B");
    s.NotReady = c.notReady;
    a->VarValues()[1] = c.startReadyBefore ? 1 : 0;
    zpxDoInitialCalc(a, c.flags);
    EXPECT_EQ(s.Steps, c.steps);
  }
}

TEST(InitialCalcWave, AReceiverOutsideTheWaveIsOnlyMarked) {
  TWaveScheme s;
  TDllBlock* a = s.Model("A");
  TDllBlock* d = s.Model("D", 0);
  s.Connect("A", "D");
  d->BlockData.Flags &= ~uint32_t(mbfRedraw);
  s.Root.RefreshMark = false;
  zpxDoInitialCalc(a, 0);
  EXPECT_EQ(s.Steps, std::vector<std::string>{"A"});
  EXPECT_TRUE(d->BlockData.Flags & mbfRedraw);
  EXPECT_TRUE(s.Root.RefreshMark);
}

TEST(InitialCalcWave, ServiceFlagsChooseTheStart) {
  TWaveScheme s;
  auto* sub = new TMacroBlock(&s.Root, "S", false);
  s.Model("A", mbfInitialCalc2);
  s.Model("B", mbfInitialCalc);
  s.Model("C", mbfInitialCalc2, sub);
  // A subsystem is no start block.
  EXPECT_EQ(zpxDoInitialCalc(sub, 0), 0);
  EXPECT_TRUE(s.Steps.empty());
  // All blocks that ask for it, in calculation order (S came before A);
  // the handle is ignored.
  EXPECT_EQ(zpxDoInitialCalc(sub, 0x2), 0);
  EXPECT_EQ(s.Steps, (std::vector<std::string>{"C", "A"}));
}

TEST(CalcControlServices, CallerThreadType) {
  EXPECT_EQ(zpxCallerThreadType(), 0);
  int32_t other = -1;
  std::thread thread([&] { other = zpxCallerThreadType(); });
  thread.join();
  EXPECT_EQ(other, 1);
}

TEST(CalcControlServices, TimersBelongToTheCallingBlock) {
  TWaveScheme s;
  TDllBlock* a = s.Model("A");
  TDllBlock* b = s.Model("B");
  void* timer = nullptr;
  s.As(a, [&] { timer = zpxSetBlockTimer(nullptr, 500, kTimerRestartOnModel, 1); });
  ASSERT_NE(timer, nullptr);
  EXPECT_EQ(static_cast<TCalcTimer*>(timer)->Owner, a);
  EXPECT_EQ(zpxSetBlockTimer(nullptr, 500, 0, 1), nullptr);  // no calling block

  ZPX_TIMERDESCRIPTION d{};
  d.servSize = sizeof d;
  ASSERT_EQ(zpxGetBlockTimerDescr(timer, &d), 1);
  EXPECT_EQ(d.Delay, 500u);
  EXPECT_EQ(d.On, 1);
  EXPECT_EQ(d.Mode, kTimerRestartOnModel);

  // Delay 0 keeps the period and answers 0.
  zpxStopBlockTimer(timer);
  EXPECT_EQ(zpxRestartBlockTimer(timer, 0), 0);
  zpxGetBlockTimerDescr(timer, &d);
  EXPECT_EQ(d.Delay, 500u);
  EXPECT_EQ(d.On, 1);

  // Only the owner deletes it; a stale or foreign handle is never read.
  s.As(b, [&] { zpxDeleteBlockTimer(timer); });
  EXPECT_EQ(zpxGetBlockTimerDescr(timer, nullptr), 1);
  s.As(a, [&] { zpxDeleteBlockTimer(timer); });
  EXPECT_EQ(zpxGetBlockTimerDescr(timer, nullptr), 0);
  int32_t notATimer = 0;
  zpxStopBlockTimer(&notATimer);
  EXPECT_EQ(zpxRestartBlockTimer(&notATimer, 0), 0);
  EXPECT_EQ(notATimer, 0);
}

TEST(CalcControlServices, DeletingABlockStillBeingCalledIsQueued) {
  TWaveScheme s;
  TDllBlock* a = s.Model("A");
  auto* sub = new TMacroBlock(&s.Root, "S", false);
  TDllBlock* c = s.Model("C", 0, sub);
  bool liveInside = false;
  s.As(a, [&] {
    zpxDeleteBlock(a);
    liveInside = IsLiveBlock(a);
  });
  EXPECT_TRUE(liveInside);
  EXPECT_TRUE(IsLiveBlock(a));
  // A model deleting its own enclosing subsystem.
  s.As(c, [&] { zpxDeleteBlock(sub); });
  EXPECT_TRUE(IsLiveBlock(sub));
  EXPECT_TRUE(IsLiveBlock(c));
  SyncActions().Run();
  EXPECT_FALSE(IsLiveBlock(a));
  EXPECT_FALSE(IsLiveBlock(sub));
  // The root and foreign handles are refused.
  zpxDeleteBlock(&s.Root);
  int32_t notABlock = 0;
  zpxDeleteBlock(&notABlock);
  EXPECT_TRUE(IsLiveBlock(&s.Root));
}

TEST(CalcControlServices, SuspendedUpdatesRelinkASubsystemOnceOnResume) {
  TWaveScheme s;
  auto* sub = new TRelinkCountingSubsystem(&s.Root, "S", false);
  TDllBlock* blocks[] = {s.Model("X", 0, sub), s.Model("Y", 0, sub), s.Model("Z", 0, sub)};
  zpxSetSystemUpdate(0);
  for (TDllBlock* block : blocks) zpxDeleteBlock(block);
  EXPECT_EQ(sub->Relinks, 0);
  EXPECT_EQ(sub->BlockCount(), 0);
  zpxSetSystemUpdate(1);
  EXPECT_EQ(sub->Relinks, 1);
  // Without suspension every deletion relinks at once.
  TDllBlock* w = s.Model("W", 0, sub);
  zpxDeleteBlock(w);
  EXPECT_EQ(sub->Relinks, 2);
}

TEST(CalcControlServices, ResetDuringARunWaitsForTheStop) {
  TWaveScheme s;
  s.Model("A");
  s.Engine.Host.Running = true;
  s.Engine.Host.InCalcMode = true;
  RunControlHost()->PendingAction = rpaNone;
  zpxResetSystemState(nullptr);
  EXPECT_EQ(s.Engine.Host.Stops, 1);
  EXPECT_EQ(RunControlHost()->PendingAction, rpaRestart);
  EXPECT_TRUE(s.Resets.empty());
  SyncActions().Run();  // not during the last cycle
  EXPECT_TRUE(s.Resets.empty());
  SyncActions().RunAtStop();
  EXPECT_EQ(s.Resets, std::vector<std::string>{"A"});
  RunControlHost()->PendingAction = rpaNone;

  // Outside a run at once.
  s.Engine.Host.Running = false;
  s.Resets.clear();
  zpxResetSystemState(nullptr);
  EXPECT_EQ(s.Resets, std::vector<std::string>{"A"});
}

namespace {

// Where the block keeps that variable's value (packed: read and written
// with memcpy).
void* WaveValue(TBlock* block, const char* name) {
  for (int32_t i = 0; i < block->VarStruct->FieldCount(); ++i)
    if (block->VarStruct->GetField(i)->NameUtf8() == name)
      return block->VarValues() + block->VarStruct->FieldOffset(i);
  return nullptr;
}

}  // namespace

// After the reset the outputs that the models set in it reach the blocks
// they are connected to, also for the blocks inside a subsystem that is
// reset as a whole (the root when no block is given).
TEST(CalcControlServices, AResetCarriesTheNewOutputsAlongTheConnections) {
  for (const bool wholeScheme : {true, false}) {
    SCOPED_TRACE(wholeScheme ? "the root" : "one model block");
    TWaveScheme s;
    TDllBlock* a = s.Model("A");
    TDllBlock* b = s.Model("B");
    s.Connect("A", "B");
    auto base = TestModelBehaviour();
    TestModelBehaviour() = [a, base](int32_t mode, ZPX_BLOCKDATA* d, void* record) -> int32_t {
      // Value areas are packed: no aligned store.
      const double five = 5.0;
      if (mode == 12 && d->BlockNameA && std::string(d->BlockNameA) == "A")
        std::memcpy(WaveValue(a, "y"), &five, sizeof five);
      return base(mode, d, record);
    };
    ASSERT_TRUE(WaveValue(a, "y") && WaveValue(b, "u"));
    zpxResetSystemState(wholeScheme ? nullptr : a);
    double u = 0;
    std::memcpy(&u, WaveValue(b, "u"), sizeof u);
    EXPECT_EQ(u, 5.0);
  }
}

namespace {

// Counts the redraws and the queue runs posted, and records on which thread
// the program was asked to start.
class TRecordingCalcControl : public TCalcControlHost {
 public:
  void RedrawSchemeWindows() override { ++Redraws; }
  void PostQueueRun() override { ++Posts; }
  void StartCalc() override { Starts.push_back(std::this_thread::get_id()); }
  int Redraws = 0;
  int Posts = 0;
  std::vector<std::thread::id> Starts;
};

}  // namespace

// A reset asked for during the run ends as one outside the run does: the
// windows are redrawn, and the blocks of a subsystem take its suspension
// again (a block put into a suspended subsystem afterwards is suspended too).
TEST(CalcControlServices, AResetAfterTheStopEndsAsOneOutsideTheRun) {
  for (const bool running : {false, true}) {
    SCOPED_TRACE(running ? "during the run" : "outside the run");
    TWaveScheme s;
    TRecordingCalcControl host;
    const TInstallScope<TCalcControlHost*> installedCalcControlHost(InstallCalcControlHost, &host);
    auto* sub = new TMacroBlock(&s.Root, "S", false);
    sub->SetCalcSuspended(true);
    TDllBlock* late = s.Model("Late", mbfInitialCalc, sub);
    ASSERT_FALSE(late->Options & boCalcSuspended);
    s.Engine.Host.Running = running;
    RunControlHost()->PendingAction = rpaNone;
    zpxResetSystemState(sub);
    s.Engine.Host.Running = false;
    SyncActions().RunAtStop();
    EXPECT_EQ(s.Resets, std::vector<std::string>{"Late"});
    EXPECT_EQ(host.Redraws, 1);
    EXPECT_TRUE(late->Options & boCalcSuspended);
    RunControlHost()->PendingAction = rpaNone;
  }
}

TEST(CalcControlServices, EditPermissionAndModifiedMarks) {
  TWaveScheme s;
  TCalcControlHost host;
  const TInstallScope calcControlHostInstalled(InstallCalcControlHost, &host);
  auto* outer = new TMacroBlock(&s.Root, "O", false);
  auto* inner = new TMacroBlock(outer, "I", false);
  TDllBlock* a = s.Model("A");
  EXPECT_EQ(zpxCanEditSystem(nullptr), 1);
  EXPECT_EQ(zpxCanEditSystem(a), 0);
  outer->EditorFlags |= efNoEditChildren;
  EXPECT_EQ(zpxCanEditSystem(outer), 1);
  EXPECT_EQ(zpxCanEditSystem(inner), 0);
  zpxSetSysModifiedFlag(inner, 1);  // refused
  EXPECT_FALSE(host.SchemeModified);
  zpxSetSysModifiedFlag(outer, 1);
  EXPECT_TRUE(host.SchemeModified);
  zpxSetSysModifiedFlag(outer, 0);
  EXPECT_FALSE(host.SchemeModified);
  zpxSetModifiedFlag(1);
  EXPECT_TRUE(host.SchemeModified);
}

TEST(CalcControlServices, UnbalancedUnlockLeavesTheLockAlone) {
  SB_Create();
  zpxUnlockBlockData();  // held by nobody
  EXPECT_EQ(SB_LockCount(), 0);
  zpxLockBlockData();
  int32_t seen = 0;
  auto fn = [](void* data) -> int32_t {
    *static_cast<int32_t*>(data) = SB_LockCount();
    return 9;
  };
  EXPECT_EQ(zpxBlockDataSyncCall(fn, &seen), 9);
  EXPECT_EQ(seen, 2);
  EXPECT_EQ(SB_LockCount(), 1);
  // Another thread cannot release the main thread's hold.
  std::thread other([] { zpxUnlockBlockData(); });
  other.join();
  EXPECT_EQ(SB_LockCount(), 1);
  zpxUnlockBlockData();
  zpxUnlockBlockData();
  EXPECT_EQ(SB_LockCount(), 0);
  SB_Destroy();
}

TEST(CalcControlServices, ExclusiveCalculationNeedsArraysAndASubsystemInside) {
  TWaveScheme s;
  auto* outer = new TMacroBlock(&s.Root, "O", false);
  s.Model("X", 0, outer);
  auto* inner = new TMacroBlock(outer, "I", false);
  s.Model("Y", 0, inner);
  TDllBlock* a = s.Model("A");
  EXPECT_EQ(zpxSetExclusiveCalc(outer, 1), 0);  // no calculation arrays
  CalcArrays().Prepare(&s.Root, false);
  EXPECT_EQ(zpxSetExclusiveCalc(a, 1), 0);
  EXPECT_EQ(zpxSetExclusiveCalc(outer, 1), 1);
  EXPECT_EQ(zpxSetExclusiveCalc(outer, 1), 0);  // the active one again
  EXPECT_EQ(zpxSetExclusiveCalc(inner, 1), 1);
  EXPECT_EQ(ExclusiveCalcSystems().Active(), inner);
  EXPECT_EQ(zpxSetExclusiveCalc(inner, 0), 1);
  EXPECT_EQ(zpxSetExclusiveCalc(outer, 0), 1);
  EXPECT_TRUE(ExclusiveCalcSystems().Empty());
}

namespace {

struct TAuxThreadTrace {
  std::atomic<int> SyncCalls{0};
  std::atomic<bool> SyncOnMain{false};
  std::atomic<int> Ends{0};
};

void ZPX_CALL AuxTestSync(void*, intptr_t user, intptr_t data, int32_t*) {
  auto* trace = reinterpret_cast<TAuxThreadTrace*>(user);
  trace->SyncOnMain = zpxCallerThreadType() == 0 && data == 77;
  ++trace->SyncCalls;
}

void ZPX_CALL AuxTestRun(void* thread, intptr_t user, int32_t* stop) {
  zpxAuxThreadSync(thread, &AuxTestSync, 77);
  while (!__atomic_load_n(stop, __ATOMIC_SEQ_CST))
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

void ZPX_CALL AuxTestEnd(void*, intptr_t user, int32_t*) {
  ++reinterpret_cast<TAuxThreadTrace*>(user)->Ends;
}

bool AuxTestWait(const std::function<bool()>& done) {
  for (int i = 0; i < 5000 && !done(); ++i) {
    RunMainThreadCalls();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return done();
}

}  // namespace

TEST(CalcControlServices, ModelThreadsSynchroniseWithTheMainThreadAndStopOnRequest) {
  EXPECT_EQ(zpxAuxThreadStart(nullptr, nullptr, 0), nullptr);
  TAuxThreadTrace trace;
  void* thread = zpxAuxThreadStart(&AuxTestRun, &AuxTestEnd, reinterpret_cast<intptr_t>(&trace));
  ASSERT_NE(thread, nullptr);
  ASSERT_TRUE(AuxTestWait([&] { return trace.SyncCalls.load() == 1; }));
  EXPECT_TRUE(trace.SyncOnMain);
  EXPECT_EQ(trace.Ends, 0);
  zpxAuxThreadAskStop(thread);
  ASSERT_TRUE(AuxTestWait([&] { return trace.Ends.load() == 1; }));
  EXPECT_EQ(AuxUserThreads().Count(), 0);
  // The thread is gone: neither handle use touches it.
  zpxAuxThreadAskStop(thread);
  zpxAuxThreadSync(thread, &AuxTestSync, 1);
  EXPECT_EQ(trace.SyncCalls, 1);
}

TEST(CalcControlServices, ModeQuestionsFollowTheHost) {
  TWaveScheme s;
  TCalcControlHost host;
  const TInstallScope calcControlHostInstalled(InstallCalcControlHost, &host);
  EXPECT_EQ(zpxSystemInEditMode(), 1);
  EXPECT_EQ(zpxCalcProcessIsRunning(), 0);
  EXPECT_EQ(zpxCalcProcessNeverStarted(), 1);
  s.Engine.Host.InCalcMode = true;
  s.Engine.Host.Running = true;
  host.NeverStartedMark = false;
  EXPECT_EQ(zpxSystemInEditMode(), 0);
  EXPECT_EQ(zpxCalcProcessIsRunning(), 1);
  EXPECT_EQ(zpxCalcProcessNeverStarted(), 0);
  zpxStopCalc();
  EXPECT_EQ(s.Engine.Host.Stops, 1);

  // Without a main window the run's start clears the mark as well.
  host.NeverStartedMark = true;
  TRunControlHost* run = RunControlHost();
  const bool initialBefore = run->InitialTransfer;
  run->InitialTransfer = true;
  EXPECT_EQ(zpxCalcProcessNeverStarted(), 1);
  run->InitialTransfer = false;
  EXPECT_EQ(zpxCalcProcessNeverStarted(), 0);
  run->InitialTransfer = initialBefore;
}

TEST(CalcControlServices, ConnectionsAreDeletedAtOnceUnlessBusyOrRunning) {
  struct {
    const char* what;
    bool running;
    uint32_t flags;
    bool queued;
  } const cases[] = {
      {"idle", false, 0, false},
      {"busy", false, 0x4, true},
      {"running", true, 0, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TWaveScheme s;
    s.Model("A");
    s.Model("B");
    s.Connect("A", "B");
    TConnection* connection = s.Root.FirstConn;
    ASSERT_NE(connection, nullptr);
    connection->Flags |= c.flags;
    s.Engine.Host.Running = c.running;
    zpxDeleteConnection(connection);
    EXPECT_EQ(s.Root.ConnectionCount(), c.queued ? 1 : 0);
    s.Engine.Host.Running = false;
    SyncActions().RunAtStop();
    EXPECT_EQ(s.Root.ConnectionCount(), 0);
  }
}

TEST(CalcControlServices, BlockSetupWaitsInTheQueue) {
  struct {
    const char* what;
    bool hasSetup;
    bool running;
    int queued;
    int posts;
    int stops;
  } const cases[] = {
      {"no setup function", false, false, 0, 0, 0},
      {"editing", true, false, 1, 1, 0},
      {"running: after the stop", true, true, 1, 0, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TWaveScheme s;
    TRecordingCalcControl host;
    const TInstallScope<TCalcControlHost*> installedCalcControlHost(InstallCalcControlHost, &host);
    TDllBlock* a = s.Model("A");
    if (c.hasSetup) a->ModelFlags |= bmSetup;
    s.Engine.Host.Running = c.running;
    zpxExecuteBlockSetup(a);
    EXPECT_EQ(SyncActions().Count(), c.queued);
    EXPECT_EQ(host.Posts, c.posts);
    EXPECT_EQ(s.Engine.Host.Stops, c.stops);
  }
}

// A start asked for on any thread joins the command queue: nothing starts
// inside the call, the main thread starts the calculation when it runs the
// queue.
TEST(CalcControlServices, AStartIsQueuedAndRunsOnTheMainThread) {
  TRecordingCalcControl host;
  const TInstallScope<TCalcControlHost*> installed(InstallCalcControlHost, &host);
  ModelCommandQueue().Clear();
  std::thread model([] { zpxStartCalc(); });
  model.join();
  zpxStartCalc();  // on the main thread: queued all the same
  EXPECT_TRUE(host.Starts.empty());
  EXPECT_EQ(ModelCommandQueue().Count(), 2);
  EXPECT_EQ(ModelCommandQueue().Run(), 2);
  ASSERT_EQ(host.Starts.size(), 2u);
  EXPECT_EQ(host.Starts[0], std::this_thread::get_id());
  EXPECT_EQ(host.Starts[1], std::this_thread::get_id());
  EXPECT_EQ(ModelCommandQueue().Count(), 0);
}
