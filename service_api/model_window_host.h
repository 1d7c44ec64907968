#pragma once
// What the window, command and help services for models need of the main
// window: carrying out queued commands, its visibility, bringing the program
// forward, the modal forms it shows and the run message of its command
// queue. The main window installs its own; until then (and in tests) a
// default without a main window applies: nothing is shown or carried out.

#include <QString>

#include <cstdint>

class TMacroBlock;

struct TModelCommand;

class TModelWindowHost {
 public:
  virtual ~TModelWindowHost();
  // Carries out one queued command of the main window (save, modes, reset,
  // refresh, compile, tool call, message box, closing, asking modal windows
  // to close). The queue has already stopped the calculation where a
  // command needs that; code 0 (start) and 13 (delayed block call) are run
  // by the queue itself.
  virtual void RunCommand(const TModelCommand& command) {}
  // Asks the main thread to run the command queue soon; called on any
  // thread (a model thread may queue a command).
  virtual void PostCommandQueueRun() {}
  virtual void ShowMainWindow(bool show) {}
  virtual bool MainWindowVisible() { return false; }
  // Ways 0-3; a negative way is replaced by the program setting first.
  virtual void BringAppToFront(int32_t way) {}
  // A modal form other than the counted model windows is on screen.
  virtual bool ModalFormOnScreen() { return false; }
  // The main window's save-as dialog for the scheme, with an empty proposed
  // name; true when the scheme was saved.
  virtual bool SaveSchemeAs() { return false; }
  // The print preview, modal (null: the subsystem of the active window).
  virtual void ExecutePrintDialog(TMacroBlock* subsystem) {}
  // Operations on the block panel's tab (0 hide, 1 show, 2 only this, 3
  // reload, 4 make current); nothing without a block panel.
  virtual void ShowBlockPanelTab(int32_t operation, const QString& tab) {}
  // The window of examples related to the topic; true when one was picked
  // and opened (with `run` its run variant).
  virtual bool ShowSeeAlsoExamples(const QString& listFile, const QString& topic, bool run) {
    return false;
  }
  // The main window is asking open modal windows to close (it waits for
  // them before a load or a queued close).
  virtual bool ModalWindowsMustClose() { return false; }
};

TModelWindowHost* ModelWindowHost();
// Installs `host` (not owned); null restores the default.
TModelWindowHost* InstallModelWindowHost(TModelWindowHost* host);
