// The main window's commands of the Calculation menu and the run bar.

#include "execution/calc_run_state.h"
#include "shell/program_options.h"
#include "shell/program_settings.h"
#include "shell/ui/main_form.h"
#include "shell/ui/main_form_calc_commands.h"
#include "shell/ui/main_form_scheme.h"

// Menu handlers, except the one for calculation mode, test a program option first and then act on
// the scheme's Modes object; the plain methods after them skip that test, for callers other than
// the menu.
void TMainFormCalcCommands::M_EditModeClick() {
  if (ProgramOptions.EnableEdit) form_.Scheme().Modes.EnterEditMode(true);
}

void TMainFormCalcCommands::M_CalcModeClick() { form_.Scheme().Modes.EnterCalcModeChecked(); }

void TMainFormCalcCommands::M_StartClick() {
  if (ProgramOptions.RunInterface) StartCalcCommand(true, true);
}

void TMainFormCalcCommands::M_StepClick() {
  if (ProgramOptions.RunInterface) form_.Scheme().Modes.StepCalc();
}

void TMainFormCalcCommands::M_StopClick() {
  if (ProgramOptions.RunInterface) StopCalc();
}

void TMainFormCalcCommands::M_ResetClick() {
  if (ProgramOptions.RunInterface) form_.Scheme().Modes.Reset();
}

// Copies the run mode from the program settings at each start, before Modes is called; M_StepClick
// goes straight to StepCalc without this copy.
void TMainFormCalcCommands::StartCalcCommand(bool continuous, bool notify) {
  RunSettings().RunMode = ProgramSettings.RunMode;
  form_.Scheme().Modes.StartCalc(continuous, notify);
}

void TMainFormCalcCommands::StopCalc() { form_.Scheme().Modes.StopCalc(); }

// Ignores EnableEdit: the close query's LeaveCalcMode hook comes here, and through M_EditModeClick
// it would do nothing with editing off.
void TMainFormCalcCommands::EnterEditMode() { form_.Scheme().Modes.EnterEditMode(true); }

void TMainFormCalcCommands::EnterCalcMode() { form_.Scheme().Modes.EnterCalcModeChecked(); }

void TMainFormCalcCommands::ResetCalc() { form_.Scheme().Modes.Reset(); }
