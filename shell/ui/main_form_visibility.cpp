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
#include "shell/ui/main_form_visibility.h"

#include <QMenu>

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
          form_->Visibility().ApplicationEvents1Restore();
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

void TMainFormVisibility::SetMainWindowVisible(bool show) {
  if (SilentMode) show = false;
  StartParameters.ShowMainWindow = show;
  if (show) {
    form_.setVisible(true);
    form_.setEnabled(true);
  } else {
    // The scheme stays reachable through its own window.
    if (form_.SchemeRoot && !form_.SchemeRoot->Window && !UnattendedMode)
      form_.SchemeRoot->ShowWindow();
    form_.setVisible(false);
    DisableHiddenMainWindow();
  }
  form_.UpdateMenuVisibility();
}

void TMainFormVisibility::DisableHiddenMainWindow() {
  form_.setEnabled(false);
  // Disabling a window disables the windows it owns too; a window of its
  // own can be enabled again whatever its owner's state. Its menus are the
  // hidden window's.
  for (QObject* child : form_.children()) {
    auto* window = qobject_cast<QWidget*>(child);
    if (window && window->isWindow() && !qobject_cast<QMenu*>(window)) window->setEnabled(true);
  }
}

void TMainFormVisibility::ApplicationEvents1Restore() {
  if (!form_.isVisible()) {
    if (!form_.SchemeRoot) {
      if (!StartParameters.ServerMode) SetMainWindowVisible(true);
      return;
    }
    if (!form_.SchemeRoot->Window) form_.SchemeRoot->ShowWindow();
    if (!form_.SchemeRoot->Window) return;
  }
  if (form_.PreviousWindowIndex >= 0 && form_.PreviousWindowIndex < form_.Windows.Count()) {
    form_.windowCommands_.ActivateRegWindow(form_.PreviousWindowIndex);
  } else if (form_.isVisible()) {
    form_.show();
  }
}

void TMainFormVisibility::StartWindowCheckTimer() {
  if (form_.DelayTimer || ProgramOptions.WindowCheckTimer == 0) return;
  form_.DelayTimer = new QTimer(&form_);
  form_.DelayTimer->setObjectName(QStringLiteral("DelayTimer"));
  form_.DelayTimer->setInterval(ProgramOptions.WindowCheckTimer);
  QObject::connect(form_.DelayTimer, &QTimer::timeout, &form_, [this] { WindowCheckTimerTick(); });
  form_.DelayTimer->start();
}

void TMainFormVisibility::EnableWindowCheckTimer(bool enable) {
  if (!form_.DelayTimer) return;
  if (enable)
    form_.DelayTimer->start();
  else
    form_.DelayTimer->stop();
}

void TMainFormVisibility::WindowCheckTimerTick() {
  if (ProgramClosing) {
    EnableWindowCheckTimer(false);
    return;
  }
  // Something (a model, say) took every window of the program off the
  // screen while a scheme is loaded: they come back.
  if (form_.SchemeRoot && !AnyProgramWindowVisible()) RestoreProgramWindows();
}

void TMainFormVisibility::RestoreProgramWindows() {
  if (UnattendedMode) return;
  if (StartParameters.ShowMainWindow) {
    form_.setVisible(true);
    form_.setEnabled(true);
  }
  ShowSubsystemWindowsTree(form_.SchemeRoot);
  RestoreWithoutAnimation();
  form_.windowCommands_.ActivateRegWindow(form_.CurrentWindowIndex());
}

void TMainFormVisibility::RestoreWithoutAnimation() {
  // Window managers here animate as they choose; the window is brought
  // back from the task bar without a minimise step.
  form_.PreviousWindowIndex = form_.CurrentWindowIndex();
  if (form_.isVisible() && form_.isMinimized()) form_.showNormal();
  ApplicationEvents1Restore();
}

void TMainFormVisibility::ForceForeground() {
  // Window managers may refuse to hand the focus over: best effort.
  if (form_.isVisible() && form_.isMinimized()) form_.showNormal();
  QWidget* target = QApplication::activeModalWidget();
  if (!target) target = form_.isVisible() ? &form_ : QApplication::activeWindow();
  if (!target) return;
  target->raise();
  target->activateWindow();
}

