#pragma once
// What the calculation's run control needs of the main window: the scheme
// it runs, calculation mode, the initial-transfer flag, the action asked
// for while a run was stopping, its caption and controls, the notices to a
// controlling program and the module broadcasts at mode switches. The main
// window installs its own; until then (and in tests) a scheme-less
// default applies.

#include <cstdint>
#include <string>

class TMacroBlock;

// The action carried out after a run has ended.
enum : int32_t {
  rpaNone = 0,
  rpaLeaveCalcMode = 1,  // leaving calculation mode was asked for during the run
  rpaRestart = 2,        // a model reset the scheme state during the run
  rpaReset = 3,          // a remote-control or session reset command
  rpaCloseMainWindow = 4,
};

class TRunControlHost {
 public:
  virtual ~TRunControlHost();
  // The root subsystem of the scheme, or null when no scheme is loaded.
  virtual TMacroBlock* RootSubsystem() { return nullptr; }
  virtual bool CalcMode() { return CalcModeOn; }
  // Enters calculation mode (building the calculation arrays).
  virtual void EnterCalcMode();
  virtual void LeaveCalcMode() { CalcModeOn = false; }
  // The main window's Reset (leaves and re-enters calculation mode).
  virtual void ResetCalc() {}
  // The running text in the caption on or off; the controls and the
  // auto-save timer are brought up to date.
  virtual void ShowRunning(bool running) {}
  // Adaptive refresh figures for the caption (only with "DebugRefreshInd").
  virtual void SetDebugCaption(const std::string& text) {}
  // Remote-control notices of the calculation start and stop.
  virtual void NotifyCalcStart() {}
  virtual void NotifyCalcStop() {}
  // Compiler modules in mode 20 (before and after a run).
  virtual void BroadcastCompilerModules() {}
  // Tool modules in their mode-change mode (start and end of a run).
  virtual void NotifyToolModules() {}
  // End of run: registered windows are invalidated.
  virtual void InvalidateWindows() {}
  // End of run: pending deletions of helper objects.
  virtual void ProcessHelperDeletions() {}
  // Repaints a subsystem's window (and its nested ones with `recursive`).
  virtual void RepaintSubsystemWindow(TMacroBlock* subsystem, bool recursive) {}
  // Closes the main window (private message 13).
  virtual void PostCloseMainWindow();

  bool CalcModeOn = false;
  bool InitialTransfer = true;
  int32_t PendingAction = rpaNone;
};

TRunControlHost* RunControlHost();
// Installs `host` (not owned); null restores the default.
TRunControlHost* InstallRunControlHost(TRunControlHost* host);

// The main window's private message that closes it after a run.
constexpr int32_t kUserMsgCloseMainWindow = 13;
