#pragma once
// What a session needs of the main window: its scheme, its modes, its
// closing, and the remote-control state a session file sets. The shell
// installs the main window's host; tests use a fake.

#include <QString>

#include <cstdint>
#include <string>

class TMacroBlock;

class TSessionHost {
 public:
  virtual ~TSessionHost();
  virtual TMacroBlock* Root() = 0;
  // The ordinary load of a scheme file; true when it loaded.
  virtual bool LoadSchemeFile(const QString& fileName) = 0;
  virtual void EnterCalcMode() = 0;
  // Editing mode, the windows brought up to date.
  virtual void EnterEditMode() = 0;
  // The run control's start, stop (reported as a stop) and reset.
  virtual void StartCalc() = 0;
  virtual void StopCalc() = 0;
  virtual void ResetCalc() = 0;
  // The calculation resets once it has stopped (the after-stop action).
  virtual void ResetAfterStop() = 0;
  // The open scheme's file name (empty: none).
  virtual QString SchemeFileName() = 0;
  // Closes again the dialogs and popup menus a model opens during the
  // command, so the unattended session is not blocked.
  virtual void ArmPopupCloser() = 0;
  // 0 editing, 1 calculation mode and not running, 2 running.
  virtual int32_t CalcState() = 0;
  // The scheme is as created, loaded or reset: no calculation has started
  // since, and no saved state was loaded.
  virtual bool InResetState() = 0;
  // The main window is closing (the user or a quit asked for it).
  virtual bool Closing() = 0;
  // The main window's quit command.
  virtual void Quit() = 0;
  // Subsystem windows are not opened while the session runs.
  virtual void LockWindows() = 0;
  // Milliseconds between two progress reports; 0 reports none.
  virtual void SetProgressInterval(int32_t milliseconds) = 0;
  virtual void SetControllerName(const std::string& name) = 0;
};
