// The main window's side of the application services, with defaults until
// the shell installs its own.

#include "service_api/app_service_host.h"

#include "foundation/installed_slot.h"

namespace {

TInstalledSlot<TAppServiceHost*> gAppServiceHost;

}  // namespace

TAppServiceHost::~TAppServiceHost() = default;

TAppServiceHost& AppServiceHost() {
  static TAppServiceHost defaults;
  return gAppServiceHost ? *gAppServiceHost : defaults;
}

TAppServiceHost* InstallAppServiceHost(TAppServiceHost* host) {
  return gAppServiceHost.Install(host);
}
