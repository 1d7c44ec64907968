#pragma once
// What the application services for models need of the main window, for the
// tests: the answers are fields, and the modified marks are counted.
// Installed for the fake's life.

#include <QString>

#include "foundation/installed_slot.h"
#include "service_api/app_service_host.h"

class TFakeAppServiceHost : public TAppServiceHost {
 public:
  void SetSchemeModified() override { ++Modified; }
  bool ApplicationIsActive() override { return Active; }
  QString DefaultSchemeFolder() override { return SchemeFolder; }

  bool Active = false;
  QString SchemeFolder;
  int Modified = 0;

 private:
  TInstallScope<TAppServiceHost*> installed_{InstallAppServiceHost, this};
};
