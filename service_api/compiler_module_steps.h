#pragma once
// The compiler-module steps of the services that copy, paste, insert and
// duplicate blocks: models store their temporary global data before a
// copy, modules hear of a paste's beginning and end, and the model of a
// newly made block is compiled at once. Also the steps of a whole scheme,
// the same with windows and without: after its load, as it enters the
// calculation mode and around its save.

#include <string>

class TBlock;
class TMacroBlock;

// Clears the temporary global data directory, then asks every compiler-
// module model of the selected children (and of the blocks inside selected
// subsystems) once to store what a copy needs, with the current load/save
// code; the number of models asked.
int PrepareSelectionCopy(TMacroBlock* subsystem);
// Every loaded compiler module in BEGINPASTE.
void BeginCompilerModulePaste();
// Every loaded compiler module in ENDPASTE, then the models that need it
// are compiled (not forced).
void EndCompilerModulePaste();
// Outside a calculation and in editing mode, the compiler-module model of
// a newly made block is compiled at once; nothing for other blocks.
void CompileNewBlockModel(TBlock* block);

// After a scheme was loaded: every loaded compiler module hears of it
// (AFTERLOADSYSTEM), then the models that need it are compiled (not
// forced). Nothing without loaded modules.
void CompilerModulesAfterLoad();
// As the scheme enters the calculation mode: the models that need it are
// compiled (not forced), so that every block calculates with its model's
// compiled function.
void CompileModelsForCalcMode();
// Before (SAVESYSTEM) and after (AFTERSAVESYSTEM) the scheme is written
// to `newName`; `oldName` is the file it was read from (or `newName`).
void CompilerModulesSaveNotice(bool before, const std::string& newName,
                               const std::string& oldName);
