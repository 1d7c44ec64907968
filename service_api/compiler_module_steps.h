#pragma once
// The compiler-module steps of the services that copy, paste, insert and
// duplicate blocks: models store their temporary global data before a
// copy, modules hear of a paste's beginning and end, and the model of a
// newly made block is compiled at once.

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
