#pragma once
// The engine's side of the mode switches: the model calls, the calculation
// arrays, the initial transfers and the run, over the scheme `Root()` gives.
// The main window and the run without windows switch the modes through it
// alike; what they show of the switches stays theirs.

#include <cstdint>
#include <string>
#include <vector>

#include "shell/scheme_modes.h"

class TEngineSchemeModesHost : public TSchemeModesHost {
 public:
  bool Running() override;
  void RequestStop() override;
  void BuildCalcArrays() override;
  void FreeCalcArrays() override;
  void CallModels(int32_t mode) override;
  int32_t CallLeavingEditMode(std::vector<std::string>& repeating) override;
  void ResetBlocks() override;
  void RunInitialWave() override;
  void RunDataTransfers() override;
  void RefreshChangedWindows() override;
  void StartRun(bool continuous, bool notify) override;
  void ProcessHelperDeletions() override;
};
