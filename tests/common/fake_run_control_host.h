#pragma once
// What the run control needs of the main window, for the tests and the
// benchmarks: the scheme run is Root, and every reset, start, stop, repaint
// of the whole scheme and caption is counted or written down (the captions
// from the thread that runs the cycles). Installed by its user
// (`TRunScope` of tests/execution/run_test_support.h, say).

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "execution/calc_run_state.h"
#include "execution/fp_state.h"
#include "execution/run_control_host.h"
#include "scheme/macro_block.h"

class TRecordingRunHost : public TRunControlHost {
 public:
  TMacroBlock* RootSubsystem() override { return Root; }
  void ResetCalc() override { ++Resets; }
  void ShowRunning(bool running) override {
    running ? ++RunningShown : ++StoppedShown;
    if (!running) TrapsAtStop = FPSseTrappingExceptions();
  }
  // Called by the loops' refresh check (with DebugRefreshInd), on the
  // thread that runs the cycles.
  void SetDebugCaption(const std::string&) override {
    if (FPSseTrappingExceptions() != 0) CaptionsWithTraps.fetch_add(1);
    Captions.fetch_add(1);
  }
  // The repaints of the whole scheme asked for, each with the cycles run
  // and the stops shown before it.
  void RepaintSubsystemWindow(TMacroBlock* subsystem, bool recursive) override {
    if (subsystem == Root && recursive)
      Repaints.push_back({CalcRun().CycleCount.load(), StoppedShown});
  }
  void NotifyCalcStart() override { ++StartNotices; }
  void NotifyCalcStop() override { ++StopNotices; }
  void PostCloseMainWindow() override { ++Closes; }
  void LeaveCalcMode() override {
    ++Leaves;
    TRunControlHost::LeaveCalcMode();
  }

  TMacroBlock* Root = nullptr;
  int Resets = 0;
  int RunningShown = 0;
  int StoppedShown = 0;
  int StartNotices = 0;
  int StopNotices = 0;
  int Closes = 0;
  int Leaves = 0;
  struct TRepaint {
    int32_t Cycles;
    int StopsShown;
    bool operator==(const TRepaint&) const = default;
  };
  std::vector<TRepaint> Repaints;
  // The floating-point exceptions that trapped when the run was shown
  // stopped, and the debug captions set (those set while any trapped).
  int TrapsAtStop = -1;
  std::atomic<int> Captions{0};
  std::atomic<int> CaptionsWithTraps{0};
};
