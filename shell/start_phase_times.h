#pragma once
// The start's own timing points: with ZPX_START_TIMES set in the
// environment, each point writes "start: <phase> <ms>" to standard error,
// the milliseconds counted from the program's entry (the first point). The
// start-up figures read them to tell which phase the start spends its time
// in; without the variable a point costs one test of a flag.

void MarkStartPhase(const char* phase);
