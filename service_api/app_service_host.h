#pragma once
// What the application, layer and file-name services for models need of the
// main window: the scheme's modified mark, whether the application is the
// active one, and the default folder for schemes. The shell installs its
// own; until then (and in tests) harmless defaults apply.

#include <QString>

class TAppServiceHost {
 public:
  virtual ~TAppServiceHost();
  // Something a model asked for changed the scheme: it is to be saved.
  virtual void SetSchemeModified() {}
  // The application's window has the focus.
  virtual bool ApplicationIsActive() { return false; }
  // The folder new schemes are saved to (native, ending with "/").
  virtual QString DefaultSchemeFolder() { return QString(); }
};

// The installed host; never null (a default instance when none is set).
TAppServiceHost& AppServiceHost();
// Installs `host` (not owned); null restores the defaults.
TAppServiceHost* InstallAppServiceHost(TAppServiceHost* host);
