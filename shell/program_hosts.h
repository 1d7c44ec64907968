#pragma once
// The services that lower layers call upward and that belong to the program
// as a whole, not to one window: the interface texts behind the messages,
// the variable and connection kinds, the engine's model-call gate with its
// private-data services and delayed calls, the model side of blocks and the
// block pictures of the library. Installed once at start, before anything
// is loaded; the forms' services come on top (InstallProgramHosts of the
// forms' side), the main window's own when it is built.

// Installs every service above (calling it again is harmless).
void InstallProgramLogicHosts();
