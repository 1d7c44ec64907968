// Run control from the scheme window: its calculation tool bar and the
// context menu's reset and start/stop items forward to the main window,
// which owns the modes and the calculation; the buttons follow the main
// window's permission options. Two queries tell the scheme and the main
// window whether a repaint or an undo would break a mouse gesture.

#include <QAction>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>

#include "editor/scheme_window_host.h"
#include "editor/sys_win_shell_host.h"
#include "editor/sys_win_texts.h"
#include "editor/ui/sys_win_form.h"
#include "editor/ui/sys_win_input.h"
#include "execution/engine_host.h"
#include "scheme/macro_block.h"

void TSysWinForm::TB_EditClick() {
  if (SysWinShellHost().EditModeAllowed()) SysWinShellHost().EnterEditMode(true);
}

void TSysWinForm::TB_CalcClick() { SysWinShellHost().EnterCalcMode(); }

void TSysWinForm::TB_StartStopClick() {
  TSysWinShellHost& host = SysWinShellHost();
  // The main window's handlers act only while run controls are permitted.
  if (!host.RunControlAllowed()) return;
  if (EngineHost()->CalcIsRunning()) {
    host.StopClick();
  } else {
    host.StartClick();
  }
}

void TSysWinForm::M_ResetClick() { SysWinShellHost().ClickMainMenuItem("M_Reset"); }

void TSysWinForm::M_StartStopClick() {
  SysWinShellHost().ClickMainMenuItem(EngineHost()->CalcIsRunning() ? "M_Stop" : "M_Start");
}

void TSysWinForm::M_CalcPanelClick() { TogglePanelFlag(efCalcBar); }

void TSysWinForm::UpdateRunButtons() {
  TSysWinShellHost& host = SysWinShellHost();
  TSchemeWindowHost& options = SchemeWindowHost();
  // The buttons are worked out whole each time, so that a permission given
  // back by a controlling program enables them again without a full update.
  const bool modes = options.EnableCalc() && options.EnableEdit() && host.CalcModeAllowed() &&
                     host.EditModeAllowed();
  TB_Edit->setEnabled(modes);
  TB_Calc->setEnabled(modes);
  const bool running = EngineHost()->CalcIsRunning();
  const bool startOffered =
      running || (options.RunInterfaceShown() && options.EnableCalc() && options.EnableStart());
  TB_StartStop->setEnabled(startOffered && host.RunControlAllowed() && host.CalcModeAllowed() &&
                           host.CalcMenuAllowed());
  if (!options.MainWindowHidden()) {
    const QString shortcut = options.MainWindowShortcutText();
    TB_MainWindow->setToolTip(shortcut.isEmpty() ? TB_MainWindow->text()
                                                 : TB_MainWindow->text() + QStringLiteral(" (") +
                                                       shortcut + u')');
  } else {
    TB_MainWindow->setToolTip(SysWinText(TSysWinText::kMainMenuButton));
  }
}

bool TSysWinForm::CanRefreshNow() const {
  switch (MouseMode) {
    case kSysWinModeBand:
    case kSysWinModeZoomBand:
    case kSysWinModePrintZoneDrag:
    case kSysWinModePrintZoneEdge:
    case kSysWinModeScrollDrag:
      return OutlineOff;
    default:
      return true;
  }
}
