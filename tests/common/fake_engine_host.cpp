/*
 * Installs the fake on request and lets a stop request clear Running at once.
 */
#include "tests/common/fake_engine_host.h"

TFakeEngineHost::TFakeEngineHost(TInstalling installing) {
  if (installing == kInstalled) installed_.emplace(InstallEngineHost, this);
}

void TFakeEngineHost::StopCalc() {
  ++Stops;
  Running = false;
}
