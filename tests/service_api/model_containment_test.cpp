// Faults of real model code (the Hazard test library) that leave something
// behind unless the gate puts it right: holds of the scheme lock taken by
// the model or by a callback it handed over, abort(), model threads whose
// callbacks crash or throw, and a model that does not return while the
// main thread needs the lock.

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <atomic>
#include <chrono>
#include <future>
#include <string>
#include <thread>

#include "../execution/run_test_support.h"
#include "execution/block_call_stack.h"
#include "execution/scheme_lock.h"
#include "execution/user_threads.h"
#include "foundation/installed_slot.h"
#include "scheme/macro_block.h"
#include "service_api/zpx_model_api.h"

namespace {

void* HazardLibrary() {
  static void* handle =
      dlopen((std::string(ZPX_TEST_MODELS_DIR) + "/Hazard.so").c_str(), RTLD_NOW | RTLD_LOCAL);
  return handle;
}

void* HazardSymbol(const char* name) {
  void* handle = HazardLibrary();
  return handle ? dlsym(handle, name) : nullptr;
}

template <typename TFn>
TFn HazardFunction(const char* name) {
  return reinterpret_cast<TFn>(HazardSymbol(name));
}

// Whether another thread can take the lock (within two seconds).
bool AnotherThreadTakesTheLock() {
  auto taken = std::async(std::launch::async, [] {
    SB_Acquire(1);
    SB_Release();
    return true;
  });
  if (taken.wait_for(std::chrono::seconds(2)) != std::future_status::ready) {
    // The lock is lost for good: nothing more of this process is reliable.
    ADD_FAILURE() << "the scheme lock stays held";
    std::_Exit(1);
  }
  return taken.get();
}

class ModelContainment : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(HazardLibrary(), nullptr) << dlerror();
    SB_Create();
    SB_SetMainThreadWaitBound(kSchemeLockMainWaitMs);
  }
  void TearDown() override {
    SB_SetMainThreadWaitBound(kSchemeLockMainWaitMs);
    SB_Destroy();
  }
};

class TStallRecordingHost : public TRunEngineHost {
 public:
  void ModelNotResponding() override { ++NotRespondingReports; }
  int NotRespondingReports = 0;
};

struct THazardCase {
  const char* Function;
  const char* ErrorName;
};

const THazardCase kHazardCases[] = {
    {"HazardLockCrash", "SIGSEGV"},
    {"HazardLockThrow", "failed while holding the lock"},
    {"HazardSyncCrash", "SIGSEGV"},
    {"HazardSyncOverflow", "SIGSEGV"},
    {"HazardAbort", "SIGABRT"},
};

}  // namespace

// On the main thread, with and without a hold of the caller's own: the
// report names the block, and the thread's holds are what they were.
TEST_F(ModelContainment, AContainedFaultLeavesTheLockHoldsAsTheyWereAtTheCall) {
  for (const THazardCase& c : kHazardCases) {
    for (const int32_t callerHolds : {0, 1}) {
      SCOPED_TRACE(std::string(c.Function) + " holds " + std::to_string(callerHolds));
      TEngineTestScope scope;
      TMacroBlock root(nullptr, "root", false);
      TBlock* block = new TBlock(&root, "B");
      void* fn = HazardSymbol(c.Function);
      ASSERT_NE(fn, nullptr);
      AttachTestModel(*block, fn);
      for (int32_t i = 0; i < callerHolds; ++i) SB_Acquire(1);

      int32_t answer = -1;
      block->CallModeWithData(1000, nullptr, &answer, false);

      EXPECT_EQ(answer, 0);
      EXPECT_EQ(SB_ThreadHolds(), callerHolds);
      EXPECT_EQ(SB_LockCount(), callerHolds);
      EXPECT_EQ(BFStack().Count(), 0);
      ASSERT_EQ(ShownReports().size(), 1u);
      EXPECT_EQ(ShownReports()[0].BlockName, ":B");
      EXPECT_EQ(ShownReports()[0].ErrorName, c.ErrorName);
      for (int32_t i = 0; i < callerHolds; ++i) SB_Release();
      EXPECT_TRUE(AnotherThreadTakesTheLock());
    }
  }
}

