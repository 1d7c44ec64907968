#pragma once
// What the setup button of the module dialog does for the selected module:
// a compiler module is called in its setup mode, a tool module is asked
// about itself and its answer shown.

#include <string>

#include "scheme/dll_function.h"

// Loads the compiler module (no module may be linked to it meanwhile) and
// calls it in mode SETUP; a module whose function cannot be had shows its
// load error instead. Released again afterwards.
void RunCompilerModuleSetup(const TDllFunction& function);

// Calls the tool module in mode SETUP and shows the text it reported, when
// any, in the about window ("ToolModuleAbout", "О модуле").
void ShowToolModuleAbout(const TDllFunction& function, const std::string& title,
                         const std::string& serviceName);
