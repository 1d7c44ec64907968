#pragma once
// The engine host answered by the run control: the calculation's running
// state, stopping it, the rebuild mark of the calculation arrays, the
// release of a waiting calculation thread and the requests posted to the
// main window. The main window derives from it for the rest.

#include "execution/engine_host.h"

class TRunEngineHost : public TEngineHost {
 public:
  bool CalcIsRunning() override;
  bool CalcMode() override;
  // Ends the run after the current cycle (not a user stop).
  void StopCalc() override;
  int32_t RunWithoutEventsDepth() override;
  void PostDelayedCallsRequest() override;
  void MarkCalcArraysForRebuild() override;
  void RebuildCalcArraysIfMarked() override;
  void SignalCalcSync() override;
  // A model switched the configuration during the run: the subsystem's
  // blocks are told and the subsystems that follow it switch too, with or
  // without windows.
  void LayerConfigSwitched(TMacroBlock* subsystem) override;
  // A setup a model asked for: the scheme leaves calculation mode and the
  // block's setup is called, with or without windows.
  void LeaveCalcMode() override;
  bool RunBlockSetup(TBlock* block) override;
};
