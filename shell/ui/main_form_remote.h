/*
 * Carries out a controlling program's commands on the main window. The command table turns each
 * command into calls of the host, which passes them to the form, its scheme document, the
 * calculation or the global program options. The document works from its own copy of the options,
 * so the host refreshes that copy before loading and saving and after changing a setting. Changes
 * of permission also move the program out of a mode that is no longer allowed, and the menus and
 * controls are updated last.
 */
#pragma once
// The main window's side of remote control: the host the commands of a
// controlling program run against (the window's scheme, modes, options and
// windows) and the command table over the program's link.

#include <QApplication>

#include <string>

#include "execution/calc_loop.h"
#include "execution/run_control_host.h"
#include "foundation/shell_services.h"
#include "interface_texts/message_boxes.h"
#include "interface_texts/modal_windows.h"
#include "remote/remote_command_host.h"
#include "remote/remote_commands.h"
#include "remote/remote_link.h"
#include "shell/controller_link_end.h"
#include "shell/program_globals.h"
#include "shell/program_options.h"
#include "shell/start_parameters.h"
#include "shell/ui/main_form.h"
#include "shell/ui/main_form_scheme.h"
#include "scheme/macro_block.h"
#include "shell/ui/text_message_form.h"

class TMainFormRemoteHost : public TRemoteCommandHost {
 public:
  explicit TMainFormRemoteHost(TMainForm* form) : form_(form) {}

  void ShowBadCommand(int32_t code) override {
    const std::string number = std::to_string(code);
    // Pairs of placeholder and value, closed by a null pointer; the number's string has to live
    // until the call returns.
    const char* values[] = {"%d", number.c_str(), nullptr};
    MessageBoxByKeyFmt(48, "BadRemoteCallParam", u"Неизвестный параметр дистанционного вызова: %d",
                       values);
  }
  void ReportLinkError(const std::string& reason) override { EndForControllerLinkError(reason); }

  TMacroBlock* Root() override { return form_->SchemeRoot; }
  bool Modified() override { return form_->IsModified(); }
  void SetModified(bool modified) override {
    form_->SetModified(modified);
    form_->UpdateControls();
  }
  // Saves when the window's closing rules call for a silent save and editing is allowed; otherwise
  // the changes stay unsaved.
  void SaveIfSilent() override {
    Scheme().ReadOptions();
    if (form_->Closing().SilentSaveDue() && ProgramOptions.EnableEdit)
      Scheme().Document.AskSaveScheme();
  }
  bool LoadFile(const QString& fileName) override {
    Scheme().ReadOptions();
    return Scheme().Document.LoadFile(fileName, false);
  }
  bool LoadFromMemory(const QByteArray& text) override {
    Scheme().ReadOptions();
    return Scheme().Document.LoadFromMemory(text);
  }
  bool LoadWith(const std::function<bool(TMacroBlock*)>& reader) override {
    Scheme().ReadOptions();
    return Scheme().Document.LoadWith(reader);
  }
  bool SaveAs(const QString& fileName) override {
    Scheme().ReadOptions();
    return Scheme().Document.SaveAs(false, fileName, false);
  }
  // An untitled scheme has an internal file name of its own, which is kept from the controller: it
  // gets an empty string.
  QString FileName() override {
    return Scheme().Document.Untitled() ? QString() : Scheme().Document.FileName();
  }
  bool LoadedFromMemory() override { return Scheme().Document.Untitled(); }
  bool SchemeText(QByteArray& out) override { return Scheme().Document.SaveToBytes(out); }

