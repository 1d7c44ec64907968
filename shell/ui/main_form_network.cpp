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

void TMainForm::CreateNetworkWindow() {
  SetNetworkSettings(NetworkSettingsFrom(ProgramSettings));
  LoadNetTexts();
  NetManager = std::make_unique<TNetManager>();
  NetManagerForm = std::make_unique<TNetManagerForm>(NetManager.get(), this);
  TNetWindowPlacement placement;
  placement.Left = ProgramSettings.WinLeft;
  placement.Top = ProgramSettings.WinTop;
  placement.Width = ProgramSettings.WinWidth;
  placement.Height = ProgramSettings.WinHeight;
  placement.State = ProgramSettings.WinMax;
  NetManagerForm->SetPlacement(placement);
  NetManagerForm->OpenSetup = [this] { serviceCommands_.ExecuteSetupDialog(false, true); };
  NetManagerForm->HelpAvailable = [] { return HelpTopicAvailable != 0; };
  NetManagerForm->OpenHelp = [](const char* topic) {
    OpenHelpTopic(HelpTopicFile.GetUnicode(), topic, kOpenDocShowMessages);
  };
  NetManagerForm->EndProgram = [this] { close(); };
  NetManagerForm->MainCaption = [this] { return BaseCaption; };
  // A host installed before (tests install their own) stays.
  if (typeid(SessionAndServerHost()) == typeid(TSessionAndServerHost))
    InstallSessionAndServerHost(&gMainServerHost);
  TSchemeLockHold hold(30);
  NetworkConnList().SetWindow(NetManager.get());
}

void TMainForm::ShowNetworkWindow() {
  if (NetManagerForm) NetManagerForm->ShowWindow();
}

void TMainForm::ApplyNetworkSettings() {
  SetNetworkSettings(NetworkSettingsFrom(ProgramSettings));
  if (NetManager) NetManager->SettingsChanged();
}

void TMainForm::CloseNetworkWindow(TAppIniFile& ini) {
  if (!NetManagerForm) return;
  NetManagerForm->SaveSettings(ini);
  NetManager->StopUdp();
}

void TMainForm::DestroyNetworkWindow() {
  if (&SessionAndServerHost() == &gMainServerHost) InstallSessionAndServerHost(nullptr);
  {
    TSchemeLockHold hold(30);
    if (NetworkConnList().GetWindow() == NetManager.get()) NetworkConnList().SetWindow(nullptr);
  }
  NetManagerForm.reset();
  NetManager.reset();
}
