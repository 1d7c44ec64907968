/*
 * Ignores a null subsystem; otherwise a window refresh is queued only during a running
 * calculation, while array marking and link handling follow on every call.
 */
#include "service_api/subsystem_change_epilogue.h"

#include "execution/engine_host.h"
#include "scheme/macro_block.h"
#include "service_api/program_value_host.h"
#include "service_api/scheme_update_switch.h"

void SubsystemChangeEpilogue(TMacroBlock* subsystem) {
  if (!subsystem) return;
  if (EngineHost()->CalcIsRunning()) ProgramValueHost()->QueueWindowRefresh(subsystem);
  EngineHost()->MarkCalcArraysForRebuild();
  CompileLinksOrMark(subsystem);
}
