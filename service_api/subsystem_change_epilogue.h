#pragma once
// What every service function that changes a subsystem's content does last:
// the subsystem's window is refreshed (through the main-thread queue while
// the calculation runs), the calculation arrays are marked for rebuilding,
// and the subsystem's links are compiled now, or marked for compiling while
// scheme updates are held back.

class TMacroBlock;

void SubsystemChangeEpilogue(TMacroBlock* subsystem);
