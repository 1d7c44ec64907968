#pragma once
// What the editing commands of a scheme window need of the main window:
// marking the scheme modified (with the change kind models hear of), the
// main window's controls, the switch to edit mode before adding blocks, the
// clipboard notice to the library windows, compiling models after a paste
// and the layer window's refresh. The main window installs its own; until
// then (and in tests) editing is allowed and nothing else happens.

#include <cstdint>

class TMacroBlock;

// Change kinds of SetModified.
enum : int32_t {
  ckBlockEdited = 1,
  ckOrderChanged = 3,
  ckLayersChanged = 4,
  ckConnectionEdited = 5,
  ckObjectsAdded = 6,
  ckObjectsDeleted = 7,
};

class TSchemeEditHost {
 public:
  virtual ~TSchemeEditHost();
  virtual void SetModified(TMacroBlock* subsystem, int32_t changeKind) {}
  virtual void UpdateMainControls() {}
  // The program is in edit mode (pasting needs it).
  virtual bool EditMode() { return true; }
  // Adding blocks in the calculation mode may switch to edit mode after
  // asking; false: the user refused.
  virtual bool EnsureEditModeForAdding() { return EditMode(); }
  virtual void NotifyClipboardChanged() {}
  virtual void CompileModelsIfNeeded() {}
  virtual void RefreshLayerWindow() {}
};

// Never null: the installed host or the defaults.
TSchemeEditHost& SchemeEditHost();
// Installs `host` (not owned); null restores the defaults.
TSchemeEditHost* InstallSchemeEditHost(TSchemeEditHost* host);
