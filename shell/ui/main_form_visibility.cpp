// Showing and hiding the main window, restoring the program's windows,
// bringing the program to the front, the window-check timer and the watch
// on a controlling program's process.
#include <QApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QTimer>
#include <QWindowStateChangeEvent>

#include <algorithm>

#include "editor/ui/sys_win_form.h"
#include "foundation/document_opening.h"
#include "foundation/help_topics.h"
#include "foundation/key_state.h"
#include "foundation/program_start.h"
#include "foundation/shell_services.h"
#include "library/object_description.h"
#include "library/ui/block_panel_form.h"
#include "platform/process_watch.h"
#include "platform/virtual_keys.h"
#include "scheme/macro_block.h"
#include "shell/program_globals.h"
#include "shell/program_options.h"
#include "shell/start_parameters.h"
#include "shell/ui/main_form.h"

namespace {

// The keys' virtual-key codes.
constexpr int32_t kMainFormKeyHome = 0x24;
constexpr int32_t kMainFormKeyF1 = 0x70;

// Whether any window of the program is on the screen.
bool AnyProgramWindowVisible() {
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (widget->isVisible() && !widget->isMinimized()) return true;
  return false;
}

void ShowHiddenSubsystemWindow(TMacroBlock*, TSysWinForm* window, void*) {
  if (window && !window->isVisible()) window->show();
}

// Every subsystem window of the tree that exists and is hidden is shown:
// the root's first, then down each child subsystem in order.
void ShowSubsystemWindowsTree(TMacroBlock* root) {
  if (root) root->ForEachWindow(&ShowHiddenSubsystemWindow, nullptr);
}

// Application-wide events the main window answers: the program comes back
// from the task bar when one of its windows leaves the minimised state (the
// main window then restores the rest, after the state change has been
// delivered and once per burst of them); and the main window's own keys,
// whichever of its controls holds the focus.
class TMainFormWindowWatch : public QObject {
 public:
  explicit TMainFormWindowWatch(TMainForm* form) : QObject(form), form_(form) {}
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (!watched->isWidgetType()) return false;
    auto* widget = static_cast<QWidget*>(watched);
    if (event->type() == QEvent::WindowStateChange) {
      const auto* change = static_cast<QWindowStateChangeEvent*>(event);
      if (widget->isWindow() && (change->oldState() & Qt::WindowMinimized) &&
          !widget->isMinimized() && !restorePending_) {
        restorePending_ = true;
        QTimer::singleShot(0, this, [this] {
          restorePending_ = false;
          form_->ApplicationEvents1Restore();
        });
      }
      return false;
    }
    if (event->type() != QEvent::KeyPress || widget->window() != form_) return false;
    // A key travels up the widgets that pass it on: it is looked at once,
    // where it was first delivered.
    QWidget* focus = QApplication::focusWidget();
    if (focus ? widget != focus : widget != form_) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    const int32_t virtualKey = QtKeyToVirtualKey(static_cast<Qt::Key>(key->key()));
    if (virtualKey != kMainFormKeyF1 && virtualKey != kMainFormKeyHome) return false;
    bool handled = false;
    form_->FormShortCut(virtualKey, QtStateToMask(key->modifiers(), Qt::NoButton), handled);
    return handled;
  }

 private:
  TMainForm* form_;
  bool restorePending_ = false;
};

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
    windowCommands_.ActivateRegWindow(PreviousWindowIndex);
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
  ShowSubsystemWindowsTree(SchemeRoot);
  RestoreWithoutAnimation();
  windowCommands_.ActivateRegWindow(CurrentWindowIndex());
}

void TMainForm::RestoreWithoutAnimation() {
  // Window managers here animate as they choose; the window is brought
  // back from the task bar without a minimise step.
  PreviousWindowIndex = CurrentWindowIndex();
  if (isVisible() && isMinimized()) showNormal();
  ApplicationEvents1Restore();
}

void TMainForm::ForceForeground() {
  // Window managers may refuse to hand the focus over: best effort.
  if (isVisible() && isMinimized()) showNormal();
  QWidget* target = QApplication::activeModalWidget();
  if (!target) target = isVisible() ? this : QApplication::activeWindow();
  if (!target) return;
  target->raise();
  target->activateWindow();
}

void TMainForm::BringAppToFront(int32_t mode) {
  if (mode < 0) mode = ProgramOptions.BringToFrontMode;
  switch (mode) {
    case 0:
      RestoreWithoutAnimation();
      break;
    case 1:
      if (isVisible()) raise();
      break;
    case 2:
      BringApplicationToFront();
      break;
    case 3:
      BringApplicationToFront();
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
      ControllerLink.ControllerGone = true;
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
  // The window's frame goes to the corner and spans the screen's width.
  auto place = [this, screen] {
    const QRect area = screen->geometry();
    const int frameWidth = frameGeometry().width() - width();
    move(area.topLeft());
    resize(std::max(area.width() - frameWidth, minimumWidth()), height());
  };
  if (isMaximized()) {
    // The window system brings the normal place back after this call: that
    // change goes through first, so that the placement below comes last.
    showNormal();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  }
  place();
  return true;
}

void TMainForm::FormShortCut(int32_t key, int32_t shiftState, bool& handled) {
  const int32_t modifiers = shiftState & (kMaskShift | kMaskAlt | kMaskCtrl);
  if (key == kMainFormKeyHome && modifiers == (kMaskShift | kMaskCtrl)) {
    // Brings back a main window left on a monitor that is gone.
    if (MoveToPrimaryScreen()) handled = true;
    return;
  }
  if (key != kMainFormKeyF1 || modifiers != 0 || !HelpAvailable) return;
  if (BlockPanel) {
    const QString selected = BlockPanel->FirstPressedObjectPath();
    if (!selected.isEmpty() && ShowObjectHelp(selected, false)) {
      handled = true;
      return;
    }
  }
  OpenHelpTopic(HelpTopicFile.GetUnicode(), HelpTopicKey(objectName()), kOpenDocShowMessages);
  handled = true;
}

void TMainForm::SetUpWindowShortcuts() {
  qApp->installEventFilter(new TMainFormWindowWatch(this));
}