// On the calculation thread (run mode 1) and in the main-thread loop: the
// fault is reported against its block, the run stops, and the main thread
// gets the lock afterwards.
TEST_F(ModelContainment, AFaultOnTheCalculationThreadStopsTheRunAndFreesTheLock) {
  for (const THazardCase& c : kHazardCases) {
    for (const int32_t runMode : {0, 1}) {
      SCOPED_TRACE(std::string(c.Function) + " run mode " + std::to_string(runMode));
      SB_SetMainThreadWaitBound(3000);
      TRunScope s;
      RunSettings().RunMode = runMode;
      TDllBlock* block = s.AddModelBlock("M", true);
      AttachTestModel(*block, HazardSymbol(c.Function));
      StartCalculation(false);
      ASSERT_TRUE(WaitUntil([] { return !CalcIsRunning() && !RunThreadActive(); }, 10000));
      ASSERT_EQ(ShownReports().size(), 1u);
      EXPECT_EQ(ShownReports()[0].BlockName, ":M");
      EXPECT_EQ(ShownReports()[0].ErrorName, c.ErrorName);
      SB_Acquire(2);
      EXPECT_EQ(SB_ThreadHolds(), 1);
      SB_Release();
      EXPECT_EQ(s.Host.Closes, 0);
      EXPECT_TRUE(AnotherThreadTakesTheLock());
    }
  }
}

// 200 crashes in a row on the calculation thread, each under the lock,
// each stopping its run: the lock is free after every one.
TEST_F(ModelContainment, RepeatedFaultsUnderTheLockNeverLoseIt) {
  TRunScope s;
  RunSettings().RunMode = 1;
  TDllBlock* block = s.AddModelBlock("M", true);
  AttachTestModel(*block, HazardSymbol("HazardLockCrash"));
  for (int i = 0; i < 200; ++i) {
    StartCalculation(false);
    ASSERT_TRUE(WaitUntil([] { return !CalcIsRunning() && !RunThreadActive(); }, 10000)) << i;
    ASSERT_TRUE(SB_CanAcquireNow()) << i;
  }
  EXPECT_EQ(ShownReports().size(), 200u);
  EXPECT_TRUE(AnotherThreadTakesTheLock());
}

// Model threads whose run or end callback crashes or throws end with a
// line in the log; the program, the thread list and the lock go on.
TEST_F(ModelContainment, AModelThreadWhoseCallbackFailsEndsAlone) {
  using TStepsFn = int32_t (*)();
  auto steps = HazardFunction<TStepsFn>("HazardThreadSteps");
  ASSERT_NE(steps, nullptr);
  TEngineTestScope scope;
  TMacroBlock root(nullptr, "root", false);
  TBlock* block = new TBlock(&root, "T");
  AttachTestModel(*block, HazardSymbol("HazardThreads"));
  struct {
    int32_t Mode;
    int32_t Steps;  // 1 for the run callback, 10 for the end callback
  } const cases[] = {{1001, 1}, {1002, 1}, {1003, 11}, {1004, 11}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Mode);
    const int32_t before = steps();
    int32_t answer = 0;
    block->CallModeWithData(c.Mode, nullptr, &answer, false);
    ASSERT_EQ(answer, 1);
    ASSERT_TRUE(WaitUntil([&] { return AuxUserThreads().Count() == 0; }, 5000));
    EXPECT_EQ(steps() - before, c.Steps);
    EXPECT_EQ(SB_ThreadHolds(), 0);
    EXPECT_TRUE(AnotherThreadTakesTheLock());
  }
  EXPECT_TRUE(ShownReports().empty());  // the model calls themselves succeeded
}

