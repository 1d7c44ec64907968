// The main window's share of the running-copies control, the running flag
// and the service window.
#include <QCoreApplication>
#include <QPointer>
#include <QTimer>

#include <cstdio>
#include <functional>

#include "execution/run_control_host.h"
#include "foundation/message_services.h"
#include "foundation/shell_services.h"
#include "platform/user_runtime_folder.h"
#include "shell/instance_control_copies.h"
#include "shell/program_globals.h"
#include "shell/program_settings.h"
#include "shell/running_copies_program.h"
#include "shell/service_command_window.h"
#include "shell/start_parameters.h"
#include "shell/ui/main_form.h"

namespace {

// The control's questions, answered by the main window through the
// functions the window hands it (some of them reach its private commands).
class TMainFormCopyHost : public TInstanceControlHost {
 public:
  TMainForm* Form = nullptr;
  std::function<void()> EnterCalc;
  std::function<void()> StartRun;
  std::function<bool()> Running;

  ~TMainFormCopyHost() override { DetachRunningCopiesHost(this); }
  bool ReuseAllowed() override { return StartParameters.ReuseRunningCopy; }
  bool SchemeLoaded() override { return Form->State().SchemeRoot != nullptr; }
  bool SchemeModified() override { return Form->IsModified(); }
  bool CalcRunning() override { return Running(); }
  bool LoadScheme(const QString& path) override {
    return Form->FileCommands().OpenSchemeFile(path);
  }
  void EnterCalcMode() override { EnterCalc(); }
  void StartCalc() override { StartRun(); }
  void BringToFront() override { Form->Visibility().BringAppToFront(-1); }
  void AfterAnswer(std::function<void()> work) override {
    QTimer::singleShot(0, Form, std::move(work));
  }
};

}  // namespace

void TMainForm::SetUpRunningCopies() {
  visibility_.SetUpWindowShortcuts();
  auto host = std::make_unique<TMainFormCopyHost>();
  host->Form = this;
  host->EnterCalc = [this] { calcCommands_.EnterCalcMode(); };
  host->StartRun = [this] { calcCommands_.StartCalcCommand(true, true); };
  host->Running = [this] { return CalcRunning(); };
  StartRunningCopies(host.get(), ProgramSettings.ReuseApp, StartParameters.ReuseRunningCopy);
  InstanceControlHost = std::move(host);
  ServiceWindow = std::make_unique<TServiceCommandWindow>(
      QCoreApplication::applicationFilePath(), [this] { serviceCommands_.ServiceCloseRequest(); });
  ServiceWindow->Create();
  // Without a run-time folder of this user's no other program can reach
  // this one (remote control, the running copies, a close request): said,
  // not left to be found out. A controlled start is told by its channel.
  QString problem;
  if (!ControllerAttached && UserRuntimeFolder(&problem).isEmpty()) {
    std::fprintf(stderr, "ZPX: remote control cannot be taken up: %s\n", problem.toLocal8Bit().constData());
    std::fflush(stderr);
    if (!UnattendedRun && !SilentMode)
      QTimer::singleShot(0, this, [problem] {
        const std::string text = problem.toStdString();
        const char* list[] = {"%s", text.c_str(), nullptr};
        MessageByKey(48, "NoRemoteControlMsg", u"Удалённое управление программой недоступно:\n%s", list);
      });
  }
}

