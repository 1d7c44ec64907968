// The main window's side of the window-button bar and the command that
// gathers every window in the middle of the screen.
#include <QAction>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QToolBar>

#include "editor/ui/control_bar.h"
#include "foundation/app_ini_file.h"
#include "shell/start_parameters.h"
#include "shell/ui/main_form.h"
#include "shell/ui/win_button_form.h"
#include "shell/ui/main_form_parts.h"
#include "shell/ui/reg_window_placement.h"

void CreateWinButtonForm(TMainForm* mainForm) {
  auto* bar = new TWinButtonForm(mainForm);
  TMainFormParts::State(mainForm).WinButtonForm = bar;
  mainForm->addDockWidget(Qt::TopDockWidgetArea, bar);
  bar->hide();
  QAction* toggle = mainForm->Item("M_WinButtons");
  QObject::connect(toggle, &QAction::triggered, bar, [bar](bool on) {
    bar->setVisible(on);
    if (on) bar->RebuildButtons();
  });
  QObject::connect(bar, &QDockWidget::visibilityChanged, toggle,
                   [bar, toggle](bool) { toggle->setChecked(!bar->isHidden()); });
  QObject::connect(mainForm->Item("M_AllWindowsToCenter"), &QAction::triggered, mainForm,
                   [mainForm] { mainForm->M_AllWindowsToCenterClick(); });
  mainForm->LoadWinButtonPlacement();
  // The bars' places are written with the settings when the main window
  // closes (FormClose); "Exit" ends the program without them.
}

void TMainForm::LoadWinButtonPlacement() {
  if (!WinButtonForm) return;
  TAppIniFile ini;
  if (!ini.Open(false)) return;
  WinButtonForm->LoadSettings(ini);
  ini.Close(false);
  WinButtonForm->RestorePlacement();
  if (QAction* toggle = Item("M_WinButtons")) toggle->setChecked(!WinButtonForm->isHidden());
}

void TMainForm::M_AllWindowsToCenterClick() {
  if (ControlBar1 && GeneralToolbar && RunToolbar) {
    ControlBar1->PlaceBar(GeneralToolbar, 11, 2);
    ControlBar1->PlaceBar(RunToolbar, 11, 33);
    ControlBar1->FitHeight();
  }
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen) return;
  const QRect area = screen->geometry();
  if (isMaximized() || isMinimized() || isFullScreen()) showNormal();
  setGeometry(area.left(), area.top(), area.width(), height());
  // The other windows are centred as they are shown: a maximised one stays
  // maximised.
  for (const TWinRegEntry& entry : Windows.Entries()) CenterRegWindowAsShown(entry);
}
