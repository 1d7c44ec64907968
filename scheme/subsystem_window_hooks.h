#pragma once
// The editor window of a subsystem belongs to the editor, a higher layer.
// The editor installs these hooks at start-up; with none installed no
// window is ever opened.

#include <cstdint>
#include <string>

class TBlock;
class TMacroBlock;
class TSysWinForm;

class TSubsystemWindowHooks {
 public:
  virtual ~TSubsystemWindowHooks();
  // A new window for the subsystem, or null when its creation failed (a
  // window that reports failure is freed by the hook).
  virtual TSysWinForm* CreateWindow(TMacroBlock* subsystem) = 0;
  // Tells the new window the mode and shows it; false when showing failed.
  virtual bool ShowNewWindow(TSysWinForm* window) = 0;
  virtual void CloseWindow(TSysWinForm* window) = 0;
  virtual void RestoreOrActivate(TSysWinForm* window) = 0;
  virtual bool IsMaximized(TSysWinForm* window) = 0;
  virtual void SetMaximized(TSysWinForm* window, bool maximized) = 0;
  virtual void SetBounds(TSysWinForm* window, int32_t left, int32_t top, int32_t width,
                         int32_t height) = 0;
  virtual void Activate(TSysWinForm* window) = 0;
  virtual void StorePlacement(TSysWinForm* window) = 0;
  // Lets the window drop its links to the subsystem and frees it.
  virtual void DetachAndFree(TSysWinForm* window) = 0;
  // The main window runs a command with windows suppressed.
  virtual bool WindowsSuppressed() = 0;
  // A child of the window's subsystem goes: the window forgets it as an
  // object under the mouse or a pending click target.
  virtual void ForgetBlock(TSysWinForm* window, TBlock* block) {}
  // Asks to move a child lying outside the workspace inside; the answer.
  virtual bool CheckBlockInWorkspace(TSysWinForm* window, TBlock* block) { return false; }
  // The window's mouse-operation state (0 none; 3, 7, 8 and 10 are drags)
  // and its caption.
  virtual int32_t MouseOperationState(TSysWinForm* window) { return 0; }
  virtual std::string Caption(TSysWinForm* window) { return std::string(); }
  // The window drops its selection: the marks drawn, the anchor block, the
  // selection frame and its resize handles; every object is deselected.
  virtual void ResetSelection(TSysWinForm* window) {}
};

TSubsystemWindowHooks* InstallSubsystemWindowHooks(TSubsystemWindowHooks* hooks);
TSubsystemWindowHooks* SubsystemWindowHooks();