  void StartCalc() override { form_->StartCalc(); }
  void StopCalc() override { form_->CalcCommands().StopCalc(); }
  void EnterEditMode() override { form_->CalcCommands().EnterEditMode(); }
  void EnterCalcMode() override { form_->CalcCommands().EnterCalcMode(); }
  // A running calculation is not reset under its own feet: the reset is left as the pending action
  // and a stop is asked for. The action is set before the stop, so that the stop already finds it.
  void ResetCalc() override {
    if (CalcIsRunning()) {
      RunControlHost()->PendingAction = rpaReset;
      StopCalculation();
    } else {
      form_->CalcCommands().ResetCalc();
    }
  }
  // 0 is the editing mode, 1 the calculation mode at rest, 2 a calculation that is running.
  int32_t CalcState() override {
    if (!Scheme().Modes.CalcModeOn) return 0;
    return CalcIsRunning() ? 2 : 1;
  }
  void Quit() override { form_->Closing().QuitForController(); }
  // The save has to come before the unload, which frees the scheme. The state change at the end
  // makes the window drop its copy of the root and refresh its caption and controls.
  void CloseScheme() override {
    Scheme().ReadOptions();
    if (form_->Closing().SilentSaveDue() && ProgramOptions.EnableEdit) Scheme().Document.Save();
    Scheme().Document.UnloadScheme(0, true);
    Scheme().SchemeStateChanged();
  }

  // Gathers the settings from three places: the form, the start parameters and the program
  // options. MainWindowShown is the start parameter, not a look at the window itself.
  TRemoteSettings Settings() override {
    const TProgramOptions& o = ProgramOptions;
    TRemoteSettings s;
    s.CloseProtection = form_->ControllerCloseWarning;
    s.MainWindowShown = StartParameters.ShowMainWindow;
    s.SaveWithoutQuestion = o.SilentSave;
    s.EnableEdit = o.EnableEdit;
    s.EnableCalc = o.EnableCalc;
    s.EnableStart = o.EnableStart;
    s.AllowAdvancedEdit = o.AllowStructuresAndBatch;
    s.ServiceMenuVisible = o.ServiceMenuVisible;
    s.InterfaceHidden = o.SilentMessages;
    s.WindowsLocked = o.NoSchemeWindows;
    return s;
  }
  // Stores the whole set before acting on it, since following the modes reads the new EnableEdit
  // and EnableCalc and the final update hands the options on to the document and the menus.
  void ApplySettings(const TRemoteSettings& s) override {
    TProgramOptions& o = ProgramOptions;
    form_->ControllerCloseWarning = s.CloseProtection;
    o.SilentSave = s.SaveWithoutQuestion;
    o.EnableEdit = s.EnableEdit;
    o.EnableCalc = s.EnableCalc;
    o.EnableStart = s.EnableStart;
    o.AllowStructuresAndBatch = s.AllowAdvancedEdit;
    o.ServiceMenuVisible = s.ServiceMenuVisible;
    // Goes through the method because the old value of SilentMessages decides whether the message
    // box setting is saved or put back.
    SetInterfaceHidden(s.InterfaceHidden);
    o.NoSchemeWindows = s.WindowsLocked;
    form_->Visibility().SetMainWindowVisible(s.MainWindowShown);
    FollowModePermissions();
    Updated();
  }
  void SetSwitch(TRemoteSwitch which, bool on) override {
    TProgramOptions& o = ProgramOptions;
    switch (which) {
      case TRemoteSwitch::ShowRunInterface: o.RunInterface = on; break;
      case TRemoteSwitch::SaveWithoutQuestion: o.SilentSave = on; break;
      case TRemoteSwitch::EnableEdit: o.EnableEdit = on; break;
      case TRemoteSwitch::EnableCalc: o.EnableCalc = on; break;
      case TRemoteSwitch::EnableStart: o.EnableStart = on; break;
      case TRemoteSwitch::AllowAdvancedEdit: o.AllowStructuresAndBatch = on; break;
      case TRemoteSwitch::ServiceMenuVisible: o.ServiceMenuVisible = on; break;
      case TRemoteSwitch::InterfaceHidden: SetInterfaceHidden(on); break;
      case TRemoteSwitch::WindowsLocked: o.NoSchemeWindows = on; break;
      case TRemoteSwitch::SaveByController: o.SavesByController = on; break;
      // The history menus depend on this switch: with a controller deciding about loads they are
      // left empty, so they are rebuilt at once.
      case TRemoteSwitch::LoadByController:
        o.LoadsByController = on;
        Scheme().ReadOptions();
        Scheme().RebuildHistoryMenus();
        break;
    }
    if (which == TRemoteSwitch::EnableEdit || which == TRemoteSwitch::EnableCalc)
      FollowModePermissions();
    Updated();
  }
  void SetCloseProtection(int32_t value) override { form_->ControllerCloseWarning = value; }
  void SetControllerName(const std::string& name) override { ControllerName = name; }
  void LinkReleased() override {
    ControllerName.clear();
    ControllerAttached = false;
    // The caption loses the remote-control word.
    const QString word = u' ' + form_->RemoteControlTitle;
    // The word is cut off just when the caption ends with it, so a second release takes nothing
    // more away.
    if (form_->BaseCaption.endsWith(word)) form_->BaseCaption.chop(word.size());
    form_->UpdateCaption();
  }

