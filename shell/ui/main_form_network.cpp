// The network connections window: made at start with the settings read,
// the list's notices go to it for the whole run, the settings dialog and
// the window's own buttons reach the program, and closing keeps its
// placement and stops its UDP tab.

#include <typeinfo>

#include "execution/scheme_lock.h"
#include "foundation/app_ini_file.h"
#include "foundation/document_opening.h"
#include "foundation/help_topics.h"
#include "foundation/shell_services.h"
#include "network/net_manager.h"
#include "network/net_texts.h"
#include "network/network_conn_list.h"
#include "network/network_settings.h"
#include "network/ui/net_manager_form.h"
#include "shell/program_settings.h"
#include "shell/session_and_server_host.h"
#include "shell/ui/main_form.h"
#include "shell/ui/main_form_network.h"
#include "shell/ui/main_form_session.h"

namespace {

// "/server": the network window's server on the port, the window standing
// for the program; closing it ends the program.
class TMainServerHost : public TSessionAndServerHost {
 public:
  bool StartServer(int32_t port) override {
    if (!MainForm || !MainForm->State().NetManager) return false;
    return MainForm->State().NetManager->StartServerMode(port);
  }
  bool ReadSessionFile(QString* sessionName, QString* failure) override {
    return MainForm && ReadMainFormSessionFile(MainForm, sessionName, failure);
  }
  bool StartSessionWatcher(QString* failure) override { return StartMainFormSessionWatch(failure); }
  void StopSessionWatcher() override { StopMainFormSessionWatch(); }
};

TMainServerHost gMainServerHost;

}  // namespace

void TMainFormNetworkWindow::CreateNetworkWindow() {
  SetNetworkSettings(NetworkSettingsFrom(ProgramSettings));
  LoadNetTexts();
  form_.NetManager = std::make_unique<TNetManager>();
  // A window of its own, not the main window's: as a server the program has
  // no other window, and the hidden main window is disabled then.
  form_.NetManagerForm = std::make_unique<TNetManagerForm>(form_.NetManager.get());
  TNetWindowPlacement placement;
  placement.Left = ProgramSettings.WinLeft;
  placement.Top = ProgramSettings.WinTop;
  placement.Width = ProgramSettings.WinWidth;
  placement.Height = ProgramSettings.WinHeight;
  placement.State = ProgramSettings.WinMax;
  form_.NetManagerForm->SetPlacement(placement);
  form_.NetManagerForm->OpenSetup = [this] {
    form_.serviceCommands_.ExecuteSetupDialog(false, true);
  };
  form_.NetManagerForm->HelpAvailable = [] { return HelpTopicAvailable != 0; };
  form_.NetManagerForm->OpenHelp = [](const char* topic) {
    OpenHelpTopic(HelpTopicFile.GetUnicode(), topic, kOpenDocShowMessages);
  };
  form_.NetManagerForm->EndProgram = [this] { form_.close(); };
  form_.NetManagerForm->MainCaption = [this] { return form_.BaseCaption; };
  // A host installed before (tests install their own) stays.
  if (typeid(SessionAndServerHost()) == typeid(TSessionAndServerHost))
    InstallSessionAndServerHost(&gMainServerHost);
  TSchemeLockHold hold(33);
  NetworkConnList().SetWindow(form_.NetManager.get());
}

void TMainFormNetworkWindow::ShowNetworkWindow() {
  if (form_.NetManagerForm) form_.NetManagerForm->ShowWindow();
}

void TMainFormNetworkWindow::ApplyNetworkSettings() {
  SetNetworkSettings(NetworkSettingsFrom(ProgramSettings));
  if (form_.NetManager) form_.NetManager->SettingsChanged();
}

void TMainFormNetworkWindow::CloseNetworkWindow(TAppIniFile& ini) {
  if (!form_.NetManagerForm) return;
  form_.NetManagerForm->SaveSettings(ini);
  form_.NetManager->StopUdp();
}

void TMainFormNetworkWindow::DestroyNetworkWindow() {
  if (&SessionAndServerHost() == &gMainServerHost) InstallSessionAndServerHost(nullptr);
  {
    TSchemeLockHold hold(33);
    if (NetworkConnList().GetWindow() == form_.NetManager.get())
      NetworkConnList().SetWindow(nullptr);
  }
  form_.NetManagerForm.reset();
  form_.NetManager.reset();
}
