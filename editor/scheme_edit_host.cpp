#include "editor/scheme_edit_host.h"

namespace {

TSchemeEditHost* InstalledSchemeEditHost = nullptr;

}  // namespace

TSchemeEditHost::~TSchemeEditHost() = default;

TSchemeEditHost& SchemeEditHost() {
  static TSchemeEditHost defaults;
  return InstalledSchemeEditHost ? *InstalledSchemeEditHost : defaults;
}

void InstallSchemeEditHost(TSchemeEditHost* host) { InstalledSchemeEditHost = host; }
