/*
 * Starts the open scheme's calculation through its mode switches.
 */
#include "shell/program_calc_control.h"

#include "execution/calc_loop.h"
#include "execution/calc_run_state.h"
#include "shell/program_settings.h"
#include "shell/scheme_modes.h"

void TProgramCalcControl::StartCalc() {
  TSchemeModes* modes = SchemeModes();
  if (!modes || CalcIsRunning()) return;
  // Set before the start, so that the run finds its mode.
  RunSettings().RunMode = StartRunMode();
  modes->StartCalc(true, true);
}

int32_t TProgramCalcControl::StartRunMode() { return ProgramSettings.RunMode; }
