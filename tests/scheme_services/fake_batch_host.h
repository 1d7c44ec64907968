#pragma once
// What a batch run asks of the program, for the tests: the subsystems named
// in `Open` have windows, and the targets started, the subsystems changed and
// the selections dropped are written down, in turn; the run is cancelled at
// step CancelAt.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "scheme/macro_block.h"
#include "scheme_services/batch_run.h"

class TBatchTestHost : public TBatchRunHost {
 public:
  bool SubsystemOpen(TMacroBlock* subsystem) override {
    for (const std::string& name : Open)
      if (subsystem->FullName() == name) return true;
    return false;
  }
  void TargetStarted(TMacroBlock* subsystem) override {
    Order += (subsystem ? (subsystem->Parent ? subsystem->NameUtf8() : std::string("R"))
                        : std::string("<root block>")) +
             " ";
  }
  void Step(int32_t position) override {
    LastStep = position;
    if (position == CancelAt && Run) Run->Cancel();
    if (OnStep) OnStep(position);
  }
  void SubsystemChanged(TMacroBlock* subsystem) override {
    Changed += (subsystem->Parent ? subsystem->FullName() : std::string("R")) + " ";
  }
  void DropWindowSelection(TMacroBlock* subsystem, bool) override { Dropped += subsystem->FullName() + " "; }

  std::vector<std::string> Open;
  std::string Order;
  std::string Changed;
  std::string Dropped;
  int32_t LastStep = 0;
  int32_t CancelAt = -1;
  TBatchRun* Run = nullptr;
  std::function<void(int32_t)> OnStep;  // after each step, the position reached
};
