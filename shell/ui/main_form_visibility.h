#pragma once
// TMainFormVisibility, showing and hiding the main window, restoring the
// program's windows, bringing the program to the front, the window-check
// timer, the watch on a controlling program's process and the window's own
// keys. The window's key handler forwards here.

#include <cstdint>

class TMainForm;

class TMainFormVisibility {
 public:
  explicit TMainFormVisibility(TMainForm& form) : form_(form) {}
  TMainFormVisibility(const TMainFormVisibility&) = delete;
  TMainFormVisibility& operator=(const TMainFormVisibility&) = delete;

  void SetMainWindowVisible(bool show);
  // The hidden main window takes no input (/hide, a controlling program);
  // the windows it keeps as its own (its floating tool bars) stay usable.
  void DisableHiddenMainWindow();
  void ApplicationEvents1Restore();
  void StartWindowCheckTimer();
  void EnableWindowCheckTimer(bool enable);
  void WindowCheckTimerTick();
  void RestoreProgramWindows();
  void RestoreWithoutAnimation();
  // The program's way of taking the foreground (BringApplicationToFront
  // while this is the main window): shown normally again when minimised,
  // then the modal window in front, or this window, raised and activated.
  void ForceForeground();
  void BringAppToFront(int32_t mode);
  void HideForUnattendedRun();
  // Watches the controlling program `pid` every 10 s.
  void StartControllerWatch(int64_t pid);
  void ControllerWatchTick();
  // Ctrl+Shift+Home: the main window to the primary screen's top-left
  // corner with its width. True when the key was taken.
  bool MoveToPrimaryScreen();
  void SetUpWindowShortcuts();

  // F1 and Ctrl+Shift+Home (`shiftState` a key-and-button mask; `handled`
  // set when the key was used).
  void FormShortCut(int32_t key, int32_t shiftState, bool& handled);

 private:
  TMainForm& form_;
};
