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
  const bool modes = host.CalcModeAllowed() && host.EditModeAllowed();
  // The program options (set in UpdateControls) and the permissions both hold.
  TB_Edit->setEnabled(TB_Edit->isEnabled() && modes);
  TB_Calc->setEnabled(TB_Calc->isEnabled() && modes);
  TB_StartStop->setEnabled(TB_StartStop->isEnabled() && host.RunControlAllowed() &&
                           host.CalcModeAllowed() && host.CalcMenuAllowed());
  if (!SchemeWindowHost().MainWindowHidden()) {
    const QString shortcut = SchemeWindowHost().MainWindowShortcutText();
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
