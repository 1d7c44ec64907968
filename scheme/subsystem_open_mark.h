#pragma once
// The "open" mark of a subsystem's window in the scheme files: written for
// a window that is open, and kept as the file had it where this program
// shows no scheme windows (a run without windows), so that its save says
// what the file said.

class TMacroBlock;

// The file read said the window was open and this program shows no scheme
// windows.
bool SubsystemOpenMarkKept(const TMacroBlock& subsystem);

// What a save writes: the window is open, or its mark is kept.
bool SubsystemOpenMarkWritten(const TMacroBlock& subsystem);
