#pragma once
// The start's own timing points: with ZPX_START_TIMES set in the
// environment, each point writes
//   "start: <phase> <ms> cpu <ms> clock <ms>"
// to standard error: the milliseconds counted from the program's entry
// (the first point), the processor time the process has used so far (all
// its threads, user and system, from its exec) and the system's monotonic
// clock (CLOCK_MONOTONIC, the same for every process, so a script that
// took it before starting the program knows the time since the exec). The
// start-up figures read them to tell which phase the start spends its time
// in; without the variable a point costs one test of a flag.

void MarkStartPhase(const char* phase);
