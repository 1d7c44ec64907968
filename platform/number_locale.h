#pragma once
// Numbers the C library reads and writes (strtod, atof, sscanf's and
// printf's %f and %g, std::stod, std::to_string of a double), here and in
// every model library the program loads, keep the "C" form whatever the
// user's locale: a point before the fraction, no grouping. Files, schemes
// and values exchanged with models hold numbers in that form only.
//
// The application object takes the whole locale from the environment when
// it is made (once in a process): every program calls this right after
// making it, before a thread that reads or writes numbers starts, and the
// numeric category stays "C" for the rest of the process. The user's
// locale keeps everything else (character classes, collation, messages);
// what the user reads and types follows QLocale, which the C category does
// not change.
void KeepCNumberLocale();
