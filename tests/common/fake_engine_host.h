#pragma once
// What the engine needs of the main window, for tests: the calculation's
// state is what the test sets, and every request is counted or written down
// (ending the program too, which ends nothing). Installed for the fake's life
// unless made kNotInstalled (for a fixture that installs it for part of its
// life itself).

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "execution/engine_host.h"
#include "foundation/installed_slot.h"

class TFakeEngineHost : public TEngineHost {
 public:
  enum TInstalling { kInstalled, kNotInstalled };
  explicit TFakeEngineHost(TInstalling installing = kInstalled);

  bool CalcIsRunning() override { return Running; }
  bool CalcMode() override { return InCalcMode; }
  // Counted; the calculation stops.
  void StopCalc() override;
  int32_t RunWithoutEventsDepth() override { return EventsOffDepth; }
  void EndProgram(int32_t exitCode) override { ExitCodes.push_back(exitCode); }
  void ModelFailureNotice(const std::string& report) override { Notices.push_back(report); }
  void ModelNotResponding() override { ++NotRespondingReports; }
  void PostDelayedCallsRequest() override { ++DelayedCallRequests; }
  void UpdateControls() override { ++ControlUpdates; }
  void MarkCalcArraysForRebuild() override { ++Rebuilds; }
  void SignalCalcSync() override { ++SyncSignals; }
  void LayerConfigSwitched(TMacroBlock* subsystem) override { Switched.push_back(subsystem); }

  bool Running = false;
  bool InCalcMode = false;
  int32_t EventsOffDepth = 0;

  int Stops = 0;
  int Rebuilds = 0;
  int ControlUpdates = 0;
  int DelayedCallRequests = 0;
  int SyncSignals = 0;
  int NotRespondingReports = 0;
  std::vector<int32_t> ExitCodes;
  std::vector<TMacroBlock*> Switched;
  std::vector<std::string> Notices;

 private:
  std::optional<TInstallScope<TEngineHost*>> installed_;
};
