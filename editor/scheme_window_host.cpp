#include "editor/scheme_window_host.h"

namespace {
TSchemeWindowHost* gSchemeWindowHost = nullptr;
}  // namespace

TSchemeWindowHost::~TSchemeWindowHost() = default;

TSchemeWindowHost& SchemeWindowHost() {
  static TSchemeWindowHost defaults;
  return gSchemeWindowHost ? *gSchemeWindowHost : defaults;
}

void InstallSchemeWindowHost(TSchemeWindowHost* host) { gSchemeWindowHost = host; }
