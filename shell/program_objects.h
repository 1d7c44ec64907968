#pragma once
// The end of the program-wide objects, after the end routine: on every path
// out of the run, so remembered temporary files go even after an exception.

// In this order: the library-paste arguments, the files held exclusively
// (released, none deleted), the remembered temporary files (deleted), the
// helper objects of models, the start parameters' lists, the block timers,
// the compiler modules.
void ReleaseProgramObjects();
