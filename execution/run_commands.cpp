/*
 * Passes the run commands to the calculation loop and the current run control host, keeping no
 * state of its own.
 */
#include "execution/run_commands.h"

#include "execution/calc_loop.h"
#include "execution/run_control_host.h"
#include "execution/run_thread.h"

void LeaveCalcModeCommand() {
  TRunControlHost* host = RunControlHost();
  if (CalcIsRunning() || RunThreadActive()) {
    // Recorded before the stop request, so a run that ends at once already finds it.
    host->PendingAction = rpaLeaveCalcMode;
    StopCalculation();
    return;
  }
  if (host->CalcMode()) host->LeaveCalcMode();
}

void EnterCalcModeCommand() {
  TRunControlHost* host = RunControlHost();
  if (!host->CalcMode() && host->RootSubsystem()) host->EnterCalcMode();
}

void StartCommand(bool notify) { StartCalculation(notify); }

void StepCommand() { StepCalculation(); }

void StopCommand() { StopCalculation(); }

void ResetCommand() { RunControlHost()->ResetCalc(); }
