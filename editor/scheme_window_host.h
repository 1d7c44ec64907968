#pragma once
// What a scheme window needs of the main window and the application shell:
// its registration as a sub-window, the program options it follows, the
// main window's state when the root window closes, and the message boxes
// of its exception guards. The shell installs its own at start-up; until
// then (and in tests) harmless defaults apply: editing allowed, nothing
// registered, no remote control.

#include <QImage>
#include <QRect>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <string>

class TMacroBlock;
class TSysWinForm;

class TSchemeWindowHost {
 public:
  virtual ~TSchemeWindowHost();
  virtual void RegisterSubWindow(TSysWinForm* window, TMacroBlock* system,
                                 const std::string& caption) {}
  virtual void UnregisterSubWindow(TSysWinForm* window) {}
  // Program options ("EnableEdit", "NewDrag", "StdCursorsOnly",
  // "EnableLayerEdit").
  virtual bool EnableEdit() { return true; }
  virtual bool NewDrag() { return false; }
  virtual bool StdCursorsOnly() { return false; }
  virtual bool EnableLayerEdit() { return true; }
  virtual void ShowLayerEditor() {}
  // The main window is being closed: windows paint nothing.
  virtual bool MainWindowClosing() { return false; }
  virtual bool MainWindowHidden() { return false; }
  // The main window's frame on the screen; empty while it is hidden.
  virtual QRect MainWindowFrame() { return QRect(); }
  // Closing the main window ends the program.
  virtual void CloseMainWindow() {}
  // Closing `window` ends the program: it is the loaded scheme's last
  // window and the program is set to end with it.
  virtual bool LastWindowEndsProgram(TSysWinForm* window) { return false; }
  // A controlling program's command closes `window`: the program stays
  // whichever window goes.
  virtual bool ClosedByController(TSysWinForm* window) { return false; }
  // Ends the program on behalf of a scheme window that is being closed: the
  // main window's close questions are asked at once, and when they allow
  // it the main window closes once the current event is done.
  virtual void EndProgramFromWindow() { CloseMainWindow(); }
  virtual void MinimizeApplication() {}
  // Remote control and the controller's minimise-on-close value.
  virtual bool RemoteControlled() { return false; }
  virtual int32_t RemoteMinimizeOnClose() { return 0; }
  // Clears the main window's message-box nesting state (its two counters
  // and its flag).
  virtual void ResetMessageBoxNesting() {}
  // The block files chosen on the block panel for the next left click into
  // a scheme window to insert; empty while the panel is hidden, has no
  // blocks or is in its select state.
  virtual QStringList ChosenPanelBlocks() { return QStringList(); }
  // Puts the block panel back into its select state.
  virtual void ResetPanelChoice() {}
  // The text of the main window's shortcut for showing itself ("F12").
  virtual QString MainWindowShortcutText() { return QString(); }
  // --- Zoom, viewport and window controls ---
  // Settings "PreventDangerousScales" and "MouseWheelZoomPercent".
  virtual bool PreventDangerousScales() { return false; }
  virtual int32_t MouseWheelZoomPercent() { return 15; }
  // Main-window options ("EnableCalc", "EnableStart", the run interface not
  // hidden, the model editor allowed, "AllowClasses", "AllowClassFilters",
  // "DisableBusCreation").
  virtual bool EnableCalc() { return true; }
  // Option "EnableBlockCreateInCalc": objects may be made in the
  // calculation mode while the calculation does not run.
  virtual bool EnableBlockCreateInCalc() { return false; }
  virtual bool EnableStart() { return true; }
  virtual bool RunInterfaceShown() { return true; }
  virtual bool ModelEditorAllowed() { return true; }
  virtual bool AllowClasses() { return true; }
  virtual bool AllowClassFilters() { return true; }
  virtual bool DisableBusCreation() { return false; }
  // Option "DisableBranchConnections": connections are not branched off.
  virtual bool DisableBranchConnections() { return false; }
  // Class filters exist and at least one object class is defined.
  virtual bool ClassFiltersDefined() { return false; }
  // The main window's reset state lets the scheme be reset again.
  virtual bool ResetAllowed() { return true; }
  // Hints of the main window's start and stop buttons.
  virtual QString StartButtonHint() { return QStringLiteral("Старт"); }
  virtual QString StopButtonHint() { return QStringLiteral("Стоп"); }
  // The layer window shows the active window's layers again.
  virtual void RefreshLayerWindow() {}
  // Why the command with this object name is unavailable in this program
  // (its feature is not there); empty when it works.
  virtual QString CommandUnavailableReason(const char* name) { return QString(); }
  // The window is the active one of the application.
  virtual bool IsActiveForm(TSysWinForm* window) { return true; }
  // Connection drawing: setting "MaxVarsInConnectionPopup" (entries per
  // direction in the variable menus) and option
  // "OpenSysWinOnExtInOutCreation" (a port made for a connection end opens
  // its subsystem's window).
  virtual int32_t MaxVarsInConnectionPopup() { return 30; }
  virtual bool OpenSysWinOnExtInOutCreation() { return false; }
  // The main window's large library icon `index` (1 a block, 2 a
  // subsystem, 3 several objects): the image of a selection dragged out
  // of a scheme window. Null: the drag shows no image.
  virtual QImage LargeLibraryIcon(int32_t index) { return QImage(); }
};

// Never null: the installed host or the defaults.
TSchemeWindowHost& SchemeWindowHost();
// Installs `host` (not owned); null restores the defaults.
TSchemeWindowHost* InstallSchemeWindowHost(TSchemeWindowHost* host);
