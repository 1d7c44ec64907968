// What the scheme windows forward to the main window: the run controls and
// mode switches with the permission options, clicks on the main menu's
// items, the main window's activation and its menu for a window whose main
// window is hidden, help, and the settings of the windows' own commands.

#include "shell/ui/main_form_sys_win_host.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QWidget>

#include <memory>
#include <string>

#include "editor/sys_win_shell_host.h"
#include "foundation/help_topics.h"
#include "foundation/shell_services.h"
#include "foundation/ui/window_activation.h"
#include "shell/program_options.h"
#include "shell/program_settings.h"
#include "shell/ui/main_form.h"
#include "shell/ui/main_form_scheme.h"

namespace {

class TMainSysWinShellHost : public TSysWinShellHost {
 public:
  explicit TMainSysWinShellHost(TMainForm* form) : form_(form) {}
  bool RunControlAllowed() override { return ProgramOptions.RunInterface; }
  bool EditModeAllowed() override { return ProgramOptions.EnableEdit; }
  bool CalcModeAllowed() override { return ProgramOptions.EnableCalc; }
  bool CalcMenuAllowed() override { return ProgramOptions.EnableStart; }
  void EnterEditMode(bool ask) override { form_->Scheme().Modes.EnterEditMode(ask); }
  void EnterCalcMode() override { form_->Scheme().Modes.EnterCalcModeChecked(); }
  void StartClick() override {
    if (ProgramOptions.RunInterface) form_->StartCalcCommand(true, true);
  }
  void StopClick() override {
    if (ProgramOptions.RunInterface) form_->StopCalc();
  }
  bool ClickMainMenuItem(const char* name) override {
    QAction* item = form_->Item(name);
    if (!item || !item->isEnabled()) return false;
    item->trigger();
    return true;
  }
  void BringMainWindowToFront() override { RestoreOrActivateWindow(form_); }
  void PopupMainMenuCopy(const QPoint& screenPoint, QMenu* windowMenu) override {
    auto* copy = new QMenu(form_);
    copy->setAttribute(Qt::WA_DeleteOnClose);
    if (form_->MainMenu1)
      for (QAction* item : form_->MainMenu1->actions()) copy->addAction(item);
    if (windowMenu) copy->addAction(windowMenu->menuAction());
    copy->popup(screenPoint);
  }
  void SubWindowActivated(TSysWinForm* window) override {
    form_->RegWinActivated(reinterpret_cast<uintptr_t>(window));
  }
  void MinimizeApplicationFromRoot() override {
    for (QWidget* window : QApplication::topLevelWidgets())
      if (window->isVisible() && !window->isMinimized()) window->showMinimized();
  }
  bool HelpFileExists() override { return HelpTopicAvailable != 0; }
  void OpenHelpTopic(const std::string& topic) override {
    ::OpenHelpTopic(HelpTopicFile.GetUnicode(), topic, 0);
  }
  bool BlockModelHintsInEditMode() override { return ProgramSettings.BlockModelHintsInEditMode; }
  int32_t ScrollDragBitmapBorder() override { return ProgramSettings.ScrollDragBitmapBorder; }
  bool ScrollDragAutoUpdate() override { return ProgramSettings.ScrollDragAutoUpdate; }

 private:
  TMainForm* form_;
};

std::unique_ptr<TMainSysWinShellHost> gMainSysWinShellHost;

}  // namespace

void InstallMainSysWinShellHost(TMainForm* form) {
  gMainSysWinShellHost = std::make_unique<TMainSysWinShellHost>(form);
  InstallSysWinShellHost(gMainSysWinShellHost.get());
}

void UninstallMainSysWinShellHost() {
  if (&SysWinShellHost() == gMainSysWinShellHost.get()) InstallSysWinShellHost(nullptr);
  gMainSysWinShellHost.reset();
}
