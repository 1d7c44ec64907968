#pragma once
// What the undo store and its records need of the main window, which lives
// beside the editor: the Undo and Redo commands follow the store, all
// windows refresh after a composite step, auto-compiled models are compiled.
// The main window installs its host; until then nothing happens.

#include <cstdint>

class TMacroBlock;

class TUndoStoreHost {
 public:
  virtual ~TUndoStoreHost();
  // The main window's controls (Undo and Redo follow CanUndo and CanRedo).
  virtual void UpdateControls() {}
  virtual void RefreshAllWindows() {}
  virtual bool CompilerModulesLoaded() { return false; }
  virtual void CompileModelsIfNeeded(bool showProgress) {}
  // A model's undo objects changed the subsystem (change code as the main
  // window counts changes).
  virtual void SetModified(TMacroBlock* subsystem, int32_t changeCode) {}
  // The loaded scheme's root subsystem, where records look their subsystems
  // up by full name; null without a scheme.
  virtual TMacroBlock* SchemeRoot() { return nullptr; }
  // The subsystem's open window updates its controls and, with `repaint`,
  // draws anew.
  virtual void UpdateWindow(TMacroBlock* subsystem, bool repaint) {}
  // The same after a step that announced each object it changed to the
  // scheme's notices: the window draws anew only the places of those.
  virtual void UpdateWindowAfterAnnouncedChanges(TMacroBlock* subsystem) {
    UpdateWindow(subsystem, true);
  }
  // The layer window shows the layers of the active scheme window anew.
  virtual void RefreshLayerWindow() {}
};

// Not owned; null restores the default that does nothing.
TUndoStoreHost* InstallUndoStoreHost(TUndoStoreHost* host);
// Never null.
TUndoStoreHost& UndoStoreHost();
