#pragma once
// What the model block properties dialog needs of the program above the
// engine: program settings and states, help, the undo history, the
// subsystem window's workspace check and the main window's compile step.
// The shell and the editor install the real host; without one the defaults
// below apply (warning page on, model editing on, no undo, no help).

#include <string>

class TBlock;
class TMacroBlock;

class TDllBlockPropsHost {
 public:
  virtual ~TDllBlockPropsHost();

  // The setting "LibBlockProp": library blocks open on the warning page.
  virtual bool LibBlockPropOn() { return true; }
  virtual void SwitchLibBlockPropOff() {}
  // Off while a controlling program has switched model editing off.
  virtual bool ModelEditingOn() { return true; }
  // Program options "ShowExtIds", "AllowClasses", "EnableLayerEdit".
  virtual bool ShowExtIds() { return false; }
  virtual bool AllowClasses() { return false; }
  virtual bool EnableLayerEdit() { return true; }
  // The scheme has object classes (the classes page needs some).
  virtual bool SchemeHasClasses() { return false; }
  virtual bool HelpAvailable() { return false; }
  virtual void ShowHelpTopic(const std::string& topic) {}

  // One undo step for a block edit: the state before is saved at Begin,
  // the state after at End, which adds the step to the history.
  virtual bool UndoEnabled() { return false; }
  virtual void BeginBlockEditUndo(TMacroBlock* parent, TBlock* block, const std::string& oldName) {}
  virtual void EndBlockEditUndo() {}

  // The block's subsystem window checks that it lies inside the workspace
  // and offers to move it back.
  virtual void CheckBlockInWorkspace(TBlock* block) {}
  // The main window compiles the auto-compiled models that need it.
  virtual void CompileModelsWhenNeeded() {}
  // No run has started since the last reset, load or new scheme: changed
  // default values become the variables' values at once. After a start
  // they wait for the next reset.
  virtual bool CalcNeverStarted() { return true; }
};

// The installed host (not owned); a default one when none is installed.
TDllBlockPropsHost* DllBlockPropsHost();
TDllBlockPropsHost* InstallDllBlockPropsHost(TDllBlockPropsHost* host);
