#pragma once
// The main window's post office: the private messages other threads, the
// engine and the window itself post to it, and the effects of the command
// queue's commands. The engine's own messages (block timers, synchronised
// actions, delayed calls, main-thread calls), a model's message box and the
// close request are answered by the program's receiver this derives from.

#include "shell/program_message_receiver.h"
#include "shell/scheme_command_effects.h"

class TMainForm;
class TUserMessageEvent;

class TMainFormMessages : public TProgramMessageReceiver, public TSchemeCommandEffects {
 public:
  explicit TMainFormMessages(TMainForm* form);

  // A private message posted to the main window; true when it is not to
  // reach the standard handling.
  bool Dispatch(TUserMessageEvent* message);

  // The modal wait of the queue's load or of a close request.
  bool ModalWaitFlag = false;

  // TSchemeCommandEffects
  TMacroBlock* CommandRoot() override;
  void PostQueueMessage(intptr_t wParam, intptr_t lParam) override;
  bool CalcMode() override;
  bool ModalWaitPending() override { return ModalWaitFlag; }
  bool CloseActiveModalWindow() override;
  void SetModalWaitPending(bool pending) override { ModalWaitFlag = pending; }
  void StartCalc() override;
  void LoadScheme(const std::string& file, bool asTemplate, const std::string& extra,
                  int32_t unloadOptions) override;
  void SaveScheme(const std::string& file, int32_t options) override;
  void EnterEditMode() override;
  void EnterCalcMode() override;
  void ResetCalc() override;
  void CompileFromQueue(const TCmdQueueItem& item) override;
  void CloseMainWindow() override;
  void CloseModalWindowsThenResume() override;

 protected:
  bool OtherMessage(TUserMessageEvent* message) override;

 private:
  TMainForm* form_;
};
