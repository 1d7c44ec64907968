#pragma once
// What the calculation-control and window services need of the main window:
// its never-started mark, the scheme's modified marks, starting a run, the
// model dialogs that block deletions, the scheme windows' redraw and the
// queue message. The main window installs its own; until then (and in
// tests) a default without a main window applies.

#include <cstdint>

class TBlock;
class TMacroBlock;

class TCalcControlHost {
 public:
  virtual ~TCalcControlHost();
  // The main window's start command (nothing while running).
  virtual void StartCalc();
  // The mark, cleared too once a run has started (its initial transfer
  // done): a run without a main window starts the calculation as well.
  virtual bool NeverStarted();
  virtual void SetSchemeModified(bool modified) { SchemeModified = modified; }
  // The scheme changed since it was last saved.
  virtual bool SchemeIsModified() { return SchemeModified; }
  // Marks one subsystem modified (the scheme becomes modified too).
  virtual void MarkSubsystemModified(TMacroBlock* subsystem) { SchemeModified = true; }
  // A model dialog is being shown anywhere.
  virtual bool ModelDialogShowing() { return false; }
  // Model dialogs open on the block or on blocks inside it.
  virtual int32_t OpenModelDialogs(TBlock* block) { return 0; }
  // The editing permission of an open window of the subsystem: -1 when it
  // has no window, else 0 or 1.
  virtual int32_t WindowEditPermission(TMacroBlock* subsystem) { return -1; }
  // Every open scheme window redrawn, menus and tool bar brought up to date.
  virtual void RedrawSchemeWindows() {}
  // Asks the main thread to run its action queue soon.
  virtual void PostQueueRun() {}

  bool NeverStartedMark = true;
  bool SchemeModified = false;
};

TCalcControlHost* CalcControlHost();
// Installs `host` (not owned); null restores the default.
TCalcControlHost* InstallCalcControlHost(TCalcControlHost* host);
