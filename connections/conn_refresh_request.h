#pragma once
// The main window's refresh request, reached from the connection library
// through a hook the shell installs (nothing happens without one). Kind 5
// asks every window of the subsystem to redraw.

#include <cstdint>

class TMacroBlock;

using TConnRefreshRequest = void (*)(TMacroBlock* subsystem, int32_t kind);

TConnRefreshRequest InstallConnRefreshRequest(TConnRefreshRequest request);
TConnRefreshRequest InstalledConnRefreshRequest();
void RequestConnRefresh(TMacroBlock* subsystem, int32_t kind);