void TMainFormVisibility::BringAppToFront(int32_t mode) {
  if (mode < 0) mode = ProgramOptions.BringToFrontMode;
  switch (mode) {
    case 0:
      RestoreWithoutAnimation();
      break;
    case 1:
      if (form_.isVisible()) form_.raise();
      break;
    case 2:
      BringApplicationToFront();
      break;
    case 3:
      BringApplicationToFront();
      if (form_.isVisible()) form_.raise();
      break;
    default:
      break;
  }
}

void TMainFormVisibility::HideForUnattendedRun() {
  if (!ControllerAttached || !UnattendedMode) return;
  if (form_.isVisible()) SetMainWindowVisible(false);
}

void TMainFormVisibility::StartControllerWatch(int64_t pid) {
  if (!form_.ControllerProcess) form_.ControllerProcess = std::make_unique<TProcessWatch>();
  if (!form_.ControllerProcess->Watch(pid)) return;
  if (!form_.ControllerWatchTimer) {
    form_.ControllerWatchTimer = new QTimer(&form_);
    form_.ControllerWatchTimer->setObjectName(QStringLiteral("ControllerWatchTimer"));
    form_.ControllerWatchTimer->setInterval(10000);
    QObject::connect(form_.ControllerWatchTimer, &QTimer::timeout, &form_,
                     [this] { ControllerWatchTick(); });
  }
  form_.ControllerWatchTimer->start();
}

void TMainFormVisibility::ControllerWatchTick() {
  if (SessionMode) return;
  if (ControllerAttached && form_.ControllerWatchTimer && form_.ControllerProcess &&
      form_.ControllerProcess->Watching()) {
    if (ProgramClosing) {
      form_.ControllerWatchTimer->stop();
    } else if (form_.ControllerProcess->Ended()) {
      ControllerLink.ControllerGone = true;
      form_.Closing().EndEventLoop();
    }
    return;
  }
  if (!ControllerAttached && form_.ControllerWatchTimer) {
    form_.ControllerWatchTimer->deleteLater();
    form_.ControllerWatchTimer = nullptr;
    form_.ControllerProcess.reset();
  }
}

bool TMainFormVisibility::MoveToPrimaryScreen() {
  if (!form_.isVisible()) return false;
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen) return false;
  // The window's frame goes to the corner and spans the screen's width.
  auto place = [this, screen] {
    const QRect area = screen->geometry();
    const int frameWidth = form_.frameGeometry().width() - form_.width();
    form_.move(area.topLeft());
    form_.resize(std::max(area.width() - frameWidth, form_.minimumWidth()), form_.height());
  };
  if (form_.isMaximized()) {
    // The window system brings the normal place back after this call: that
    // change goes through first, so that the placement below comes last.
    form_.showNormal();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  }
  place();
  return true;
}

void TMainFormVisibility::FormShortCut(int32_t key, int32_t shiftState, bool& handled) {
  const int32_t modifiers = shiftState & (kMaskShift | kMaskAlt | kMaskCtrl);
  if (key == kMainFormKeyHome && modifiers == (kMaskShift | kMaskCtrl)) {
    // Brings back a main window left on a monitor that is gone.
    if (MoveToPrimaryScreen()) handled = true;
    return;
  }
  if (key != kMainFormKeyF1 || modifiers != 0 || !form_.HelpAvailable) return;
  if (form_.BlockPanel) {
    const QString selected = form_.BlockPanel->FirstPressedObjectPath();
    if (!selected.isEmpty() && ShowObjectHelp(selected, false)) {
      handled = true;
      return;
    }
  }
  OpenHelpTopic(HelpTopicFile.GetUnicode(), HelpTopicKey(form_.objectName()), kOpenDocShowMessages);
  handled = true;
}

void TMainFormVisibility::SetUpWindowShortcuts() {
  qApp->installEventFilter(new TMainFormWindowWatch(&form_));
}
