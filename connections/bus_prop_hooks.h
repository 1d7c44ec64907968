#pragma once
// What the bus properties dialog needs of the main window and the editor
// windows, which belong to higher layers; the shell installs the hooks.
// Without them nothing is marked or refreshed and the object-id mode is off.

#include <cstdint>

class TMacroBlock;

class TBusPropHooks {
 public:
  virtual ~TBusPropHooks();
  // The scheme changed in `subsystem` (`kind` 5: an object's properties).
  virtual void SchemeModified(TMacroBlock* subsystem, int32_t kind) = 0;
  // The subsystem's window, when open, shows the changed objects.
  virtual void UpdateSubsystemWindow(TMacroBlock* subsystem) = 0;
  // Captions of property dialogs carry the object's scheme-wide id.
  virtual bool ObjectIdMode() = 0;
};

// Not owned; null removes them.
TBusPropHooks* InstallBusPropHooks(TBusPropHooks* hooks);
TBusPropHooks* BusPropHooks();
