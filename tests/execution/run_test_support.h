#pragma once
// Test support for the run control: the recording main-window host over a
// small scheme, the engine host of the run control and the engine's
// message receiver on the test's (main) thread, and a wait that keeps the
// event loop turning.

#include <QCoreApplication>

#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine_test_support.h"
#include "execution/calc_arrays.h"
#include "execution/calc_loop.h"
#include "execution/calc_run_state.h"
#include "execution/calc_timers.h"
#include "execution/engine_messages.h"
#include "execution/exclusive_calc.h"
#include "execution/fp_state.h"
#include "execution/main_thread_calls.h"
#include "execution/model_block.h"
#include "execution/run_control_host.h"
#include "execution/run_engine_host.h"
#include "execution/run_thread.h"
#include "foundation/installed_slot.h"
#include "scheme/macro_block.h"
#include "tests/common/fake_run_control_host.h"

// Keeps the event loop turning until `done` or `timeoutMs` passed.
inline bool WaitUntil(const std::function<bool()>& done, int timeoutMs = 5000) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    QCoreApplication::processEvents();
    RunMainThreadCalls();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

class TRunScope {
 public:
  TRunScope() {
    InstallEngineModelGate();
    ShownReports().clear();
    ReportDialogAnswer() = 5;
    TestModelBehaviour() = nullptr;
    Host.Root = &Root;
    RunSettings() = TRunSettings{};
    AdaptiveRefreshSettings() = TAdaptiveRefreshSettings{};
    CalcRun().UserStop.store(false);
    CalcRun().CycleParity.store(1);
    ModelCalcBreak() = false;
  }
  ~TRunScope() {
    if (CalcIsRunning() || RunThreadActive()) StopCalculation();
    WaitForRunThreadEnd(10000);
    WaitUntil([] { return !CalcIsRunning(); }, 1000);
    QCoreApplication::processEvents();
    SyncActions().Clear();
    FreeCalcArrays();
    ExclusiveCalcSystems().Clear();
    CalcTimers().Clear();
    InstallModelCallGate(nullptr);
    TestModelBehaviour() = nullptr;
    ModelCalcBreak() = false;
  }
  TRunScope(const TRunScope&) = delete;
  TRunScope& operator=(const TRunScope&) = delete;

  // A model block in `parent` (the root by default) with the test model.
  TDllBlock* AddModelBlock(const char* name, bool everyCycle, TMacroBlock* parent = nullptr) {
    auto* block = new TDllBlock(parent ? parent : &Root, name);
    AttachTestModel(*block);
    block->SetStartsEveryCycle(everyCycle);
    return block;
  }

  TRecordingRunHost Host;
  TRunEngineHost EngineHostObject;
  TEngineMessageReceiver Receiver;
  TMacroBlock Root{nullptr, "root", false};

 private:
  TInstallScope<TEngineHost*> engineHostInstalled_{InstallEngineHost, &EngineHostObject};
  TInstallScope<TRunControlHost*> runControlHostInstalled_{InstallRunControlHost, &Host};
  TInstallScope<TDllExceptionDialogRunner> dllExceptionDialogInstalled_{
      InstallDllExceptionDialog, &RecordingReportDialog};
};
