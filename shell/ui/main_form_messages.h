#pragma once
// The main window's post office: the private messages other threads, the
// engine and the window itself post to it, and the effects of the command
// queue's commands. The engine's own messages (block timers, synchronised
// actions, delayed calls, main-thread calls), a model's message box and the
// close request are answered by the program's receiver this derives from.

#include "shell/command_queue.h"
#include "shell/program_message_receiver.h"

class TMainForm;
class TUserMessageEvent;

class TMainFormMessages : public TProgramMessageReceiver, public TCommandQueueHost {
 public:
  explicit TMainFormMessages(TMainForm* form);

  // A private message posted to the main window; true when it is not to
  // reach the standard handling.
  bool Dispatch(TUserMessageEvent* message);

  // Runs a command's effect at once.
  void RunCommandEffect(const TCmdQueueItem& item) { RunQueuedCommandEffect(*this, item); }

  // The modal wait of the queue's load or of a close request.
  bool ModalWaitFlag = false;

  // TCommandQueueHost
  void PostQueueMessage(intptr_t wParam, intptr_t lParam) override;
  bool CalcIsRunning() override;
  void RequestCalcStop() override;
  bool EnableEdit() override;
  bool CalcMode() override;
  bool ModalWaitPending() override { return ModalWaitFlag; }
  int32_t ModalCount() override;
  bool CloseActiveModalWindow() override;
  void SetModalWaitPending(bool pending) override { ModalWaitFlag = pending; }
  void ReorderBlock(int32_t mode, const std::string& blockId,
                    const std::string& referenceId) override;
  void StartCalc() override;
  void LoadScheme(const std::string& file, bool asTemplate, const std::string& extra,
                  int32_t unloadOptions) override;
  void SaveScheme(const std::string& file, int32_t options) override;
  void ShowMessageBox(const std::string& text, const std::string& caption,
                      int32_t flags) override;
  void EnterEditMode() override;
  void EnterCalcMode() override;
  void ResetCalc() override;
  void RefreshModelWindows(int32_t options, const std::string& blockName) override;
  void CompileFromQueue(const TCmdQueueItem& item) override;
  void ExecToolModuleDelayed(int32_t options, const std::string& function,
                             const std::string& library, const std::string& parameter) override;
  void CloseMainWindow() override;
  void CloseModalWindowsThenResume() override;
  void DelayedBlockCommand(int32_t number, const std::string& blockName,
                           const std::string& text) override;

 protected:
  bool OtherMessage(TUserMessageEvent* message) override;

 private:
  TMainForm* form_;
};
