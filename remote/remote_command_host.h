#pragma once
// What the remote commands need of the main window: its modes and run
// commands, its load and save paths (with their questions, names, history
// and events), its remote-control state and its windows. The shell
// installs the main window's host; tests drive the commands with a fake.

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <functional>
#include <string>

#include "remote/remote_settings.h"

class TMacroBlock;

// The single switches commands set from LParam.
enum class TRemoteSwitch {
  ShowRunInterface,     // 15
  SaveWithoutQuestion,  // 27
  EnableEdit,           // 31: off leaves the editing mode
  EnableCalc,           // 32: off leaves the calculation mode
  EnableStart,          // 33
  AllowAdvancedEdit,    // 34
  ServiceMenuVisible,   // 35
  InterfaceHidden,      // 46
  WindowsLocked,        // 55
  SaveByController,     // 63
  LoadByController,     // 74
};

class TRemoteCommandHost {
 public:
  virtual ~TRemoteCommandHost();

  // --- Messages ---
  // "BadRemoteCallParam" with the code.
  virtual void ShowBadCommand(int32_t code) = 0;
  // A read or write on the streams failed (ReportControllerLinkError);
  // `reason` says how, in words.
  virtual void ReportLinkError(const std::string& reason) = 0;

  // --- The scheme ---
  virtual TMacroBlock* Root() = 0;
  virtual bool Modified() = 0;
  // `Modified` without questions; the auto-save timer follows.
  virtual void SetModified(bool modified) = 0;
  // A modified scheme is saved through the "SaveSystem" path when editing
  // is allowed and SaveWithoutQuestion is on.
  virtual void SaveIfSilent() = 0;
  // The ordinary load path for a file (events 13 and 14 follow); true when
  // it loaded without errors.
  virtual bool LoadFile(const QString& fileName) = 0;
  // A text scheme from memory; the scheme then has no file name.
  virtual bool LoadFromMemory(const QByteArray& text) = 0;
  // A scheme read by `reader` into a new root (the special format); true
  // when `reader` succeeded. The scheme has no file name.
  virtual bool LoadWith(const std::function<bool(TMacroBlock* root)>& reader) = 0;
  // The save-as path under `fileName` (empty: the dialog asks); event 16
  // follows a save.
  virtual bool SaveAs(const QString& fileName) = 0;
  virtual QString FileName() = 0;
  virtual bool LoadedFromMemory() = 0;
  // The scheme in the text scheme format, models told before and after.
  virtual bool SchemeText(QByteArray& out) = 0;

  // --- Modes and the run ---
  virtual void StartCalc() = 0;
  virtual void StopCalc() = 0;
  virtual void EnterEditMode() = 0;
  virtual void EnterCalcMode() = 0;
  // Command 47: a running calculation is asked to stop and reset after.
  virtual void ResetCalc() = 0;
  // 0 editing, 1 calculation mode not running, 2 running.
  virtual int32_t CalcState() = 0;
  // Command 30 (quit) and command 71 (close the scheme as at exit).
  virtual void Quit() = 0;
  virtual void CloseScheme() = 0;

  // --- Remote-control state ---
  virtual TRemoteSettings Settings() = 0;
  virtual void ApplySettings(const TRemoteSettings& settings) = 0;
  virtual void SetSwitch(TRemoteSwitch which, bool on) = 0;
  virtual void SetCloseProtection(int32_t value) = 0;
  virtual void SetControllerName(const std::string& name) = 0;
  // The link was released (command 23): the name is cleared and the
  // caption restored.
  virtual void LinkReleased() = 0;

  // --- Windows ---
  virtual void SetMainWindowVisible(bool show) = 0;
  virtual void MinimizeApplication() = 0;
  virtual void RestoreApplication() = 0;
  virtual void BringToFront() = 0;
  virtual bool ModalWindowOpen() = 0;
  // The popup closer: rounds of closing the open modal windows (the
  // command queue held meanwhile), then `rounds` more rounds, then `done`
  // runs. The first round runs now, the others as later messages.
  virtual void ClosePopups(int32_t rounds, std::function<void()> done) = 0;
  // Command 62: the layer window hidden, every subsystem window closed.
  virtual void CloseSchemeWindows() = 0;
  // Opens the window of the block's subsystem and shows the block there.
  virtual void ShowBlock(const std::string& fullName) = 0;
};
