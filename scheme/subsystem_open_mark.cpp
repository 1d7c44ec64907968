/*
 * Decides whether a subsystem's window is saved as open, from the live window or else from the
 * mark its file carried.
 */
#include "scheme/subsystem_open_mark.h"

#include "scheme/macro_block.h"
#include "scheme/network_hooks.h"
#include "scheme/subsystem_window_hooks.h"

bool SubsystemOpenMarkKept(const TMacroBlock& subsystem) {
  return subsystem.OpenAfterLoad && !subsystem.Window &&
         (!SubsystemWindowHooks() || SchemeWindowsForbidden());
}

bool SubsystemOpenMarkWritten(const TMacroBlock& subsystem) {
  return subsystem.Window != nullptr || SubsystemOpenMarkKept(subsystem);
}
