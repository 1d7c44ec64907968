#pragma once
// The command queue of a run without windows: what models queue
// (zpxExecuteCommand, zpxStartCalc and the rest) runs on the main thread as
// the main window runs it, from the event loop the calculation turns
// between its cycles and once more after the run, and the calculation
// control starts the run through the scheme's mode switches. The effects
// that need no window are the main window's (TSchemeCommandEffects); the
// rest is the run's own: a save writes the scheme as text, a close ends the
// run, a start after the run's cycles does nothing (the run calculates the
// cycles it was asked for), and what needs a window (another scheme, a
// compilation) is told on the run's error stream. What a model changes in
// the scheme through the application services marks it modified, as the
// main window marks it, and so does what a model's undo objects change.

#include <QString>

#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>

#include "shell/program_calc_control.h"
#include "shell/scheme_command_effects.h"

class TMacroBlock;
class TSchemeModes;

class TWindowlessCommands : public TSchemeCommandEffects {
 public:
  // `save` writes the scheme to the file it is given and tells how it went.
  using TSave = std::function<void(const QString& file)>;
  // Installed for its lifetime: the queue's host, the calculation control
  // and the application services' host.
  TWindowlessCommands(TMacroBlock* root, TSchemeModes& modes, const QString& schemeFile,
                      TSave save, std::FILE* err);
  ~TWindowlessCommands() override;
  TWindowlessCommands(const TWindowlessCommands&) = delete;
  TWindowlessCommands& operator=(const TWindowlessCommands&) = delete;

  // Main thread: runs the queued commands that may run now.
  void Serve();
  // The run's cycles are over: a start asked for from now on does nothing.
  void EndRun() { runOver_ = true; }
  // The scheme is about to go: what is still queued goes, and what comes
  // later finds no scheme.
  void SchemeGone();
  // A model asked the program to close: the run ended (or ends) there.
  bool CloseAsked() const { return closeAsked_; }

  TMacroBlock* CommandRoot() override { return root_; }
  void PostQueueMessage(intptr_t wParam, intptr_t lParam) override;
  bool CalcMode() override;
  bool ModalWaitPending() override { return false; }
  bool CloseActiveModalWindow() override { return true; }
  void SetModalWaitPending(bool) override {}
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

 private:
  class TCalcControl;
  class TModelWindows;
  class TAppService;
  class TUndoStore;

  TMacroBlock* root_;
  TSchemeModes& modes_;
  QString schemeFile_;
  TSave save_;
  std::FILE* err_;
  bool runOver_ = false;
  bool closeAsked_ = false;
  std::unique_ptr<TCalcControl> calcControl_;
  std::unique_ptr<TModelWindows> modelWindows_;
  std::unique_ptr<TAppService> appService_;
  std::unique_ptr<TUndoStore> undoStore_;
};
