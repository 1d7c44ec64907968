#pragma once
// The program's run from its entry: start routine, application, the state
// the main window is built on, the work of the command line, the event
// loop and the end routine, with the two last-resort exception boxes.

// The process's exit code.
int RunProgram(int argc, char** argv);
