// The main window's side of the application services, with defaults until
// the shell installs its own.

#include "service_api/app_service_host.h"

namespace {

TAppServiceHost* gAppServiceHost = nullptr;

}  // namespace

TAppServiceHost::~TAppServiceHost() = default;

TAppServiceHost& AppServiceHost() {
  static TAppServiceHost defaults;
  return gAppServiceHost ? *gAppServiceHost : defaults;
}

void InstallAppServiceHost(TAppServiceHost* host) { gAppServiceHost = host; }