// A model that does not return on the calculation thread keeps the lock;
// the main thread's lock use ends after the bound with a report and goes
// on (later uses end at once), Stop is taken, and the run ends when the
// model returns.
TEST_F(ModelContainment, AModelThatDoesNotReturnLeavesTheMainThreadUsable) {
  using TEnteredFn = int32_t (*)();
  using TReleaseFn = void (*)(int32_t);
  auto entered = HazardFunction<TEnteredFn>("HazardHangEntered");
  auto release = HazardFunction<TReleaseFn>("HazardReleaseHang");
  ASSERT_TRUE(entered && release);
  release(0);
  SB_SetMainThreadWaitBound(200);
  TRunScope s;
  TStallRecordingHost host;
  const TInstallScope engineHostInstalled(InstallEngineHost, &host);
  RunSettings().RunMode = 1;
  TDllBlock* block = s.AddModelBlock("M", true);
  AttachTestModel(*block, HazardSymbol("HazardHang"));
  StartCalculation(false);
  ASSERT_TRUE(WaitUntil([&] { return entered() > 0; }, 5000));

  const auto start = std::chrono::steady_clock::now();
  SB_Acquire(3);
  EXPECT_EQ(SB_ThreadHolds(), 0);  // went on without it
  EXPECT_EQ(host.NotRespondingReports, 1);
  SB_Acquire(4);  // the stall is known: no second wait
  SB_Release();
  SB_Release();
  const auto waited = std::chrono::steady_clock::now() - start;
  EXPECT_LT(waited, std::chrono::seconds(2));
  EXPECT_EQ(SB_ThreadHolds(), 0);
  EXPECT_EQ(host.NotRespondingReports, 1);

  StopCalculation();
  EXPECT_TRUE(RunThreadActive());  // the model still runs
  release(1);
  ASSERT_TRUE(WaitUntil([] { return !CalcIsRunning() && !RunThreadActive(); }, 5000));
  EXPECT_EQ(entered(), 1);  // no further cycle after the stop
  SB_Acquire(5);
  EXPECT_EQ(SB_ThreadHolds(), 1);
  SB_Release();
  release(0);
}

// The stall watch of the main window finds a model that keeps the lock
// while the main thread never asks for it, once per stall, and the main
// thread's next use of the lock ends at once; a running calculation whose
// model returns is never taken for a stalled one.
TEST_F(ModelContainment, TheStallWatchTellsOfAModelThatKeepsTheLockOnce) {
  using TEnteredFn = int32_t (*)();
  using TReleaseFn = void (*)(int32_t);
  auto entered = HazardFunction<TEnteredFn>("HazardHangEntered");
  auto release = HazardFunction<TReleaseFn>("HazardReleaseHang");
  ASSERT_TRUE(entered && release);
  release(1);
  // Above any time a loaded machine keeps the calculation thread off the
  // processor while it holds the lock between two cycles.
  SB_SetMainThreadWaitBound(1500);
  TRunScope s;
  TStallRecordingHost host;
  const TInstallScope engineHostInstalled(InstallEngineHost, &host);
  RunSettings().RunMode = 1;
  TDllBlock* block = s.AddModelBlock("M", true);
  AttachTestModel(*block, HazardSymbol("HazardHang"));
  StartCalculation(false);
  ASSERT_TRUE(WaitUntil([&] { return entered() > 10; }, 5000));
  auto watchFor = [](std::chrono::milliseconds span) {
    const auto end = std::chrono::steady_clock::now() + span;
    while (std::chrono::steady_clock::now() < end) {
      SB_WatchForStall();
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  };
  watchFor(std::chrono::milliseconds(800));
  EXPECT_EQ(host.NotRespondingReports, 0);  // the steps return

  release(0);  // the step under way or the next one does not return
  ASSERT_TRUE(WaitUntil(
      [&] {
        SB_WatchForStall();
        return host.NotRespondingReports > 0;
      },
      10000));
  watchFor(std::chrono::milliseconds(400));
  EXPECT_EQ(host.NotRespondingReports, 1);
  SB_Acquire(3);
  EXPECT_EQ(SB_ThreadHolds(), 0);  // the stall is known: went on without it
  SB_Release();
  EXPECT_EQ(host.NotRespondingReports, 1);

  StopCalculation();
  release(1);
  ASSERT_TRUE(WaitUntil([] { return !CalcIsRunning() && !RunThreadActive(); }, 5000));
  release(0);
}
