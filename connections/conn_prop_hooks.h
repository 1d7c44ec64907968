#pragma once
// What the connection properties dialog needs of the editor and the main
// window beyond the undo history (which it reaches, as the bus dialog does,
// through the connection undo history and the line-styles undo source):
// the object-id mode and the notice that the scheme changed. The editor
// installs it; without it ids are not shown.

class TMacroBlock;

class TConnPropHooks {
 public:
  virtual ~TConnPropHooks();
  // Object ids are shown in captions.
  virtual bool ObjectIdMode() = 0;
  // The scheme changed in `subsystem`; the main window updates its controls.
  virtual void SchemeChanged(TMacroBlock* subsystem) = 0;
};

// Not owned; null removes them.
TConnPropHooks* InstallConnPropHooks(TConnPropHooks* hooks);
TConnPropHooks* ConnPropHooks();
