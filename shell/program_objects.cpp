/*
 * Empties the program-wide holders one after another in a fixed order, ending with the compiler
 * modules.
 */
#include "shell/program_objects.h"

#include "execution/calc_timers.h"
#include "foundation/exclusive_files.h"
#include "foundation/temp_file_names.h"
#include "helper_objects/helper_objects_set.h"
#include "service_api/auto_comp_holder.h"
#include "shell/start_parameters.h"

void ReleaseProgramObjects() {
  // Only the texts are emptied; the array keeps its elements.
  for (std::string& text : CommandLineEffects.LibPasteArguments) text.clear();
  ExclusiveFiles.Clear();
  TempFileNames.Clear();
  HelperObjects().DeleteAll();
  StartParameters.Release();
  CalcTimers().Clear();
  // The compiler modules go while the model-library manager is still there.
  AutoCompHolder().FreeAllModules();
}
