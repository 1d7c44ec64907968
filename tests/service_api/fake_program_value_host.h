#pragma once
// What the service functions ask of the program, for the tests: the
// never-started mark is NeverStartedMark (the program's default off), and
// the wait cursors shown, the subsystem windows changed and the refreshes
// queued are written down. The tests install it themselves.

#include <vector>

#include "service_api/program_value_host.h"

class TFakeProgramValueHost : public TProgramValueHost {
 public:
  void ShowWaitCursor(bool show) override { WaitCursors.push_back(show); }
  bool NeverStarted() override { return NeverStartedMark; }
  void ClearNeverStarted() override { NeverStartedMark = false; }
  void SubsystemWindowChanged(TMacroBlock*) override { ++Changed; }
  void QueueWindowRefresh(TMacroBlock* subsystem) override { Queued.push_back(subsystem); }

  bool NeverStartedMark = false;
  std::vector<bool> WaitCursors;
  int Changed = 0;
  std::vector<TMacroBlock*> Queued;
};
