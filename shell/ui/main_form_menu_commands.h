#pragma once
// TMainFormMenuCommands, the main-menu commands that open a dialog or
// another window: printer setup and print preview, batch processing,
// statistics, search, the compiler modules' settings, compiling the models
// and the network window. The window's handlers of those items forward here.

#include <cstdint>

class TMainForm;

class TMainFormMenuCommands {
 public:
  explicit TMainFormMenuCommands(TMainForm& form) : form_(form) {}
  TMainFormMenuCommands(const TMainFormMenuCommands&) = delete;
  TMainFormMenuCommands& operator=(const TMainFormMenuCommands&) = delete;

  // Connects the items of these commands and builds the run-time menus
  // (at construction).
  void ConnectMainMenuCommands();
  // 1 when a compilation ran, 0 when nothing had to be compiled.
  int32_t CompileModelsIfNeeded(bool force);
  // The print preview of the active scheme window's subsystem, and the
  // batch dialog (1 when it ran, 0 when cancelled).
  void RunSchemePrintPreview();
  int32_t RunBatchProcessDialog();

  // The items; each answers as its dialog would.
  void M_PrintSetupClick();
  void M_PrintClick();
  void M_BatchProcessClick();
  void M_StatClick();
  void M_SearchClick();
  void M_AutoCompSetupClick();
  void M_CompileModelsClick();
  void M_RebuildModelsClick();
  void M_NetworkConnClick();

 private:
  TMainForm& form_;
};
