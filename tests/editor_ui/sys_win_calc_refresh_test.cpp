// While a scheme runs on the calculation thread the scheme window refreshes
// on its timer between the cycles: a slow model holds the scheme lock for a
// whole cycle, the window is drawn only from finished cycles, and the main
// thread goes on handling its events while the model sleeps.

#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

#include "../execution/run_test_support.h"
#include "editor/ui/scheme_window_hosts.h"
#include "editor/ui/sys_win_form.h"
#include "execution/scheme_lock.h"
#include "model_api/zpx_call_modes.h"
#include "scheme/subsystem_window_hooks.h"

namespace {

constexpr int kSlowStepMs = 300;
constexpr int kSlowSteps = 6;

// A timer of the main thread's event loop: the longest gap between its
// ticks is how long the window could not answer.
struct TEventLoopGapMeter {
  TEventLoopGapMeter() {
    QObject::connect(&Ticker, &QTimer::timeout, [this] {
      const auto now = std::chrono::steady_clock::now();
      LongestGapMs = std::max<int64_t>(
          LongestGapMs,
          std::chrono::duration_cast<std::chrono::milliseconds>(now - Last).count());
      Last = now;
      ++Ticks;
    });
    Ticker.start(10);
  }
  // Measures afresh from now on.
  void Restart() {
    Last = std::chrono::steady_clock::now();
    LongestGapMs = 0;
  }
  QTimer Ticker;
  std::chrono::steady_clock::time_point Last = std::chrono::steady_clock::now();
  int64_t LongestGapMs = 0;
  int Ticks = 0;
};

struct TRefreshLockScope {
  TRefreshLockScope() { SB_Create(); }
  ~TRefreshLockScope() { SB_Destroy(); }
};

TEST(SysWinCalcRefresh, TheWindowRepaintsFromFinishedCyclesWhileASlowModelRuns) {
  TRefreshLockScope lock;
  TRunScope s;
  InstallSchemeWindowHosts();
  TMacroBlock& root = s.Root;
  root.FieldWidth = 800;
  root.FieldHeight = 600;
  root.Zoom = 1.0;
  root.WinWidth = 500;
  root.WinHeight = 400;
  root.RefreshDelay = 40;
  TDllBlock* slow = s.AddModelBlock("Slow", true);
  slow->X = 100;
  slow->Y = 100;
  slow->ModelFlags |= bmDraw;
  slow->BlockData.Width = 40;
  slow->BlockData.Height = 40;

  std::atomic<bool> inStep{false};
  std::atomic<int> steps{0};
  std::atomic<int> draws{0};
  std::atomic<int> drawsInsideStep{0};
  std::atomic<bool> drawnOnMainThread{true};
  const uint32_t mainThread = EngineMainThreadId();
  TestModelBehaviour() = [&](int32_t mode, ZPX_BLOCKDATA*, void*) {
    if (mode == ZPX_BFM_MODEL) {
      inStep = true;
      std::this_thread::sleep_for(std::chrono::milliseconds(kSlowStepMs));
      ++steps;
      inStep = false;
    } else if (mode == ZPX_BFM_DRAW) {
      ++draws;
      if (inStep) ++drawsInsideStep;
      if (EngineThreadId() != mainThread) drawnOnMainThread = false;
    }
    return 0;
  };

  root.ShowWindow();
  QApplication::processEvents();
  TSysWinForm* window = root.Window;
  ASSERT_NE(window, nullptr);
  ASSERT_NE(window->State().RefreshTimer, nullptr);
  s.Host.CalcModeOn = true;
  window->OnModeChanged();
  window->Refresh(true);

  TEventLoopGapMeter gaps;

  const int drawsBefore = draws.load();
  StartCalculation(true);
  ASSERT_TRUE(CalcIsRunning());
  gaps.Restart();
  WaitUntil([&] { return steps.load() >= kSlowSteps; }, 30000);
  const int drawsWhileRunning = draws.load() - drawsBefore;
  StopCalculation();
  ASSERT_TRUE(WaitForRunThreadEnd(10000));
  gaps.Ticker.stop();

  EXPECT_GE(steps.load(), kSlowSteps);
  // The refresh timer drew the window again and again during the run ...
  EXPECT_GE(drawsWhileRunning, 3);
  // ... always between two cycles, never while the model was in its step,
  // and on the main thread.
  EXPECT_EQ(drawsInsideStep.load(), 0);
  EXPECT_TRUE(drawnOnMainThread.load());
  // The main thread kept turning: it waited for the lock at most about one
  // cycle (never for the whole run), far below the lock's bound for the
  // main thread.
  EXPECT_GT(gaps.Ticks, 10);
  EXPECT_LT(gaps.LongestGapMs, kSlowStepMs + 1200)
      << "longest gap " << gaps.LongestGapMs << " ms";
  EXPECT_LT(gaps.LongestGapMs, int64_t(kSchemeLockMainWaitMs));
  delete root.Window;
  InstallSubsystemWindowHooks(nullptr);
}

// The main thread's bound on one wait for the scheme lock, shortened for a
// test and put back after it.
struct TLockBoundScope {
  explicit TLockBoundScope(uint32_t ms) { SB_SetMainThreadWaitBound(ms); }
  ~TLockBoundScope() { SB_SetMainThreadWaitBound(kSchemeLockMainWaitMs); }
};

constexpr uint32_t kStallBoundMs = 300;
constexpr int kStallStepMs = 2500;
constexpr int kStallAtStep = 3;

// A model that keeps the scheme past the main thread's bound (one step
// that does not return for a long time): the window's paint gives up at
// the bound instead of waiting for the step, draws no model while the step
// runs (models are never called from two threads at once), keeps the
// picture of the last finished cycle and catches up once the step is over.
TEST(SysWinCalcRefresh, AModelKeepingTheSchemePastTheBoundNeitherStallsNorIsDrawnMeanwhile) {
  TRefreshLockScope lock;
  TLockBoundScope bound(kStallBoundMs);
  TRunScope s;
  InstallSchemeWindowHosts();
  TMacroBlock& root = s.Root;
  root.FieldWidth = 800;
  root.FieldHeight = 600;
  root.Zoom = 1.0;
  root.WinWidth = 500;
  root.WinHeight = 400;
  root.RefreshDelay = 40;
  TDllBlock* stuck = s.AddModelBlock("Stuck", true);
  stuck->X = 100;
  stuck->Y = 100;
  stuck->ModelFlags |= bmDraw;
  stuck->BlockData.Width = 40;
  stuck->BlockData.Height = 40;

  std::atomic<int> steps{0};
  std::atomic<bool> inLongStep{false};
  std::atomic<int> draws{0};
  std::atomic<int> drawsInsideLongStep{0};
  TestModelBehaviour() = [&](int32_t mode, ZPX_BLOCKDATA*, void*) {
    if (mode == ZPX_BFM_MODEL) {
      if (steps.load() == kStallAtStep) {
        inLongStep = true;
        std::this_thread::sleep_for(std::chrono::milliseconds(kStallStepMs));
        inLongStep = false;
      } else {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
      }
      ++steps;
    } else if (mode == ZPX_BFM_DRAW) {
      ++draws;
      if (inLongStep) ++drawsInsideLongStep;
    }
    return 0;
  };

  root.ShowWindow();
  QApplication::processEvents();
  TSysWinForm* window = root.Window;
  ASSERT_NE(window, nullptr);
  ASSERT_NE(window->State().RefreshTimer, nullptr);
  s.Host.CalcModeOn = true;
  window->OnModeChanged();
  window->Refresh(true);

  TEventLoopGapMeter gaps;

  StartCalculation(true);
  ASSERT_TRUE(CalcIsRunning());
  ASSERT_TRUE(WaitUntil([&] { return inLongStep.load(); }, 20000));
  const QImage lastPicture = window->View().Screen.copy();
  // A paint asked for while the step holds the scheme returns at the bound
  // at the latest, and leaves the refresh pending.
  const auto paintStart = std::chrono::steady_clock::now();
  window->Refresh(true);
  const int64_t paintMs = std::chrono::duration_cast<std::chrono::milliseconds>(
                              std::chrono::steady_clock::now() - paintStart)
                              .count();
  const bool pendingWhileStuck = window->View().RefreshPending;
  gaps.Restart();
  // The refresh timer goes on firing through the rest of the step.
  WaitUntil([&] { return !inLongStep.load(); }, kStallStepMs + 5000);
  const int64_t gapWhileStuckMs = gaps.LongestGapMs;
  const bool pictureKept = window->View().Screen == lastPicture;
  const int drawsAfterStep = draws.load();
  // Once the step is over the window draws the scheme again.
  WaitUntil([&] { return draws.load() > drawsAfterStep && steps.load() > kStallAtStep + 2; },
            10000);
  StopCalculation();
  ASSERT_TRUE(WaitForRunThreadEnd(10000));
  gaps.Ticker.stop();

  EXPECT_LT(paintMs, int64_t(kStallBoundMs) + 700) << paintMs << " ms";
  EXPECT_TRUE(pendingWhileStuck);
  EXPECT_LT(gapWhileStuckMs, int64_t(kStallBoundMs) + 700) << gapWhileStuckMs << " ms";
  EXPECT_EQ(drawsInsideLongStep.load(), 0);
  EXPECT_TRUE(pictureKept);
  EXPECT_GT(draws.load(), drawsAfterStep);
  delete root.Window;
  InstallSubsystemWindowHooks(nullptr);
}

}  // namespace
