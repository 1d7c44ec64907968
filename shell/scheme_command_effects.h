#pragma once
// The effects of the queued commands that need no window: the block order,
// the models' window refresh and delayed commands, the message box, the
// tool module's later call and the questions of the queue about the
// calculation, all over the scheme CommandRoot() gives. The main window's
// command host and the run without windows both derive from it and add
// what is theirs (the loads, saves, modes and closing).

#include <string>

#include "shell/command_queue.h"

class TMacroBlock;

class TSchemeCommandEffects : public TCommandQueueHost {
 public:
  // The open scheme's root subsystem, or null.
  virtual TMacroBlock* CommandRoot() = 0;

  // Runs a command's effect at once.
  void RunCommandEffect(const TCmdQueueItem& item) { RunQueuedCommandEffect(*this, item); }

  bool CalcIsRunning() override;
  void RequestCalcStop() override;
  bool EnableEdit() override;
  int32_t ModalCount() override;
  void ReorderBlock(int32_t mode, const std::string& blockId,
                    const std::string& referenceId) override;
  void ShowMessageBox(const std::string& text, const std::string& caption,
                      int32_t flags) override;
  void RefreshModelWindows(int32_t options, const std::string& blockName) override;
  void ExecToolModuleDelayed(int32_t options, const std::string& function,
                             const std::string& library, const std::string& parameter) override;
  void DelayedBlockCommand(int32_t number, const std::string& blockName,
                           const std::string& text) override;
};
