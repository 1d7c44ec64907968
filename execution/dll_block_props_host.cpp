#include "execution/dll_block_props_host.h"

TDllBlockPropsHost::~TDllBlockPropsHost() = default;

namespace {

TDllBlockPropsHost*& InstalledDllBlockPropsHost() {
  static TDllBlockPropsHost* host = nullptr;
  return host;
}

}  // namespace

TDllBlockPropsHost* DllBlockPropsHost() {
  static TDllBlockPropsHost defaults;
  TDllBlockPropsHost* host = InstalledDllBlockPropsHost();
  return host ? host : &defaults;
}

void InstallDllBlockPropsHost(TDllBlockPropsHost* host) { InstalledDllBlockPropsHost() = host; }