  void SetMainWindowVisible(bool show) override { form_->Visibility().SetMainWindowVisible(show); }
  void MinimizeApplication() override {
    for (QWidget* window : QApplication::topLevelWidgets())
      if (window->isVisible()) window->showMinimized();
  }
  void RestoreApplication() override { form_->Visibility().ApplicationEvents1Restore(); }
  void BringToFront() override { form_->Visibility().BringAppToFront(-1); }
  bool ModalWindowOpen() override { return ::ModalWindowOpen(); }
  void ShowBlock(const std::string& fullName) override { form_->ShowBlockByFullName(fullName); }
  // Closes modal windows round by round and then calls done. The callback is stored first because
  // with rounds 0 and no modal window open the first round already finishes and calls it before
  // this method returns.
  void ClosePopups(int32_t rounds, std::function<void()> done) override {
    form_->RemoteCloserDone = std::move(done);
    // Bounds the closing if windows keep appearing: with a modal window open and a count of 1 it
    // is 1 + 1 + 500 = 502 attempts.
    form_->RemoteCloserAttempts = (::ModalWindowOpen() ? 1 : 0) + ModalWindowCount + 500;
    form_->RemoteCloserRound(rounds);
  }
  void CloseSchemeWindows() override {
    // The layers show in the scheme windows themselves: closing them hides
    // the layer display too.
    if (form_->SchemeRoot) form_->SchemeRoot->CloseAllWindows();
  }

  std::string ControllerName;

 private:
  TMainFormScheme& Scheme() { return form_->Scheme(); }
  // Hidden, message boxes answer as cancelled; shown again, they are as
  // they were before (a run without a screen keeps them off).
  void SetInterfaceHidden(bool hidden) {
    // Acts on a change and not on a repeat. With NoMessageBoxes at 0, hiding saves 0 and sets 1;
    // hiding again must not save that 1, or showing would leave the boxes off.
    if (hidden && !ProgramOptions.SilentMessages) {
      boxesBeforeHiding_ = NoMessageBoxes;
      NoMessageBoxes = 1;
    } else if (!hidden && ProgramOptions.SilentMessages) {
      NoMessageBoxes = boxesBeforeHiding_;
    }
    // Set last, as both tests above need the previous value.
    ProgramOptions.SilentMessages = hidden;
  }
  uint8_t boxesBeforeHiding_ = 0;
  // Editing no longer allowed leaves the editing mode, calculation no
  // longer allowed leaves the calculation mode.
  void FollowModePermissions() {
    // Without a scheme there is no mode to leave. At most one switch is made in a call.
    if (!form_->SchemeRoot) return;
    const bool calcMode = Scheme().Modes.CalcModeOn;
    if (!ProgramOptions.EnableEdit && !calcMode)
      form_->CalcCommands().EnterCalcMode();
    else if (!ProgramOptions.EnableCalc && calcMode)
      form_->CalcCommands().EnterEditMode();
  }
  void Updated() {
    Scheme().ReadOptions();
    form_->UpdateMenuVisibility();
    form_->UpdateControls();
  }

  TMainForm* form_;
};

// The remote side of the window: its host and the command table.
struct TMainFormRemote {
  // Host is declared before Commands and so is built first and destroyed last; the table is handed
  // the host and needs it for its whole life.
  explicit TMainFormRemote(TMainForm* form) : Host(form), Commands(ProgramRemoteLink(), Host) {}
  TMainFormRemoteHost Host;
  TRemoteCommands Commands;
};

