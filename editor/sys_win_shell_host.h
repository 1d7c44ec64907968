#pragma once
// What a scheme window forwards to the main window beyond its registration
// (TSchemeWindowHost): the run controls and mode switches, the permission
// options a controlling program switches at run time, the main window's
// visibility and menus, help and a few settings of the window's own
// commands. The shell installs its own at start-up; until then (and in
// tests) harmless defaults apply: everything permitted, nothing forwarded.

#include <QList>
#include <QPoint>
#include <QString>

#include <cstdint>
#include <string>

#include "platform/virtual_keys.h"

class QAction;
class QMenu;
class QWidget;
class TMacroBlock;
class TSysWinForm;

class TSysWinShellHost {
 public:
  virtual ~TSysWinShellHost();
  // Permission options of the main window.
  virtual bool RunControlAllowed() { return true; }
  virtual bool EditModeAllowed() { return true; }
  virtual bool CalcModeAllowed() { return true; }
  virtual bool CalcMenuAllowed() { return true; }
  // The main window's mode switches and run handlers (each applies its own
  // permission rules).
  virtual void EnterEditMode(bool ask) {}
  virtual void EnterCalcMode() {}
  virtual void StartClick() {}
  virtual void StopClick() {}
  // Clicks a main-window menu item ("M_Reset", "M_EditMode", "M_CalcMode",
  // "M_Start", "M_Stop"): nothing while the item is disabled; true when it
  // was clicked.
  virtual bool ClickMainMenuItem(const char* name) { return false; }
  // A key no control of a scheme window took: the main menu's item with
  // that shortcut is clicked when it is enabled; true when one was.
  virtual bool ClickMainMenuShortCut(TShortCut shortCut) { return false; }
  // The main window brought to the front, and its main menu popped up as a
  // copy with `windowMenu` (the window's top-level menu items) merged in
  // at the screen point.
  virtual void BringMainWindowToFront() {}
  virtual void PopupMainMenuCopy(const QPoint& screenPoint, const QList<QAction*>& windowMenu) {}
  // A scheme window became the active one.
  virtual void SubWindowActivated(TSysWinForm* window) {}
  // Minimising the root window with the main window hidden: the window
  // configuration to restore is recorded and the application minimised.
  virtual void MinimizeApplicationFromRoot() {}
  // Help: whether the program's help file exists, and opening a topic.
  virtual bool HelpFileExists() { return false; }
  virtual void OpenHelpTopic(const std::string& topic) {}
  // Settings "BlockModelHintsInEditMode", "ScrollDragBitmapBorder" and
  // "ScrollDragAutoUpdate".
  virtual bool BlockModelHintsInEditMode() { return false; }
  virtual int32_t ScrollDragBitmapBorder() { return -2; }
  virtual bool ScrollDragAutoUpdate() { return false; }
  // The main window's file dialogs for single blocks: saving (the scheme
  // dialog for a subsystem, else the block dialog) and opening a block or
  // scheme file. Empty when cancelled.
  virtual QString AskSingleBlockSaveName(bool subsystem) { return QString(); }
  virtual QString AskBlockOrSchemeOpenName() { return QString(); }
  // The main window's printer setup dialog over the program's printer,
  // shown above `owner`; true when the user confirmed a choice.
  virtual bool RunPrinterSetupDialog(QWidget* owner) { return false; }
  // The selection-criteria dialog over `subsystem`; true when it changed
  // the selection.
  virtual bool RunSelectionCriteriaDialog(TMacroBlock* subsystem) { return false; }
};

// Never null: the installed host or the defaults.
TSysWinShellHost& SysWinShellHost();
// Installs `host` (not owned); null restores the defaults.
TSysWinShellHost* InstallSysWinShellHost(TSysWinShellHost* host);
