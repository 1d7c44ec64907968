// Showing and hiding the main window, restoring the program's windows,
// bringing the program to the front, the window-check timer and the watch
// on a controlling program's process.
#include <QApplication>
#include <QKeySequence>
#include <QScreen>
#include <QShortcut>
#include <QTimer>

#include "editor/ui/sys_win_form.h"
#include "platform/process_watch.h"
#include "scheme/macro_block.h"
#include "shell/program_globals.h"
#include "shell/program_options.h"
#include "shell/start_parameters.h"
#include "shell/ui/main_form.h"

namespace {

// Whether any window of the program is on the screen.
bool AnyProgramWindowVisible() {
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (widget->isVisible() && !widget->isMinimized()) return true;
  return false;
}

void ShowHiddenSubsystemWindow(TMacroBlock*, TSysWinForm* window, void*) {
  if (window && !window->isVisible()) window->show();
}

}  // namespace

void TMainForm::SetMainWindowVisible(bool show) {
  if (SilentMode) show = false;
  StartParameters.ShowMainWindow = show;
  if (show) {
    setVisible(true);
    setEnabled(true);
  } else {
    // The scheme stays reachable through its own window.
    if (SchemeRoot && !SchemeRoot->Window && !UnattendedMode) SchemeRoot->ShowWindow();
    setVisible(false);
    setEnabled(false);
  }
  UpdateMenuVisibility();
}

void TMainForm::ApplicationEvents1Restore() {
  if (!isVisible()) {
    if (!SchemeRoot) {
      if (!StartParameters.ServerMode) SetMainWindowVisible(true);
      return;
    }
    if (!SchemeRoot->Window) SchemeRoot->ShowWindow();
    if (!SchemeRoot->Window) return;
  }
  if (PreviousWindowIndex >= 0 && PreviousWindowIndex < Windows.Count()) {
    ActivateRegWindow(PreviousWindowIndex);
  } else if (isVisible()) {
    show();
  }
}

void TMainForm::StartWindowCheckTimer() {
  if (DelayTimer || ProgramOptions.WindowCheckTimer == 0) return;
  DelayTimer = new QTimer(this);
  DelayTimer->setObjectName(QStringLiteral("DelayTimer"));
  DelayTimer->setInterval(ProgramOptions.WindowCheckTimer);
  connect(DelayTimer, &QTimer::timeout, this, [this] { WindowCheckTimerTick(); });
  DelayTimer->start();
}

void TMainForm::EnableWindowCheckTimer(bool enable) {
  if (!DelayTimer) return;
  if (enable)
    DelayTimer->start();
  else
    DelayTimer->stop();
}

void TMainForm::WindowCheckTimerTick() {
  if (ProgramClosing) {
    EnableWindowCheckTimer(false);
    return;
  }
  // Something (a model, say) took every window of the program off the
  // screen while a scheme is loaded: they come back.
  if (SchemeRoot && !AnyProgramWindowVisible()) RestoreProgramWindows();
}

void TMainForm::RestoreProgramWindows() {
  if (UnattendedMode) return;
  if (StartParameters.ShowMainWindow) {
    setVisible(true);
    setEnabled(true);
  }
  if (SchemeRoot) SchemeRoot->ForEachWindow(&ShowHiddenSubsystemWindow, nullptr);
  RestoreWithoutAnimation();
  ActivateRegWindow(CurrentWindowIndex());
}

void TMainForm::RestoreWithoutAnimation() {
  // Window managers here animate as they choose; the window is brought
  // back from the task bar without a minimise step.
  PreviousWindowIndex = CurrentWindowIndex();
  if (isVisible() && isMinimized()) showNormal();
  ApplicationEvents1Restore();
}

void TMainForm::BringAppToFront(int32_t mode) {
  if (mode < 0) mode = ProgramOptions.BringToFrontMode;
  auto forceForeground = [this] {
    // Window managers may refuse to hand the focus over: best effort.
    if (isVisible() && isMinimized()) showNormal();
    QWidget* target = QApplication::activeModalWidget();
    if (!target) target = isVisible() ? this : QApplication::activeWindow();
    if (!target) return;
    target->raise();
    target->activateWindow();
  };
  switch (mode) {
    case 0:
      RestoreWithoutAnimation();
      break;
    case 1:
      if (isVisible()) raise();
      break;
    case 2:
      forceForeground();
      break;
    case 3:
      forceForeground();
      if (isVisible()) raise();
      break;
    default:
      break;
  }
}

void TMainForm::HideForUnattendedRun() {
  if (!ControllerAttached || !UnattendedMode) return;
  if (isVisible()) SetMainWindowVisible(false);
}

void TMainForm::StartControllerWatch(int64_t pid) {
  if (!ControllerProcess) ControllerProcess = std::make_unique<TProcessWatch>();
  if (!ControllerProcess->Watch(pid)) return;
  if (!ControllerWatchTimer) {
    ControllerWatchTimer = new QTimer(this);
    ControllerWatchTimer->setObjectName(QStringLiteral("ControllerWatchTimer"));
    ControllerWatchTimer->setInterval(10000);
    connect(ControllerWatchTimer, &QTimer::timeout, this, [this] { ControllerWatchTick(); });
  }
  ControllerWatchTimer->start();
}

void TMainForm::ControllerWatchTick() {
  if (SessionMode) return;
  if (ControllerAttached && ControllerWatchTimer && ControllerProcess &&
      ControllerProcess->Watching()) {
    if (ProgramClosing) {
      ControllerWatchTimer->stop();
    } else if (ControllerProcess->Ended()) {
      EndEventLoop();
    }
    return;
  }
  if (!ControllerAttached && ControllerWatchTimer) {
    ControllerWatchTimer->deleteLater();
    ControllerWatchTimer = nullptr;
    ControllerProcess.reset();
  }
}

bool TMainForm::MoveToPrimaryScreen() {
  if (!isVisible()) return false;
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen) return false;
  if (isMaximized()) showNormal();
  const QRect area = screen->geometry();
  setGeometry(area.left(), area.top(), area.width(), height());
  return true;
}

void TMainForm::SetUpWindowShortcuts() {
  auto* home = new QShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Home), this);
  home->setObjectName(QStringLiteral("PrimaryScreenShortcut"));
  connect(home, &QShortcut::activated, this, [this] { MoveToPrimaryScreen(); });
}
